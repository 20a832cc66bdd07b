#pragma once
// The copy-to-part dialog: offers the parts of the current part's group as targets for a
// copy of the selected elements. The answer is CopyTargetBui (-1 = cancelled).
#include "editor/dialogs/editordialog.h"

#include <QList>

class QListWidget;

namespace tv {

class LabelButton;

// The part codes offered for the current part, in the order shown.
QList<int> CopyTargetCodes(int buiCode);

class CopyForm : public EditorDialog {
    Q_OBJECT
public:
    CopyForm(QWidget* parent, const FrameTwips& frame, int buiCode);

    // 1 "実行", 0 "キャンセル".
    void CmdGd_Click(int index);

    QListWidget* CopyBuiList = nullptr;
    LabelButton* CmdGd[2] = {};
};

// Opens the dialog modally and gives CopyTargetBui: the chosen part code, or -1 when the
// dialog was cancelled or closed.
int OpenCopyForm(QWidget* parent, const FrameTwips& frame, int buiCode);

} // namespace tv
