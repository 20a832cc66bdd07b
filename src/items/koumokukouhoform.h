#pragma once
// The item template editor: up to fifty lines of name, 仕様 and work type per
// part, offered by the item set editor as ready-made item lines. Shared by every project;
// the template file is written only on "保存して終了".
#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tv {

class Grid;
class LabelButton;

class KoumokuKouhoForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 50;

    explicit KoumokuKouhoForm(QWidget* parent);

    // A click on entry index of the part list.
    void BunruiList_Click(int index);
    // A click on a cell of the grid (it is the current cell).
    void KouhoGrid_Click();
    // Enter in the edit box.
    void InpTx_KeyDown(int key);
    // A click on entry index of KousyuList(list).
    void KousyuList_Click(int list, int index);
    // 0 "キャンセル", 1 "選択行削除", 2 "保存して終了", 3 "全削除", 5 "上行コピー", 6 "↓", 7 "↑".
    void CmdGd_Click(int index);

    // 0 fill the grid from the list; 1 write it back on a part change; 2 before saving.
    bool SyncKouhoGrid(int mode);
    // 0 down, 1 up.
    void ShiftKouhoRows(int direction);
    void ShowInpTx();

    QListWidget* BunruiList = nullptr;
    Grid* KouhoGrid = nullptr;
    QLineEdit* InpTx = nullptr;
    QListWidget* KousyuList[2] = {};
    QLabel* SentakuGd = nullptr;
    LabelButton* CmdGd[8] = {};

protected:
    // Esc is no command of the window: what was entered stays.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString ChosenPart() const;
    void SelectPart(const QString& name);
    void InpTx_Change();
    bool RowEmpty(int row) const;
};

void RunKoumokuKouhoForm(QWidget* mainWindow);

} // namespace tv
