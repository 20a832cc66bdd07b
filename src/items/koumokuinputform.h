#pragma once
// The item set editor: registers and changes the item sets of one part, up to twelve
// item lines each, with in-place cell editing, candidate lists of work types, units and
// other parts, item templates, the sets already registered and a search over every item
// line. It changes KoumokuDList in memory only; the trace editor writes the list file
// when it saves or closes.
#include "store/globals.h"
#include "store/ranges.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tv {

class Grid;
class LabelButton;

// The columns of the item grid.
enum KoumokuCol {
    kColNo = 0,
    kColSwatch1 = 1,
    kColSwatch2 = 2,
    kColName = 3,
    kColSiyou = 4,
    kColLen = 5,
    kColKousyu = 6,
    kColTani = 7,
    kColExtra = 8,
    kColKeijo = 9,
    kColSpare = 10,
    kColSetNo = 11,
};
constexpr int kKoumokuRows = 12;

class KoumokuInputForm : public QDialog {
    Q_OBJECT
public:
    // Opens over the trace editor: at its top, at the left of its drawing frame and as
    // high as it; without an editor at a place of its own. part is the current part.
    KoumokuInputForm(QWidget* traceEditor, QWidget* preFrame, qint16 part);

    qint16 part() const { return part_; }

    // 0 "新規登録実行", 7 "修正実行", 1 "戻る", 2 "選択行削除", 3 "全削除", 8 "上行コピー",
    // 4 "↓", 5 "↑", 6 "検索実行".
    void CmdGd_Click(int index);
    // 0 "新規登録", 1 "修正".
    void SyoriOp_Click(int index);
    // A key the window sees before its controls.
    void Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Cell editing.
    void OpenCellEditor(int col, int row);
    void MoveNextCell();
    void InpTx_Change();
    void InpTx_Click();
    void HinagataList_Click(int index);
    void UpdateSiyouLengths(int which);
    Qt::Alignment GetCellAlignment(int col) const;

    // Side panels.
    void FillKouhoLists();
    void FillKouhoGrid(qint16 part);
    // A mouse-up on the registered-set grid over row (-1 on no row).
    void KouhoGrid_MouseUp(int row, Qt::KeyboardModifiers modifiers);
    // A click on entry index of KouhoList(list).
    void KouhoList_Click(int list, int index);
    void TipCh_Click();

    void PrepareNewSet();
    void ShiftItemRows(bool down);

    Grid* ColorGrid = nullptr;
    Grid* KouhoGrid = nullptr;
    QLineEdit* InpTx = nullptr;
    QListWidget* HinagataList = nullptr;
    // 0 and 3 the work types, 1 the units, 2 the other parts.
    QListWidget* KouhoList[4] = {};
    QLineEdit* KensakuTx = nullptr;
    QRadioButton* SyoriOp[2] = {};
    QCheckBox* TipCh = nullptr;
    QLabel* TitleGd = nullptr;
    QLabel* InfoGd = nullptr;
    LabelButton* CmdGd[9] = {};
    QFrame* SyoriFrame = nullptr;

    // The colour of the swatches while no set is loaded in "修正".
    static constexpr Colour kNoSetColour = MakeColour(248, 250, 247);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildLayout(QWidget* traceEditor, QWidget* preFrame);
    void PlaceTopLine();
    void Register(bool modify);
    bool CheckRows();
    bool TakeExtraNumber(int row);
    bool CheckCandidates(int col, const QStringList& lists, const QString& message);
    void ShowInpTx();
    void HideInpTx();
    void EmptyAndHideInpTx();
    void OpenPopup();
    void PaintSwatches(int row, int setNo);
    void ClearItemRows(int fromCol, int toCol);
    void HideHinagata();
    void ShowHinagata();
    void AfterRegistration();
    void FillHighlight(int setNo);
    bool HasName(int row) const;
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    int CurRow() const;
    int CurCol() const;
    static QStringList ListItems(const QListWidget* list);
    // The range of the number the extra value of this part is, nullptr where it is none.
    const NumberRange* ExtraRange() const;
    // True while the text box stands over an extra value that is a number.
    bool EditsNumber() const;
    // Leaves the number cell the box stands over: true when its text reads (or the box
    // stands over no number); otherwise every extra value is put back as it was when the
    // box opened, the refusal is shown and the box stays on its cell with the focus.
    bool CommitNumberCell();
    // The same without the refusal: a text that doesn't read is dropped.
    void DropRefusedNumber();

    qint16 part_;
    // The cell the text box opened on, and the extra values of every row at that moment
    // (a deduction height typed into one row goes into every named row).
    int editRow_ = -1;
    int editCol_ = -1;
    QStringList extrasBefore_;
};

// Opens the item set editor modally for the part; does nothing for part -1.
void RunKoumokuInputForm(QWidget* traceEditor, QWidget* preFrame, qint16 part);

} // namespace tv
