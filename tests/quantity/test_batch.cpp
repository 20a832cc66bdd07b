// A batch of engine calls gives exactly the results of the same calls on their own, and
// notices a store that changed under it.
#include "generated_store.h"

#include "common/cores.h"

#include "platform/core/cores.h"
#include "platform/core/messages.h"
#include "quantity/kaiko.h"
#include "quantity/partition.h"
#include "store/formula.h"
#include "store/numbers.h"
#include "store/text.h"

#include <QCryptographicHash>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace qtytest;
using tvtest::NarrowedCores;

struct Result {
    QString label;
    tv::SuryoRec rec;
    quint8 missing = 0;
};

void ExpectSameResult(const Result& a, const Result& b)
{
    SCOPED_TRACE(a.label.toStdString());
    ASSERT_EQ(a.label, b.label);
    EXPECT_EQ(a.missing, b.missing);
    EXPECT_EQ(a.rec.Label, b.rec.Label);
    EXPECT_EQ(a.rec.BuiCode, b.rec.BuiCode);
    EXPECT_EQ(a.rec.LeftOut, b.rec.LeftOut);
    ASSERT_EQ(a.rec.Rows.size(), b.rec.Rows.size());
    for (qsizetype i = 0; i < a.rec.Rows.size(); ++i) {
        SCOPED_TRACE(i);
        const tv::SuryoRowRec& x = a.rec.Rows.at(i);
        const tv::SuryoRowRec& y = b.rec.Rows.at(i);
        EXPECT_EQ(x.Reserved, y.Reserved);
        EXPECT_EQ(x.SetNo, y.SetNo);
        EXPECT_EQ(x.Names, y.Names);
        EXPECT_EQ(x.Formulas, y.Formulas);
        EXPECT_EQ(x.Suryo, y.Suryo);
        EXPECT_EQ(x.Kousyus, y.Kousyus);
        EXPECT_EQ(x.Tanis, y.Tanis);
        EXPECT_EQ(x.Details, y.Details);
        EXPECT_EQ(x.KeijoType, y.KeijoType);
        EXPECT_EQ(x.Spare, y.Spare);
        EXPECT_EQ(x.LeftOut, y.LeftOut);
    }
}

// The drawings of the store's records in the order they first appear, each with its
// records.
QList<std::pair<QString, QList<int>>> DrawingsWithRecords()
{
    QList<std::pair<QString, QList<int>>> drawings;
    for (int i = 0; i < tv::MainDList.size(); ++i) {
        const QString& zn = tv::MainDList.at(i).ZumenNo;
        auto it = std::find_if(drawings.begin(), drawings.end(), [&](const auto& d) { return d.first == zn; });
        if (it == drawings.end()) {
            drawings.append({zn, {}});
            it = drawings.end() - 1;
        }
        it->second.append(i);
    }
    return drawings;
}

// Every part code a window may ask for, those without a group and those outside the
// codes too.
QList<qint16> EveryPartCode()
{
    QList<qint16> parts{-2, -1, 100};
    for (qint16 p = 0; p <= 41; ++p)
        parts.append(p);
    return parts;
}

// Every way a window asks the engine, over every drawing of the store: each part code
// (those without a group too) per drawing and per record, with and without multiplier;
// one element at a time; the partition parts per drawing and per line; and the opening
// deductions along every line.
QList<Result> EveryResult()
{
    QList<Result> out;
    const QList<qint16> parts = EveryPartCode();
    const QList<qint16> onePerGroup{13, 0, 25, 16, 14, 22, 15, 18, 19, 7, 8, 10};

    const auto calc = [&](const QString& label, qint16 part, const QList<int>& recs, int elem,
                          quint8 baisu) {
        Result r;
        r.label = label;
        r.missing = 9;
        r.rec = tv::CalcBuiSuryo(part, recs, r.missing, elem, baisu);
        out.append(r);
    };
    for (const auto& [zn, recs] : DrawingsWithRecords()) {
        for (qint16 part : parts) {
            for (quint8 baisu : {quint8(0), quint8(1)}) {
                calc(QStringLiteral("part %1 drawing %2 baisu %3").arg(part).arg(zn).arg(baisu), part,
                     recs, -1, baisu);
                for (int ri : recs)
                    calc(QStringLiteral("part %1 record %2 baisu %3").arg(part).arg(ri).arg(baisu),
                         part, {ri}, -1, baisu);
            }
        }
        for (int ri : recs) {
            const tv::MainDRec& rec = tv::MainDList.at(ri);
            const qsizetype most = std::max({rec.Lines.size(), rec.Areas.size(), rec.Dots.size()});
            for (qint16 part : onePerGroup)
                for (int e = 0; e <= most; ++e)
                    calc(QStringLiteral("part %1 record %2 element %3").arg(part).arg(ri).arg(e), part,
                         {ri}, e, 0);
        }
        for (qint16 part : {19, 34, 35, 36, 37, 38}) {
            for (quint8 baisu : {quint8(0), quint8(1)}) {
                Result r;
                r.label = QStringLiteral("partition %1 drawing %2 baisu %3").arg(part).arg(zn).arg(baisu);
                r.rec = tv::CalcPartitionSuryo(zn, r.missing, -1, -1, static_cast<qint16>(part), baisu);
                out.append(r);
            }
            for (int ri : recs) {
                for (int li = 0; li < tv::MainDList.at(ri).Lines.size(); ++li) {
                    Result r;
                    r.label = QStringLiteral("partition %1 record %2 line %3").arg(part).arg(ri).arg(li);
                    r.rec = tv::CalcPartitionSuryo(zn, r.missing, ri, li, static_cast<qint16>(part));
                    out.append(r);
                }
            }
        }
        // The deductions themselves, as one row of texts per line and part.
        for (int ri : recs) {
            for (const tv::ElemRec& line : tv::MainDList.at(ri).Lines) {
                float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                tv::ReadLineCoords(line.Coords, x1, y1, x2, y2);
                for (qint16 part : {14, 16, 19, 20, 22, 34, 35, 37}) {
                    float sill = -1;
                    QStringList sizes{QStringLiteral("given")};
                    const QStringList rows =
                        tv::CalcKaikoKoujyo(zn, part, x1, y1, x2, y2, line.Value,
                                            tv::GetZumenScale(zn), sill, sizes);
                    Result r;
                    r.label = QStringLiteral("openings %1 record %2 %3").arg(part).arg(ri).arg(line.Coords);
                    tv::SuryoRowRec row;
                    row.Formulas = rows;
                    row.Details = sizes;
                    row.Suryo = QString::number(sill);
                    r.rec.Rows.append(row);
                    out.append(r);
                }
            }
        }
    }
    return out;
}

