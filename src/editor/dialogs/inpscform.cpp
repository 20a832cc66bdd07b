/*
 * Builds the scale length dialog and leaves the typed length in ScaleLenResult for OpenInpScForm
 * to return. OK reads the box against kScaleLengthRange and sets ScaleLenResult only when the read
 * is taken; otherwise the dialog stays open with the focus back in the box. Enter in the box goes
 * down the same path as OK.
 */
#include "editor/dialogs/inpscform.h"

#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/ranges.h"

#include <QLineEdit>

namespace tv {

Inp_ScForm::Inp_ScForm(QWidget* parent, const FrameTwips& frame) : EditorDialog(parent)
{
    setObjectName(QStringLiteral("Inp_ScForm"));
    setWindowTitle(QStringLiteral("スケールセット"));
    setFixedSize(TwipsSize(4500, 1950));
    placeOnFrameCorner(frame);

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("OK"), 2700, 90, true);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("キャンセル"), 3300, 90, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 4350, 390);

    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    InpTx->setGeometry(TwipsRect(300, 600, 1500, 300));
    MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("ミリ"), 1900, 650, 0);
    makeNote(QStringLiteral("Label1_1"), QStringLiteral("※入力された線分の図面上の長さを入力します。"), 150,
             1100, 4200);

    // Cleared here so that closing the window, without either button, also hands the caller an
    // empty answer.
    ScaleLenResult.clear();
    ResetLabelButtonsOnMove(this, this);
    InpTx->installEventFilter(this);
    InpTx->setFocus();
}

void Inp_ScForm::CmdGd_Click(int index)
{
    if (index == 1) {
        ScaleLenResult.clear();
        reject();
        return;
    }
    if (index != 0)
        return;
    if (InpTx->text().isEmpty()) {
        Msg(QStringLiteral("寸法を入力してください。"));
        InpTx->setFocus();
        return;
    }
    // The scale factor is this length over the traced one: a length of 0, or one no plan
    // holds, would give every later element of the drawing a length of nothing or of
    // thousands of kilometres.
    QString length;
    // Any outcome other than Taken brings the range message. The plain form of the number goes to
    // length and becomes the answer; the double value itself is not asked for.
    if (ReadNumberBox(InpTx->text(), kScaleLengthRange, nullptr, &length) != NumberBoxRead::Taken) {
        Msg(NumberRangeMessage(kScaleLengthRange));
        InpTx->setFocus();
        return;
    }
    ScaleLenResult = length;
    accept();
}

bool Inp_ScForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InpTx && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdGd_Click(0);
            // Returning true keeps the Enter key from reaching the box or the dialog's own key
            // handling.
            return true;
        }
    }
    return EditorDialog::eventFilter(watched, event);
}

QString OpenInpScForm(QWidget* parent, const FrameTwips& frame)
{
    Inp_ScForm form(parent, frame);
    ExecDialog(&form);
    return ScaleLenResult;
}

} // namespace tv
