#pragma once
// The scale length dialog: asks for the real length in millimetres of a traced scale line.
// Its answer is ScaleLenResult, the length in its plain form ("" = cancelled). An empty box
// is refused with "寸法を入力してください。", a text that is no length of kScaleLengthRange
// with the range; the dialog stays open.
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

// Opens the dialog modally and gives ScaleLenResult.
QString OpenInpScForm(QWidget* parent, const FrameTwips& frame);

} // namespace tv
