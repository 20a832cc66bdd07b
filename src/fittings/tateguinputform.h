#pragma once
// The fitting editor: the glass, sealing, filling, area and length rows of one fitting
// type in five grids edited in place (a text box over the cell and candidate lists that
// drop down at it), recalculated on every change, and stored into the fitting's record
// by "保存して終了".
#include "fittings/tategurows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tv {

class Grid;
class LabelButton;

class TateguInputForm : public QDialog {
    Q_OBJECT
public:
    // Edits the record whose key is CurTateguRow[0].
    explicit TateguInputForm(QWidget* parent);

    // A click on grid index (its current cell is the clicked one).
    void InputGrid_Click(int index);
    // The same for a cell given by row and column (a heading or row number cell keeps the
    // grid's current cell).
    void ClickCell(int grid, int row, int col);
    void ShowCellEditor();
    // A candidate of list index picked (the list's current entry).
    void KouhoList_Click(int index);
    void YomikomiList_Click();
    void CmdGd_Click(int index);

    // Candidate lists, allowances, button captions and the reuse list.
    void LoadTateguKouho();
    void LoadTateguRows(int index, int mode);
    bool StoreTateguRows();
    // Recalculates grid 0 to 4, or all with 5, and shows the result.
    void RecalcTateguGrid(int grid);

    const TateguSheet& sheet() const { return sheet_; }
    const TateguAllowances& allowances() const { return allowances_; }
    int CurGrid = -1;
    int CurTateguIndex = -1;

    Grid* InputGrid[kTateguGrids] = {};
    QLineEdit* InpTx = nullptr;
    QLineEdit* KasyoTx = nullptr;
    QListWidget* KouhoList[13] = {};
    QListWidget* YomikomiList = nullptr;
    LabelButton* CmdGd[19] = {};
    QLabel* InfoGd[4] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutGrid(int g);
    void refreshGrid(int g);
    void refreshAll();
    void hideLists();
    void placeList(QListWidget* list, int g, int row, int col, bool above);
    QRect cellGeometry(int g, int row, int col) const;
    void onTextChanged(const QString& text);
    void onKasyoChanged(const QString& text);
    void moveEditor(int key);
    float fittingW() const;
    float fittingH() const;
    // Leaves the cell the text box stands over: true when its text is taken (or the cell
    // takes any text); otherwise the cell keeps what it held when the box opened, the
    // refusal is shown, and the box stays on the cell with the focus.
    bool commitCellEditor();
    // The same without the refusal: a text the cell would refuse is dropped.
    void dropRefusedEdit();
    // The number of bodies as the cells take it: the plain number typed, else the text.
    QString kasyoValue() const;

    TateguSheet sheet_;
    TateguAllowances allowances_{};
    // The number of bodies as the last load put it into its box: stored as it is while the
    // box still shows it.
    QString loadedKasyo_;
    // The number of bodies last taken, put back when a typed one is refused.
    QString kasyoTaken_;
    bool loadingKasyo_ = false;
    // The cell the text box stands over (grid -1: none) and its text when the box opened.
    int editGrid_ = -1;
    int editRow_ = -1;
    int editCol_ = -1;
    QString editBefore_;
};

// Runs the editor modally for CurTateguRow.
void RunTateguInputForm(QWidget* parent);

} // namespace tv
