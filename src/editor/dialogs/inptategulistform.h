#pragma once
// The fitting sign dialog: a sign, then one of its keys from the fitting size list; a click
// on a key hands back the key with the size's width and height in millimetres in
// FugoPickResult (all three "" when nothing was picked).
#include "editor/dialogs/editordialog.h"

#include <QStringList>

#include <array>

class QListWidget;

namespace tv {

class LabelButton;

// The keys of the sizes with that sign, in list order.
QStringList TateguKeysOf(const QString& fugo);
// Key, width and height in mm of a size as the dialog hands them back.
std::array<QString, 3> TateguPick(const QString& key);

class Inp_TateguListForm : public EditorDialog {
    Q_OBJECT
public:
    // signIndex is the list index of the editor's sign list (-1 none chosen there).
    Inp_TateguListForm(QWidget* parent, const FrameTwips& frame, int signIndex);

    // Index 0: the sign list (refills the keys); 1: the key list (picks the key).
    void TateguList_Click(int index);
    // "戻る".
    void CmdGd_Click(int index);

    QListWidget* TateguList[2] = {};
    LabelButton* CmdGd[1] = {};
};

// Opens the dialog modally and gives FugoPickResult. The caller empties its own key list
// (the keys of the sign chosen in the editor) around the call.
std::array<QString, 3> OpenInpTateguListForm(QWidget* parent, const FrameTwips& frame,
                                             int signIndex);

} // namespace tv
