#pragma once
// The open dialog: every project file of every project, newest project first. Used to
// open a project file (mode word 1) and to choose the file of an item import (2).
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;

namespace tv {

class Grid;
class LabelButton;

// A row of the dialog: its cells and the project file it lists, by the names its folder
// and the file stand under.
struct BukkenFileRow {
    // Year, month and day of the project's creation (blank when "info.ini" doesn't give
    // them), the project name and the file label ("基本積算" for the main file, else the
    // file's name without its ending).
    QStringList cells;
    QString folder;
    QString file;
};

// One row per project file. Sorted newest first: descending on the five cells, the first
// deciding first, numbers compared as numbers.
QList<BukkenFileRow> CollectBukkenFiles();

// The file a row lists, in the folder it was listed from.
QString RowBukkenPath(const BukkenFileRow& row);

// Why a row's file can't be opened as the current project, whose record the next start
// must find it by: its folder's name can't be a project's name (CanBeProjectName):
// kUnusableFolderMessage, CR LF and the folder's path; else the record can't hold its
// file's name (RecordReadsBack): kUnusableFileMessage, CR LF and the file's path. Empty
// when it can be opened.
inline const QString kUnusableFolderMessage = QStringLiteral(
    "このフォルダの名前は物件名として記録できないため、開けません。フォルダの名前を変えてから開いてください。");
inline const QString kUnusableFileMessage = QStringLiteral(
    "このファイルの名前は記録できないため、開けません。ファイルの名前を変えてから開いてください。");
QString RowProjectRefusal(const BukkenFileRow& row);

class FileOpenForm : public QDialog {
    Q_OBJECT
public:
    explicit FileOpenForm(QWidget* mainWindow);

    // 0 "キャンセル", 1 "開く".
    void CmdGd_Click(int index);
    // A click on a grid row.
    void FileGrid_Click(int row);
    // Leaving the dialog in any other way counts as cancelling.
    void reject() override;

    int selectedRow() const { return selectedRow_; }

    Grid* FileGrid = nullptr;
    LabelButton* CmdGd[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int selectedRow_ = -1;
    // The rows as listed: grid row r + 1 shows rows_[r].
    QList<BukkenFileRow> rows_;
};

} // namespace tv
