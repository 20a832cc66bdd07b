#include "quantity/engine.h"

#include "platform/core/messages.h"
#include "quantity/groups.h"
#include "store/decimal.h"
#include "store/formula.h"
#include "store/geometry.h"
#include "store/koumoku.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/ranges.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv {

// ReadNumber of a text, read directly when it is a plain number (an optional minus,
// digits and at most one point): the coordinates, quantities and counts the engine reads
// over and over are. Anything else goes through ReadNumber itself.
double PlainNumber(QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 40)
        return ReadNumber(text);
    int digits = 0;
    int points = 0;
    int decimals = 0;    // digits after the point
    quint64 whole = 0;   // every digit, the point left out (exact up to 15 of them)
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
            whole = whole * 10 + (c - u'0');
            decimals += points;
        } else if (c == u'.') {
            ++points;
        } else if (!(c == u'-' && i == 0)) {
            return ReadNumber(text);
        }
    }
    if (digits == 0 || points > 1)
        return ReadNumber(text);
    if (digits <= 15) {
        // The digits and the power of ten are both exact doubles, so their quotient is
        // the correctly rounded value of the text, as from_chars gives it; a minus sign
        // on zero gives minus zero as there.
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double v = double(whole) / kPow10[decimals];
        return text[0] == u'-' ? -v : v;
    }
    // Longer numbers through from_chars, which rounds them correctly too.
    char buf[48];
    for (qsizetype i = 0; i < n; ++i)
        buf[i] = char(text[i].unicode());
    double v = 0;
    const auto r = std::from_chars(buf, buf + n, v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != buf + n)
        return ReadNumber(text);
    return v;
}

double FactorNumber(QStringView text)
{
    bool outOfRange = false;
    const double v = ReadNumber(text, &outOfRange);
    return outOfRange ? std::numeric_limits<double>::quiet_NaN() : v;
}

float FactorSingle(QStringView text)
{
    const double v = FactorNumber(text);
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(v);
}