// Runs every call without a batch and again inside one; both runs must agree in every
// field, and in the messages they show.
void ExpectBatchChangesNothing()
{
    tv::MessageScript alone;
    const QList<Result> plain = EveryResult();
    tv::MessageScript batched;
    QList<Result> inBatch;
    {
        tv::SuryoBatch batch;
        ASSERT_EQ(tv::SuryoBatch::Active(), &batch);
        inBatch = EveryResult();
    }
    EXPECT_EQ(tv::SuryoBatch::Active(), nullptr);
    ASSERT_EQ(plain.size(), inBatch.size());
    for (qsizetype i = 0; i < plain.size(); ++i)
        ExpectSameResult(plain.at(i), inBatch.at(i));
    EXPECT_EQ(alone.texts(), batched.texts());
    // The totals kept while the rows were filled are the totals of the rows' entries.
    for (const Result& r : plain) {
        if (!r.label.startsWith(QLatin1String("part ")))
            continue;
        for (const tv::SuryoRowRec& row : r.rec.Rows)
            ASSERT_EQ(row.Suryo, tv::SumFormulaEntries(row.Formulas, row.LeftOut)) << r.label.toStdString();
    }
}

// How many formula entries of all results hold text.
int CountEntries(const QList<Result>& results, const QString& text)
{
    int n = 0;
    for (const Result& r : results)
        for (const tv::SuryoRowRec& row : r.rec.Rows)
            for (const QString& f : row.Formulas)
                n += f.contains(text) ? 1 : 0;
    return n;
}

TEST(SuryoBatch, GeneratedStoreGivesTheSameResults)
{
    GenerateStore();
    // The store reaches the rules whose lookups the batch takes over: openings crossing
    // lines, skirtings along walls, opening reinforcement, drawings without a scale.
    {
        tv::MessageScript quiet;
        const QList<Result> results = EveryResult();
        EXPECT_GT(CountEntries(results, QStringLiteral("･AD-1･")), 0);
        EXPECT_GT(CountEntries(results, QStringLiteral("･ZZ-9･")), 0);
        EXPECT_GT(CountEntries(results, QStringLiteral("･SD-2･")), 0);
        EXPECT_GT(CountEntries(results, QStringLiteral("巾木部控除")), 0);
        EXPECT_GT(CountEntries(results, QStringLiteral("*2+")), 0);
        EXPECT_GT(CountEntries(results, QStringLiteral("･追")), 0);
    }
    EXPECT_EQ(tv::GetZumenScale(QStringLiteral("2")), 10.0f);
    EXPECT_EQ(tv::GetZumenScale(QStringLiteral("3")), 0.0f);
    ExpectBatchChangesNothing();
}

// The test's own exact reading of a formula the engine writes: plain decimals, "+", "-",
// "*", "/", parentheses and a "-" before a number or a group. Each value is carried as a
// fraction of 128-bit integers reduced after every step, and beside it as a long double
// to see that the reading takes the formula as meant.
class ExactReading {
public:
    enum Kind { Value, DivisionByZero, TooLarge, OtherText };
    using I = __int128;

    explicit ExactReading(const QString& text) : t_(text.toStdString())
    {
        kind_ = Value;
        if (t_.empty())
            kind_ = OtherText;
        else if (!Sum(n_, d_, ld_) && kind_ == Value)
            kind_ = OtherText;
        if (kind_ == Value && i_ != t_.size())
            kind_ = OtherText;
    }
    Kind kind() const { return kind_; }
    long double approx() const { return ld_; }

    // Multiplies the value by a whole count.
    bool Times(I count)
    {
        I n = 0;
        if (__builtin_mul_overflow(n_, count, &n))
            return false;
        n_ = n;
        ld_ *= static_cast<long double>(count);
        return true;
    }

    // The value rounded half away from zero to hundredths, "-12.35"; false when the
    // rounding step can't be held.
    bool Rounded(QString& out) const
    {
        const I mag = n_ < 0 ? -n_ : n_;
        I twice = 0;
        I num = 0;
        if (__builtin_mul_overflow(mag, I(200), &twice) || __builtin_add_overflow(twice, d_, &num))
            return false;
        I h = num / (2 * d_);  // floor(|v| * 100 + 1/2)
        std::string digits;
        for (int k = 0; k < 3 || h > 0; ++k) {
            digits.insert(digits.begin(), char('0' + int(h % 10)));
            h /= 10;
            if (k == 1)
                digits.insert(digits.begin(), '.');
        }
        const bool zero = digits.find_first_not_of("0.") == std::string::npos;
        out = QString::fromStdString((n_ < 0 && !zero ? "-" : "") + digits);
        return true;
    }

private:
    static I Gcd(I a, I b)
    {
        a = a < 0 ? -a : a;
        while (b != 0) {
            const I r = a % b;
            a = b;
            b = r;
        }
        return a;
    }
    bool Big() { return kind_ = TooLarge, false; }
    static void Norm(I& n, I& d)
    {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const I g = Gcd(n, d);
        if (g > 1) {
            n /= g;
            d /= g;
        }
    }
    char Peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }

    bool Sum(I& n, I& d, long double& ld)
    {
        if (!Product(n, d, ld))
            return false;
        while (Peek() == '+' || Peek() == '-') {
            const bool minus = t_[i_++] == '-';
            I bn = 0, bd = 1, x = 0, y = 0, dd = 0;
            long double bl = 0;
            if (!Product(bn, bd, bl))
                return false;
            if (__builtin_mul_overflow(n, bd, &x) || __builtin_mul_overflow(bn, d, &y)
                || __builtin_mul_overflow(d, bd, &dd)
                || (minus ? __builtin_sub_overflow(x, y, &n) : __builtin_add_overflow(x, y, &n)))
                return Big();
            d = dd;
            Norm(n, d);
            ld = minus ? ld - bl : ld + bl;
        }
        return true;
    }

    bool Product(I& n, I& d, long double& ld)
    {
        if (!Factor(n, d, ld))
            return false;
        while (Peek() == '*' || Peek() == '/') {
            const bool divide = t_[i_++] == '/';
            I bn = 0, bd = 1;
            long double bl = 0;
            if (!Factor(bn, bd, bl))
                return false;
            if (divide) {
                if (bn == 0)
                    return kind_ = DivisionByZero, false;
                std::swap(bn, bd);
            }
            if (__builtin_mul_overflow(n, bn, &n) || __builtin_mul_overflow(d, bd, &d))
                return Big();
            Norm(n, d);
            ld = divide ? ld / bl : ld * bl;
        }
        return true;
    }

    bool Factor(I& n, I& d, long double& ld)
    {
        const bool minus = Peek() == '-';
        if (minus)
            ++i_;
        if (Peek() == '(') {
            ++i_;
            if (!Sum(n, d, ld) || Peek() != ')')
                return false;
            ++i_;
        } else {
            const size_t from = i_;
            n = 0;
            d = 1;
            bool point = false;
            int digits = 0;
            for (; i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '.'); ++i_) {
                if (t_[i_] == '.') {
                    if (point)
                        return false;
                    point = true;
                    continue;
                }
                ++digits;
                if (__builtin_mul_overflow(n, I(10), &n) || __builtin_add_overflow(n, I(t_[i_] - '0'), &n)
                    || (point && __builtin_mul_overflow(d, I(10), &d)))
                    return Big();
            }
            if (digits == 0)
                return false;
            ld = std::strtold(t_.substr(from, i_ - from).c_str(), nullptr);
            Norm(n, d);
        }
        if (minus) {
            n = -n;
            ld = -ld;
        }
        return true;
    }

    std::string t_;
    size_t i_ = 0;
    Kind kind_ = OtherText;
    I n_ = 0;
    I d_ = 1;
    long double ld_ = 0;
};

