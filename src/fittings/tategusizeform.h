#pragma once
// The fitting size list window: registers, corrects and deletes fitting sizes (sign,
// number, W, H and lower-edge height in mm), keeps them sorted, and writes the size list
// file whenever it closes.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace tv {

class Grid;
class LabelButton;

// The line of the size list file for one size (every field cleaned of separators).
QString TateguSizeLine(const QString& fugo, const QString& no, const QString& w, const QString& h,
                       const QString& sillH);
// The stored lower-edge height: "0" when the text's leading number is 0, else the text.
QString TateguSillText(const QString& typed);

class TateguSizeForm : public QDialog {
    Q_OBJECT
public:
    // Opens at the main window's left edge.
    explicit TateguSizeForm(QWidget* mainWindow);

    // 0 "戻る", 2 "登録", 3 "削除".
    void CmdGd_Click(int index);
    // Shows the size of the grid's current row in the input boxes.
    void ListGrid_Click();

    // Writes the list file from the grid; false when the write failed (reported).
    bool SaveTateguSize();

    Grid* ListGrid = nullptr;
    QLineEdit* TateguInpTx[5] = {};
    QLabel* GuideGd[5] = {};
    LabelButton* CmdGd[4] = {};
    QLabel* NoteLabel = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSizes();
    void numberSizeRows();
    void sortSizeList();
    // Registers or corrects the typed size; false when a number box refused its text (the
    // focus is then in that box).
    bool registerSize();
    void deleteSize();
    int findRow(const QString& fugo, const QString& no) const;

    bool readFailed_ = false;
    bool changed_ = false;
};

} // namespace tv
