// The fitting rows without a window: recalculation, loading, the completeness check and
// storing, reuse keys, the editor's edits and button captions, and the fittings list rows.
#include "fittings/tategulist.h"
#include "fittings/tategurows.h"
#include "store/tategu.h"

#include <gtest/gtest.h>

// Lets googletest print a failing QString as quoted UTF-8 text instead of raw bytes, so the
// Japanese cell texts stay readable in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// Width and height allowances used by every recalculation below. The traced numbers bear out how
// the entries are used. The first two are taken off the fitting's width and height for the glass:
// 1800 - 50 = 1750, halved for two panes to 0.875, and 2000 - 60 = 1940. The third and fourth are
// added for perimeter sealing and the last two for filling.
const TateguAllowances kAllowances = {50, 60, 10, 20, 30, 40};

// Sets cells of one row: {column, text}.
void SetRow(TateguSheet& s, int g, int row, std::initializer_list<std::pair<int, const char*>> cells)
{
    // Each pair is one cell of the same grid and row, and the literal is read as UTF-8 so Japanese
    // texts arrive intact.
    for (const auto& [c, t] : cells)
        s.setCell(g, row, c, QString::fromUtf8(t));
}

// Leaves every entry list of the record empty; only the key, size and number of bodies are set.
TateguRec Rec(const char* key, const char* w = "", const char* h = "", const char* kasyo = "")
{
    TateguRec r;
    r.Key = QString::fromUtf8(key);
    r.W = QString::fromUtf8(w);
    r.H = QString::fromUtf8(h);
    r.Kasyo = QString::fromUtf8(kasyo);
    return r;
}

QString Cell(const TateguSheet& s, int g, int row, int col) { return s.cell(g, row, col); }

// A glass row that passes the check.
void CompleteGlassRow(TateguSheet& s, int row)
{
    // Name, 規格 FL5, 分類 一般, pane size, two panes, one place: after the recalculation, columns 7 to
    // 9 hold 1.700, <2.18 and 3.40 (0.875 × 1.940 = 1.6975, times 2 panes = 3.395).
    SetRow(s, 0, row, {{1, "フロート"}, {2, "FL5"}, {3, "一般"}, {4, "0.875*1.940"}, {5, "2"}, {6, "1"}});
    RecalcTateguGrid(s, 0, 1800, 2000, kAllowances);
}

} // namespace

// --- Recalculation --------------------------------------------------------------------------

TEST(TateguRecalc, GlassAreaClassTotalAndSealing)
{
    TateguSheet s;
    SetRow(s, 0, 2, {{1, "フロート"}, {3, "一般"}, {4, "0.875*1.940"}, {5, "2"}, {6, "1"}});
    SetRow(s, 0, 3, {{1, "網入"}, {3, "強化"}, {4, "1.5*1.2"}, {5, "1枚"}, {6, "3"},
                     {11, "SSG"}, {12, "2"}, {13, "2"}});
    // Row 3 has a 強化 pane of 1.5 × 1.2 = 1.8 m² over three places with SSG sealing counted 2 and
    // 2.
    RecalcTateguGrid(s, 0, 1800, 2000, kAllowances);
    // 1.6975 evaluates to 1.70.
    EXPECT_EQ(Cell(s, 0, 2, 7), QStringLiteral("1.700"));
    EXPECT_EQ(Cell(s, 0, 2, 8), QStringLiteral("<2.18"));
    EXPECT_EQ(Cell(s, 0, 2, 9), QStringLiteral("3.40"));
    // An empty sealing 仕様 still gives lengths when counts are given: none here.
    EXPECT_EQ(Cell(s, 0, 2, 14), QString());
    // 1.2 × 2 + 1.5 × 2 a place, three places; the panes do not enter the sealing.
    EXPECT_EQ(Cell(s, 0, 3, 9), QStringLiteral("5.40"));
    EXPECT_EQ(Cell(s, 0, 3, 14), QStringLiteral("5.40"));
    EXPECT_EQ(Cell(s, 0, 3, 15), QStringLiteral("16.20"));
    // An area exactly on a bound takes the lower class: 1.8 for 強化 gives <1.8.
    EXPECT_EQ(Cell(s, 0, 3, 8), QStringLiteral("<1.8"));
}

