/*
 * Holds and edits the five cell grids of one fitting type. TateguSheet keeps the data cells as
 * text, and every function here reads and writes them through cell and setCell, which ignore
 * coordinates outside the data cells. Recalculation derives the computed columns from the typed
 * ones, narrowing through StoredSingle at each step. RuleOf decides whether a cell takes text, a
 * number, a formula or a pane size; ReadTateguCell checks typed text against that rule and its
 * range, and FormulaSyntax refuses text the evaluator would read but that is no formula. Loading
 * splits each entry of a record's six lists at "･" into the cells kPlaces gives, and storing joins
 * them back the same way.
 */
#include "fittings/tategurows.h"

#include "fittings/tategulist.h"
#include "store/formula.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/text.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Separator between the cells of one stored list entry.
const QString kSep = QStringLiteral("･");
// A glass-sealing value meaning "none": it clears the sealing results, and those columns are not
// then required.
const QString kNone = QStringLiteral("無");

// A formula's own characters in their ASCII forms, blanks dropped.
QString PlainFormulaText(QStringView typed)
{
    QString out = NarrowFormula(typed);
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

// Where each of the six lists of a record lies in the grids.
struct ListPlace {
    int grid;
    int firstCol;
    int cells;
};
// Glass and its sealing share grid 0: glass is stored from columns 1 to 9, sealing from 11 to 15,
// and column 10 is never stored.
constexpr ListPlace kPlaces[6] = {
    {0, 1, 9},   // glass
    {0, 11, 5},  // glass sealing
    {1, 1, 7},   // perimeter sealing
    {2, 1, 6},   // perimeter filling
    {3, 1, 8},   // area items
    {4, 1, 7},   // length items
};

// List k of a record (const or not).
template <class Rec>
auto& ListAt(Rec& r, int k)
{
    // Any k other than 0 to 4 maps to the length list.
    switch (k) {
    case 0: return r.GarasuDt;
    case 1: return r.GarasuSeelDt;
    case 2: return r.WakuSeelDt;
    case 3: return r.WakuTumeDt;
    case 4: return r.MensekiDt;
    default: return r.NagasaDt;
    }
}

// A computed cell: the value formatted, or emptied when the value is 0.
void PutComputed(TateguSheet& s, int g, int row, int col, float value)
{
    // Zero empties the cell rather than showing 0.
    s.setCell(g, row, col, value != 0.0f ? FormatSikiNum(value) : QString());
}

float Single(double v) { return StoredSingle(v); }

void RecalcGlass(TateguSheet& s)
{
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(0); ++r) {
        const QString size = s.cell(0, r, 4);
        const float area = Single(TateguFormulaValue(size));
        if (area == 0.0f) {
            // Nothing can be computed from no pane area: no stale result stays.
            for (int c : {7, 8, 9, 14, 15})
                s.setCell(0, r, c, QString());
            continue;
        }
        if (!s.cell(0, r, 1).isEmpty())
            s.setCell(0, r, 7, FormatGlassArea(area));
        s.setCell(0, r, 8, GlassClassText(s.cell(0, r, 3), area));
        float total = Single(double(area) * TateguCellValue(s.cell(0, r, 5)));
        total = Single(double(total) * TateguCellValue(s.cell(0, r, 6)));
        PutComputed(s, 0, r, 9, total);

        // Sealing lengths need both sides, so a size without "*" computes no sealing.
        if (!size.contains(QLatin1Char('*')))
            continue;
        if (s.cell(0, r, 11) == kNone) {
            for (int c = 12; c <= 15; ++c)
                s.setCell(0, r, c, QString());
            continue;
        }
        const QStringList parts = size.split(QLatin1Char('*'));
        // The sides are read as leading numbers of the text before and after the first "*".
        const float gw = Single(TateguCellValue(parts.value(0)));
        const float gh = Single(TateguCellValue(parts.value(1)));
        const float perPlace = Single(double(gh) * TateguCellValue(s.cell(0, r, 12)) +
                                      double(gw) * TateguCellValue(s.cell(0, r, 13)));
        PutComputed(s, 0, r, 14, perPlace);
        PutComputed(s, 0, r, 15, Single(double(perPlace) * TateguCellValue(s.cell(0, r, 6))));
    }
}

