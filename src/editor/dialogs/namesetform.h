#pragma once
// The compartment name dialog: asks for the name of a compartment of the open drawing and
// refuses a name a live compartment of that drawing already has. Its answer is the
// compartment key "<drawing>:<name>" in NameSetResult, with NameSetOk 1.
#include "editor/dialogs/editordialog.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tv {

class LabelButton;

// The keys of the live compartments of the drawing, in store order.
QStringList NameSetKeys(const QString& zumenNo);
// The key a typed drawing number and name make: both cleaned, joined by ":".
QString NameSetKey(const QString& zumenText, const QString& nameText);
// True when a live record of the drawing already carries the key.
bool NameSetUsed(const QString& key, const QString& zumenNo);

class NameSetForm : public EditorDialog {
    Q_OBJECT
public:
    // Reads NameSetResult (the key of a compartment being renamed, or empty) and the
    // compartments of drawing zumenNo.
    NameSetForm(QWidget* parent, const FrameTwips& frame, const QString& zumenNo);

    // 1 "登録実行" (also F12 in either box), 0 "キャンセル".
    void CmdGd_Click(int index);
    void NameList_Click(int row);

    QLineEdit* InpTx[2] = {};
    QListWidget* NameList = nullptr;
    LabelButton* CmdGd[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString zumenNo_;
};

// Opens the dialog modally; gives true when a name was accepted (NameSetOk 1), the key
// then in NameSetResult. On a cancel NameSetResult is "" (by "キャンセル") or as the caller
// set it (window closed).
bool OpenNameSetForm(QWidget* parent, const FrameTwips& frame, const QString& zumenNo);

} // namespace tv