// The part codes whose quantities the engine does not compute from the formula beside
// them: a typed count, and the formula panel's rows, whose quantity is the panel's own.
bool TypedPart(int code) { return QList<int>{7, 11, 26, 29, 10, 27, 28}.contains(code); }
// The area parts, whose elements carry their count beside the formula.
bool AreaPart(int code) { return QList<int>{0, 2, 9, 13, 24, 31, 39}.contains(code); }

// Every quantity the engine computed in the results without a multiplier is the exact
// value of its formula (times the count beside it as the one rule of stored counts reads it,
// for an area element) rounded half away from zero to hundredths, digit for digit. Returns
// how many entries were checked.
int ExpectQuantitiesAreExactValues(const QList<Result>& results)
{
    int checked = 0;
    for (const Result& r : results) {
        const bool partition = r.label.startsWith(QLatin1String("partition "));
        if (!r.label.startsWith(QLatin1String("part ")) && !partition)
            continue;
        if (r.label.endsWith(QLatin1String("baisu 1")) || TypedPart(r.rec.BuiCode))
            continue;
        for (const tv::SuryoRowRec& row : r.rec.Rows) {
            for (const QString& entry : row.Formulas) {
                const QStringList f = entry.split(kSep);
                if (f.size() < 7)
                    continue;
                const bool adjustment = f.at(6) == tv::kAdjustMark;
                // A partition's typed rows carry the quantity the user stored with them.
                if (partition && adjustment)
                    continue;
                const QString& formula = f.at(0);
                const QString& quantity = f.at(2);
                if (formula.contains(QLatin1Char('?')))
                    continue;  // left out and named, whatever it reads as
                SCOPED_TRACE((r.label + QStringLiteral(": ") + entry).toStdString());
                if (formula.startsWith(QLatin1Char('*'))) {
                    // A section with no perimeter to compute leaves its factor empty: the
                    // product is nothing.
                    EXPECT_EQ(quantity, QStringLiteral("0.00"));
                    ++checked;
                    continue;
                }
                ExactReading v(formula);
                if (!adjustment) {
                    EXPECT_NE(v.kind(), ExactReading::OtherText);
                }
                if (v.kind() == ExactReading::DivisionByZero) {
                    EXPECT_EQ(quantity, QStringLiteral("?"));
                    ++checked;
                    continue;
                }
                if (v.kind() != ExactReading::Value)
                    continue;
                if (AreaPart(r.rec.BuiCode) && !adjustment) {
                    // A count the totals can't multiply by leaves the element counted once
                    // (and out of the totals).
                    int count = 1;
                    tv::ElemCount(f.at(1), count);
                    if (count > 1 && !v.Times(static_cast<ExactReading::I>(count)))
                        continue;
                }
                QString expected;
                if (!v.Rounded(expected))
                    continue;
                EXPECT_EQ(quantity, expected);
                const long double approx = v.approx();
                EXPECT_LE(std::fabs(static_cast<long double>(tv::ReadNumber(expected)) - approx),
                          0.005L + std::fabs(approx) * 1e-15L);
                ++checked;
            }
        }
    }
    return checked;
}

// Every quantity the engine computes from a formula it writes is that formula's exact
// value rounded to hundredths.
TEST(SuryoBatch, EveryQuantityIsItsFormulasExactValue)
{
    GenerateStore();
    tv::MessageScript quiet;
    EXPECT_GT(ExpectQuantitiesAreExactValues(EveryResult()), 1000);
    tv::SuryoBatch batch;
    EXPECT_GT(ExpectQuantitiesAreExactValues(EveryResult()), 1000);
}

