#pragma once
// The whole-drawing copy: copies every live record of the open drawing into another
// drawing that holds no input yet. The dialog changes the element store itself (after
// asking); it takes no undo copy, saves nothing and does not repaint.
#include "editor/dialogs/editordialog.h"

#include <QList>
#include <QPair>

class QLabel;

namespace tv {

class Grid;
class LabelButton;

// One data row of the editor's drawing list: the drawing number and the drawing name.
using ZumenListRow = QPair<QString, QString>;

// True when a live record of the drawing other than its auxiliary lines and its scale
// exists (a compartment counts even without elements).
bool ZumenHasInput(const QString& zumenNo);
// Copies every live record of the source, whole, to the end of the store as records of the
// target (a compartment key takes the target's number before its ":"); the target's live
// auxiliary-line and scale records are marked deleted first. Gives the number copied.
int CopyZumenData(const QString& source, const QString& target);

class ZumenCopyForm : public EditorDialog {
    Q_OBJECT
public:
    // rows are the editor's drawing list's data rows 1, 2, ... (columns 0 and 1);
    // listWidthTwips its width; zumenNo the open drawing, the source.
    ZumenCopyForm(QWidget* parent, const FrameTwips& frame, const QList<ZumenListRow>& rows,
                  int listWidthTwips, const QString& zumenNo);

    // A click in the grid: checks and marks the grid's current row.
    void KaiNameGrid_Click();
    // 1 "実行", 0 "キャンセル".
    void CmdGd_Click(int index);

    QLabel* GdRabel[3] = {};
    Grid* KaiNameGrid = nullptr;
    LabelButton* CmdGd[2] = {};

private:
    QString source_;
};

// Opens the dialog modally; true when the drawing was copied. The caller rebuilds what it
// keeps about the store (the copy appended records) and saves on closing as usual.
bool OpenZumenCopyForm(QWidget* parent, const FrameTwips& frame, const QList<ZumenListRow>& rows,
                       int listWidthTwips, const QString& zumenNo);

} // namespace tv
