#pragma once
// The calculation sheet window: lists the sheet entries (compartments, or parts counted
// outside compartments) and shows the sheet of the entry clicked on a grid laid out like
// the printed page, four column groups of 36 rows under their titles; "印刷" opens the
// print dialog for the calculation sheet report.
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QRadioButton;
class QFrame;

namespace tv {

class Grid;
class LabelButton;
struct KeisanSyoRec;

// The screen layout of one sheet entry as plain data: the texts of the grid's cells below
// the heading, and how many screen pages of 37 rows it needs.
struct KeisanSyoScreen {
    int pages = 1;
    QHash<QPair<int, int>, QString> cells;  // (row, col) -> text
    // The cells of the terms their subtotals leave out (marked with kLeftOutMark), shown in
    // the colour the quantity list gives such a term.
    QSet<QPair<int, int>> leftOut;
    QString cell(int row, int col) const { return cells.value({row, col}); }
    int rows() const { return 1 + 37 * pages; }
};

// The wrap of a sheet row on the screen: an item line ("○") is cut into lines no wider
// than width twips (a one-line item padded with blanks); any other row is one line, the
// text unchanged.
QStringList WrapKeisanText(const QString& text, double width, const QString& mark);

// Lays out entry as ShowKeisanSyo shows it; wrap cuts row texts (WrapKeisanText unless
// given).
KeisanSyoScreen LayoutKeisanSyo(
    const KeisanSyoRec& entry,
    const std::function<QStringList(const QString&, double, const QString&)>& wrap = {});

class KeisanSyoForm : public QDialog {
    Q_OBJECT
public:
    explicit KeisanSyoForm(QWidget* mainWindow);

    // 0 "戻る", 1 "選択" (no action), 2 "印刷".
    void CmdGd_Click(int index);
    // Clears the sheet, rebuilds keys and store for the chosen option, refills the list.
    void RefreshKeisanSyo();
    // Shows the sheet of the list's current entry.
    void ShowKeisanSyo();

    QRadioButton* InputBunruiOp[2] = {};
    QListWidget* KukakuNameList = nullptr;
    Grid* HyojiGrid = nullptr;
    LabelButton* CmdGd[3] = {};
    QLabel* InfoGd = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* bFrame = nullptr;

private:
    void ResetGrid();
    void AddScreenPage();
};

void RunKeisanSyoForm(QWidget* mainWindow);

} // namespace tv
