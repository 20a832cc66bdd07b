// Numbers at their edges: every factor the engine writes into a formula is plain decimals
// that read back to the quantity beside it; a quantity that could not be computed, or one
// beyond the bound, stays in its row but is left out of the row's total and named; the
// record multiplier multiplies exactly.
#include "examples_fixture.h"

#include "quantity/partition.h"
#include "store/exactformula.h"
#include "store/formula.h"
#include "store/numbers.h"
#include "store/ranges.h"

#include <cmath>

namespace {

using namespace qtytest;

const QString kFloor = QStringLiteral("床シート");
const QString kWall = QStringLiteral("石膏ボード:12.5");

QStringList Fields(const QString& entry) { return entry.split(kSep); }

// A room on drawing 1 ("1F", scale 1) holding one floor area of 10.00 by 7.50 with the
// coefficient given, and one of 2.00 by 3.00 without.
tv::SuryoRec Floors(const QString& coef, quint8 withBaisu = 0)
{
    ClearAll();
    tv::ZumenList[0].Name = QStringLiteral("1F");
    AddSet(13, 1, {ItemLine(kFloor, QStringLiteral("内装"), QStringLiteral("m2"), QStringLiteral("平面積"))});
    tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("1")));
    tv::MainDRec room = Record(QStringLiteral("1"), QStringLiteral("1:居室"));
    tv::ElemRec big = RectArea(13, 0, 0, 10000, 7500, 1);
    big.Coef = coef;
    room.Areas = {big, RectArea(13, 0, 0, 2000, 3000, 1)};
    tv::MainDList.append(room);
    quint8 missing = 0;
    return tv::CalcBuiSuryo(13, {1}, missing, -1, withBaisu);
}