namespace {

const QString kMinus = QStringLiteral("-");
const QString kStar = QStringLiteral("*");
const QString kAll = QStringLiteral("a");



// Row totals are summed exactly as whole millionths of quantities read once and rounded
// to hundredths (ReadSuryoHundredths): integers add without the drift of binary fractions.
using Micro = Millionths;

// millionths written "####0.00": rounded half away from zero to hundredths.
QString MicroText(Micro total) { return WriteMillionths(total, 2, false); }

// The quantity of a formula entry with the given quantity and sign fields, as the row
// total adds it: its figure in hundredths, subtracted whatever its own sign when the
// sign is "-".
Micro EntryMicro(QStringView quantity, QStringView sign)
{
    Micro figure = 0;
    ReadSuryoHundredths(quantity, figure);
    if (sign == kMinus && figure > 0)
        return -figure;
    return figure;
}

// Adds the entry of c to the running total of row r; an entry the total leaves out only
// counts as an entry.
void AddToRowSum(const SuryoCall& call, qsizetype r, const SuryoContrib& c, const QString& kasyo,
                 bool carried)
{
    SuryoRowSums& sums = call.RowSums;
    if (sums.size() <= r)
        sums.resize(r + 1);
    SuryoRowSum& sum = sums[r];
    ++sum.Entries;
    if (!sum.Exact || !carried)
        return;
    // The entry's quantity and sign are its third and fourth fields as long as no field
    // before them, nor the sign itself, holds the separator.
    const char16_t sep = kListSep.at(0).unicode();
    if (FindChar(c.Formula, sep) >= 0 || FindChar(kasyo, sep) >= 0 || FindChar(c.Suryo, sep) >= 0
        || FindChar(c.Sign, sep) >= 0) {
        sum.Exact = false;
        return;
    }
    sum.Micro += EntryMicro(c.Suryo, c.Sign);
}

void AddContribTo(SuryoRec& result, const SuryoCall& call, const ElemRec& elem,
                  const SuryoContrib& c, bool skipUnsetRows)
{
    QString entry = MakeFormulaEntry(c, elem.Kasyo, call.ElemCounter);
    static const QString kNoDetail;
    const QString& detail = call.Rec ? call.Rec->Name : kNoDetail;
    const bool carried = !call.CountLeftOut && SuryoCarried(c.Suryo, c.Formula, call.BaisuFactor);
    if (!carried && call.Rec)
        (call.CountLeftOut ? result.CountLeftOut : result.LeftOut)
            .append(LeftOutSuryoEntry(call.Rec->ZumenNo, call.Rec->Name, call.Part, call.ElemCounter));
    for (qsizetype r = 0; r < result.Rows.size(); ++r) {
        SuryoRowRec& row = result.Rows[r];
        if (skipUnsetRows && row.SetNo == -1)
            continue;
        // Lists taken from one item set share their data, which makes them equal at once.
        const QStringList& names = c.ItemNames();
        if (row.Names.isSharedWith(names) || IsSameList(row.Names, names)) {
            if (!carried)
                row.LeftOut.append(row.Formulas.size());
            row.Formulas.append(std::move(entry));
            row.Details.append(detail);
            AddToRowSum(call, r, c, elem.Kasyo, carried);
            return;
        }
    }
    AddToRowSum(call, result.Rows.size(), c, elem.Kasyo, carried);
    SuryoRowRec row;
    if (!carried)
        row.LeftOut.append(0);
    row.Reserved = 0;
    row.SetNo = c.SetNo;
    row.Names = c.ItemNames();
    row.Kousyus = c.ItemKousyus();
    row.Tanis = c.ItemTanis();
    row.KeijoType = c.KeijoType;
    // Room for the few entries a row mostly gathers, taken in one allocation.
    row.Formulas.reserve(4);
    row.Details.reserve(4);
    row.Formulas.append(std::move(entry));
    row.Details.append(detail);
    // A result mostly gathers a few rows: room for them in one allocation.
    if (result.Rows.isEmpty())
        result.Rows.reserve(4);
    result.Rows.append(std::move(row));
}

qint16 ClampInt16(int v)
{
    return static_cast<qint16>(std::clamp(v, int{std::numeric_limits<qint16>::min()},
                                          int{std::numeric_limits<qint16>::max()}));
}

// True when the group measures drawn lengths and the record holds an element of the part
// that the call visits.
// The element list the group reads (an ElemListKind), or -1 for a group without one.
int GroupList(SuryoGroup group)
{
    switch (group) {
    case SuryoGroup::Area:
    case SuryoGroup::Beam:
        return static_cast<int>(ElemListKind::Areas);
    case SuryoGroup::Length:
        return static_cast<int>(ElemListKind::Lines);
    case SuryoGroup::Count:
    case SuryoGroup::Column:
    case SuryoGroup::Formula:
        return static_cast<int>(ElemListKind::Dots);
    case SuryoGroup::None:
    case SuryoGroup::Refused:
        break;
    }
    return -1;
}

bool MeasuresElements(SuryoGroup group, const SuryoCall& call)
{
    switch (group) {
    case SuryoGroup::Area:
    case SuryoGroup::Beam:
        return !CountedElems(call, ElemListKind::Areas, call.Part).isEmpty();
    case SuryoGroup::Length:
        return !CountedElems(call, ElemListKind::Lines, call.Part).isEmpty();
    default:
        return false;
    }
}

} // namespace

QList<int> TargetLines(QStringView target, int lineCount)
{
    QList<int> lines;
    if (target == kAll) {
        for (int i = 0; i < lineCount; ++i)
            lines.append(i);
        return lines;
    }
    const auto take = [&](QStringView n) {
        const double v = PlainNumber(n);
        if (v != std::floor(v) || v < 1 || v > lineCount)
            return;
        lines.append(static_cast<int>(v) - 1);
    };
    // "1.3" names lines 1 and 3; a number without "." names one line.
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = FindChar(target, u'.', from);
        if (at < 0) {
            take(target.sliced(from));
            return lines;
        }
        take(target.sliced(from, at - from));
        from = at + 1;
    }
}

bool IsTargetCode(qint16 mode, const QString& code, const QString& wanted)
{
    switch (mode) {
    case 1:
        return true;
    case 0:
    case 2:
        return code == wanted;
    default:
        return false;
    }
}

