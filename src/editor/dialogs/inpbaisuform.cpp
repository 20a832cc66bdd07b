/*
 * Builds the drawing multiplier dialog and writes an accepted multiplier straight into ZumenList.
 * The constructor lays out the name label, the box prefilled with the shown multiplier, and two
 * label buttons whose clicks go to CmdGd_Click. On "実行" the box is read through kWholeCountRule,
 * and only a taken text reaches SetZumenBaisu, which rewrites each row matching both the label's
 * name and the drawing number kept at construction. OpenInpBaisuForm runs the dialog modally and
 * reports whether it was accepted.
 */
#include "editor/dialogs/inpbaisuform.h"

#include "editor/boxrules.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QLineEdit>

namespace tv {

namespace {

constexpr int kWidth = 5100;
constexpr int kHeight = 2800;

} // namespace

// Name and number must both match, so rows that share the name under another number stay
// untouched. Each matching duplicate row is rewritten and counted once, and the result is 0 when
// none match.
int SetZumenBaisu(const QString& name, const QString& zumenNo, const QString& text)
{
    const QString baisu = SanitizeText(text);
    int changed = 0;
    for (ZumenRec& z : ZumenList) {
        if (z.Name == name && z.No == zumenNo) {
            z.Baisu = baisu;
            ++changed;
        }
    }
    return changed;
}

Inp_BaisuForm::Inp_BaisuForm(QWidget* parent, const FrameTwips& frame, const QString& name,
                             const QString& shownBaisu, const QString& zumenNo)
    : EditorDialog(parent), zumenNo_(zumenNo)
{
    setObjectName(QStringLiteral("Inp_BaisuForm"));
    setWindowTitle(QStringLiteral("倍数入力"));
    setFixedSize(TwipsSize(kWidth, kHeight));
    placeOnFrameCorner(frame);

    CmdGd[1] = MakeButton(this, 1, QStringLiteral("実行"), 3300, 90, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 3950, 90, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 4950, 390);

    NameRabel = MakeLabel(this, QStringLiteral("NameRabel"), name, 150, 600, 0, true);
    // A drawing name is shown as typed, never read as markup.
    NameRabel->setTextFormat(Qt::PlainText);
    NameRabel->adjustSize();
    MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("×"), 2700, 600, 0);
    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    InpTx->setGeometry(TwipsRect(3000, 550, 1200, 300));
    InpTx->setText(shownBaisu);
    makeNote(QStringLiteral("Label1_0"),
             QStringLiteral("※倍数は、その図面に入力された内容全てを対象にし、集計時に考慮されます。"), 150,
             1100, 4800);
    makeNote(QStringLiteral("Label1_2"),
             QStringLiteral("※個別にヶ所を入力している要素は、数量×ヶ所×倍数となります。"), 150, 1800, 4800);
    ResetLabelButtonsOnMove(this, this);
    InpTx->setFocus();
}

void Inp_BaisuForm::CmdGd_Click(int index)
{
    // Cancel leaves the table as it was; indexes other than 0 and 1 do nothing.
    if (index == 0) {
        reject();
        return;
    }
    if (index != 1)
        return;
    // The totals multiply the drawing's quantities by it: a whole number they can multiply
    // by, its number stored in ASCII; any other text (an empty box too) is refused.
    QString baisu;
    if (ReadBox(kWholeCountRule, InpTx->text(), &baisu) != NumberBoxRead::Taken) {
        Msg(BoxRefusal(kWholeCountRule));
        InpTx->setFocus();
        return;
    }
    // The name is read back from the label, which holds the name given at construction as plain
    // text; zumenNo_ is the number fixed then.
    SetZumenBaisu(NameRabel->text(), zumenNo_, baisu);
    accept();
}

bool OpenInpBaisuForm(QWidget* parent, const FrameTwips& frame, const QString& name,
                      const QString& shownBaisu, const QString& zumenNo)
{
    Inp_BaisuForm form(parent, frame, name, shownBaisu, zumenNo);
    // Only "実行" with a taken text accepts; cancel and the close box both give false.
    return ExecDialog(&form) == QDialog::Accepted;
}

} // namespace tv