// Perimeter sealing (grid 1) and filling (grid 2): runs along the fitting's sides.
void RecalcPerimeter(TateguSheet& s, int g, float wMm, float hMm, float addW, float addH)
{
    // Example: a 1800 × 2000 mm fitting with no additions gives across 1.8 and up 2.0; with 縦 2
    // and 横 2 the per-place run is 2.0 × 2 + 1.8 × 2 = 7.6, and with 3 places the total is 22.8.
    const int c0 = g == 1 ? 3 : 2;  // 縦, then 横, ヶ所, 単m, 総m
    const float across = Single((double(wMm) + double(addW)) / 1000.0);
    const float up = Single((double(hMm) + double(addH)) / 1000.0);
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r) {
        const float perPlace = Single(double(up) * TateguCellValue(s.cell(g, r, c0)) +
                                      double(across) * TateguCellValue(s.cell(g, r, c0 + 1)));
        PutComputed(s, g, r, c0 + 3, perPlace);
        PutComputed(s, g, r, c0 + 4,
                    Single(double(perPlace) * TateguCellValue(s.cell(g, r, c0 + 2))));
    }
}

void RecalcArea(TateguSheet& s)
{
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(3); ++r) {
        // Quantity = formula value × coefficient (col 4) × places (col 5); for example "1.8*2" ×
        // 2.9 × 1 = 10.44.
        float q = Single(TateguFormulaValue(s.cell(3, r, 3)) * TateguCellValue(s.cell(3, r, 4)));
        q = Single(double(q) * TateguCellValue(s.cell(3, r, 5)));
        PutComputed(s, 3, r, 7, q);
    }
}

void RecalcLength(TateguSheet& s)
{
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(4); ++r) {
        // Length quantity = formula value × places (col 4).
        const float q =
            Single(TateguFormulaValue(s.cell(4, r, 3)) * TateguCellValue(s.cell(4, r, 4)));
        PutComputed(s, 4, r, 6, q);
    }
}

// Checks columns from..to inclusive; true as soon as one is empty.
bool AnyEmpty(const TateguSheet& s, int g, int row, int from, int to)
{
    for (int c = from; c <= to; ++c)
        if (s.cell(g, row, c).isEmpty())
            return true;
    return false;
}

// Only rows with a name (column 1) count; such a row is incomplete when any of its grid's required
// columns is empty.
bool GridIncomplete(const TateguSheet& s, int g)
{
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r) {
        if (s.cell(g, r, 1).isEmpty())
            continue;
        switch (g) {
        case 0: {
            if (AnyEmpty(s, 0, r, 2, 9))
                return true;
            const QString seal = s.cell(0, r, 11);
            // Sealing columns 12 to 15 are required only when a sealing other than "無" is named.
            if (!seal.isEmpty() && seal != kNone && AnyEmpty(s, 0, r, 12, 15))
                return true;
            break;
        }
        case 1:
            if (AnyEmpty(s, 1, r, 2, 7))
                return true;
            break;
        case 2:
            if (AnyEmpty(s, 2, r, 2, 6))
                return true;
            break;
        case 3:
            if (AnyEmpty(s, 3, r, 3, 8))
                return true;
            break;
        default:
            if (AnyEmpty(s, 4, r, 3, 7))
                return true;
            break;
        }
    }
    return false;
}

// The sign of a key: the text before its first "-".
QString SignOf(const QString& key) { return key.section(QLatin1Char('-'), 0, 0); }

} // namespace

QString TateguSectionTitle(int grid)
{
    switch (grid) {
    case 0: return QStringLiteral("硝子");
    case 1: return QStringLiteral("建具周囲シーリング");
    case 2: return QStringLiteral("建具周囲充填材");
    case 3: return QStringLiteral("塗装・貼物類（面積を計上するもの）");
    case 4: return QStringLiteral("額縁・面台・金物等（長さ・ヶ所を計上するもの）");
    default: return QString();
    }
}

// --- TateguSheet --------------------------------------------------------------------------

TateguSheet::TateguSheet() { clear(); }

// Rebuilds each grid as kTateguGridRows rows of kTateguGridCols empty strings. Storage row 0 is
// grid row kTateguFirstRow, and column 0 is kept but never read or written through cell or
// setCell.
void TateguSheet::clear()
{
    for (int g = 0; g < kTateguGrids; ++g) {
        cells_[g].clear();
        for (int r = 0; r < kTateguGridRows[g]; ++r) {
            QStringList row;
            for (int c = 0; c < kTateguGridCols[g]; ++c)
                row.append(QString());
            cells_[g].append(row);
        }
    }
}