// The generated store with its heights, coefficients, counts, sections and scales at their
// edges as a file may hold them: every formula the engine writes is plain decimals whose
// exact value gives the quantity beside it, every quantity a total can't carry is
// left out of its row's total and named, and a batch changes none of it.
TEST(SuryoBatch, NumbersAtTheirEdgesAreWrittenPlainOrLeftOutAlike)
{
    GenerateStore();
    const QStringList edges{QStringLiteral("99999999999999999999"), QStringLiteral("1e400"),
                            QStringLiteral("12345678"), QStringLiteral("1e-10"),
                            QStringLiteral("-5"), QStringLiteral("1E+05"), QStringLiteral("abc")};
    int k = 0;
    for (tv::MainDRec& rec : tv::MainDList.allForWriting()) {
        for (QList<tv::ElemRec>* list : {&rec.Lines, &rec.Areas, &rec.Dots}) {
            for (tv::ElemRec& e : *list) {
                ++k;
                if (k % 3 == 0)
                    e.Value = edges.at(k % edges.size());
                if (k % 4 == 0)
                    e.Coef = edges.at((k / 4) % edges.size());
                if (k % 5 == 0)
                    e.Kasyo = edges.at((k / 5) % edges.size());
                if (k % 7 == 0 && e.Section.contains(QLatin1Char(':')))
                    e.Section.replace(0, e.Section.indexOf(QLatin1Char(':')), edges.at((k / 7) % edges.size()));
            }
        }
        if (rec.Name == QLatin1String("Scale") && rec.ZumenNo == QLatin1String("4"))
            rec.Info[1] = QStringLiteral("1e400");
    }
    tv::ZumenList[1].Baisu = QStringLiteral("9999");
    ExpectBatchChangesNothing();

    tv::MessageScript quiet;
    int leftOut = 0;
    int countLeftOut = 0;
    const QList<Result> results = EveryResult();
    // Coefficients and counts of eight and more digits keep every one of them.
    EXPECT_GT(CountEntries(results, QStringLiteral("*12345678･")), 0);
    EXPECT_GT(ExpectQuantitiesAreExactValues(results), 1000);
    for (const Result& r : results) {
        if (!r.label.startsWith(QLatin1String("part ")) && !r.label.startsWith(QLatin1String("partition ")))
            continue;
        const bool multiplied = r.label.endsWith(QLatin1String("baisu 1"));
        QStringList named;
        for (const tv::SuryoRowRec& row : r.rec.Rows) {
            for (qsizetype i = 0; i < row.Formulas.size(); ++i) {
                const QStringList f = row.Formulas.at(i).split(kSep);
                ASSERT_GE(f.size(), 7);
                const QString& formula = f.at(0);
                SCOPED_TRACE((r.label + QStringLiteral(": ") + row.Formulas.at(i)).toStdString());
                // Typed formulas and counts are the user's own text.
                const bool typed = f.at(6) == tv::kAdjustMark || r.rec.BuiCode == 10 || r.rec.BuiCode == 27
                                   || r.rec.BuiCode == 28 || r.rec.BuiCode == 7 || r.rec.BuiCode == 11
                                   || r.rec.BuiCode == 26 || r.rec.BuiCode == 29;
                if (!typed) {
                    EXPECT_FALSE(formula.contains(QLatin1Char('e')) || formula.contains(QLatin1Char('E')));
                }
                const bool out = row.LeftOut.contains(i);
                // Only an element's count that can't multiply leaves out a quantity that
                // could be carried: an area element's, which its entries carry beside them,
                // and a partition line's, which they don't.
                const bool carried = tv::SuryoCarried(f.at(2), formula, 1);
                if (!multiplied && !r.label.startsWith(QLatin1String("partition "))) {
                    const bool countOut = AreaPart(r.rec.BuiCode) && tv::BaisuLeftOut(f.at(1));
                    EXPECT_EQ(out, !carried || countOut);
                    countLeftOut += countOut ? 1 : 0;
                } else if (!multiplied && !carried) {
                    EXPECT_TRUE(out);
                }
                leftOut += out ? 1 : 0;
            }
        }
        for (const tv::SuryoRowRec& row : r.rec.Rows)
            if (!row.LeftOut.isEmpty())
                named.append(QStringLiteral("row"));
        // Every result that leaves something out names it.
        EXPECT_EQ(named.isEmpty(), r.rec.LeftOut.isEmpty() && r.rec.CountLeftOut.isEmpty())
            << r.label.toStdString();
    }
    EXPECT_GT(leftOut, 0);
    EXPECT_GT(countLeftOut, 0);

    // With the record multiplier or without, the same quantities are left out: both totals
    // name the same ones.
    QHash<QString, std::pair<QStringList, QStringList>> plainLeftOut;
    const QList<Result> all = EveryResult();
    for (const Result& r : all)
        if (r.label.endsWith(QLatin1String("baisu 0")))
            plainLeftOut.insert(r.label.chopped(1), {r.rec.LeftOut, r.rec.CountLeftOut});
    int compared = 0;
    int comparedCounts = 0;
    for (const Result& r : all) {
        if (!r.label.endsWith(QLatin1String("baisu 1")))
            continue;
        const auto plain = plainLeftOut.value(r.label.chopped(1));
        EXPECT_EQ(r.rec.LeftOut, plain.first) << r.label.toStdString();
        EXPECT_EQ(r.rec.CountLeftOut, plain.second) << r.label.toStdString();
        compared += r.rec.LeftOut.isEmpty() ? 0 : 1;
        comparedCounts += r.rec.CountLeftOut.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(comparedCounts, 0);
}

// The digest of every field of every record, element and tuple of the store, deleted
// ones included.
QString StoreDigest()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto text = [&](const QString& t) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(t.constData()), t.size() * 2));
        hash.addData(QByteArrayView("\0\0", 2));
    };
    for (const tv::MainDRec& r : std::as_const(tv::MainDList)) {
        for (const QString* f : {&r.Status, &r.ZumenNo, &r.Kind, &r.Name, &r.BuiCode, &r.Kasyo})
            text(*f);
        for (const QString& info : r.Info)
            text(info);
        for (const QList<tv::ElemRec>* list : {&r.Lines, &r.Areas, &r.Dots}) {
            text(QStringLiteral("list"));
            for (const tv::ElemRec& e : *list) {
                for (const QString* f : {&e.Status, &e.BuiCode, &e.KoujyoSetNo, &e.Shape, &e.Coords,
                                         &e.LabelPos, &e.Value, &e.Section, &e.Coef, &e.Kasyo})
                    text(*f);
                for (const QString& t : e.KoumokuList)
                    text(t);
                text(QStringLiteral("end"));
            }
        }
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// The generated store is the same whatever compiler built the test: the draws of the
// generator happen in one fixed order.
TEST(SuryoBatch, GeneratedStoreIsTheSameWithAnyCompiler)
{
    GenerateStore();
    EXPECT_EQ(StoreDigest().toStdString(), "3b6ef041f1ff68a0");
}

TEST(SuryoBatch, ExampleProjectsGiveTheSameResults)
{
    for (const auto load : {&LoadSample, &LoadExamples}) {
        tvtest::TestRoot root;
        load(root);
        ASSERT_FALSE(tv::MainDList.isEmpty());
        ExpectBatchChangesNothing();
    }
}

// The batch gathers by one pass what the queries find by theirs.
TEST(SuryoBatch, GathersWhatTheQueriesFind)
{
    const GeneratedStore g = GenerateStore();
    // An odd drawing number text, a scale given as a fraction, and a record of another
    // drawing between: still the rule of the query, whose last live record wins.
    tv::MainDList.append(ScaleRecord(QStringLiteral("01"), QStringLiteral("2.5")));
    tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("12.5")));
    tv::MainDList.append(ScaleRecord(QStringLiteral("01"), QStringLiteral("7")));
    tv::MainDList.last().Status = QStringLiteral("dell");
    // A live record whose code reads as 19 but is not written "19" is no partition record.
    for (const tv::MainDRec& r : std::as_const(tv::MainDList)) {
        if (r.BuiCode == QLatin1String("19")) {
            tv::MainDRec odd = r;
            odd.BuiCode = QStringLiteral("19.0");
            tv::MainDList.append(odd);
            break;
        }
    }
    ASSERT_EQ(tv::MainDList.last().BuiCode, QStringLiteral("19.0"));
    QStringList drawings = g.drawings;
    drawings += QStringList{QStringLiteral("01"), QStringLiteral("9"), QString()};

    QList<float> scales;
    QList<QList<int>> openings;
    for (const QString& zn : std::as_const(drawings)) {
        scales.append(tv::GetZumenScale(zn));
        openings.append(tv::KaikoRecordIndexes(zn));
    }
    EXPECT_EQ(scales.at(0), 12.5f);
    EXPECT_EQ(scales.at(4), 2.5f);

    const tv::SuryoBatch batch;
    for (int k = 0; k < drawings.size(); ++k) {
        const QString& zn = drawings.at(k);
        SCOPED_TRACE(zn.toStdString());
        EXPECT_EQ(batch.ZumenScale(zn), scales.at(k));
        EXPECT_EQ(tv::EngineZumenScale(zn), scales.at(k));
        EXPECT_EQ(tv::KaikoRecordIndexes(zn), openings.at(k));
        QList<int> partitions;
        for (int i = 0; i < tv::MainDList.size(); ++i) {
            const tv::MainDRec& r = tv::MainDList.at(i);
            if (r.Status == QLatin1String("alive") && r.BuiCode == QLatin1String("19") && r.ZumenNo == zn)
                partitions.append(i);
        }
        EXPECT_EQ(batch.PartitionRecords(zn), partitions);
        for (const tv::KaikoOpening& o : batch.Openings(zn)) {
            const tv::KaikoOpening read = tv::ReadKaikoOpening(o.RecIndex);
            EXPECT_EQ(o.HasLine, read.HasLine);
            EXPECT_EQ(o.Line.X1, read.Line.X1);
            EXPECT_EQ(o.Line.Y2, read.Line.Y2);
        }
    }
    EXPECT_FALSE(openings.at(0).isEmpty());
}

