#pragma once
// The comparison with a saved version: the open version's saved totals by work type, and
// beside them the quantities of another saved version of the project with the difference.
#include "totals/hikaku.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QFrame;
class QLineEdit;

namespace tv {

class BlockShape;
class Grid;
class LabelButton;

class HikakuSuryoForm : public QDialog {
    Q_OBJECT
public:
    explicit HikakuSuryoForm(QWidget* parent = nullptr);
    ~HikakuSuryoForm() override;

    // 0 "戻る", 1 "比較対象データ読込", 2 "印刷".
    void CmdGd_Click(int index);

    // The work types in display order and the project files of the folder.
    const QStringList& SekisanKousyuList() const { return kousyuOrder_; }
    const QStringList& HikakuFileList() const { return files_; }

    Grid* HyojiGrid = nullptr;
    LabelButton* CmdGd[3] = {};
    BlockShape* WakuSp[2] = {};
    QLabel* InfoGd = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Widens the quantity columns to their widest figures, narrowing 仕様 by as much.
    void FitColumns();
    void LoadHikakuBase();
    void ShowHikakuBase();
    // False, with the read failure shown and the grid as it was, when the chosen file
    // cannot be read.
    bool CompareHikakuData();
    void Print();

    QStringList kousyuOrder_;
    QStringList files_;
};

// The saved-version picker: the versions of the project folder other than the open one,
// the project's own file as "基本積算". Leaves the choice in FileNameResult and the file
// it was listed from in FileNameResultFile.
class FileNameForm : public QDialog {
    Q_OBJECT
public:
    // files: the project files of the folder, as the comparison window lists them.
    FileNameForm(QWidget* opener, const QStringList& files);
    ~FileNameForm() override;

    // 1 "読込" (confirm), 0 "キャンセル".
    void CmdGd_Click(int index);

    QListWidget* NameList = nullptr;
    LabelButton* CmdGd[2] = {};
    QFrame* WakuFrame[2] = {};
    QLineEdit* InpText = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the comparison modally over the main window.
void RunHikakuSuryoForm(QWidget* mainWindow);

} // namespace tv