QString TateguSheet::cell(int grid, int row, int col) const
{
    if (grid < 0 || grid >= kTateguGrids || row < kTateguFirstRow || row > lastRow(grid) ||
        col < 1 || col > lastCol(grid))
        return QString();
    return cells_[grid][row - kTateguFirstRow][col];
}

void TateguSheet::setCell(int grid, int row, int col, const QString& text)
{
    if (grid < 0 || grid >= kTateguGrids || row < kTateguFirstRow || row > lastRow(grid) ||
        col < 1 || col > lastCol(grid))
        return;
    cells_[grid][row - kTateguFirstRow][col] = text;
}

// --- Recalculation ------------------------------------------------------------------------

// Full-width digits, signs and point read as their ASCII forms, as the cells take them.
double TateguCellValue(const QString& text) { return ReadNumber(NarrowDigits(text)); }

double TateguFormulaValue(const QString& text)
{
    // An empty formula is 0 without being evaluated.
    if (text.isEmpty())
        return 0.0;
    return ReadNumber(CalcSiki(PlainFormulaText(text)));
}

QString FormatGlassArea(float x) { return FormatByPattern(x, QStringLiteral("##0.000")); }

// Bounds are inclusive: for "一般", an area of exactly 4.45 gives "<4.45", while 4.46 gives "<6.81".
QString GlassClassText(const QString& kind, float area)
{
    struct Bound {
        float limit;
        const char* text;
    };
    // Returns the text of the first bound the area does not exceed, or above when it exceeds every
    // bound.
    auto pick = [area](std::initializer_list<Bound> bounds, const char* above) {
        for (const Bound& b : bounds)
            if (area <= b.limit)
                return QString::fromUtf8(b.text);
        return QString::fromUtf8(above);
    };
    if (kind == QStringLiteral("一般"))
        return pick({{2.18f, "<2.18"}, {4.45f, "<4.45"}, {6.81f, "<6.81"}}, ">6.81");
    if (kind == QStringLiteral("強化"))
        return pick({{1.8f, "<1.8"}, {2.0f, "<2.0"}, {4.0f, "<4.0"}}, ">4.0");
    if (kind == QStringLiteral("合せ"))
        return pick({{2.0f, "<2.0"}, {4.0f, "<4.0"}}, ">4.0");
    return QString();
}

// Sealing uses allowances 2 and 3 and filling uses 4 and 5; the glass deductions 0 and 1 are used
// only by the captions.
void RecalcTateguGrid(TateguSheet& sheet, int grid, float wMm, float hMm,
                      const TateguAllowances& a)
{
    switch (grid) {
    case 0: RecalcGlass(sheet); break;
    case 1: RecalcPerimeter(sheet, 1, wMm, hMm, a[2], a[3]); break;
    case 2: RecalcPerimeter(sheet, 2, wMm, hMm, a[4], a[5]); break;
    case 3: RecalcArea(sheet); break;
    case 4: RecalcLength(sheet); break;
    case 5:
        for (int g = 0; g < kTateguGrids; ++g)
            RecalcTateguGrid(sheet, g, wMm, hMm, a);
        break;
    default: break;
    }
}

// --- What the typed cells take -------------------------------------------------------------

namespace {

// Whether text is a whole formula: sums of products of numbers and parenthesised
// formulas, each factor with at most one sign. The evaluator reads more than that ("1.2.3",
// "1*", "()" all give a number): those are no formulas a user meant.
class FormulaSyntax {
public:
    explicit FormulaSyntax(const QString& text) : t_(text) {}
    // The text counts only when the whole of it parses: "1.2.3" stops after "1.2" with ".3" left
    // over and is refused.
    bool whole() { return expr(0) && at_ == t_.size(); }

private:
    // Grammar: expr = term {(+|-) term}, term = factor {(*|/) factor}, factor = [sign] ("(" expr
    // ")" | number).
    bool expr(int depth)
    {
        // Parentheses nest no deeper than a formula is ever written.
        if (depth > 50 || !term(depth))
            return false;
        while (peek(u'+') || peek(u'-')) {
            ++at_;
            if (!term(depth))
                return false;
        }
        return true;
    }
    bool term(int depth)
    {
        if (!factor(depth))
            return false;
        while (peek(u'*') || peek(u'/')) {
            ++at_;
            if (!factor(depth))
                return false;
        }
        return true;
    }
    bool factor(int depth)
    {
        // One sign only: in "--1" the second "-" is neither a parenthesis nor a digit, so the
        // factor fails.
        if (peek(u'+') || peek(u'-'))
            ++at_;
        if (peek(u'(')) {
            ++at_;
            if (!expr(depth + 1) || !peek(u')'))
                return false;
            ++at_;
            return true;
        }
        // A number is digits with at most one point anywhere: "1." and ".5" pass, while "." alone
        // has no digit and fails.
        int digits = 0;
        bool point = false;
        for (; at_ < t_.size(); ++at_) {
            const QChar c = t_.at(at_);
            if (c >= u'0' && c <= u'9')
                ++digits;
            else if (c == u'.' && !point)
                point = true;
            else
                break;
        }
        return digits > 0;
    }
    bool peek(char16_t c) const { return at_ < t_.size() && t_.at(at_) == c; }

