#pragma once
// The move-all dialog: asks the distance in millimetres by which everything entered on the
// open drawing is moved. The answer is MoveAllOk (1 after "実行") with MoveAllOffset. A box
// holding a text that is no distance of kOffsetRange is refused with the range, and the
// dialog stays open with its focus in that box.
#include "editor/dialogs/editordialog.h"

#include <array>

class QLineEdit;

namespace tv {

class LabelButton;

// The offset the two typed texts give: x as read, y with its sign turned (the entry counts
// upwards, the drawing downwards); an empty box counts as 0. False, with the offset left
// as it was and *refused the box (0 or 1) first refused, when a box holds a text that is
// no distance of kOffsetRange.
bool MoveAllOffsetOf(const QString& xText, const QString& yText, std::array<float, 2>& offset,
                     int* refused = nullptr);

class MoveAllForm : public EditorDialog {
    Q_OBJECT
public:
    MoveAllForm(QWidget* parent, const FrameTwips& frame);

    // 1 "実行", 0 "キャンセル".
    void CmdGd_Click(int index);

    QLineEdit* InpTx[2] = {};
    LabelButton* CmdGd[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the dialog modally; true when MoveAllOk is 1, the offset then in MoveAllOffset.
// With an offset of (0, 0) the caller does nothing; otherwise it takes one undo copy,
// moves the drawing's live records and elements and repaints. On false it shows
// "キャンセルされました。".
bool OpenMoveAllForm(QWidget* parent, const FrameTwips& frame);

} // namespace tv
