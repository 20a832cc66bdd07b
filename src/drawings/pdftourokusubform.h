#pragma once
// The slot picker: chooses the slot and the name under which the image on hand is
// registered again. Choosing a slot that holds a drawing marks that drawing's scale
// records "del" in memory. Its answer is ZumenPickResult with the marked records in
// ZumenPickDropped (drawingimages.h).
#include <QDialog>

class QLabel;
class QLineEdit;

namespace tv {

class Grid;
class LabelButton;

class PdfTourokuSubForm : public QDialog {
    Q_OBJECT
public:
    // Opens on the register window's top-left corner.
    explicit PdfTourokuSubForm(QWidget* registerWindow);

    // A click on a cell: lays the name editor over it with the cell's text, all selected.
    // The heading row and column hold no slot and start no editing.
    void BeginNameEdit(int col, int row);
    // 0 "登録実行", 1 "キャンセル".
    void CmdGd_Click(int index);

    Grid* KaiNameGrid = nullptr;
    QLineEdit* InpTx = nullptr;
    QLabel* Label1 = nullptr;
    LabelButton* CmdGd[2] = {};

private:
    void InpTx_Change(const QString& text);
};

} // namespace tv