SuryoItemSet LookupItemSet(qint16 part, int setNo)
{
    SuryoItemSet set;
    // The calculation type and extra start empty, so a set without lines leaves them so.
    set.Names = GetKoumokuSet(part, setNo, set.Kousyus, set.Tanis, set.Extras, set.KeijoType,
                              set.Extra);
    return set;
}

const SuryoItemSet& CallItemSet(SuryoCall& call, qint16 part, int setNo)
{
    if (const SuryoBatch* batch = SuryoBatch::Active()) {
        if (const SuryoItemSet* set = batch->ItemSetRef(part, setNo))
            return *set;
    }
    const qint64 key = (static_cast<qint64>(part) << 32) | static_cast<quint32>(setNo);
    auto it = call.ItemSets.find(key);
    if (it == call.ItemSets.end())
        it = call.ItemSets.emplace(key, LookupItemSet(part, setNo)).first;
    return it->second;
}

void SuryoContrib::TakeSet(const SuryoItemSet& set, int setNo)
{
    Names.clear();
    Kousyus.clear();
    Tanis.clear();
    Lists = &set;
    KeijoType = set.KeijoType;
    SetNo = ClampInt16(setNo);
}

ElemIndexRange VisitedElemIndexes(const SuryoCall& call, const QList<ElemRec>& list)
{
    if (call.ElemIndex != -1) {
        if (call.ElemIndex >= 0 && call.ElemIndex < list.size())
            return {call.ElemIndex, call.ElemIndex + 1};
        return {};
    }
    return {0, static_cast<int>(list.size())};
}

bool IsCountedElemSlow(const ElemRec& elem, qint16 part)
{
    return elem.Status == kElemLive && elem.BuiCode == QString::number(part);
}

bool LineMayGiveQuantity(const ElemRec& line, QStringView partText)
{
    if (!line.KoujyoSetNo.isEmpty() && line.KoujyoSetNo != QLatin1String("-1"))
        return true;
    for (const QString& tuple : line.KoumokuList) {
        QStringView code;
        if (TupleCode(tuple, code) && code == partText
            && TextToInt(PieceView(tuple, kListSep.at(0), 1)) != -1)
            return true;
    }
    return false;
}

const QList<ElemRec>& ElemList(const MainDRec& rec, ElemListKind kind)
{
    switch (kind) {
    case ElemListKind::Areas:
        return rec.Areas;
    case ElemListKind::Dots:
        return rec.Dots;
    case ElemListKind::Lines:
        break;
    }
    return rec.Lines;
}

CountedElems::CountedElems(const SuryoCall& call, ElemListKind list, qint16 part)
{
    if (call.ElemIndex == -1 && call.HeldList == static_cast<int>(list) && part == call.Part) {
        first_ = call.HeldFirst;
        end_ = call.HeldEnd;
        gives_ = call.HeldGives;
        return;
    }
    if (call.ElemIndex == -1) {
        if (const SuryoBatch* batch = SuryoBatch::Active()) {
            if (batch->CountedElems(call.RecIndex, list, part, first_, end_, gives_))
                return;
        }
    }
    const QList<ElemRec>& elems = ElemList(*call.Rec, list);
    for (int i : VisitedElemIndexes(call, elems))
        if (IsCountedElem(elems.at(i), part))
            own_.append(i);
    first_ = own_.data();
    end_ = own_.data() + own_.size();
}

QStringList TupleFields(const QString& tuple)
{
    // A tuple without a field separator is no assignment at all.
    if (!HasText(tuple, kListSep))
        return {};
    return SplitText(tuple, kListSep);
}

QString TupleField(const QStringList& fields, int k)
{
    return k >= 0 && k < fields.size() ? fields.at(k) : QString();
}

TupleRef::TupleRef(const QString& tuple)
    : text_(tuple.constData()), size_(tuple.size())
{
    const char16_t sep = kListSep.at(0).unicode();
    const char16_t* const text = reinterpret_cast<const char16_t*>(text_);
    const qsizetype n = size_;
    // The separators found eight characters at a time: a tuple is mostly short fields
    // ("::::") between them. Each separator starts the next field.
    qsizetype i = 0;
    starts_.append(0);
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(sep));
    for (; i + 8 <= n; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted)));
        while (mask != 0) {
            starts_.append(i + std::countr_zero(mask) / 2 + 1);
            mask &= mask - 1;  // each character sets two bits
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i)
        if (text[i] == sep)
            starts_.append(i + 1);
    // A text without a separator has no fields at all.
    if (starts_.size() == 1)
        starts_.clear();
}

