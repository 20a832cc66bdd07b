#pragma once
// The value dialog: asks one value for the selected elements (a height, a count, a class,
// an option). The caller sets ValueFormMode (and ValueFormSub for part 14) first and gives
// the rule of the box; the answer is ValueResult, the text the box takes as it is to be
// stored, or the option's number ("" = cancelled).
#include "editor/boxrules.h"
#include "editor/dialogs/editordialog.h"

class QFrame;
class QLineEdit;
class QRadioButton;

namespace tv {

class LabelButton;

class Inp_HeightForm : public EditorDialog {
    Q_OBJECT
public:
    // buiCode and inputKind are the editor's current part and input kind; rule is what the
    // box shown takes (the options have none).
    Inp_HeightForm(QWidget* parent, const FrameTwips& frame, int buiCode, int inputKind,
                   const BoxRule& rule);

    // 0 "OK" (also Enter in either box), 1 "キャンセル".
    void CmdGd_Click(int index);
    // The frame shown: 0 value box, 1 one side / both sides, 2 skirting deduction, 3 height.
    int shownFrame() const { return shown_; }

    QFrame* SyoriFrame[4] = {};
    QLineEdit* InpTx[2] = {};
    QRadioButton* SentakuOp[2] = {};
    QRadioButton* KabeKoujyoOp[3] = {};
    LabelButton* CmdGd[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeBox(QLineEdit* box);
    int buiCode_;
    int inputKind_;
    BoxRule rule_;
    int shown_ = 0;
};

// Opens the dialog modally and gives ValueResult. A box refuses, and the dialog stays open
// with its focus back in the box, an empty text ("数値を入力してください。") and a text the
// rule does not take (BoxRefusal); a taken text comes back in the form the rule stores it.
QString OpenInpHeightForm(QWidget* parent, const FrameTwips& frame, int buiCode, int inputKind,
                          const BoxRule& rule);

} // namespace tv
