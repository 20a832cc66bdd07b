#pragma once
// The fittings list window: every fitting type of the estimate as a block of rows, a
// fitting handed to the editor by a click on its key row, the records written on "終了"
// and printed on "印刷".
#include <QDialog>

#include <functional>

class QLabel;

namespace tv {

class Grid;
class LabelButton;

class TateguSekisanForm : public QDialog {
    Q_OBJECT
public:
    explicit TateguSekisanForm(QWidget* mainWindow);

    // Rebuilds the data rows from TateguDataList.
    void FillKouhoGrid();
    // A click on the grid's current row.
    void KouhoGrid_Click();
    // 0 "終了", 1 "印刷".
    void CmdGd_Click(int index);

    Grid* KouhoGrid = nullptr;
    LabelButton* CmdGd[2] = {};
    QLabel* TitleGd[6] = {};

    // Opens the fitting editor for CurTateguRow; tests replace it.
    std::function<void(QWidget*)> openEditor;
    // Opens the print dialog for the fittings report; tests replace it.
    std::function<void(TateguSekisanForm*)> openPrint;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tv