TEST(TateguRecalc, GlassClassesByKindAndBoundary)
{
    const struct {
        const char* kind;
        const char* size;
        const char* cls;
    } cases[] = {
        {"一般", "1*2.18", "<2.18"}, {"一般", "2*2.09", "<4.45"}, {"一般", "2*3.4", "<6.81"},
        {"一般", "3*3", ">6.81"},    {"強化", "1.2*1.5", "<1.8"}, {"強化", "2*1", "<2.0"},
        {"強化", "2*2.09", ">4.0"},  {"強化", "2*2", "<4.0"},    {"合せ", "1.2*1.5", "<2.0"},
        {"合せ", "2*1", "<2.0"},     {"合せ", "2*2.09", ">4.0"}, {"合せ", "1.5*2", "<4.0"},
        {"", "1*1", ""},             {"普通", "1*1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.size);
        TateguSheet s;
        // Only the name, 分類 and size are set: the class does not need panes or places.
        SetRow(s, 0, 2, {{1, "G"}, {3, c.kind}, {4, c.size}});
        RecalcTateguGrid(s, 0, 1800, 2000, kAllowances);
        EXPECT_EQ(Cell(s, 0, 2, 8), QString::fromUtf8(c.cls));
    }
}

TEST(TateguRecalc, GlassSealingNoneSingleNumberAndNameless)
{
    TateguSheet s;
    // "無" empties the counts and lengths once the row has a pane area and a "*".
    SetRow(s, 0, 2, {{1, "G"}, {3, "一般"}, {4, "1*1"}, {11, "無"}, {12, "4"}, {13, "4"}, {14, "9.99"},
                     {15, "9.99"}});
    // A size without "*" gives the area and class but leaves the sealing as it is.
    SetRow(s, 0, 3, {{1, "G"}, {3, "一般"}, {4, "1.8"}, {5, "1"}, {6, "1"}, {12, "4"}, {14, "7.77"}});
    // No name: class and total, but no single-pane area.
    SetRow(s, 0, 4, {{3, "一般"}, {4, "1*2"}, {5, "1"}, {6, "2"}});
    RecalcTateguGrid(s, 0, 1800, 2000, kAllowances);
    // All four sealing columns, 12 to 15, are emptied, including the lengths typed as 9.99.
    for (int c = 12; c <= 15; ++c)
        EXPECT_EQ(Cell(s, 0, 2, c), QString()) << c;
    EXPECT_EQ(Cell(s, 0, 3, 7), QStringLiteral("1.800"));
    EXPECT_EQ(Cell(s, 0, 3, 8), QStringLiteral("<2.18"));
    // The 7.77 typed into the sealing length survives because the size has no "*" to take sides
    // from.
    EXPECT_EQ(Cell(s, 0, 3, 14), QStringLiteral("7.77"));
    EXPECT_EQ(Cell(s, 0, 4, 7), QString());
    EXPECT_EQ(Cell(s, 0, 4, 8), QStringLiteral("<2.18"));
    // 1 × 2 = 2 m² a pane, one pane, two places: 4.00.
    EXPECT_EQ(Cell(s, 0, 4, 9), QStringLiteral("4.00"));
}

TEST(TateguRecalc, ZeroProductEmptiesItsCellSoNoStaleQuantityStays)
{
    TateguSheet s;
    CompleteGlassRow(s, 2);
    ASSERT_EQ(Cell(s, 0, 2, 9), QStringLiteral("3.40"));
    // Clearing the pane count makes the product zero. The total is then emptied rather than
    // written as 0, while the single-pane area stays.
    s.setCell(0, 2, 5, QString());
    RecalcTateguGrid(s, 0, 1800, 2000, kAllowances);
    EXPECT_EQ(Cell(s, 0, 2, 9), QString());
    EXPECT_EQ(Cell(s, 0, 2, 7), QStringLiteral("1.700"));
    // Without a pane size nothing derived from it stays.
    s.setCell(0, 2, 4, QString());
    RecalcTateguGrid(s, 0, 1800, 2000, kAllowances);
    EXPECT_EQ(Cell(s, 0, 2, 7), QString());
    EXPECT_EQ(Cell(s, 0, 2, 8), QString());

    // Grid 1 row: (2000 + 20) × 2 + (1800 + 10) × 1 = 5.85 m for one place.
    SetRow(s, 1, 2, {{1, "変成"}, {2, "10*10"}, {3, "2"}, {4, "1"}, {5, "1"}});
    RecalcTateguGrid(s, 1, 1800, 2000, kAllowances);
    ASSERT_EQ(Cell(s, 1, 2, 7), QStringLiteral("5.85"));
    // Both side counts at 0 make the length zero, so columns 6 and 7 are emptied.
    SetRow(s, 1, 2, {{3, "0"}, {4, "0"}});
    RecalcTateguGrid(s, 1, 1800, 2000, kAllowances);
    EXPECT_EQ(Cell(s, 1, 2, 6), QString());
    EXPECT_EQ(Cell(s, 1, 2, 7), QString());
    // ... which the completeness check then refuses.
    EXPECT_EQ(IncompleteTateguSection(s), QStringLiteral("建具周囲シーリング"));
}

TEST(TateguRecalc, PerimeterAreaAndLengthRows)
{
    TateguSheet s;
    // (2000 + 20) × 2 + (1800 + 10) × 1, in metres.
    SetRow(s, 1, 2, {{3, "2"}, {4, "1"}, {5, "1"}});
    // Filling: (2000 + 40) × 2 + (1800 + 30) × 2, two places.
    SetRow(s, 2, 3, {{2, "2"}, {3, "2"}, {4, "2"}});
    // Area row: 1.8 × 2 = 3.6, times 2.9 and 2 places gives 20.88.
    SetRow(s, 3, 2, {{1, "塗装"}, {3, "1.8*2"}, {4, "2.9"}, {5, "2"}});
    // Length row: (1.8 + 2) × 2 = 7.6, times 3 gives 22.80.
    SetRow(s, 4, 2, {{1, "額縁"}, {3, "(1.8+2)*2"}, {4, "3"}});
    SetRow(s, 4, 3, {{1, "額縁"}, {3, "1+*"}, {4, "3"}});
    // Grid number 5 updates grids 1, 2, 3 and 4 in one call, as the checks below show.
    RecalcTateguGrid(s, 5, 1800, 2000, kAllowances);
    EXPECT_EQ(Cell(s, 1, 2, 6), QStringLiteral("5.85"));
    EXPECT_EQ(Cell(s, 1, 2, 7), QStringLiteral("5.85"));
    // Filling, one place: (2040 × 2 + 1830 × 2) / 1000 = 7.74; two places make 15.48 in column 6.
    EXPECT_EQ(Cell(s, 2, 3, 5), QStringLiteral("7.74"));
    EXPECT_EQ(Cell(s, 2, 3, 6), QStringLiteral("15.48"));
    EXPECT_EQ(Cell(s, 3, 2, 7), QStringLiteral("20.88"));
    EXPECT_EQ(Cell(s, 4, 2, 6), QStringLiteral("22.80"));
    // A formula that fails counts 0.
    EXPECT_EQ(Cell(s, 4, 3, 6), QString());
    // Another grid number does nothing.
    TateguSheet before = s;
    RecalcTateguGrid(s, 6, 1800, 2000, kAllowances);
    // Uses the sheet's equality operator, so any cell changed by grid number 6 would fail here.
    EXPECT_TRUE(s == before);
}

TEST(TateguRecalc, GlassAreaFormat)
{
    // FormatGlassArea keeps three decimals of its argument, giving 1.698. The recalculated cell
    // above shows 1.700 for the same product.
    EXPECT_EQ(FormatGlassArea(1.6975f), QStringLiteral("1.698"));
    EXPECT_EQ(FormatGlassArea(0.5f), QStringLiteral("0.500"));
    EXPECT_EQ(FormatGlassArea(12.0f), QStringLiteral("12.000"));
}

// --- Loading and storing ----------------------------------------------------------------

TEST(TateguRows, StoreAndLoadKeepTheCellLayout)
{
    TateguSheet s;
    CompleteGlassRow(s, 2);
    SetRow(s, 0, 2, {{11, "無"}});
    // Grid 3 row with a comma in the name: 1.8 × 2 × 2.9 × 1 place = 10.44 in column 7, and the
    // stored name reads "塗装、艶有".
    SetRow(s, 3, 3, {{1, "塗装,艶有"}, {3, "1.8*2"}, {4, "2.9"}, {5, "1"}, {6, "m2"}, {8, "塗装"}});
    RecalcTateguGrid(s, 3, 1800, 2000, kAllowances);
    ASSERT_EQ(IncompleteTateguSection(s), QString());

    TateguRec rec;
    rec.Key = QStringLiteral("AW-1");
    // The number of bodies passed here becomes rec.Kasyo. Each list gets one entry per grid row
    // from row 2 on, blank rows included.
    StoreTateguCells(s, QStringLiteral("2"), rec);
    // Six entries for the glass grids and area and length grids, four for the two perimeter grids.
    ASSERT_EQ(rec.GarasuDt.size(), 6);
    ASSERT_EQ(rec.GarasuSeelDt.size(), 6);
    ASSERT_EQ(rec.WakuSeelDt.size(), 4);
    ASSERT_EQ(rec.WakuTumeDt.size(), 4);
    ASSERT_EQ(rec.MensekiDt.size(), 6);
    ASSERT_EQ(rec.NagasaDt.size(), 6);
    EXPECT_EQ(rec.GarasuDt[0], QStringLiteral("フロート･FL5･一般･0.875*1.940･2･1･1.700･<2.18･3.40"));
    // Five fields, columns 11 to 15, with only the 仕様 filled.
    EXPECT_EQ(rec.GarasuSeelDt[0], QStringLiteral("無････"));
    // A blank row is its separators alone; typed text is cleaned of separators.
    EXPECT_EQ(rec.GarasuDt[1], QStringLiteral("････････"));
    // Fields map to columns 1 to 8: name, empty 仕様, formula, 2.9, 1 place, unit, total, work type.
    EXPECT_EQ(rec.MensekiDt[1], QStringLiteral("塗装、艶有･･1.8*2･2.9･1･m2･10.44･塗装"));
    EXPECT_EQ(rec.Kasyo, QStringLiteral("2"));

    TateguSheet back;
    LoadTateguCells(back, rec);
    EXPECT_EQ(back.cell(0, 2, 9), QStringLiteral("3.40"));
    EXPECT_EQ(back.cell(0, 2, 11), QStringLiteral("無"));
    EXPECT_EQ(back.cell(3, 3, 1), QStringLiteral("塗装、艶有"));
    // A fresh sheet has no input, so a loaded record can be told apart from an empty one.
    EXPECT_FALSE(HasGridInput(TateguSheet()));
    EXPECT_TRUE(HasGridInput(back));

    // Entries beyond the grid's rows and cells beyond the list's are left out.
    TateguRec big;
    for (int i = 0; i < 9; ++i)
        big.WakuTumeDt.append(QStringLiteral("x･2･2･1･a･b･c･d"));
    // Nine entries for a four-row grid: entry 3 lands on row 5 and the rest are dropped. Field k
    // goes to column k, so "b" is column 6 and "c" and "d" have no column.
    TateguSheet t;
    LoadTateguCells(t, big);
    EXPECT_EQ(t.cell(2, 5, 1), QStringLiteral("x"));
    EXPECT_EQ(t.cell(2, 5, 6), QStringLiteral("b"));
}

TEST(TateguRows, LoadedNumberOfBodies)
{
    TateguRec r;
    // Empty, zero, "0.0" and non-numeric counts all load as "1"; a positive number loads
    // unchanged.
    const char* const cases[][2] = {{"", "1"}, {"0", "1"}, {"0.0", "1"}, {"3", "3"}, {"x", "1"}};
    for (const auto& c : cases) {
        r.Kasyo = QString::fromUtf8(c[0]);
        EXPECT_EQ(LoadedTateguKasyo(r), QString::fromUtf8(c[1])) << c[0];
    }
}

TEST(TateguRows, CompletenessNamesTheLastIncompleteSection)
{
    TateguSheet s;
    // 分類 none of the three: no 規格, refused.
    SetRow(s, 0, 2, {{1, "G"}, {2, "FL5"}, {3, "普通"}, {4, "1*1"}, {5, "1"}, {6, "1"}});
    RecalcTateguGrid(s, 0, 1800, 2000, kAllowances);
    EXPECT_EQ(IncompleteTateguSection(s), QStringLiteral("硝子"));

    // Sealing cells of a row without a name are not tested.
    TateguSheet t;
    SetRow(t, 0, 3, {{11, "SSG"}, {12, "2"}});
    EXPECT_EQ(IncompleteTateguSection(t), QString());
    // A named glass row with a sealing 仕様 needs the sealing cells.
    CompleteGlassRow(t, 2);
    EXPECT_EQ(IncompleteTateguSection(t), QString());
    // A sealing 仕様 other than 無 without both counts makes the named glass row incomplete.
    t.setCell(0, 2, 11, QStringLiteral("SSG"));
    EXPECT_EQ(IncompleteTateguSection(t), QStringLiteral("硝子"));
    t.setCell(0, 2, 11, QStringLiteral("無"));
    EXPECT_EQ(IncompleteTateguSection(t), QString());

    // An area or length row may leave its 仕様 empty.
    SetRow(t, 4, 2, {{1, "額縁"}, {3, "1"}, {4, "1"}, {5, "m"}, {7, "木"}});
    RecalcTateguGrid(t, 4, 1800, 2000, kAllowances);
    EXPECT_EQ(IncompleteTateguSection(t), QString());
    // Incomplete rows in grids 0 and 4: grid 4 is named.
    t.setCell(0, 2, 11, QStringLiteral("SSG"));
    // Clearing grid 4's places leaves that row incomplete. With grids 0 and 4 both failing, the
    // later grid's title is returned.
    t.setCell(4, 2, 5, QString());
    EXPECT_EQ(IncompleteTateguSection(t), TateguSectionTitle(4));
}

TEST(TateguRows, ReuseKeysAreOfTheSameSignWithInputInEntryZero)
{
    // Only AW-2 and AW-10 qualify for AW-1. AW-3's input lies in its second entry and AW-1 itself
    // has none. SD-1 belongs to the other prefix.
    QList<TateguRec> recs(5);
    recs[0].Key = QStringLiteral("AW-2");
    recs[0].GarasuDt = {QStringLiteral("G･････････")};
    recs[1].Key = QStringLiteral("AW-10");
    recs[1].MensekiDt = {QStringLiteral("塗装･･･････")};
    recs[2].Key = QStringLiteral("AW-3");
    // Input only in the second row: not offered.
    recs[2].GarasuDt = {QStringLiteral("････････"), QStringLiteral("G････････")};
    recs[3].Key = QStringLiteral("SD-1");
    recs[3].GarasuDt = {QStringLiteral("G････････")};
    recs[4].Key = QStringLiteral("AW-1");
    const QList<QStringList> rows = BuildKouhoRows(recs);
    // The keys come back in string order, so AW-10 precedes AW-2.
    EXPECT_EQ(TateguReuseKeys(rows, QStringLiteral("AW-1")), (QStringList{"AW-10", "AW-2"}));
    EXPECT_EQ(TateguReuseKeys(rows, QStringLiteral("SD-9")), QStringList{"SD-1"});
    EXPECT_TRUE(TateguReuseKeys(rows, QStringLiteral("PW-1")).isEmpty());
}

TEST(TateguRows, FindTakesTheLastRecordOfAKey)
{
    // TateguDataList is shared global state: it is cleared before and after so no other test sees
    // these records.
    TateguDataList.clear();
    TateguDataList.append(Rec("AW-1"));
    TateguDataList.append(Rec("AW-2"));
    TateguDataList.append(Rec("AW-1"));
    // Two records carry AW-1; the one at index 2, the later, is returned, and an absent key gives
    // -1.
    EXPECT_EQ(FindTateguIndex(QStringLiteral("AW-1")), 2);
    EXPECT_EQ(FindTateguIndex(QStringLiteral("AW-9")), -1);
    TateguDataList.clear();
}

// --- Edits ------------------------------------------------------------------------------

TEST(TateguEdits, NumberOfBodiesFeedsOnlyFilledPlaces)
{
    TateguSheet s;
    // Each grid keeps its places in a different column: grid 0 column 6, grids 1 and 3 column 5,
    // grids 2 and 4 column 4.
    SetRow(s, 0, 2, {{6, "1"}});
    SetRow(s, 1, 3, {{5, "1"}});
    SetRow(s, 2, 2, {{4, "1"}});
    SetRow(s, 3, 2, {{5, "1"}});
    SetRow(s, 4, 7, {{4, "1"}});
    EXPECT_TRUE(ApplyTateguKasyo(s, QStringLiteral("2")));
    EXPECT_EQ(s.cell(0, 2, 6), QStringLiteral("2"));
    EXPECT_EQ(s.cell(1, 3, 5), QStringLiteral("2"));
    EXPECT_EQ(s.cell(2, 2, 4), QStringLiteral("2"));
    EXPECT_EQ(s.cell(3, 2, 5), QStringLiteral("2"));
    EXPECT_EQ(s.cell(4, 7, 4), QStringLiteral("2"));
    // An empty places cell stays empty: only filled ones take the new count.
    EXPECT_EQ(s.cell(0, 3, 6), QString());
    // An empty count is refused and leaves the sheet as it was.
    EXPECT_FALSE(ApplyTateguKasyo(s, QString()));
    EXPECT_EQ(s.cell(0, 2, 6), QStringLiteral("2"));
}

TEST(TateguEdits, CandidatePicksWriteDefaultsAndMoveOn)
{
    TateguSheet s;
    int moveTo = 0;
    const QString kasyo = QStringLiteral("2");
    // Glass name: the places only when empty, then on to the 仕様.
    s.setCell(0, 3, 6, QStringLiteral("3"));
    // The name is written, the places already holding 3 are kept, and moveTo points at column 2.
    ASSERT_TRUE(PickTateguCandidate(s, 0, 3, 1, 8, QStringLiteral("フロート"), kasyo, moveTo));
    EXPECT_EQ(s.cell(0, 3, 1), QStringLiteral("フロート"));
    EXPECT_EQ(s.cell(0, 3, 6), QStringLiteral("3"));
    EXPECT_EQ(moveTo, 2);
    ASSERT_TRUE(PickTateguCandidate(s, 0, 2, 1, 8, QStringLiteral("網入"), kasyo, moveTo));
    EXPECT_EQ(s.cell(0, 2, 6), kasyo);
    PickTateguCandidate(s, 0, 2, 2, 0, QStringLiteral("FL5"), kasyo, moveTo);
    EXPECT_EQ(moveTo, 3);
    PickTateguCandidate(s, 0, 2, 3, 1, QStringLiteral("一般"), kasyo, moveTo);
    // After the 分類, moveTo is -1: the cursor stays.
    EXPECT_EQ(moveTo, -1);
    PickTateguCandidate(s, 0, 2, 11, 2, QStringLiteral("無"), kasyo, moveTo);
    EXPECT_EQ(s.cell(0, 2, 11), QStringLiteral("無"));

    // Perimeter sealing size on an empty row: the size and the three defaults, stay.
    ASSERT_TRUE(PickTateguCandidate(s, 1, 2, 2, 4, QStringLiteral("10*10"), kasyo, moveTo));
    EXPECT_EQ(moveTo, -1);
    EXPECT_EQ(s.cell(1, 2, 2), QStringLiteral("10*10"));
    EXPECT_EQ(s.cell(1, 2, 3), QStringLiteral("2"));
    EXPECT_EQ(s.cell(1, 2, 4), QStringLiteral("2"));
    EXPECT_EQ(s.cell(1, 2, 5), kasyo);
    PickTateguCandidate(s, 1, 3, 1, 3, QStringLiteral("変成"), kasyo, moveTo);
    EXPECT_EQ(moveTo, 2);

    // The filling list belongs to grid 2 only.
    TateguSheet before = s;
    // The pick is refused on grid 1 and the sheet is compared whole to prove nothing was written.
    EXPECT_FALSE(PickTateguCandidate(s, 1, 2, 1, 5, QStringLiteral("モルタル"), kasyo, moveTo));
    EXPECT_TRUE(s == before);
    // A negative grid number is refused as well.
    EXPECT_FALSE(PickTateguCandidate(s, -1, 2, 1, 8, QStringLiteral("x"), kasyo, moveTo));
    ASSERT_TRUE(PickTateguCandidate(s, 2, 2, 1, 5, QStringLiteral("モルタル"), kasyo, moveTo));
    EXPECT_EQ(s.cell(2, 2, 4), kasyo);

    // Work types and units by grid; names and 仕様 move right.
    PickTateguCandidate(s, 3, 2, 8, 6, QStringLiteral("塗装"), kasyo, moveTo);
    PickTateguCandidate(s, 4, 2, 7, 6, QStringLiteral("木"), kasyo, moveTo);
    PickTateguCandidate(s, 3, 2, 6, 7, QStringLiteral("m2"), kasyo, moveTo);
    PickTateguCandidate(s, 4, 2, 5, 7, QStringLiteral("m"), kasyo, moveTo);
    EXPECT_EQ(s.cell(3, 2, 8), QStringLiteral("塗装"));
    EXPECT_EQ(s.cell(4, 2, 7), QStringLiteral("木"));
    EXPECT_EQ(s.cell(3, 2, 6), QStringLiteral("m2"));
    EXPECT_EQ(s.cell(4, 2, 5), QStringLiteral("m"));
    // A 仕様 picked in grid 3 moves on to column 3, the formula.
    PickTateguCandidate(s, 3, 4, 2, 10, QStringLiteral("艶有"), kasyo, moveTo);
    EXPECT_EQ(moveTo, 3);
}

TEST(TateguEdits, ButtonCaptionsFromTheFittingSize)
{
    TateguAllowances a = {50, 60, 0, 0, 0, 0};
    // Glass sizes take the allowances: (1800 - 50) / 2 = 0.875 for two panes, 1.750 for one, and
    // 2000 - 60 = 1.940. The area and length formulas use the bare size in metres.
    TateguCaptions c = BuildTateguCaptions(1800, 2000, a);
    EXPECT_EQ(c.glass2, QStringLiteral("0.875*1.940-2枚"));
    EXPECT_EQ(c.glass1, QStringLiteral("1.750*1.940-1枚"));
    EXPECT_EQ(c.area, QStringLiteral("1.8*2.0"));
    EXPECT_EQ(c.four, QStringLiteral("(1.8+2.0)*2"));
    EXPECT_EQ(c.three, QStringLiteral("2.0*2+1.8"));
    EXPECT_EQ(BuildTateguCaptions(1850, 2000, a).area, QStringLiteral("1.85*2.0"));
    // 1234.5 mm is written as 1.235: three decimals at most, trailing zeros beyond one dropped as
    // 1.85 shows.
    EXPECT_EQ(BuildTateguCaptions(1234.5f, 2000, a).area, QStringLiteral("1.235*2.0"));

    // An allowance above the width: the caption begins with "-", and its size is empty.
    a[0] = 2000;
    c = BuildTateguCaptions(1800, 2000, a);
    EXPECT_TRUE(c.glass1.startsWith(QLatin1Char('-')));
    TateguSheet s;
    s.setCell(0, 2, 4, QStringLiteral("old"));
    // A caption with a negative size empties the size cell but still writes the pane count and
    // sealing count.
    ApplyGlassSize(s, 2, c.glass1, 1);
    EXPECT_EQ(s.cell(0, 2, 4), QString());
    EXPECT_EQ(s.cell(0, 2, 5), QStringLiteral("1"));
    EXPECT_EQ(s.cell(0, 2, 12), QStringLiteral("2"));
    // The caption splits at "-" into the size and the pane count 2.
    ApplyGlassSize(s, 3, QStringLiteral("0.875*1.940-2枚"), 2);
    EXPECT_EQ(s.cell(0, 3, 4), QStringLiteral("0.875*1.940"));
    EXPECT_EQ(s.cell(0, 3, 5), QStringLiteral("2"));
    EXPECT_EQ(s.cell(0, 3, 12), QStringLiteral("4"));
    EXPECT_EQ(s.cell(0, 3, 13), QStringLiteral("4"));
}

TEST(TateguEdits, FormulaButtonsNeedANameAndClearingEmptiesCells)
{
    TateguSheet s;
    // Without a name in the target row, neither formula is written, and the sheet stays without
    // input.
    EXPECT_FALSE(ApplyAreaFormula(s, 2, QStringLiteral("1.8*2.0"), QStringLiteral("2")));
    EXPECT_FALSE(ApplyLengthFormula(s, 2, QStringLiteral("(1.8+2.0)*2"), QStringLiteral("2")));
    EXPECT_FALSE(HasGridInput(s));
    SetRow(s, 3, 2, {{1, "塗装"}, {4, "1"}, {5, "9"}, {6, "m"}});
    // The area formula goes to grid 3. It overwrites the factor with 2.9, the places with 2 and
    // the unit "m" with "m2".
    ASSERT_TRUE(ApplyAreaFormula(s, 2, QStringLiteral("1.8*2.0"), QStringLiteral("2")));
    EXPECT_EQ(s.cell(3, 2, 3), QStringLiteral("1.8*2.0"));
    EXPECT_EQ(s.cell(3, 2, 4), QStringLiteral("2.9"));
    EXPECT_EQ(s.cell(3, 2, 5), QStringLiteral("2"));
    EXPECT_EQ(s.cell(3, 2, 6), QStringLiteral("m2"));
    SetRow(s, 4, 2, {{1, "額縁"}, {5, "m"}});
    // The length formula goes to grid 4 with the factor 3 and unit "m".
    ASSERT_TRUE(ApplyLengthFormula(s, 2, QStringLiteral("2.0*2+1.8"), QStringLiteral("3")));
    EXPECT_EQ(s.cell(4, 2, 3), QStringLiteral("2.0*2+1.8"));
    EXPECT_EQ(s.cell(4, 2, 4), QStringLiteral("3"));
    EXPECT_EQ(s.cell(4, 2, 5), QStringLiteral("m"));

    CompleteGlassRow(s, 2);
    SetRow(s, 0, 2, {{11, "SSG"}, {12, "2"}});
    CompleteGlassRow(s, 5);
    // Only row 2 is cleared, all fifteen columns; row 5 keeps its name.
    ClearTateguRow(s, 0, 2);
    for (int c = 1; c <= 15; ++c)
        EXPECT_EQ(s.cell(0, 2, c), QString()) << c;
    EXPECT_EQ(s.cell(0, 5, 1), QStringLiteral("フロート"));
    ClearTateguGrid(s, 0);
    ClearTateguGrid(s, 3);
    ClearTateguGrid(s, 4);
    EXPECT_FALSE(HasGridInput(s));
}

// --- Fittings list rows -----------------------------------------------------------------

TEST(TateguListRows, OneBlockPerRecord)
{
    // Each record becomes a block as tall as its longest list, up to the last entry with input.
    // AW-1 gives 4 rows, AW-2 and SD-2 1, and SD-1 3.
    QList<TateguRec> recs(4);
    recs[0] = Rec("AW-1", "1800", "2000", "1");
    recs[0].GarasuDt = {QStringLiteral("G1････････"), QStringLiteral("G2････････"), QStringLiteral("････････")};
    recs[0].MensekiDt = {QStringLiteral("A1･･････"), QStringLiteral("A2･･････"), QStringLiteral("A3･･････"),
                         QStringLiteral("A4･･････"), QStringLiteral("･･･････")};
    // Only blank entries: a single key row.
    recs[1] = Rec("AW-2", "900", "2000", "2");
    recs[1].GarasuDt = {QStringLiteral("････････"), QString()};
    // Only perimeter-sealing entry 2: three rows.
    recs[2] = Rec("SD-1", "800", "2100", "1");
    recs[2].WakuSeelDt = {QStringLiteral("･･････"), QStringLiteral("･･････"), QStringLiteral("S･10*10･2･2･1･7.80･7.80")};
    recs[3] = Rec("SD-2", "800", "2100", "1");

    const QList<QStringList> rows = BuildKouhoRows(recs);
    ASSERT_EQ(rows.size(), 4 + 1 + 3 + 1);
    for (const QStringList& r : rows)
        ASSERT_EQ(r.size(), kKouhoCols);
    EXPECT_EQ(rows[0].mid(0, 5), (QStringList{"1", "AW-1", "1800", "2000", "1"}));
    EXPECT_EQ(rows[0][6], QStringLiteral("G1"));
    EXPECT_EQ(rows[1][6], QStringLiteral("G2"));
    EXPECT_EQ(rows[2][6], QString());
    EXPECT_EQ(rows[3][33], QStringLiteral("A4"));
    // Continuation rows leave the number and key empty.
    EXPECT_EQ(rows[1][0], QString());
    EXPECT_EQ(rows[1][1], QString());
    EXPECT_EQ(rows[4].mid(0, 5), (QStringList{"2", "AW-2", "900", "2000", "2"}));
    EXPECT_FALSE(HasListRowInput(rows[4]));
    EXPECT_EQ(rows[5][0], QStringLiteral("3"));
    EXPECT_FALSE(HasListRowInput(rows[5]));
    EXPECT_FALSE(HasListRowInput(rows[6]));
    // Perimeter sealing fields start at column 20; its total lands in column 26.
    EXPECT_EQ(rows[7][20], QStringLiteral("S"));
    EXPECT_EQ(rows[7][26], QStringLiteral("7.80"));
    EXPECT_EQ(rows[8][0], QStringLiteral("4"));
    EXPECT_TRUE(BuildKouhoRows({}).isEmpty());

    // Running numbers count the rows that show a key: a record read without one gets no
    // number and takes none from the records after it.
    QList<TateguRec> keyless{Rec("", "1800", "2000", "1"), Rec("AW-3", "1800", "2000", "1")};
    // The keyless record shows no number, and AW-3 still gets 1.
    const QList<QStringList> numbered = BuildKouhoRows(keyless);
    ASSERT_EQ(numbered.size(), 2);
    EXPECT_EQ(numbered[0][0], QString());
    EXPECT_EQ(numbered[1][0], QStringLiteral("1"));
}

TEST(TateguListRows, SortedEntries)
{
    QStringList e = {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("合せ"),
                     QStringLiteral("一般")};
    // "A" sorts before "a", and 一般 before 合せ.
    SortTateguEntries(e);
    EXPECT_EQ(e, (QStringList{"A", "a", "b", "一般", "合せ"}));
    InsertTateguEntry(e, QStringLiteral("B"));
    // "B" lands at index 2, between "a" and "b", so case is looked at only between otherwise equal
    // entries; plain code-unit order would give index 1.
    EXPECT_EQ(e.indexOf(QStringLiteral("B")), 2);
}
