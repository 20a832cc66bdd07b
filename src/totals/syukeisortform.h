#pragma once
// The item order editor: the items of one work type of the work-type store in a grid,
// moved by marks to the top, to the bottom or in front of a clicked row, or sorted by
// name; every change goes straight into the store.
#include "totals/syukeisort.h"

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QRadioButton;

namespace tv {

class Grid;
class LabelButton;

class SyukeiSortForm : public QDialog {
    Q_OBJECT
public:
    // Takes the place of the totals window over which it opens.
    explicit SyukeiSortForm(QWidget* totalsWindow);
    ~SyukeiSortForm() override;

    // 0 "戻る", 2 "最上部に移動", 3 "最下部に移動", 4 "名称で並び替え", 5 "選択リセット",
    // 6 "指定位置に移動".
    void CmdGd_Click(int index);
    // A click on the work type list's current entry.
    void kNameList_Click();
    // A click on a grid row.
    void ResGrid_Click(int row);

    const SyukeiSortState& state() const { return state_; }

    QListWidget* kNameList = nullptr;
    Grid* ResGrid = nullptr;
    LabelButton* CmdGd[7] = {};
    QRadioButton* SortOp[2] = {};
    QFrame* OpFrame = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();

    SyukeiSortState state_;
};

} // namespace tv
