#pragma once
// The rows of one fitting type as the fitting editor shows them: five grids of cells
// (glass with its sealing, perimeter sealing, perimeter filling, area items, length
// items), their recalculation, their loading from and storing into a fitting record, and
// the edits the editor's lists and buttons make. No widgets: the editor window mirrors a
// sheet into its grids.
#include "store/ranges.h"
#include "store/tategu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tv {

constexpr int kTateguGrids = 5;
// Columns of each grid, the row-number column 0 included.
constexpr int kTateguGridCols[kTateguGrids] = {16, 8, 7, 9, 8};
// Data rows of each grid; they are grid rows 2 onwards.
constexpr int kTateguGridRows[kTateguGrids] = {6, 4, 4, 6, 6};
// The "ヶ所" column of each grid, fed by the number of bodies.
constexpr int kTateguKasyoCol[kTateguGrids] = {6, 5, 4, 5, 4};
constexpr int kTateguFirstRow = 2;

// The section title of a grid (its heading row 0 over column 1).
QString TateguSectionTitle(int grid);

// The six allowances in mm: glass W and H deductions, perimeter-sealing W and H
// additions, filling W and H additions.
using TateguAllowances = std::array<float, 6>;

class TateguSheet {
public:
    TateguSheet();
    // Rows and columns as the grid numbers them; anything outside the data cells reads
    // empty and is not written.
    QString cell(int grid, int row, int col) const;
    void setCell(int grid, int row, int col, const QString& text);
    static int lastRow(int grid) { return kTateguFirstRow + kTateguGridRows[grid] - 1; }
    static int lastCol(int grid) { return kTateguGridCols[grid] - 1; }
    void clear();
    bool operator==(const TateguSheet& other) const { return cells_ == other.cells_; }

private:
    std::array<QList<QStringList>, kTateguGrids> cells_;
};

// --- Recalculation ------------------------------------------------------------------------

// The number at the start of a cell's text, 0 when it starts with none.
double TateguCellValue(const QString& text);
// The number at the start of the evaluated formula (two decimals), 0 for an empty or
// failing formula.
double TateguFormulaValue(const QString& text);
// A glass pane area, "##0.000".
QString FormatGlassArea(float x);
// The area class of a glass kind ("一般", "強化", "合せ") for an area in m2; "" for any
// other kind.
QString GlassClassText(const QString& kind, float area);

// Recalculates the computed cells of grid 0 to 4, or of all five with 5. W and H of the
// fitting in mm. A computed value of 0 empties its cell, so no stale quantity stays.
void RecalcTateguGrid(TateguSheet& sheet, int grid, float wMm, float hMm,
                      const TateguAllowances& allowances);

// --- What the typed cells take -------------------------------------------------------------

// How a cell is typed: free text, a plain number, or a formula whose value lies within a
// range (the pane size also with the two sides its glass sealing reads).
enum class TateguCellKind { Text, Number, PaneSize, Formula };
TateguCellKind TateguCellKindOf(int grid, int col);
// The range of a number cell, or of the value of a formula cell; nullptr for a text cell.
const NumberRange* TateguCellRange(int grid, int col);
// A formula of numbers, + - * / and parentheses whose value lies within range: blanks are
// ignored and full-width digits, signs, point, "＊", "／" and parentheses count as their
// ASCII forms. value receives its value as CalcSiki gives it, plain the formula as the cell
// keeps it (ASCII, without blanks).
NumberBoxRead ReadTateguFormula(QStringView typed, const NumberRange& range, double* value = nullptr,
                                QString* plain = nullptr);
// What was typed into the cell as the cell takes it: a text cell takes any text as it is;
// a number or formula cell takes one of its range, Empty for nothing but blanks, and plain
// receives the text it keeps.
NumberBoxRead ReadTateguCell(int grid, int col, const QString& typed, QString* plain = nullptr);
// The refusal of a number or formula cell's text, naming what the cell takes.
QString TateguCellMessage(int grid, int col);
// The first number or formula cell (grids in order, then rows, then columns) whose text
// the cell would refuse; false when every one reads.
bool FindRefusedTateguCell(const TateguSheet& sheet, int& grid, int& row, int& col);
// Every number and formula cell written as the cell keeps it; cells that don't read stay.
void NormaliseTateguCells(TateguSheet& sheet);

// --- Loading and storing ----------------------------------------------------------------

// The number of bodies a record loads with: its Kasyo, "1" when that is empty or its
// leading number is 0.
QString LoadedTateguKasyo(const TateguRec& rec);
// Writes the record's six lists into the grids, entry k on grid row k + 2; the grids are
// not cleared first; entries and cells beyond the grids are ignored.
void LoadTateguCells(TateguSheet& sheet, const TateguRec& rec);
// After a reuse load: empties the glass sizes and the area and length formulas.
void ClearReusedFormulas(TateguSheet& sheet);

// The section title of the last grid holding an incomplete row (the glass sealing counts
// as "硝子"); "" when every row is complete.
QString IncompleteTateguSection(const TateguSheet& sheet);
// Replaces the record's six lists by the grids' rows and its Kasyo by kasyo.
void StoreTateguCells(const TateguSheet& sheet, const QString& kasyo, TateguRec& rec);

// True when any data cell of any grid holds text.
bool HasGridInput(const TateguSheet& sheet);

// The index of the last record of TateguDataList with the key; -1 when none.
int FindTateguIndex(const QString& key);

// The keys offered for reuse to the fitting with the given key: every key row of the
// fittings list whose sign (the text before the first "-") equals the key's and whose
// entry-0 cells hold text, sorted.
QStringList TateguReuseKeys(const QList<QStringList>& listRows, const QString& key);

// --- Edits ------------------------------------------------------------------------------

// The number of bodies typed: every non-empty "ヶ所" cell of every grid gets it.
// An empty text changes nothing; true when cells were given the text.
bool ApplyTateguKasyo(TateguSheet& sheet, const QString& kasyo);

// A candidate of editor list 0 to 12 picked on row of grid, current column col.
// Gives false (and changes nothing) when the pick is refused: no grid, or the filling
// list with another grid current. moveTo receives the column to go on to, -1 to stay.
bool PickTateguCandidate(TateguSheet& sheet, int grid, int row, int col, int list,
                         const QString& entry, const QString& kasyo, int& moveTo);

// The captions of the glass-size and formula buttons for a fitting of W × H mm.
struct TateguCaptions {
    QString glass2;  // two panes
    QString glass1;  // one pane
    QString area;    // W×H
    QString four;    // four sides
    QString three;   // three sides
};
TateguCaptions BuildTateguCaptions(float wMm, float hMm, const TateguAllowances& allowances);

// Glass-size button (panes 2 or 1) on a row of grid 0.
void ApplyGlassSize(TateguSheet& sheet, int row, const QString& caption, int panes);
// Area button on a row of grid 3, length buttons on a row of grid 4; false (nothing
// changed) while the row's name is empty.
bool ApplyAreaFormula(TateguSheet& sheet, int row, const QString& caption, const QString& kasyo);
bool ApplyLengthFormula(TateguSheet& sheet, int row, const QString& caption, const QString& kasyo);

void ClearTateguRow(TateguSheet& sheet, int grid, int row);
void ClearTateguGrid(TateguSheet& sheet, int grid);

} // namespace tv