// Without a batch the engine finds scales and openings through its index of the named
// records; it gives what a scan of the whole store gives, also after records were
// deleted or edited in place, appended, or the store replaced.
TEST(SuryoBatch, IndexedLookupsMatchAScanAfterEdits)
{
    const GeneratedStore g = GenerateStore();
    QStringList drawings = g.drawings;
    drawings += QStringList{QStringLiteral("9"), QString()};
    const auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const QString& zn : std::as_const(drawings)) {
            EXPECT_EQ(tv::IndexedZumenScale(zn), tv::GetZumenScale(zn)) << zn.toStdString();
            QList<int> scanned;
            for (int i = 0; i < tv::MainDList.size(); ++i)
                if (tv::IsKaikoRecord(tv::MainDList.at(i)) && tv::MainDList.at(i).ZumenNo == zn)
                    scanned.append(i);
            EXPECT_EQ(tv::IndexedKaikoRecords(zn), scanned) << zn.toStdString();
        }
    };
    expectSame("as generated");
    ASSERT_EQ(tv::IndexedZumenScale(QStringLiteral("2")), 10.0f);

    // In place: the winning scale deleted, another one's factor changed, an opening
    // deleted and a deleted one brought back.
    for (tv::MainDRec& r : tv::MainDList.allForWriting()) {
        if (r.Name == QLatin1String("Scale") && r.ZumenNo == QLatin1String("2") && r.Status == QLatin1String("alive")
            && r.Info[1] == QLatin1String("10"))
            r.Status = QStringLiteral("del");
        if (r.Name == QLatin1String("Scale") && r.ZumenNo == QLatin1String("1"))
            r.Info[1] = QStringLiteral("20");
    }
    int flipped = 0;
    for (tv::MainDRec& r : tv::MainDList.allForWriting()) {
        if (r.Name == QLatin1String("Kaiko") && flipped < 3) {
            r.Status = r.Status == QLatin1String("alive") ? QStringLiteral("del") : QStringLiteral("alive");
            ++flipped;
        }
    }
    expectSame("edited in place");
    EXPECT_EQ(tv::IndexedZumenScale(QStringLiteral("2")), 5.0f);
    EXPECT_EQ(tv::IndexedZumenScale(QStringLiteral("1")), 20.0f);

    // Appended records, then the store replaced by a smaller one.
    tv::MainDList.append(ScaleRecord(QStringLiteral("3"), QStringLiteral("4")));
    tv::MainDList.append(Opening(QStringLiteral("3"), QStringLiteral("AD-1"), 0, 0, 0, 10, QStringLiteral("0")));
    expectSame("appended");
    EXPECT_EQ(tv::IndexedZumenScale(QStringLiteral("3")), 4.0f);
    tv::MainDList = tv::MainDList.mid(0, tv::MainDList.size() / 2);
    expectSame("cut back");
}

// What a batch gathers from the store serves the batches after it only while the store
// stays as it was: a batch made after any change, in place or not, gives the results of
// calls without a batch.
TEST(SuryoBatch, ANewBatchSeesTheStoreAsItIsNow)
{
    GenerateStore();
    ExpectBatchChangesNothing();
    // In place: a wall deleted and another given a new part code, a scale rewritten, an
    // opening deleted and a partition record deleted; the sizes of every list stay.
    bool wall = false, code = false, scale = false, opening = false, partition = false;
    for (int i = 0; i < tv::MainDList.size(); ++i) {
        const tv::MainDRec& r = tv::MainDList.at(i);
        if (!wall && r.Name.contains(QLatin1Char(':')) && !r.Lines.isEmpty()) {
            tv::MainDList[i].Lines[0].Status = QStringLiteral("0");
            wall = true;
        } else if (!code && r.Name.contains(QLatin1Char(':')) && r.Lines.size() > 1) {
            tv::MainDList[i].Lines[1].BuiCode = QStringLiteral("16");
            code = true;
        } else if (!scale && r.Name == QLatin1String("Scale") && r.Status == QLatin1String("alive")) {
            tv::MainDList[i].Info[1] = QStringLiteral("7");
            scale = true;
        } else if (!opening && tv::IsKaikoRecord(r)) {
            tv::MainDList[i].Status = QStringLiteral("del");
            opening = true;
        } else if (!partition && r.BuiCode == QLatin1String("19") && r.Status == QLatin1String("alive")) {
            tv::MainDList[i].Status = QStringLiteral("del");
            partition = true;
        }
    }
    ASSERT_TRUE(wall && code && scale && opening && partition);
    ExpectBatchChangesNothing();
    // A line appended to a record.
    for (int i = 0; i < tv::MainDList.size(); ++i)
        if (tv::MainDList.at(i).Name.contains(QLatin1Char(':')) && !tv::MainDList.at(i).Lines.isEmpty()) {
            tv::MainDList[i].Lines.append(tv::MainDList.at(i).Lines.last());
            tv::MainDList[i].Lines.last().Status = QStringLiteral("1");
            break;
        }
    ExpectBatchChangesNothing();
}

// A store grown or cut back while a batch lives is read afresh, never through the batch.
TEST(SuryoBatch, StoreChangedUnderTheBatchIsReadAfresh)
{
    ClearStore();
    AddSet(13, 1, {ItemLine(QStringLiteral("床"), QStringLiteral("内装"), QStringLiteral("m2"),
                            QStringLiteral("平面積"))});
    tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("1000")));
    tv::MainDRec room = Record(QStringLiteral("1"), QStringLiteral("1:居室"));
    room.Areas.append(RectArea(13, 0, 0, 3.6f, 2.4f, 1));
    room.Areas.append(RectArea(13, 0, 0, 1.0f, 1.0f, 2));
    tv::MainDList.append(room);
    const QList<int> recs{1};
    quint8 missing = 0;

    const tv::SuryoBatch batch;
    tv::SuryoRec r = tv::CalcBuiSuryo(13, recs, missing);
    ASSERT_EQ(r.Rows.size(), 1);  // set 2 has no lines yet: nothing to measure it by
    EXPECT_EQ(r.Rows[0].Suryo, QStringLiteral("8.64"));

    // A later scale record doubles every length; a new set gives the second area items.
    tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("2000")));
    AddSet(13, 2, {ItemLine(QStringLiteral("タイル"), QStringLiteral("タイル"), QStringLiteral("m2"),
                            QStringLiteral("平面積"))});
    EXPECT_EQ(tv::SuryoBatch::Active(), nullptr);
    r = tv::CalcBuiSuryo(13, recs, missing);
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].Formulas.value(0).section(kSep, 0, 0), QStringLiteral("7.20*4.80"));
    EXPECT_EQ(r.Rows[1].Names, QStringList{QStringLiteral("タイル")});

    // A store cut back to fewer records is another store as well.
    tv::MainDList = QList<tv::MainDRec>{tv::MainDList.at(0)};
    EXPECT_EQ(tv::SuryoBatch::Active(), nullptr);
    EXPECT_EQ(tv::EngineZumenScale(QStringLiteral("1")), 1000.0f);
}

// Batches nest; one that ends out of turn leaves the others as they were.
TEST(SuryoBatch, NestedBatchesEndInAnyOrder)
{
    ClearStore();
    EXPECT_EQ(tv::SuryoBatch::Active(), nullptr);
    std::optional<tv::SuryoBatch> outer;
    outer.emplace();
    std::optional<tv::SuryoBatch> middle;
    middle.emplace();
    {
        const tv::SuryoBatch inner;
        EXPECT_EQ(tv::SuryoBatch::Active(), &inner);
    }
    EXPECT_EQ(tv::SuryoBatch::Active(), &*middle);
    std::optional<tv::SuryoBatch> last;
    last.emplace();
    middle.reset();  // out of turn
    EXPECT_EQ(tv::SuryoBatch::Active(), &*last);
    last.reset();
    EXPECT_EQ(tv::SuryoBatch::Active(), &*outer);
    outer.reset();
    EXPECT_EQ(tv::SuryoBatch::Active(), nullptr);
}

