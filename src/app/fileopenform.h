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

// One row per project file: year, month and day of the project's creation (blank when
// "info.ini" doesn't give them), the project name and the file label ("基本積算" for the
// main file, else the copy's name). Sorted newest first: descending on the five columns,
// the first deciding first, numbers compared as numbers.
QList<QStringList> CollectBukkenFiles();

// The project file of a row (project name and file label as listed) after cleaning
// both names as typed names are cleaned; project receives the project name.
QString RowBukkenPath(const QString& projectCell, const QString& labelCell, QString& project);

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
};

} // namespace tv