    // Holds a reference, so the text must outlive the object, as it does for the temporary in
    // ReadTateguFormula.
    const QString& t_;
    qsizetype at_ = 0;
};

// Inclusive at both ends; NaN and infinities are refused.
bool Within(double v, const NumberRange& r) { return std::isfinite(v) && v >= r.Min && v <= r.Max; }

struct CellRule {
    TateguCellKind kind;
    const NumberRange* range;
};

// Maps each typed column to its kind and range. The places column of each grid matches
// kTateguKasyoCol, and computed and name columns are text.
CellRule RuleOf(int grid, int col)
{
    const CellRule text{TateguCellKind::Text, nullptr};
    const CellRule places{TateguCellKind::Number, &kFittingCountRange};
    const CellRule runs{TateguCellKind::Number, &kRunCountRange};
    switch (grid) {
    case 0:
        switch (col) {
        case 4: return {TateguCellKind::PaneSize, &kPaneAreaRange};
        case 5: return {TateguCellKind::Number, &kPaneCountRange};
        case 6: return places;
        case 12:
        case 13: return runs;
        default: return text;
        }
    case 1:
        return col == 3 || col == 4 ? runs : col == 5 ? places : text;
    case 2:
        return col == 2 || col == 3 ? runs : col == 4 ? places : text;
    case 3:
        switch (col) {
        case 3: return {TateguCellKind::Formula, &kFittingAreaRange};
        case 4: return {TateguCellKind::Number, &kFittingCoefRange};
        case 5: return places;
        default: return text;
        }
    case 4:
        return col == 3 ? CellRule{TateguCellKind::Formula, &kFittingLengthRange} : col == 4 ? places : text;
    default: return text;
    }
}

} // namespace

TateguCellKind TateguCellKindOf(int grid, int col) { return RuleOf(grid, col).kind; }

const NumberRange* TateguCellRange(int grid, int col) { return RuleOf(grid, col).range; }

NumberBoxRead ReadTateguFormula(QStringView typed, const NumberRange& range, double* value, QString* plain)
{
    const QString text = PlainFormulaText(typed);
    // Blanks only count as Empty, not Refused.
    if (text.isEmpty())
        return NumberBoxRead::Empty;
    if (!FormulaSyntax(text).whole())
        return NumberBoxRead::Refused;
    const QString result = CalcSiki(text);
    bool outOfRange = false;
    const double v = ReadNumber(QStringView(result), &outOfRange);
    // A "?" in the evaluator's result, a number it cannot hold, or a value outside the range all
    // refuse the formula; value and plain are written only when it is taken.
    if (result.contains(QLatin1Char('?')) || outOfRange || !Within(v, range))
        return NumberBoxRead::Refused;
    if (value)
        *value = v;
    if (plain)
        *plain = text;
    return NumberBoxRead::Taken;
}