// The calls of a side-by-side run over the store: each part per drawing and per record,
// with and without multiplier, and the partition parts per drawing.
class StoreCalls {
public:
    StoreCalls()
    {
        for (const auto& [zn, recs] : DrawingsWithRecords()) {
            for (qint16 part : EveryPartCode()) {
                for (quint8 baisu : {quint8(0), quint8(1)}) {
                    calls_.append({QStringLiteral("part %1 drawing %2 baisu %3").arg(part).arg(zn).arg(baisu),
                                   part, recs, {}, baisu});
                    for (int ri : recs)
                        calls_.append({QStringLiteral("part %1 record %2 baisu %3").arg(part).arg(ri).arg(baisu),
                                       part, {ri}, {}, baisu});
                }
            }
            for (qint16 part : {19, 34, 35, 36, 37, 38})
                calls_.append({QStringLiteral("partition %1 drawing %2").arg(part).arg(zn), part, {}, zn, 1});
        }
    }

    qsizetype size() const { return calls_.size(); }
    const QString& label(qsizetype i) const { return calls_.at(i).label; }

    tv::SuryoRec operator()(qsizetype i, quint8& missing) const
    {
        const Call& c = calls_.at(i);
        return c.zumenNo.isEmpty() ? tv::CalcBuiSuryo(c.part, c.recs, missing, -1, c.baisu)
                                   : tv::CalcPartitionSuryo(c.zumenNo, missing, -1, -1, c.part, c.baisu);
    }

    QList<Result> OneAtATime() const
    {
        QList<Result> out;
        for (qsizetype i = 0; i < size(); ++i) {
            Result r;
            r.label = label(i);
            r.rec = (*this)(i, r.missing);
            out.append(r);
        }
        return out;
    }

    // Every call side by side under batch, each outcome taken in turn (a refusal told as
    // the window tells it); threads, when given, receives the thread of each call.
    QList<Result> SideBySide(const tv::SuryoBatch& batch, std::vector<std::thread::id>* threads = nullptr) const
    {
        if (threads)
            threads->assign(size_t(size()), std::thread::id());
        QList<Result> taken;
        batch.Calls(
            size(),
            [&](qsizetype i, quint8& missing) {
                if (threads)
                    (*threads)[size_t(i)] = std::this_thread::get_id();
                return (*this)(i, missing);
            },
            [&](qsizetype i, const tv::SuryoOutcome& o) {
                EXPECT_EQ(i, taken.size());
                if (o.Refused)
                    tv::TellRefusedPart();
                taken.append({label(i), o.Result, o.Missing});
                return true;
            });
        return taken;
    }

private:
    struct Call {
        QString label;
        qint16 part = 0;
        QList<int> recs;
        QString zumenNo;  // of a partition part
        quint8 baisu = 0;
    };
    QList<Call> calls_;
};

void ExpectSameResults(const QList<Result>& expected, const QList<Result>& got)
{
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        ExpectSameResult(expected.at(i), got.at(i));
}

// Calls made side by side give, in the order asked, what the same calls give one at a
// time, refusals and missing heights included, and tell the user nothing from another
// thread; a taker that wants no more is handed nothing more.
TEST(SuryoBatch, CallsSideBySideGiveTheResultsOfCallsOneAtATime)
{
    GenerateStore();
    const StoreCalls calls;

    tv::MessageScript alone;
    const QList<Result> plain = calls.OneAtATime();
    ASSERT_TRUE(alone.texts().contains(tv::kRefuseText));

    tv::MessageScript sideBySide;
    QList<Result> taken;
    std::vector<std::thread::id> threads;
    {
        const tv::SuryoBatch batch;
        taken = calls.SideBySide(batch, &threads);
    }
    ExpectSameResults(plain, taken);
    EXPECT_EQ(sideBySide.texts(), alone.texts());
    // Side by side only where the system gives more than one core.
    if (tv::UsableCores() > 1) {
        EXPECT_GT(std::set<std::thread::id>(threads.begin(), threads.end()).size(), size_t(1));
    }

    // A taker that stops at the first missing height, as the totals window does.
    const qsizetype firstMissing =
        std::find_if(plain.begin(), plain.end(), [](const Result& r) { return r.missing != 0; }) - plain.begin();
    ASSERT_LT(firstMissing, plain.size() - 1);
    qsizetype handed = 0;
    {
        const tv::SuryoBatch batch;
        batch.Calls(calls.size(), calls, [&](qsizetype i, const tv::SuryoOutcome& o) {
            EXPECT_EQ(i, handed);
            ++handed;
            return o.Missing == 0;
        });
    }
    EXPECT_EQ(handed, firstMissing + 1);
}

