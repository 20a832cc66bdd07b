/*
 * Builds the move-all dialog and turns its two typed distances into MoveAllOffset. The constructor
 * sets MoveAllOk to -1, and only "実行" with both boxes accepted sets it to 1, so OpenMoveAllForm
 * reports true only in that case. MoveAllOffsetOf does the reading for the button, which keeps the
 * flipped y and the range check in one place. Enter moves between the two boxes rather than
 * running the move.
 */
#include "editor/dialogs/moveallform.h"

#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/ranges.h"

#include <QLineEdit>

namespace tv {

namespace {

constexpr int kWidth = 5400;
constexpr int kHeight = 2500;

} // namespace

bool MoveAllOffsetOf(const QString& xText, const QString& yText, std::array<float, 2>& offset,
                     int* refused)
{
    double v[2] = {0, 0};
    const QString* texts[2] = {&xText, &yText};
    for (int k = 0; k < 2; ++k) {
        // Only Refused stops the read, and x is checked before y, so refused names the first bad
        // box. offset is assigned only after both boxes pass, so a refusal leaves it as it was.
        if (ReadNumberBox(*texts[k], kOffsetRange, &v[k]) == NumberBoxRead::Refused) {
            if (refused)
                *refused = k;
            return false;
        }
    }
    // Typing 50 in the y box gives an offset of (x, -50), since the drawing's y runs downwards.
    // Each double goes through StoredSingle into the float the offset holds.
    offset = {StoredSingle(v[0]), -StoredSingle(v[1])};
    return true;
}

MoveAllForm::MoveAllForm(QWidget* parent, const FrameTwips& frame) : EditorDialog(parent)
{
    setObjectName(QStringLiteral("MoveAllForm"));
    setWindowTitle(QStringLiteral("図面内データ位置調整"));
    setFixedSize(TwipsSize(kWidth, kHeight));
    placeOnFrameCorner(frame);

    // Stays -1 on a cancel or a closed window; only a successful "実行" changes it.
    MoveAllOk = -1;

    CmdGd[1] = MakeButton(this, 1, QStringLiteral("実行"), 3600, 90, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 4250, 90, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 5250, 390);

    const char16_t* before[2] = {u"X方向", u"Y方向"};
    const char16_t* after[2] = {u"ミリ　(左方向は－)", u"ミリ　(下方向は－)"};
    const int beforeIndex[2] = {3, 4};
    const int afterIndex[2] = {0, 2};
    for (int k = 0; k < 2; ++k) {
        const int top = 600 + k * 450;
        MakeLabel(this, QStringLiteral("Label1_%1").arg(beforeIndex[k]), QString::fromUtf16(before[k]),
                  150, top + 40, 0);
        InpTx[k] = new QLineEdit(this);
        InpTx[k]->setObjectName(QStringLiteral("InpTx_%1").arg(k));
        InpTx[k]->setGeometry(TwipsRect(900, top, 1300, 300));
        InpTx[k]->installEventFilter(this);
        MakeLabel(this, QStringLiteral("Label1_%1").arg(afterIndex[k]), QString::fromUtf16(after[k]),
                  2300, top + 40, 0);
    }
    makeNote(QStringLiteral("Label1_1"),
             QStringLiteral("※この図面に入力された区画内・区画外の要素全てを指定された距離移動します。"), 150,
             1600, 5100);
    ResetLabelButtonsOnMove(this, this);
    InpTx[0]->setFocus();
}

void MoveAllForm::CmdGd_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    if (index != 1)
        return;
    // MoveAllOffsetOf sets this to the refused box, so the focus lands on the text that was
    // refused.
    int refused = 0;
    if (!MoveAllOffsetOf(InpTx[0]->text(), InpTx[1]->text(), MoveAllOffset, &refused)) {
        Msg(NumberRangeMessage(kOffsetRange));
        InpTx[refused]->setFocus();
        return;
    }
    MoveAllOk = 1;
    accept();
}

bool MoveAllForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter goes back and forth between the two boxes.
            InpTx[watched == InpTx[0] ? 1 : 0]->setFocus();
            return true;
        }
    }
    return EditorDialog::eventFilter(watched, event);
}

bool OpenMoveAllForm(QWidget* parent, const FrameTwips& frame)
{
    MoveAllForm form(parent, frame);
    ExecDialog(&form);
    return MoveAllOk == 1;
}

} // namespace tv
