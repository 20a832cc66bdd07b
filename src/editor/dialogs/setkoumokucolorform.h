#pragma once
// The item-set choice dialog: lists, line by line, the item sets of the current part that
// elements of that part use on the open drawing, each with the two colours of its line
// colour type; a click on a row picks its set. The caller sets ColorPickMode first
// (0 deduction target, 1 select by item); the answer is ColorPickResult.
#include "editor/dialogs/editordialog.h"

#include <QList>
#include <QStringList>

namespace tv {

class Grid;
class LabelButton;

// The item sets the live elements of the part on the drawing use, without repeats, in the
// order first met. Beam casings, partitions and openings give none.
QList<int> UsedKoumokuSets(int buiCode, const QString& zumenNo);

// One listed item line: its set, the two swatch colours (-1 where the line-colour type or
// a palette number lies outside its table) and the texts of columns 2 to 8.
struct ColorPickRow {
    int SetNo = -1;
    Colour Color1 = -1;
    Colour Color2 = -1;
    QStringList Texts;
};
QList<ColorPickRow> ListUsedKoumokuRows(int buiCode, const QString& zumenNo);

class SetKoumokuColorForm : public EditorDialog {
    Q_OBJECT
public:
    // Reads ColorPickMode; lists the sets of part buiCode used on drawing zumenNo.
    SetKoumokuColorForm(QWidget* parent, const FrameTwips& frame, int buiCode,
                        const QString& zumenNo);

    // Fills the grid for the part (ColorPickResult is emptied).
    void ListUsedKoumoku(int buiCode);
    // A click on the grid's row: a data row hands back its set number.
    void ColorGrid_Click(int row);
    // 1 "リセットする" ("-1"), 0 "キャンセル" ("").
    void CmdGd_Click(int index);

    QLabel* GdRabel = nullptr;
    Grid* ColorGrid = nullptr;
    LabelButton* CmdGd[2] = {};

private:
    QString zumenNo_;
};

// Opens the dialog modally and gives ColorPickResult: a set number, "-1" (reset, mode 0
// only) or "" (cancelled).
QString OpenSetKoumokuColorForm(QWidget* parent, const FrameTwips& frame, int buiCode,
                                const QString& zumenNo);

} // namespace tv