// What a call or the taker throws reaches the caller of the side-by-side run once, after
// the outcomes of the calls before it, as calls made one at a time would give them; a
// call on a kept thread or on the calling thread alike. It reaches the caller only once
// no call runs any more: before the fault is thrown, a call begun on another thread holds
// on until the throw is caught (a tenth of a second at most), so that a throw that went
// on before the threads stopped would find it running. The threads then serve the next
// run, which gives every result.
TEST(SuryoBatch, AThrowInASideBySideRunReachesTheCallerAndTheThreadsServeTheNextRun)
{
    GenerateStore();
    const StoreCalls calls;
    tv::MessageScript messages;
    const QList<Result> plain = calls.OneAtATime();
    const qsizetype n = plain.size();
    const std::thread::id caller = std::this_thread::get_id();

    // The threads that serve the runs, as far as seen.
    std::set<std::thread::id> served;
    const auto runAll = [&]() -> std::set<std::thread::id> {
        std::vector<std::thread::id> threads;
        const tv::SuryoBatch batch;
        ExpectSameResults(plain, calls.SideBySide(batch, &threads));
        std::set<std::thread::id> others(threads.begin(), threads.end());
        others.erase(caller);
        return others;
    };
    for (int warm = 0; warm < 3; ++warm)
        served.merge(runAll());
    // The threads that work a run beside the calling thread.
    const int helpers = std::clamp(tv::UsableCores(), 1, 8) - 1;

    struct Throw {
        qsizetype at = 0;
    };
    enum class Where { Taker, Call };
    enum class Thread { Any, Kept, Calling };
    const struct {
        const char* name;
        Where where;
        qsizetype at;  // the call or outcome that throws; on a thread, the first from here on
        Thread on;
    } faults[] = {
        {"the taker at the first outcome", Where::Taker, 0, Thread::Any},
        {"the taker near the end", Where::Taker, n - 3, Thread::Any},
        {"the first call", Where::Call, 0, Thread::Any},
        {"a call near the end", Where::Call, n - 2, Thread::Any},
        {"a call on a kept thread", Where::Call, n / 3, Thread::Kept},
        {"a call on the calling thread", Where::Call, 0, Thread::Calling},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::atomic<bool> fired = false;
        std::atomic<qsizetype> thrownAt = -1;
        // The calls of the other threads wait for the calling thread's first call, so that it
        // makes one.
        std::atomic<bool> callerCalled = false;
        // The calls begun and not ended, on every thread.
        std::atomic<int> running = 0;
        // Once the fault is about to be thrown, each other thread holds on in the next call
        // it begins; the fault is thrown once they all hold (or a tenth of a second on).
        std::atomic<bool> throwing = false;
        std::atomic<bool> caughtIt = false;
        std::mutex heldLock;
        std::set<std::thread::id> held;
        std::atomic<int> holding = 0;
        const auto holdOn = [&] {
            if (!throwing.load())
                return;
            {
                const std::lock_guard<std::mutex> lock(heldLock);
                if (!held.insert(std::this_thread::get_id()).second)
                    return;
            }
            ++holding;
            for (int ms = 0; ms < 100 && !caughtIt.load(); ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        const auto throwAt = [&](qsizetype i) {
            const int others = helpers - (std::this_thread::get_id() == caller ? 0 : 1);
            throwing = true;
            for (int ms = 0; ms < 100 && holding.load() < others; ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            thrownAt = i;
            throw Throw{i};
        };
        QList<Result> taken;
        int caught = 0;
        try {
            const tv::SuryoBatch batch;
            batch.Calls(
                n,
                [&](qsizetype i, quint8& missing) {
                    ++running;
                    const auto ended = qScopeGuard([&] { --running; });
                    const bool here = std::this_thread::get_id() == caller;
                    if (!here)
                        holdOn();
                    if (fault.on == Thread::Calling) {
                        if (here) {
                            callerCalled = true;
                            callerCalled.notify_all();
                        } else {
                            callerCalled.wait(false);
                        }
                    }
                    const bool now = fault.on == Thread::Any
                                         ? i == fault.at
                                         : i >= fault.at && (fault.on == Thread::Calling) == here;
                    if (fault.where == Where::Call && now && !fired.exchange(true))
                        throwAt(i);
                    return calls(i, missing);
                },
                [&](qsizetype i, const tv::SuryoOutcome& o) {
                    taken.append({calls.label(i), o.Result, o.Missing});
                    if (fault.where == Where::Taker && i == fault.at)
                        throwAt(i);
                    return true;
                });
        } catch (const Throw& t) {
            EXPECT_EQ(running.load(), 0) << "calls still ran when the throw reached the caller";
            caughtIt = true;
            ++caught;
            EXPECT_EQ(t.at, thrownAt.load());
        }
        EXPECT_EQ(running.load(), 0);
        if (thrownAt < 0) {
            // No call ran where the throw was to come: every outcome was taken.
            EXPECT_EQ(caught, 0);
            ExpectSameResults(plain, taken);
        } else {
            EXPECT_EQ(caught, 1);
            const qsizetype before = fault.where == Where::Taker ? thrownAt + 1 : thrownAt.load();
            ExpectSameResults(plain.mid(0, before), taken);
        }
        std::set<std::thread::id> next = runAll();
        if (tv::UsableCores() > 1) {
            // Threads that served before serve again, rather than threads of the run's own.
            // On a busy machine the calling thread may finish a run before a kept thread
            // is woken: a few runs more give them the chance.
            std::vector<std::thread::id> again;
            for (int run = 0; run < 20 && again.empty(); ++run) {
                if (run > 0)
                    next.merge(runAll());
                std::set_intersection(next.begin(), next.end(), served.begin(), served.end(),
                                      std::back_inserter(again));
            }
            EXPECT_FALSE(again.empty());
        }
        served.merge(next);
    }
}

// Threads are counted from the cores the program may run on, not from the cores the
// machine has: on one core the calls run on the calling thread alone, and give the
// results of calls made one at a time.
TEST(SuryoBatch, OnOneCoreTheCallsRunOnTheCallingThreadAlone)
{
    GenerateStore();
    const StoreCalls calls;
    tv::MessageScript messages;
    const QList<Result> plain = calls.OneAtATime();
    if (tv::UsableCores() >= 2) {
        const NarrowedCores two(2);
        ASSERT_TRUE(two.narrowed());
        EXPECT_EQ(tv::UsableCores(), 2);
    }
    const NarrowedCores one(1);
    ASSERT_TRUE(one.narrowed());
    EXPECT_EQ(tv::UsableCores(), 1);
    std::vector<std::thread::id> threads;
    const tv::SuryoBatch batch;
    ExpectSameResults(plain, calls.SideBySide(batch, &threads));
    EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()),
              std::set<std::thread::id>{std::this_thread::get_id()});
}

// At most as many threads work the calls as there are cores to run on, the calling thread
// counted (it works out calls too): two cores give it one thread beside it, four three;
// the results are those of calls made one at a time.
TEST(SuryoBatch, ASideBySideRunKeepsNoMoreThreadsBusyThanThereAreCores)
{
    GenerateStore();
    const StoreCalls calls;
    tv::MessageScript messages;
    const QList<Result> plain = calls.OneAtATime();
    const int cores = tv::UsableCores();
    for (const int given : {1, 2, 4}) {
        SCOPED_TRACE(given);
        if (given > cores) {
            std::fprintf(stderr, "skipped: %d cores (this machine gives %d)\n", given, cores);
            continue;
        }
        const NarrowedCores narrowed(given);
        ASSERT_TRUE(narrowed.narrowed());
        ASSERT_EQ(tv::UsableCores(), given);
        std::vector<std::thread::id> threads;
        {
            const tv::SuryoBatch batch;
            ExpectSameResults(plain, calls.SideBySide(batch, &threads));
        }
        const std::set<std::thread::id> served(threads.begin(), threads.end());
        EXPECT_LE(served.size(), size_t(given));
        if (given > 1) {
            EXPECT_GT(served.size(), size_t(1));
        }
    }
}

// The threads of a run only read the item sets, the drawing table and the fitting sizes:
// lists that share their memory with copies held meanwhile still share it after the run,
// and the results are those of calls made one at a time.
TEST(SuryoBatch, ASideBySideRunLeavesListsSharedWithHeldCopiesShared)
{
    GenerateStore();
    const StoreCalls calls;
    tv::MessageScript messages;
    const QList<Result> plain = calls.OneAtATime();
    const QList<tv::KoumokuDRec> itemSets = tv::KoumokuDList;
    const QList<tv::ZumenRec> drawings = tv::ZumenList;
    const QList<tv::TateguSizeRec> sizes = tv::TateguSizeList;
    {
        const tv::SuryoBatch batch;
        ExpectSameResults(plain, calls.SideBySide(batch));
    }
    EXPECT_EQ(tv::KoumokuDList.constData(), itemSets.constData());
    EXPECT_EQ(tv::ZumenList.constData(), drawings.constData());
    EXPECT_EQ(tv::TateguSizeList.constData(), sizes.constData());
}

// A batch the store has left behind (a record added since it was made) runs its calls on
// the calling thread alone, which looks the store up afresh as calls without a batch do.
TEST(SuryoBatch, ABatchTheStoreHasLeftRunsItsCallsOnTheCallingThread)
{
    GenerateStore();
    const StoreCalls calls;
    tv::MessageScript messages;
    const tv::SuryoBatch batch;
    tv::MainDList.append(tv::MainDList.at(0));
    ASSERT_EQ(tv::SuryoBatch::Active(), nullptr);
    const QList<Result> plain = calls.OneAtATime();
    std::vector<std::thread::id> threads;
    ExpectSameResults(plain, calls.SideBySide(batch, &threads));
    EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()),
              std::set<std::thread::id>{std::this_thread::get_id()});
}

