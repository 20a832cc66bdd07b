#pragma once
// Added work types and units: shows the basic ones, adds further ones and removes added
// ones; the two list files of the project are written on "保存して終了".
#include <QDialog>
#include <QStringList>

class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace tv {

class LabelButton;

class TuikaForm : public QDialog {
    Q_OBJECT
public:
    // Opens at the main window's place.
    explicit TuikaForm(QWidget* mainWindow);

    // 0 "戻る", 1 "保存して終了", 2 and 3 "↓追加" (work type, unit), 4 and 5 "削除".
    void CmdGd_Click(int index);

    QListWidget* BaseList[2] = {};
    QListWidget* TuikaList[2] = {};
    QLineEdit* InpTx[2] = {};
    LabelButton* CmdGd[6] = {};

private:
    void Add(int k);
    void Remove(int k);
    bool Save();

    // The list files whose read failed when the window opened.
    QStringList unread_;

protected:
    // Esc is no command of the window: what was entered stays.
    void keyPressEvent(QKeyEvent* event) override;
};

void RunTuikaForm(QWidget* mainWindow);

} // namespace tv