NumberBoxRead ReadTateguCell(int grid, int col, const QString& typed, QString* plain)
{
    const CellRule rule = RuleOf(grid, col);
    switch (rule.kind) {
    case TateguCellKind::Text:
        if (plain)
            *plain = typed;
        // Unlike number cells, a text cell keeps blanks-only text and reports it as Taken.
        return typed.isEmpty() ? NumberBoxRead::Empty : NumberBoxRead::Taken;
    case TateguCellKind::Number:
        return ReadNumberBox(typed, *rule.range, nullptr, plain);
    case TateguCellKind::Formula:
        return ReadTateguFormula(typed, *rule.range, nullptr, plain);
    case TateguCellKind::PaneSize: {
        QString text;
        const NumberBoxRead read = ReadTateguFormula(typed, *rule.range, nullptr, &text);
        if (read != NumberBoxRead::Taken)
            return read;
        // The glass sealing runs along the two sides written before and after the "*",
        // read as the recalculation reads them.
        if (text.contains(QLatin1Char('*'))) {
            const QStringList sides = text.split(QLatin1Char('*'));
            // Example: "0.8*1.2" must give an area of 0.96 within kPaneAreaRange, and each side,
            // 0.8 and 1.2, must lie within kPaneSideRange.
            if (!Within(TateguCellValue(sides.value(0)), kPaneSideRange)
                || !Within(TateguCellValue(sides.value(1)), kPaneSideRange))
                return NumberBoxRead::Refused;
        }
        if (plain)
            *plain = text;
        return NumberBoxRead::Taken;
    }
    }
    // Reached only for a kind value the switch does not name.
    return NumberBoxRead::Refused;
}

QString TateguCellMessage(int grid, int col)
{
    const CellRule rule = RuleOf(grid, col);
    switch (rule.kind) {
    case TateguCellKind::Number: return NumberRangeMessage(*rule.range);
    case TateguCellKind::Formula:
        return QStringLiteral("計算式が不正です。\r\n計算結果が") + RangeText(*rule.range)
               + QStringLiteral("になる計算式を入力してください。");
    case TateguCellKind::PaneSize:
        return QStringLiteral("計算式が不正です。\r\nGW・GHが") + RangeText(kPaneSideRange)
               + QStringLiteral("、GW*GHが") + RangeText(*rule.range)
               + QStringLiteral("になる計算式を入力してください。");
    case TateguCellKind::Text: break;
    }
    return QString();
}

bool FindRefusedTateguCell(const TateguSheet& sheet, int& grid, int& row, int& col)
{
    for (int g = 0; g < kTateguGrids; ++g)
        for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r)
            for (int c = 1; c <= TateguSheet::lastCol(g); ++c) {
                if (TateguCellKindOf(g, c) == TateguCellKind::Text)
                    continue;
                // The outputs are written only on a refusal, so they keep their values when the
                // function returns false.
                if (ReadTateguCell(g, c, sheet.cell(g, r, c)) == NumberBoxRead::Refused) {
                    grid = g;
                    row = r;
                    col = c;
                    return true;
                }
            }
    return false;
}

void NormaliseTateguCells(TateguSheet& sheet)
{
    for (int g = 0; g < kTateguGrids; ++g)
        for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r)
            for (int c = 1; c <= TateguSheet::lastCol(g); ++c) {
                if (TateguCellKindOf(g, c) == TateguCellKind::Text)
                    continue;
                QString plain;
                // A taken formula is rewritten in its kept form, for example " ( 1.8 * 2 ) "
                // becomes "(1.8*2)"; refused text stays as typed so that it can be shown and
                // corrected.
                switch (ReadTateguCell(g, c, sheet.cell(g, r, c), &plain)) {
                case NumberBoxRead::Taken: sheet.setCell(g, r, c, plain); break;
                case NumberBoxRead::Empty: sheet.setCell(g, r, c, QString()); break;
                case NumberBoxRead::Refused: break;
                }
            }
}

// --- Loading and storing ----------------------------------------------------------------

QString LoadedTateguKasyo(const TateguRec& rec)
{
    // For example, a stored "0" loads as "1".
    if (rec.Kasyo.isEmpty() || ReadNumber(rec.Kasyo) == 0.0)
        return QStringLiteral("1");
    return rec.Kasyo;
}

void LoadTateguCells(TateguSheet& sheet, const TateguRec& rec)
{
    for (int k = 0; k < 6; ++k) {
        const ListPlace& p = kPlaces[k];
        const QStringList& list = ListAt(rec, k);
        // Entry e goes to grid row e + 2; empty entries are skipped and leave their row as it was.
        for (int e = 0; e < list.size() && e < kTateguGridRows[p.grid]; ++e) {
            if (list[e].isEmpty())
                continue;
            const QStringList cells = list[e].split(kSep);
            for (int c = 0; c < cells.size() && c < p.cells; ++c)
                sheet.setCell(p.grid, kTateguFirstRow + e, p.firstCol + c, cells[c]);
        }
    }
}

