#pragma once
// The scale length dialog: asks for the real length in millimetres of a traced scale line.
// Its answer is ScaleLenResult, the text as typed ("" = cancelled). A text whose leading
// number is not above 0 is refused with "数値が不正です。" and the dialog stays open.
#include "editor/dialogs/editordialog.h"

class QLineEdit;

namespace tv {

class LabelButton;

class Inp_ScForm : public EditorDialog {
    Q_OBJECT
public:
    Inp_ScForm(QWidget* parent, const FrameTwips& frame);

    // 0 "OK" (also Enter in the box), 1 "キャンセル".
    void CmdGd_Click(int index);

    QLineEdit* InpTx = nullptr;
    LabelButton* CmdGd[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the dialog modally and gives ScaleLenResult. The text is neither trimmed nor
// cleaned: the caller reads its leading number and cleans it before storing it.
QString OpenInpScForm(QWidget* parent, const FrameTwips& frame);

} // namespace tv