bool TupleCode(const QString& tuple, QStringView& code)
{
    const qsizetype at = FindChar(tuple, kListSep.at(0).unicode());
    if (at < 0)
        return false;
    code = QStringView(tuple).first(at);
    return true;
}

int TextToInt(QStringView text)
{
    // Set numbers, part codes and counts are mostly a few digits with an optional minus:
    // read straight, as the rounding below leaves them.
    const qsizetype n = text.size();
    if (n == 0)
        return 0;  // an empty text reads as zero
    if (n <= 9) {
        const bool minus = text[0] == u'-';
        qsizetype i = minus ? 1 : 0;
        if (i < n) {
            int v = 0;
            for (; i < n; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    break;
                v = v * 10 + (c - u'0');
            }
            if (i == n)
                return minus ? -v : v;
        }
    }
    const double v = std::nearbyint(PlainNumber(text));  // half to even, as stored integers round
    if (std::isnan(v))
        return 0;
    if (v <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

bool ElemCount(const QString& kasyo, int& factor)
{
    if (BaisuLeftOut(kasyo)) {
        factor = 1;
        return false;
    }
    factor = StoredBaisu(kasyo);
    return true;
}

qint64 RecordMultiplier(qint64 zumenMultiplier, const MainDRec& rec)
{
    // Computed in 64 bits: a drawing multiplier times a compartment count is a plain
    // product, however large, never a wrapped 16-bit value.
    // Only a compartment is counted: a record of a drawing's own elements has no count the
    // totals by part could multiply its drawing's row by, so that both totals agree.
    const qint64 count = rec.Name.contains(QLatin1Char(':')) ? StoredBaisu(rec.Kasyo) : 1;
    return zumenMultiplier * count;
}

namespace {

// The record multiplier of rec on a drawing whose multiplier is zumenBaisu.
QString RecordBaisuOn(const QString& zumenBaisu, const MainDRec& rec)
{
    return QString::number(RecordMultiplier(StoredBaisu(zumenBaisu), rec));
}

} // namespace

QString RecordBaisu(const MainDRec& rec, quint8 withBaisu)
{
    if (withBaisu != 1)
        return QStringLiteral("1");
    return RecordBaisuOn(EngineZumenBaisu(rec.ZumenNo), rec);
}

QString ApplyBaisu(const QString& quantity, const SuryoCall& call)
{
    // Most calls leave quantities unmultiplied: their multiplier is the text "1".
    if (call.Baisu.size() == 1 && call.Baisu.at(0) == u'1')
        return quantity;
    if (call.BaisuFactor > 1) {
        if (const SuryoBatch* batch = SuryoBatch::Active())
            return batch->Multiplied(quantity, call.Baisu);
        return MultiplyQuantity(quantity, call.BaisuFactor);
    }
    return quantity;
}

QString MultiplyQuantity(const QString& quantity, qint64 factor)
{
    QString product;
    return MultiplySuryo(quantity, factor, product) ? product : quantity;
}

bool SuryoCarried(QStringView quantity, QStringView formula, qint64 factor)
{
    if (FindChar(formula, u'?') >= 0)
        return false;
    Micro figure = 0;
    return CarriedSuryo(quantity, figure, factor);
}

SuryoTermTexts ListedSuryoTerm(const SuryoRowRec& row, qsizetype k)
{
    const QStringList f = row.Formulas.value(k).split(kListSep);
    const bool leftOut = row.IsLeftOut(k);
    const QString minus = QStringLiteral("-");
    SuryoTermTexts t;
    t.Sign = f.value(FieldSign);
    t.Formula = LeftOutMarked(f.value(FieldFormula), leftOut);
    const QString suryo = f.value(FieldSuryo);
    t.Suryo = LeftOutMarked(t.Sign == minus ? minus + QString(suryo).remove(minus) : suryo, leftOut);
    t.ElemNo = f.value(FieldElemNo);
    t.Comment = f.value(FieldComment);
    t.Mark = f.value(FieldMark);
    return t;
}

QString LeftOutSuryoEntry(const QString& zumenNo, const QString& recName, qint16 part, int elemNo)
{
    QString zumenName = zumenNo;
    for (const ZumenRec& z : std::as_const(ZumenList))
        if (z.No == zumenNo && !z.Name.isEmpty())
            zumenName = z.Name;
    QString entry = QStringLiteral("図面「") + zumenName + QStringLiteral("」");
    const qsizetype colon = recName.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        entry += QStringLiteral("の区画「") + recName.mid(colon + 1) + QStringLiteral("」");
    const QString name = part == kTateguBuiCode ? kTateguBuiName : BuiName(part);
    if (!name.isEmpty())
        entry += QStringLiteral("の") + name;
    if (elemNo > 0)
        entry += QStringLiteral("（要素") + QString::number(elemNo) + QStringLiteral("）");
    return entry;
}

namespace {

// head and every entry after it on a line of its own, each named once.
QString NamedOnce(QString head, const QStringList& entries)
{
    QSet<QString> named;
    for (const QString& e : entries) {
        if (named.contains(e))
            continue;
        named.insert(e);
        head += QStringLiteral("\r\n") + e;
    }
    return head;
}

} // namespace

QString LeftOutSuryoText(const QStringList& entries)
{
    if (entries.isEmpty())
        return QString();
    return NamedOnce(QStringLiteral("次の数量は、計算できないか") + kMaxSuryoText
                         + QStringLiteral("を超えるため、合計に含めていません。"),
                     entries);
}

void TellLeftOutSuryo(const QStringList& entries)
{
    if (!entries.isEmpty())
        Msg(LeftOutSuryoText(entries));
}

QString LeftOutBaisuText(const QStringList& entries)
{
    if (entries.isEmpty())
        return QString();
    return NamedOnce(QStringLiteral("倍数またはヶ所が1～") + QString::number(kMaxBaisu)
                         + QStringLiteral("の整数ではないため、次の数量は集計に含めていません。"),
                     entries);
}

void TellLeftOut(const QStringList& entries)
{
    if (!entries.isEmpty())
        Msg(LeftOutBaisuText(entries));
}

void SuryoLeftOut::Tell() const
{
    TellLeftOut(Counts);
    TellLeftOutSuryo(Quantities);
}

QString CoefText(double coef)
{
    // Fifteen significant digits, as a double holds every decimal typed with as many, in
    // plain decimals: a stored "1234.5678" or "12345678" is written as it was typed.
    return PlainNumberText(coef, false);
}

QString AppendCoef(const QString& formula, double coef)
{
    if (coef == 0.0 || coef == 1.0)
        return formula;
    return formula + kStar + CoefText(coef);
}

QString HeightText(double mm)
{
    static const QString kPattern = QStringLiteral("###0.00###");
    return FormatByPattern(mm / 1000.0, kPattern);
}

QString DrawnLength(float x1, float y1, float x2, float y2, float scale)
{
    const float mm = GetDistance(x1, y1, x2, y2) * scale;
    return EngineMeter(mm, 0);
}

namespace {

// The numbers of a "･"-joined list; nothing for an empty text.
void ReadNumberList(QStringView list, QList<float>& out)
{
    ForEachListNumber(list, [&out](float v) {
        out.append(v);
        return true;
    });
}

} // namespace

bool ReadCorners(const QString& coords, QList<float>& xs, QList<float>& ys)
{
    xs.clear();
    ys.clear();
    const QChar colon(u':');
    if (FindChar(coords, colon.unicode()) < 0)
        return false;
    ReadNumberList(PieceView(coords, colon, 0), xs);
    ReadNumberList(PieceView(coords, colon, 1), ys);
    return true;
}

QString JoinFormulaEntry(QStringView formula, QStringView kasyo, QStringView suryo,
                         QStringView sign, int elemNo, QStringView comment, QStringView mark)
{
    // The element number's digits, written without a text of their own.
    char16_t digits[12];
    qsizetype nDigits = 0;
    {
        unsigned int v = elemNo < 0 ? 0u - static_cast<unsigned int>(elemNo)
                                    : static_cast<unsigned int>(elemNo);
        char16_t reversed[12];
        qsizetype n = 0;
        do {
            reversed[n++] = static_cast<char16_t>(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (elemNo < 0)
            digits[nDigits++] = u'-';
        while (n > 0)
            digits[nDigits++] = reversed[--n];
    }
    const QStringView number(digits, nDigits);
    const QStringView parts[kFormulaFieldCount] = {formula, kasyo, suryo, sign, number, comment,
                                                   mark};
    qsizetype size = kFormulaFieldCount - 1;
    for (const QStringView& p : parts)
        size += p.size();
    QString entry(size, Qt::Uninitialized);
    QChar* out = entry.data();
    const QChar sep = kListSep.at(0);
    for (int k = 0; k < kFormulaFieldCount; ++k) {
        if (k > 0)
            *out++ = sep;
        std::copy(parts[k].begin(), parts[k].end(), out);
        out += parts[k].size();
    }
    return entry;
}

QString MakeFormulaEntry(const SuryoContrib& c, const QString& kasyo, int elemNo)
{
    return JoinFormulaEntry(c.Formula, kasyo, c.Suryo, c.Sign, elemNo, c.Comment, c.Mark);
}

void AddContrib(SuryoRec& result, const SuryoCall& call, const ElemRec& elem,
                const SuryoContrib& c)
{
    AddContribTo(result, call, elem, c, false);
}

void AddContribSkirting(SuryoRec& result, const SuryoCall& call, const ElemRec& elem,
                        const SuryoContrib& c)
{
    AddContribTo(result, call, elem, c, true);
}

QList<SuryoContrib> AdjustmentContribs(const SuryoCall& call, const TupleRef& tuple,
                                       const SuryoItemSet& set, int setNo)
{
    QList<SuryoContrib> contribs;
    for (int k = 3; k <= 12; ++k) {
        const QStringView row = tuple.view(k);
        // Most rows are unused ("::::"): a row without ":" or with an empty target is
        // passed over before it is cut into its five fields.
        if (FindChar(row, u':') <= 0)
            continue;
        QStringView sub[5];
        qsizetype from = 0;
        for (QStringView& field : sub) {
            const qsizetype at = FindChar(row, u':', from);
            if (at < 0) {
                field = row.sliced(from);
                break;
            }
            field = row.sliced(from, at - from);
            from = at + 1;
        }
        const QStringView target = sub[0];
        const QList<int> lines = TargetLines(target, static_cast<int>(set.Names.size()));
        // "a" on a set without lines still counts: a row of the set without item names.
        if (lines.isEmpty() && target != kAll)
            continue;
        SuryoContrib c;
        const qsizetype n = set.Names.size();
        bool everyLine = lines.size() == n && set.Kousyus.size() == n && set.Tanis.size() == n;
        for (qsizetype i = 0; everyLine && i < n; ++i)
            everyLine = lines.at(i) == i;
        if (everyLine) {
            // Every line in order: the set's own lists.
            c.Lists = &set;
        } else {
            for (int i : lines) {
                c.Names.append(set.Names.at(i));
                c.Kousyus.append(TupleField(set.Kousyus, i));
                c.Tanis.append(TupleField(set.Tanis, i));
            }
        }
        c.KeijoType = set.KeijoType;
        c.SetNo = ClampInt16(setNo);
        c.Mark = kAdjustMark;
        c.Formula = sub[2].toString();
        c.Suryo = EngineSiki(c.Formula);
        c.Sign = sub[1].toString();
        c.Comment = sub[4].toString();
        c.Suryo = ApplyBaisu(c.Suryo, call);
        contribs.append(c);
    }
    return contribs;
}

void AddAdjustmentRows(SuryoRec& result, const SuryoCall& call, const ElemRec& elem,
                       const TupleRef& tuple, const SuryoItemSet& set, int setNo)
{
    for (const SuryoContrib& c : AdjustmentContribs(call, tuple, set, setNo))
        AddContrib(result, call, elem, c);
}

QStringView PieceView(QStringView text, QChar sep, int k)
{
    qsizetype from = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype at = FindChar(text, sep.unicode(), from);
        if (at < 0)
            return {};
        from = at + 1;
    }
    const qsizetype end = FindChar(text, sep.unicode(), from);
    return end < 0 ? text.sliced(from) : text.sliced(from, end - from);
}

void ReadLineCoords(QStringView coords, float& x1, float& y1, float& x2, float& y2)
{
    // The first four pieces in one pass; a missing piece reads as the empty text.
    const char16_t sep = kListSep.at(0).unicode();
    QStringView pieces[4];
    qsizetype from = 0;
    for (QStringView& piece : pieces) {
        const qsizetype at = FindChar(coords, sep, from);
        if (at < 0) {
            piece = coords.sliced(from);
            break;
        }
        piece = coords.sliced(from, at - from);
        from = at + 1;
    }
    x1 = static_cast<float>(PlainNumber(pieces[0]));
    y1 = static_cast<float>(PlainNumber(pieces[1]));
    x2 = static_cast<float>(PlainNumber(pieces[2]));
    y2 = static_cast<float>(PlainNumber(pieces[3]));
}

QString SumFormulaEntries(const QStringList& formulas, const QList<qsizetype>& leftOut)
{
    const QChar sep = kListSep.at(0);
    Micro total = 0;
    for (qsizetype e = 0; e < formulas.size(); ++e) {
        if (leftOut.contains(e))
            continue;
        const QString& entry = formulas.at(e);
        // The quantity and the sign that follows it, in one pass over the entry.
        const QStringView text(entry);
        QStringView fields[kFormulaFieldCount];
        qsizetype from = 0;
        for (int k = 0; k <= FieldSign; ++k) {
            const qsizetype at = FindChar(text, sep.unicode(), from);
            if (at < 0) {
                fields[k] = text.sliced(from);
                break;
            }
            fields[k] = text.sliced(from, at - from);
            from = at + 1;
        }
        total += EntryMicro(fields[FieldSuryo], fields[FieldSign]);
    }
    return MicroText(total);
}

void FormRowTotals(SuryoRec& result)
{
    for (SuryoRowRec& row : result.Rows)
        row.Suryo = SumFormulaEntries(row.Formulas, row.LeftOut);
}

void FormRowTotals(SuryoRec& result, const SuryoRowSums& sums)
{
    for (qsizetype r = 0; r < result.Rows.size(); ++r) {
        SuryoRowRec& row = result.Rows[r];
        const bool held = r < sums.size() && sums[r].Exact && sums[r].Entries == row.Formulas.size();
        row.Suryo = held ? MicroText(sums[r].Micro) : SumFormulaEntries(row.Formulas, row.LeftOut);
    }
}

SuryoRec CalcBuiSuryo(qint16 part, const QList<int>& recIndexes, quint8& missing,
                      int elemIndex, quint8 withBaisu)
{
    SuryoRec result;
    result.Label = QStringLiteral("All");
    result.BuiCode = part;
    missing = 0;

    const SuryoGroup group = GroupOfPart(part);
    SuryoCall call;
    call.Part = part;
    call.ElemIndex = elemIndex;
    call.WithBaisu = withBaisu;
    // Scales and multipliers per drawing, looked up once per call. A call mostly visits
    // the records of one drawing: a short list, searched in order, serves.
    struct PerDrawing {
        QString zumenNo;
        bool hasScale = false;
        float scale = 0.0f;
        bool hasBaisu = false;
        QString baisu;
        QString plainRecordBaisu;  // of a record without a count
        QString lastKasyo;         // the count of the record last seen with one,
        QString lastRecordBaisu;   // and its record multiplier
    };
    QVarLengthArray<PerDrawing, 4> drawings;
    const auto drawingOf = [&drawings](const QString& zumenNo) -> PerDrawing& {
        for (PerDrawing& d : drawings)
            if (d.zumenNo == zumenNo)
                return d;
        PerDrawing d;
        d.zumenNo = zumenNo;
        drawings.append(std::move(d));
        return drawings.last();
    };
    const QString one = QStringLiteral("1");

    for (int index : recIndexes) {
        // An index outside the store is skipped like -1: it visits no record, so it
        // neither refuses the call nor empties it.
        if (index < 0 || index >= MainDList.size())
            continue;
        if (group == SuryoGroup::None)
            return SuryoRec{};
        if (group == SuryoGroup::Refused) {
            if (!NoteRefusedPart())
                TellRefusedPart();
            return result;
        }
        const MainDRec& rec = MainDList.at(index);
        call.Rec = &rec;
        call.RecIndex = index;
        call.ElemCounter = 0;
        call.CountLeftOut = false;
        const SuryoBatch* batch = SuryoBatch::Active();
        call.HeldList = -1;
        if (batch && elemIndex == -1) {
            // The elements the group will visit, looked up once for the record. A record
            // with none, or whose lines all give the length groups nothing, adds nothing.
            const int list = GroupList(group);
            if (list >= 0
                && batch->CountedElems(index, static_cast<ElemListKind>(list), part, call.HeldFirst,
                                       call.HeldEnd, call.HeldGives)) {
                call.HeldList = list;
                bool gives = call.HeldFirst != call.HeldEnd;
                if (gives && group == SuryoGroup::Length && call.HeldGives)
                    gives = std::any_of(call.HeldGives, call.HeldGives + (call.HeldEnd - call.HeldFirst),
                                        [](quint8 g) { return g != 0; });
                if (!gives)
                    continue;
            }
        }
        if (const QString* held = batch && withBaisu == 1 ? batch->RecordBaisuOf(index) : nullptr) {
            call.Baisu = *held;
        } else if (withBaisu == 1) {
            PerDrawing& d = drawingOf(rec.ZumenNo);
            if (!d.hasBaisu) {
                d.baisu = EngineZumenBaisu(rec.ZumenNo);
                // A record without a count counts once.
                d.plainRecordBaisu = QString::number(StoredBaisu(d.baisu));
                d.hasBaisu = true;
            }
            if (rec.Kasyo.isEmpty()) {
                call.Baisu = d.plainRecordBaisu;
            } else {
                // Records of a drawing mostly share their count.
                if (d.lastRecordBaisu.isNull() || rec.Kasyo != d.lastKasyo) {
                    d.lastKasyo = rec.Kasyo;
                    d.lastRecordBaisu = RecordBaisuOn(d.baisu, rec);
                }
                call.Baisu = d.lastRecordBaisu;
            }
        } else {
            call.Baisu = one;
        }
        call.BaisuFactor = std::max(1, TextToInt(call.Baisu));
        // The scale is a scan of the whole store: taken only for a record that holds an
        // element to measure, once per drawing.
        call.Scale = 0.0f;
        if (!MeasuresElements(group, call)) {
        } else if (batch) {
            call.Scale = batch->RecordScale(index);
        } else {
            PerDrawing& d = drawingOf(rec.ZumenNo);
            if (!d.hasScale) {
                d.scale = EngineZumenScale(rec.ZumenNo);
                d.hasScale = true;
            }
            call.Scale = d.scale;
        }

        switch (group) {
        case SuryoGroup::Area:
            CalcAreaGroup(call, result);
            break;
        case SuryoGroup::Length:
            CalcLengthGroup(call, result);
            break;
        case SuryoGroup::Count:
            CalcCountGroup(call, result);
            break;
        case SuryoGroup::Column:
            CalcColumnGroup(call, result);
            break;
        case SuryoGroup::Formula:
            CalcFormulaGroup(call, result);
            break;
        case SuryoGroup::Beam:
            CalcBeamGroup(call, result);
            break;
        case SuryoGroup::None:
        case SuryoGroup::Refused:
            break;
        }
    }
    call.Rec = nullptr;
    missing = call.Missing;
    FormRowTotals(result, call.RowSums);
    return result;
}

void TellRefusedPart() { Msg(kRefuseText, kConfirmTitle, MsgButtons::Ok); }

SuryoGroup GroupOfPart(qint16 part)
{
    switch (part) {
    case -1:
        return SuryoGroup::None;
    case 0: case 2: case 9: case 13: case 24: case 31: case 39:
        return SuryoGroup::Area;
    case 1: case 3: case 4: case 6: case 14: case 15: case 16: case 17: case 18: case 19:
    case 20: case 21: case 22: case 23: case 30:
        return SuryoGroup::Length;
    case 7: case 11: case 26: case 29:
        return SuryoGroup::Count;
    case 8: case 12:
        return SuryoGroup::Column;
    case 10: case 27: case 28:
        return SuryoGroup::Formula;
    case 25:
        return SuryoGroup::Beam;
    default:
        return SuryoGroup::Refused;
    }
}

} // namespace tv
