#pragma once
// The additions and deductions dialog: up to ten rows, each adding to or deducting from
// item lines of one element's item set the value of a formula, with a comment. The rows
// live in the entry grid's cells until OK writes them into fields 3 to 12 of the element's
// item tuples for the current part (one undo copy first).
//
// A row is five sub-fields joined by ":": target numbers ("a" every item line, else item
// numbers joined by "."), sign ("+" or "-"), formula, the value shown, comment. A row not
// in use is "::::".
#include "editor/dialogs/editordialog.h"

#include <QList>
#include <QStringList>

class QLineEdit;

namespace tv {

class Grid;
class LabelButton;
struct ElemRec;

// One entry of the editor's selection: the record, the element in it, and for a line entry
// the picked edge of an area shape (KoujyoSelSrc says which selection it comes from).
struct KoujyoPick {
    int MainIdx = -1;
    int ElemIdx = -1;
    int EdgeNo = -1;
};

constexpr int kKoujyoRows = 10;
inline const QString kEmptyKoujyoRow = QStringLiteral("::::");

// The element an entry names (Areas, Lines or Dots by the selection and the part); nullptr
// for an emptied entry or one outside the store.
ElemRec* KoujyoElem(const KoujyoPick& pick, quint8 selSrc, int buiCode);
// The same element for reading only.
const ElemRec* KoujyoElemToRead(const KoujyoPick& pick, quint8 selSrc, int buiCode);
// Positions in the element's tuple list that are read on loading (forWrite false) or
// written by OK (true); only tuples of the part count.
QList<int> KoujyoTuplePositions(const ElemRec& elem, const KoujyoPick& pick, quint8 selSrc,
                                int buiCode, bool forWrite);
// The value shown for a formula under a sign: the value of the formula (full-width digits
// and operators read as ASCII) without any "-", with one "-" in front for the sign "-";
// "?" when it does not evaluate.
QString KoujyoSuryo(const QString& formula, const QString& sign);
// The target check: "a" or one item number, or item numbers joined by "." (empty pieces
// passed over).
bool CheckTargetNo(const QString& text, const QStringList& itemNos);
// The stored text of a row from its five cells; the formula in ASCII (FormulaText).
QString KoujyoRowText(const QString& target, const QString& sign, const QString& formula,
                      const QString& suryo, const QString& comment);
// Writes the ten rows into every element the entries name whose record is a live record
// of the drawing; gives the number of tuples written.
int WriteKoujyoRows(const QList<KoujyoPick>& picks, quint8 selSrc, int buiCode,
                    const QString& zumenNo, const QStringList& rows);

class Inp_KoujyoForm : public EditorDialog {
    Q_OBJECT
public:
    // Reads KoujyoSelSrc; picks are the entries of that selection.
    Inp_KoujyoForm(QWidget* parent, const FrameTwips& frame, const QList<KoujyoPick>& picks,
                   int buiCode, const QString& zumenNo);

    // 0 "OK" (also F12), 1 "キャンセル", 4 "クリア".
    void CmdGd_Click(int index);
    // 0: the item grid (refused); 1: the entry grid's current cell.
    void DataGrid_Click(int index);
    // Handles one cell of the entry grid: opens the editor, or toggles the sign.
    void OpenCellEditor(int col, int row);
    // Enter in the editor.
    void InpTx_Enter();

    QLineEdit* InpTx = nullptr;
    Grid* DataGrid[2] = {};
    LabelButton* CmdGd[5] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InpTx_Change(const QString& text);
    void fillItems(const ElemRec* elem, const KoujyoPick& pick);
    void fillRows(const ElemRec* elem, const KoujyoPick& pick);
    bool ok();

    QList<KoujyoPick> picks_;
    int buiCode_;
    QString zumenNo_;
};

// Opens the dialog modally; true when OK wrote the rows (after one undo copy). The caller
// then resets its input state and repaints; the store reaches its work file when the
// editor saves.
bool OpenInpKoujyoForm(QWidget* parent, const FrameTwips& frame, const QList<KoujyoPick>& picks,
                       int buiCode, const QString& zumenNo);

} // namespace tv
