/*
 * Builds the value dialog as four frames stacked on one rectangle, shows just one of them, and
 * turns an OK press into ValueResult. The frame is chosen from ValueFormMode, ValueFormSub and the
 * part code. The two box frames read their text through the rule given at construction via
 * takeBox, which keeps the dialog open on a refusal; the two option frames map the checked button
 * to a digit string. ValueResult is cleared on opening and on cancel, so OpenInpHeightForm returns
 * "" unless OK was taken. Input kinds 40 and 43 prefill LastValueResult and refresh it.
 */
#include "editor/dialogs/inpheightform.h"

#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/globals.h"

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

namespace tv {

namespace {

// The window's outer size, frame and title bar included.
constexpr int kWidth = 3180;
constexpr int kHeight = 2775;

// Only these two input kinds carry a by-part value from one opening to the next.
bool RemembersValue(int inputKind) { return inputKind == 40 || inputKind == 43; }

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& text, int left,
                         int top)
{
    auto* op = new QRadioButton(text, parent);
    op->setObjectName(name);
    // An option button fills its background with the button colour; its circle stays white.
    QPalette pal = op->palette();
    pal.setColor(QPalette::Window, ToQColor(FormBackColor));
    pal.setColor(QPalette::Button, ToQColor(FormBackColor));
    op->setPalette(pal);
    op->setAutoFillBackground(true);
    op->adjustSize();
    op->move(TwipsPoint(left, top));
    return op;
}

} // namespace

Inp_HeightForm::Inp_HeightForm(QWidget* parent, const FrameTwips& frame, int buiCode,
                               int inputKind, const BoxRule& rule)
    : EditorDialog(parent), buiCode_(buiCode), inputKind_(inputKind), rule_(rule)
{
    setObjectName(QStringLiteral("Inp_HeightForm"));
    setWindowTitle(QStringLiteral("入力値変更"));
    // setFixedSize takes the inner size, so the frame's share comes off: 3180 − 90 = 3090 by 2775
    // − 495 = 2280 twips. placeOnFrameRight gets the outer 3180, so the window's outer right edge
    // meets the drawing frame's right edge.
    setFixedSize(TwipsSize(kWidth - kFrameWidth, kHeight - kFrameHeight));
    placeOnFrameRight(frame, kWidth);

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("OK"), 1150, 1950, true);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("キャンセル"), 1800, 1950, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 90, 3000, 1850);

    // All four frames share one rectangle and start hidden; exactly one is shown below, so only
    // its controls can be seen or used.
    for (int k = 0; k < 4; ++k) {
        SyoriFrame[k] = new QFrame(this);
        SyoriFrame[k]->setObjectName(QStringLiteral("SyoriFrame_%1").arg(k));
        SyoriFrame[k]->setFrameShape(QFrame::NoFrame);
        SetWindowColour(SyoriFrame[k], FormBackColor);
        SyoriFrame[k]->setGeometry(TwipsRect(90, 400, 2900, 1350));
        SyoriFrame[k]->hide();
    }
    // The value box.
    MakeLabel(SyoriFrame[0], QStringLiteral("Label1_0"), QStringLiteral("[ 入力値 ]"), 60, 60, 0);
    InpTx[0] = new QLineEdit(SyoriFrame[0]);
    InpTx[0]->setObjectName(QStringLiteral("InpTx_0"));
    InpTx[0]->setGeometry(TwipsRect(60, 360, 1800, 300));
    // One side or both sides.
    SentakuOp[1] = MakeOption(SyoriFrame[1], QStringLiteral("SentakuOp_1"), QStringLiteral("片側"), 60, 150);
    SentakuOp[0] = MakeOption(SyoriFrame[1], QStringLiteral("SentakuOp_0"), QStringLiteral("両側"), 60, 600);
    // The skirting's wall deduction.
    MakeLabel(SyoriFrame[2], QStringLiteral("Label1_1"), QStringLiteral("[ 巾木の壁控除対象 ]"), 60, 0, 0);
    KabeKoujyoOp[0] = MakeOption(SyoriFrame[2], QStringLiteral("KabeKoujyoOp_0"), QStringLiteral("無"), 60, 300);
    KabeKoujyoOp[1] = MakeOption(SyoriFrame[2], QStringLiteral("KabeKoujyoOp_1"), QStringLiteral("表層のみ"), 60, 650);
    KabeKoujyoOp[2] = MakeOption(SyoriFrame[2], QStringLiteral("KabeKoujyoOp_2"), QStringLiteral("全層"), 60, 1000);
    // "無" starts checked, so OK with nothing touched in the skirting frame gives "0".
    KabeKoujyoOp[0]->setChecked(true);
    // The height box.
    MakeLabel(SyoriFrame[3], QStringLiteral("Label1_2"), QStringLiteral("H= "), 60, 410, 0);
    InpTx[1] = new QLineEdit(SyoriFrame[3]);
    InpTx[1]->setObjectName(QStringLiteral("InpTx_1"));
    InpTx[1]->setGeometry(TwipsRect(450, 360, 1800, 300));

    // Cleared first so that a result from an earlier opening never reaches this one.
    ValueResult.clear();
    // Mode 1 always shows the height box. In mode 0, part 14 shows frame 2 when ValueFormSub is 1
    // and frame 0 otherwise; parts 36 and 38 show frame 1; any other part shows frame 0.
    if (ValueFormMode == 1)
        shown_ = 3;
    else if (buiCode_ == 14)
        shown_ = ValueFormSub == 1 ? 2 : 0;
    else if (buiCode_ == 36 || buiCode_ == 38)
        shown_ = 1;
    else
        shown_ = 0;
    SyoriFrame[shown_]->show();
    // The remembered text goes into the value box even when another frame is shown; that box is
    // then hidden and never read.
    if (ValueFormMode == 0 && RemembersValue(inputKind_))
        InpTx[0]->setText(LastValueResult);

    ResetLabelButtonsOnMove(this, this);
    for (QFrame* f : SyoriFrame)
        ResetLabelButtonsOnMove(f, this);
    // Both boxes are filtered so that Enter in either one runs OK through eventFilter.
    for (QLineEdit* box : InpTx)
        box->installEventFilter(this);
    if (shown_ == 0)
        InpTx[0]->setFocus();
    else if (shown_ == 3)
        InpTx[1]->setFocus();
}