void ClearReusedFormulas(TateguSheet& sheet)
{
    // Grids 0, 3 and 4 all have six data rows, so lastRow(0) covers each of them.
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(0); ++r) {
        sheet.setCell(0, r, 4, QString());
        sheet.setCell(3, r, 3, QString());
        sheet.setCell(4, r, 3, QString());
    }
}

QString IncompleteTateguSection(const TateguSheet& sheet)
{
    QString title;
    // Every grid is checked, and a later incomplete grid replaces an earlier title.
    for (int g = 0; g < kTateguGrids; ++g)
        if (GridIncomplete(sheet, g))
            title = TateguSectionTitle(g);
    return title;
}

void StoreTateguCells(const TateguSheet& sheet, const QString& kasyo, TateguRec& rec)
{
    for (int k = 0; k < 6; ++k) {
        const ListPlace& p = kPlaces[k];
        QStringList list;
        // Every row is stored, even an empty one, so a glass entry of nine empty cells is stored
        // as eight separators.
        for (int e = 0; e < kTateguGridRows[p.grid]; ++e) {
            QStringList cells;
            for (int c = 0; c < p.cells; ++c)
                cells.append(SanitizeText(sheet.cell(p.grid, kTateguFirstRow + e, p.firstCol + c)));
            list.append(cells.join(kSep));
        }
        ListAt(rec, k) = list;
    }
    rec.Kasyo = kasyo;
}

bool HasGridInput(const TateguSheet& sheet)
{
    for (int g = 0; g < kTateguGrids; ++g)
        for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r)
            for (int c = 1; c <= TateguSheet::lastCol(g); ++c)
                if (!sheet.cell(g, r, c).isEmpty())
                    return true;
    return false;
}

int FindTateguIndex(const QString& key)
{
    // Searches from the end, so the last of duplicate keys wins.
    for (int i = int(TateguDataList.size()) - 1; i >= 0; --i)
        if (TateguDataList[i].Key == key)
            return i;
    return -1;
}

QStringList TateguReuseKeys(const QList<QStringList>& listRows, const QString& key)
{
    const QString sign = SignOf(key);
    QStringList keys;
    for (const QStringList& row : listRows) {
        const QString k = row.value(1);
        // Column 1 of a list row holds its key; keys without "-" are skipped, and the given key's
        // own row is not excluded.
        if (!k.contains(QLatin1Char('-')) || SignOf(k) != sign || !HasListRowInput(row))
            continue;
        keys.append(k);
    }
    SortTateguEntries(keys);
    return keys;
}

// --- Edits ------------------------------------------------------------------------------

bool ApplyTateguKasyo(TateguSheet& sheet, const QString& kasyo)
{
    if (kasyo.isEmpty())
        return false;
    // Only the filled ヶ所 cells change, so rows without a quantity stay empty; the result is true
    // even when no cell was filled.
    for (int g = 0; g < kTateguGrids; ++g) {
        const int c = kTateguKasyoCol[g];
        for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r)
            if (!sheet.cell(g, r, c).isEmpty())
                sheet.setCell(g, r, c, kasyo);
    }
    return true;
}

bool PickTateguCandidate(TateguSheet& s, int grid, int row, int col, int list,
                         const QString& entry, const QString& kasyo, int& moveTo)
{
    // Set first so that a refused pick also leaves -1.
    moveTo = -1;
    if (grid < 0 || grid >= kTateguGrids)
        return false;
    // Defaults go only into empty cells, so values already typed are kept.
    auto fillEmpty = [&](int c, const QString& text) {
        if (s.cell(grid, row, c).isEmpty())
            s.setCell(grid, row, c, text);
    };
    const QString two = QStringLiteral("2");
    switch (list) {
    case 8:
        s.setCell(grid, row, 1, entry);
        fillEmpty(6, kasyo);
        moveTo = 2;
        break;
    case 0:
        s.setCell(grid, row, 2, entry);
        moveTo = 3;
        break;
    case 1: s.setCell(grid, row, 3, entry); break;
    case 2: s.setCell(grid, row, 11, entry); break;
    case 3:
    // Runs 縦 and 横 default to 2, and places default to the body count.
    case 4:
        s.setCell(grid, row, col, entry);
        fillEmpty(5, kasyo);
        fillEmpty(3, two);
        fillEmpty(4, two);
        if (list == 3)
            moveTo = 2;
        break;
    case 5:
        // The filling list applies only to grid 2, whose runs are columns 2 and 3 and places
        // column 4.
        if (grid != 2)
            return false;
        s.setCell(grid, row, 1, entry);
        fillEmpty(4, kasyo);
        fillEmpty(2, two);
        fillEmpty(3, two);
        break;
    // In grid 3 column 6 holds the unit, so lists 6 and 7 land one column further right there than
    // elsewhere.
    case 6: s.setCell(grid, row, grid == 3 ? 8 : 7, entry); break;
    case 7: s.setCell(grid, row, grid == 3 ? 6 : 5, entry); break;
    case 9:
    case 10:
    case 11:
    case 12:
        s.setCell(grid, row, col, entry);
        // Lists 9 to 12 write the current column and step one column right.
        moveTo = col + 1;
        break;
    default: return false;
    }
    return true;
}