// The readers that see stored texts in place cut them exactly as splitting would.
TEST(SuryoBatch, InPlaceReadersCutLikeSplitting)
{
    const QStringList tuples{QString(), QStringLiteral("16"), QStringLiteral("16･"), QStringLiteral("･"),
                             QStringLiteral("16･3･0･::::･a:-:1::x･･･"), QStringLiteral("･･1･･")};
    for (const QString& t : tuples) {
        SCOPED_TRACE(t.toStdString());
        const QStringList fields = tv::TupleFields(t);
        const tv::TupleRef ref(t);
        ASSERT_EQ(ref.size(), fields.size());
        for (int k = -1; k <= fields.size(); ++k)
            EXPECT_EQ(ref.at(k), tv::TupleField(fields, k));
        QStringView code;
        EXPECT_EQ(tv::TupleCode(t, code), !fields.isEmpty());
        EXPECT_EQ(code.toString(), tv::TupleField(fields, 0));
    }
    const QStringList coords{QString(), QStringLiteral("1･2･3･4"), QStringLiteral("1.5･-2"),
                             QStringLiteral("1･2･3･4･5"), QStringLiteral("･･7"), QStringLiteral("x･1e3･+4･")};
    for (const QString& c : coords) {
        SCOPED_TRACE(c.toStdString());
        const QStringList p = tv::SplitText(c, kSep);
        float v[4];
        tv::ReadLineCoords(c, v[0], v[1], v[2], v[3]);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(v[k], static_cast<float>(tv::ReadNumber(p.value(k)))) << k;
        QList<float> xs, ys;
        EXPECT_TRUE(tv::ReadCorners(c + QChar(u':') + c, xs, ys));
        EXPECT_EQ(xs.size(), p.size());
        EXPECT_EQ(xs, ys);
    }
    const struct {
        int elemNo;
        const char* expected;
    } entries[] = {{1, "3*2･･6･+･1･･"}, {0, "3*2･･6･+･0･･"}, {-12, "3*2･･6･+･-12･･"},
                   {2147483647, "3*2･･6･+･2147483647･･"}, {-2147483647 - 1, "3*2･･6･+･-2147483648･･"}};
    for (const auto& e : entries)
        EXPECT_EQ(tv::JoinFormulaEntry(u"3*2", {}, u"6", u"+", e.elemNo, {}, {}),
                  QString::fromUtf8(e.expected));
}

} // namespace

// The batch sorts a record's elements by their part code once; it takes an element for a
// part exactly when a call without it does: the code as written for the part, status "1".
// A count holding the separator still totals as its entries do.
TEST(SuryoBatch, ElementsCountByTheirExactCode)
{
    ClearStore();
    tv::MainDList.append(ScaleRecord("1", "1"));
    AddSet(13, 1, {ItemLine("床シート", "内装", "m2", "平面積")});
    AddSet(0, 1, {ItemLine("土間", "内装", "m2", "平面積")});
    tv::MainDRec room = Record("1", "1:A");
    const QStringList codes{"13", "013", "+13", "13 ", "-0", "0", "00", "13", "0"};
    for (int i = 0; i < codes.size(); ++i) {
        tv::ElemRec e = RectArea(codes.at(i).trimmed().toInt(), 10.0f * i, 0, 5, 4, 1);
        e.BuiCode = codes.at(i);
        if (i == 7)
            e.Status = QStringLiteral("01");
        if (i == 5)
            e.Kasyo = QStringLiteral("2･3");
        room.Areas.append(e);
    }
    tv::ElemRec dead = RectArea(13, 100, 0, 5, 4, 1);
    dead.Status = QStringLiteral("0");
    room.Areas.append(dead);
    room.Areas.append(RectArea(13, 200, 0, 2, 2, 1));
    tv::MainDList.append(room);

    const auto run = [] {
        QList<tv::SuryoRec> out;
        for (qint16 part : {qint16(13), qint16(0)})
            out.append(Calc(part, {1}));
        return out;
    };
    const QList<tv::SuryoRec> alone = run();
    QList<tv::SuryoRec> batched;
    {
        const tv::SuryoBatch batch;
        batched = run();
    }
    ASSERT_EQ(alone.size(), batched.size());
    for (qsizetype i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(alone[i].Rows.size(), 1);
        ASSERT_EQ(batched[i].Rows.size(), 1);
        EXPECT_EQ(alone[i].Rows[0].Formulas, batched[i].Rows[0].Formulas);
        EXPECT_EQ(alone[i].Rows[0].Suryo, batched[i].Rows[0].Suryo);
        EXPECT_EQ(alone[i].Rows[0].Suryo, tv::SumFormulaEntries(alone[i].Rows[0].Formulas));
    }
    // Part 13: the first rectangle and the last live one, numbered by their place among
    // the elements counted for the part.
    EXPECT_EQ(alone[0].Rows[0].Formulas.size(), 2);
    EXPECT_TRUE(alone[0].Rows[0].Formulas[0].contains(QStringLiteral("･1･")));
    EXPECT_TRUE(alone[0].Rows[0].Formulas[1].contains(QStringLiteral("･2･")));
    // Part 0: "0" twice, one of them with the count "2･3" that shifts its fields.
    EXPECT_EQ(alone[1].Rows[0].Formulas.size(), 2);
}

// A record whose element list grows or shrinks in place under a batch (which its holder
// promises not to do) is read afresh, as the whole store is when it changes size: the
// results are those of a call without a batch, and no element past the list's end is read.
TEST(SuryoBatch, ARecordChangedInPlaceIsReadAfresh)
{
    ClearStore();
    tv::MainDList.append(ScaleRecord("1", "1000"));
    AddSet(16, 1, {ItemLine("クロス", "内装", "m2", "水平長さ×入力値")});
    tv::MainDRec room = Record("1", "1:A");
    room.Lines.append(Line(16, 0, 0, 3, 0, "2400", {Tuple(16, 1)}));
    tv::MainDList.append(room);
    const auto calc = [] { return Calc(16, {1}).Rows.value(0).Formulas; };

    const tv::SuryoBatch batch;
    EXPECT_EQ(calc().size(), 1);
    tv::MainDList[1].Lines.append(Line(16, 0, 0, 0, 2, "2400", {Tuple(16, 1)}));
    // A record taken for writing gives the store a new version: the batch steps aside and
    // every call reads the store as it is.
    EXPECT_EQ(tv::SuryoBatch::Active(), nullptr);
    const QStringList grown = calc();
    tv::MainDList[1].Lines.removeFirst();
    tv::MainDList[1].Lines.removeFirst();
    const QStringList emptied = calc();
    EXPECT_TRUE(emptied.isEmpty());
    ASSERT_EQ(grown.size(), 2);
    EXPECT_TRUE(grown.at(1).startsWith(QStringLiteral("2.00*2.40･"))) << grown.at(1).toStdString();
}