// On an empty or refused text it shows a message, puts the focus back in the box and returns
// false. Only a taken text becomes ValueResult, in the stored form that ReadBox gave.
bool Inp_HeightForm::takeBox(QLineEdit* box)
{
    QString stored;
    switch (ReadBox(rule_, box->text(), &stored)) {
    case NumberBoxRead::Empty:
        Msg(QStringLiteral("数値を入力してください。"));
        box->setFocus();
        return false;
    case NumberBoxRead::Refused:
        Msg(BoxRefusal(rule_));
        box->setFocus();
        return false;
    case NumberBoxRead::Taken:
        break;
    }
    ValueResult = stored;
    return true;
}

void Inp_HeightForm::CmdGd_Click(int index)
{
    if (index == 1) {
        ValueResult.clear();
        reject();
        return;
    }
    if (index != 0)
        return;
    switch (shown_) {
    case 3:
        if (!takeBox(InpTx[1]))
            return;
        break;
    case 2:
        // The skirting options give "0", "1" or "2" for 無, 表層のみ and 全層; the sides give "1" for 片側
        // and "2" for 両側, and "1" also when neither is checked.
        ValueResult = KabeKoujyoOp[1]->isChecked()   ? QStringLiteral("1")
                      : KabeKoujyoOp[2]->isChecked() ? QStringLiteral("2")
                                                     : QStringLiteral("0");
        break;
    case 1:
        ValueResult = SentakuOp[0]->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
        break;
    default:
        if (!takeBox(InpTx[0]))
            return;
        // The skirting's value box does not become the remembered value.
        if (buiCode_ != 14 && RemembersValue(inputKind_))
            LastValueResult = ValueResult;
        break;
    }
    accept();
}

// The filter is installed only on the two boxes: Enter or keypad Enter there runs OK and is
// consumed, so QDialog's own key handling never sees it.
bool Inp_HeightForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdGd_Click(0);
            return true;
        }
    }
    return EditorDialog::eventFilter(watched, event);
}

// ExecDialog's result goes unused: ValueResult alone tells OK from cancel, being "" after a cancel
// or a close.
QString OpenInpHeightForm(QWidget* parent, const FrameTwips& frame, int buiCode, int inputKind,
                          const BoxRule& rule)
{
    Inp_HeightForm form(parent, frame, buiCode, inputKind, rule);
    ExecDialog(&form);
    return ValueResult;
}

} // namespace tv
