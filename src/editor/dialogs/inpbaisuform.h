#pragma once
// The drawing multiplier dialog: sets the multiplier of the drawing open in the editor in
// the drawing table (ZumenList) itself. The caller writes the table to its work file
// afterwards, whichever way the dialog was left.
#include "editor/dialogs/editordialog.h"
#include "store/zumen.h"

class QLabel;
class QLineEdit;

namespace tv {

class LabelButton;

// Gives every slot named name with number zumenNo the cleaned text as its multiplier; the
// number of slots changed.
int SetZumenBaisu(const QString& name, const QString& zumenNo, const QString& text);

class Inp_BaisuForm : public EditorDialog {
    Q_OBJECT
public:
    // name and shownBaisu are the editor's drawing list's current row, columns 1 and 2;
    // zumenNo the open drawing.
    Inp_BaisuForm(QWidget* parent, const FrameTwips& frame, const QString& name,
                  const QString& shownBaisu, const QString& zumenNo);

    // 1 "実行", 0 "キャンセル".
    void CmdGd_Click(int index);

    QLabel* NameRabel = nullptr;
    QLineEdit* InpTx = nullptr;
    LabelButton* CmdGd[2] = {};

private:
    QString zumenNo_;
};

// Opens the dialog modally; true when "実行" was accepted (the table may then have
// changed). Either way the caller then writes the drawing table (LoadSaveZumenName(1)),
// takes the change back when that write is refused, and refills its drawing lists.
bool OpenInpBaisuForm(QWidget* parent, const FrameTwips& frame, const QString& name,
                      const QString& shownBaisu, const QString& zumenNo);

} // namespace tv
