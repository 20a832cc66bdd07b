#pragma once
// The new-project dialog and the creation of a project: its folder with "info.ini", its
// main file, fresh work files and the record of the current project.
#include <QDate>
#include <QDialog>

#include <functional>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tv {

class LabelButton;

// The names of the project folders in the data folder, in listing order.
QStringList ListBukkenFolders();

// Cleans the typed name and checks it against the refusals of the dialog (empty, a
// character a folder name can't hold or the text files can't store, a leading or
// trailing ".", an existing project of exactly that name). Shows the refusal and gives
// false; else name receives the cleaned name.
bool CheckNewBukkenName(const QString& typed, const QStringList& existing, QString& name);

// Creates the project name and makes it current. Everything of the new project is
// written before anything of the current one is touched: the folder, "info.ini" (today's
// date as yyyy/MM/dd) and the main file with its ten "Kihon" lines; only then the work
// files are reset (slot 0 ten "Kihon" lines, every other slot one "start" line) and
// "BukkenName.ini" is rewritten. On any failure (reported) the current project stays
// current with its work files as they were, what was made of the new one is removed and
// false comes back. On success BukkenName/BukkenPath name the new project and the
// in-memory drawing table is emptied.
bool CreateBukken(const QString& name);

// Today's date for "info.ini"; a test puts in a fixed day ("" function: the system's).
extern std::function<QDate()> NewProjectDateHook;

class NewFordaForm : public QDialog {
    Q_OBJECT
public:
    explicit NewFordaForm(QWidget* mainWindow);

    // 0 "戻る", 1 "作成実行".
    void CmdGd_Click(int index);
    // Leaving the dialog in any other way counts as going back.
    void reject() override;

    QFrame* WakuFrame[2] = {};
    QLineEdit* InpText = nullptr;
    QListWidget* Dir1 = nullptr;
    // Index 0 the note under the frame, 9 the key guide; the others are unused.
    QLabel* GdRabel[10] = {};
    LabelButton* CmdGd[2] = {};
    // The existing projects, collected when the dialog opens.
    QStringList FordaNameList;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tv