TEST(EngineBounds, CoefficientsAreWrittenPlainAndTheFormulaReadsToItsQuantity)
{
    struct Case {
        const char* coef;
        const char* formula;  // of the first element
        bool carried;         // within the bound (else left out and named)
    } cases[] = {
        {"1.5", "10.00*7.50*1.5", true},
        {"0.75", "10.00*7.50*0.75", true},
        {"9999", "10.00*7.50*9999", true},
        // Every digit the coefficient was stored with, never an exponent.
        {"1234.5678", "10.00*7.50*1234.5678", true},
        {"12345678", "10.00*7.50*12345678", false},
        {"1e10", "10.00*7.50*10000000000", false},
        {"99999999999999999999", "10.00*7.50*100000000000000000000", false},
        {"0.0000001", "10.00*7.50*0.0000001", true},
        {"1e-10", "10.00*7.50*0.0000000001", true},
        // Forty places: the power of ten is held apart from the digit, and the product
        // rounds to nothing.
        {"1e-40", "10.00*7.50*0.0000000000000000000000000000000000000001", true},
        // Written in full, but its product is beyond what the exact value holds.
        {"1e39", "10.00*7.50*1000000000000000000000000000000000000000", false},
        // Beyond what a double holds: no factor can be written.
        {"1e400", "10.00*7.50*?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coef);
        const tv::SuryoRec r = Floors(QString::fromLatin1(c.coef));
        ASSERT_EQ(r.Rows.size(), 1);
        const tv::SuryoRowRec& row = r.Rows[0];
        ASSERT_EQ(row.Formulas.size(), 2);
        const QStringList first = Fields(row.Formulas[0]);
        EXPECT_EQ(first[0], QString::fromLatin1(c.formula));
        EXPECT_FALSE(first[0].contains(QLatin1Char('E')) || first[0].contains(QLatin1Char('e')));
        // The quantity beside the formula is the formula's exact value: the product by
        // hand, to the hundredth.
        EXPECT_EQ(first[2], tv::ExactSiki(first[0]));
        const double byHand = 75.0 * tv::ReadNumber(QString::fromLatin1(c.coef));
        if (c.carried) {
            EXPECT_NEAR(tv::ReadNumber(first[2]), byHand, 0.005 + std::fabs(byHand) * 1e-15);
        }
        if (c.carried) {
            EXPECT_TRUE(r.LeftOut.isEmpty());
            EXPECT_TRUE(row.LeftOut.isEmpty());
            EXPECT_EQ(tv::ReadNumber(row.Suryo), tv::ReadNumber(first[2]) + 6.0);
        } else {
            EXPECT_EQ(r.LeftOut, QStringList{QStringLiteral("図面「1F」の区画「居室」の床（要素1）")});
            EXPECT_EQ(row.LeftOut, QList<qsizetype>{0});
            // The room's other floor is still totalled.
            EXPECT_EQ(row.Suryo, QStringLiteral("6.00"));
        }
    }
}

TEST(EngineBounds, TheBoundHoldsAlikeWithAndWithoutTheMultiplier)
{
    // 10.00 by 7.50 times a coefficient gives the quantity at the bound and just past it;
    // with the largest drawing multiplier and count both ways agree.
    struct Case {
        const char* coef;
        bool carried;
    } cases[] = {{"133333.3", true}, {"133333.4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coef);
        for (const bool multiplied : {false, true}) {
            ClearAll();
            (void)Floors(QString());  // sets up the store
            tv::MainDList[1].Areas[0].Coef = QString::fromLatin1(c.coef);
            tv::MainDList[1].Kasyo = QStringLiteral("9999");
            tv::ZumenList[0].Baisu = QStringLiteral("9999");
            quint8 missing = 0;
            const tv::SuryoRec r = tv::CalcBuiSuryo(13, {1}, missing, -1, multiplied ? 1 : 0);
            ASSERT_EQ(r.Rows.size(), 1);
            EXPECT_EQ(r.LeftOut.isEmpty(), c.carried) << multiplied;
            const tv::SuryoRowRec& row = r.Rows[0];
            const QString q = Fields(row.Formulas[0])[2];
            if (multiplied) {
                // The quantity times 99980001, to the last digit.
                const QString plain = Fields(Floors(QString::fromLatin1(c.coef)).Rows[0].Formulas[0])[2];
                EXPECT_EQ(q, tv::MultiplyQuantity(plain, 99980001));
                EXPECT_EQ(Fields(row.Formulas[1])[2], QStringLiteral("599880006.00"));
            }
        }
    }
}

TEST(EngineBounds, MultiplyQuantityIsExact)
{
    struct Case {
        const char* quantity;
        qint64 factor;
        const char* product;
    } cases[] = {
        {"1234.56", 9999, "12344365.44"},
        {"9999999.99", 99980001, "999800009000199.99"},
        {"-8.82", 6, "-52.92"},
        {"0.00", 9999, "0.00"},
        {"12", 6, "72.00"},
        {"1.005", 1, "1.01"},        // half away from zero
        {"1.005", 10, "10.10"},      // rounded once, before the multiplier
        {"1.005", 7371, "7444.71"},
        {"9.9999999e6", 2, "19999999.80"},  // read by the one reading rule
        {"12個", 3, "36.00"},         // the number the text starts with
        {"2*3", 5, "10.00"},
        {"abc", 3, "0.00"},          // no number: 0
        {"?", 3, "?"},               // nothing to multiply
        // Beyond the bound: a product beyond the bound times the factor, to the millionth and
        // a last 1 for the digits beyond it.
        {"9999999.991", 3, "29999999.973000"},
        {"-10000000", 2, "-20000000.000000"},
        {"9999999.99000001", 3, "29999999.9700001"},
        {"1e400", 3, "1e400"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::MultiplyQuantity(QString::fromUtf8(c.quantity), c.factor),
                  QString::fromLatin1(c.product))
            << c.quantity;
}

TEST(EngineBounds, QuantitiesLeftOutAreNamedAndKeptInTheirRows)
{
    tvtest::TestRoot root;
    ClearAll();
    tv::ZumenList[0].Name = QStringLiteral("1F");
    tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("1000")));
    AddSet(16, 3, {ItemLine(kWall, QStringLiteral("内装"), QStringLiteral("m2"),
                            QStringLiteral("水平長さ×入力値"))});
    tv::MainDRec room = Record(QStringLiteral("1"), QStringLiteral("1:居室"));
    // A wall as a file may hold its height: twenty digits, beyond any number (which no
    // factor can be written from: "?"), a formula row that can't be computed; and one
    // ordinary wall.
    room.Lines = {Line(16, 0, 0, 10, 0, QStringLiteral("99999999999999999999"), {Tuple(16, 3)}),
                  Line(16, 0, 0, 10, 0, QStringLiteral("1e400"), {Tuple(16, 3)}),
                  Line(16, 0, 0, 10, 0, QStringLiteral("2400"),
                       {Tuple(16, 3, {QStringLiteral("a:+:5/0::")})}),
                  Line(16, 0, 0, 5, 0, QStringLiteral("2400"), {Tuple(16, 3)})};
    tv::MainDList.append(room);
    quint8 missing = 0;
    const tv::SuryoRec r = tv::CalcBuiSuryo(16, {1}, missing, -1, 0);
    ASSERT_EQ(r.Rows.size(), 1);
    const tv::SuryoRowRec& row = r.Rows[0];
    ASSERT_EQ(row.Formulas.size(), 5);
    EXPECT_EQ(Fields(row.Formulas[0]).mid(0, 3),
              (QStringList{QStringLiteral("10.00*100000000000000000.00"), QString(),
                           QStringLiteral("1000000000000000000.00")}));
    EXPECT_EQ(Fields(row.Formulas[1]).mid(0, 3),
              (QStringList{QStringLiteral("10.00*?"), QString(), QStringLiteral("0.00")}));
    EXPECT_EQ(row.LeftOut, (QList<qsizetype>{0, 1, 3}));
    EXPECT_EQ(row.Suryo, QStringLiteral("36.00"));  // 10 x 2.4 + 5 x 2.4
    EXPECT_EQ(missing, 0);
    const QString wall = QStringLiteral("図面「1F」の区画「居室」の壁（要素%1）");
    EXPECT_EQ(r.LeftOut, (QStringList{wall.arg(1), wall.arg(2), wall.arg(3)}));
    EXPECT_EQ(tv::LeftOutSuryoText(r.LeftOut + r.LeftOut),
              QStringLiteral("次の数量は、計算できないか9999999.99を超えるため、合計に含めていません。")
                  + QStringLiteral("\r\n") + wall.arg(1) + QStringLiteral("\r\n") + wall.arg(2)
                  + QStringLiteral("\r\n") + wall.arg(3));
}

TEST(EngineBounds, PartitionsCountAndHeightAtTheirEdges)
{
    tvtest::TestRoot root;
    // What the line's quantities are left out for: nothing, their count (named with the
    // multipliers and counts the totals can't multiply by), or the quantity itself.
    enum class Out { None, Count, Quantity };
    struct Case {
        const char* kasyo;
        const char* height;
        const char* formula;
        Out out;
    } cases[] = {
        {"", "2700", "3.60*2.70", Out::None},
        {"3a", "2700", "3.60*2.70*3", Out::None},
        {"1e3", "2700", "3.60*2.70*1000", Out::None},
        {"9999", "2700", "3.60*2.70*9999", Out::None},
        {"abc", "2700", "3.60*2.70", Out::None},
        {"0", "2700", "3.60*2.70", Out::None},        // 0, as older files hold it, counts as one
        // Counts that can't multiply, the line's quantities shown as counted once.
        {"-5", "2700", "3.60*2.70", Out::Count},
        {"0.5", "2700", "3.60*2.70", Out::Count},
        {"1e-400", "2700", "3.60*2.70", Out::Count},
        {"10000", "2700", "3.60*2.70", Out::Count},
        {"1e400", "2700", "3.60*2.70", Out::Count},
        {"", "99999999999999999999", "3.60*100000000000000000.00", Out::Quantity},
        // Its count leaves the line out before its quantity could.
        {"-5", "99999999999999999999", "3.60*100000000000000000.00", Out::Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kasyo) + " " + c.height);
        LoadExamples(root);
        for (tv::MainDRec& rec : tv::MainDList.allForWriting())
            if (rec.ZumenNo == QStringLiteral("2") && rec.BuiCode == QStringLiteral("19"))
                for (tv::ElemRec& line : rec.Lines) {
                    line.Kasyo = QString::fromLatin1(c.kasyo);
                    line.Value = QString::fromLatin1(c.height);
                }
        tv::TateguSizeList.clear();  // no openings: the body alone
        quint8 missing = 0;
        const tv::SuryoRec r = tv::CalcPartitionSuryo(QStringLiteral("2"), missing, -1, -1, 19, 0);
        ASSERT_FALSE(r.Rows.isEmpty());
        const tv::SuryoRowRec& body = r.Rows[0];
        EXPECT_EQ(Fields(body.Formulas[0])[0], QString::fromLatin1(c.formula));
        EXPECT_EQ(Fields(body.Formulas[0])[2], tv::ExactSiki(Fields(body.Formulas[0])[0]));
        EXPECT_EQ(r.CountLeftOut.isEmpty(), c.out != Out::Count);
        EXPECT_EQ(r.LeftOut.isEmpty(), c.out != Out::Quantity);
        EXPECT_EQ(body.AllLeftOut(), c.out != Out::None);
        for (const QString& named : r.CountLeftOut + r.LeftOut)
            EXPECT_TRUE(named.startsWith(QStringLiteral("図面「"))) << named.toStdString();
    }
}

TEST(EngineBounds, CountsInExponentFormAreWrittenPlain)
{
    ClearAll();
    tv::MainDRec room = Record(QStringLiteral("1"), QStringLiteral("1:居室"));
    room.Dots = {Point(7, 5, QStringLiteral("1e3")), Point(7, 5, QStringLiteral("12個")),
                 Point(7, 5, QStringLiteral("3 each"))};
    tv::MainDList.append(room);
    AddSet(7, 5, {ItemLine(QStringLiteral("点検口"), QStringLiteral("内装"), QStringLiteral("ヶ所"),
                           QStringLiteral("入力値"))});
    const tv::SuryoRec r = Calc(7, {0});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].Formulas,
              (QStringList{Entry(QStringLiteral("1000"), {}, QStringLiteral("1000"), QStringLiteral("+"), 1),
                           Entry(QStringLiteral("12個"), {}, QStringLiteral("12個"), QStringLiteral("+"), 2),
                           Entry(QStringLiteral("3 each"), {}, QStringLiteral("3 each"), QStringLiteral("+"), 3)}));
    EXPECT_EQ(r.Rows[0].Suryo, QStringLiteral("1015.00"));
}

} // namespace