TateguCaptions BuildTateguCaptions(float wMm, float hMm, const TateguAllowances& a)
{
    const QString glassPattern = QStringLiteral("##0.000");
    const QString sidePattern = QStringLiteral("##0.0##");
    // Glass sides are the fitting's W and H less the glass deductions, in metres: for 1800 × 2000
    // mm with 100 mm deductions, gw = 1.7 and gh = 1.9, and the two-pane caption halves gw to
    // 0.85.
    const float gw = Single((double(wMm) - double(a[0])) / 1000.0);
    const float gh = Single((double(hMm) - double(a[1])) / 1000.0);
    const QString ghText = FormatByPattern(gh, glassPattern);
    TateguCaptions c;
    c.glass2 = FormatByPattern(Single(double(gw) / 2.0), glassPattern) + QLatin1Char('*') + ghText +
               QStringLiteral("-2枚");
    c.glass1 = FormatByPattern(gw, glassPattern) + QLatin1Char('*') + ghText + QStringLiteral("-1枚");
    const QString w = FormatByPattern(Single(double(wMm) / 1000.0), sidePattern);
    const QString h = FormatByPattern(Single(double(hMm) / 1000.0), sidePattern);
    c.area = w + QLatin1Char('*') + h;
    // Four sides are (W+H)*2; three sides are H*2+W, both sides of the height plus one width.
    c.four = QLatin1Char('(') + w + QLatin1Char('+') + h + QStringLiteral(")*2");
    c.three = h + QStringLiteral("*2+") + w;
    return c;
}

void ApplyGlassSize(TateguSheet& s, int row, const QString& caption, int panes)
{
    // Only the text before the first "-" is kept, so the "-2枚" or "-1枚" suffix is dropped.
    s.setCell(0, row, 4, caption.section(QLatin1Char('-'), 0, 0));
    s.setCell(0, row, 5, QString::number(panes));
    // Two panes have twice the sealing runs: 4 each way against 2.
    const QString runs = panes == 2 ? QStringLiteral("4") : QStringLiteral("2");
    s.setCell(0, row, 12, runs);
    s.setCell(0, row, 13, runs);
}

bool ApplyAreaFormula(TateguSheet& s, int row, const QString& caption, const QString& kasyo)
{
    if (s.cell(3, row, 1).isEmpty())
        return false;
    s.setCell(3, row, 3, caption);
    // The area formula row gets coefficient 2.9, the body count as places, and the unit "m2".
    s.setCell(3, row, 4, QStringLiteral("2.9"));
    s.setCell(3, row, 5, kasyo);
    s.setCell(3, row, 6, QStringLiteral("m2"));
    return true;
}

bool ApplyLengthFormula(TateguSheet& s, int row, const QString& caption, const QString& kasyo)
{
    if (s.cell(4, row, 1).isEmpty())
        return false;
    s.setCell(4, row, 3, caption);
    s.setCell(4, row, 4, kasyo);
    return true;
}

void ClearTateguRow(TateguSheet& s, int grid, int row)
{
    if (grid < 0 || grid >= kTateguGrids)
        return;
    // Column 0 is left alone, since setCell never writes it.
    for (int c = 1; c <= TateguSheet::lastCol(grid); ++c)
        s.setCell(grid, row, c, QString());
}

void ClearTateguGrid(TateguSheet& s, int grid)
{
    if (grid < 0 || grid >= kTateguGrids)
        return;
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(grid); ++r)
        ClearTateguRow(s, grid, r);
}

} // namespace tv
