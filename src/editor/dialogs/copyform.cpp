/*
 * Builds the copy-to-part dialog. GroupText maps the current part to a dot-separated list of part
 * codes, and CopyTargetCodes turns that list into codes, leaving out the current part. The dialog
 * then lists the name of each code. "実行" looks up the code of the selected name and stores it in
 * CopyTargetBui. OpenCopyForm runs the dialog modally and returns that global afterwards.
 */
#include "editor/dialogs/copyform.h"

#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/parts.h"

#include <QListWidget>

namespace tv {

namespace {

constexpr int kWidth = 3300;
constexpr int kHeight = 4200;

// The group text of the current part: the parts a copy may go to (the current one is
// left out when listed).
QString GroupText(int buiCode)
{
    switch (buiCode) {
    case 1:
    case 14:
    case 16:
    case 22:
    case 23: return QStringLiteral("14.22.16.23.1.3.4.30");
    case 3:
    case 4:
    case 30: return QStringLiteral("3.4.30");
    case 7:
    case 11:
    case 26:
    case 29: return QStringLiteral("7.11.26.29");
    case 13:
    case 24:
    case 31: return QStringLiteral("13.24.31.9");
    case 15: return QStringLiteral("17");
    case 17: return QStringLiteral("15");
    default: return QString();
    }
}

} // namespace

QList<int> CopyTargetCodes(int buiCode)
{
    QList<int> codes;
    const QString group = GroupText(buiCode);
    const QString own = QString::number(buiCode);
    for (const QString& piece : group.split(u'.', Qt::SkipEmptyParts))
        if (!group.contains(u'.') || piece != own)
            codes.append(piece.toInt());
    return codes;
}

CopyForm::CopyForm(QWidget* parent, const FrameTwips& frame, int buiCode) : EditorDialog(parent)
{
    setObjectName(QStringLiteral("CopyForm"));
    setWindowTitle(QStringLiteral("部位間コピー"));
    setFixedSize(TwipsSize(kWidth, kHeight));
    placeOnFrameRight(frame, kWidth + kFrameWidth);

    // Nothing is chosen until "実行" succeeds: a dialog closed any way copies nothing.
    CopyTargetBui = -1;

    CmdGd[1] = MakeButton(this, 1, QStringLiteral("実行"), 1500, 90, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 2150, 90, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 3150, 390);
    MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("[ コピー先部位 ]"), 150, 500, 0);
    CopyBuiList = new QListWidget(this);
    CopyBuiList->setObjectName(QStringLiteral("CopyBuiList"));
    CopyBuiList->setGeometry(TwipsRect(150, 760, 3000, 3300));
    for (int code : CopyTargetCodes(buiCode))
        CopyBuiList->addItem(BuiNames.value(code));
    ResetLabelButtonsOnMove(this, this);
}

void CopyForm::CmdGd_Click(int index)
{
    if (index == 0) {
        CopyTargetBui = -1;
        reject();
        return;
    }
    if (index != 1)
        return;
    // The answer is cleared before the check, so a click with nothing selected leaves -1.
    CopyTargetBui = -1;
    QListWidgetItem* item = CopyBuiList->currentItem();
    // A current item that is not selected counts as no choice.
    if (!item || !item->isSelected()) {
        Msg(QStringLiteral("部位が選択されていません。"));
        return;
    }
    CopyTargetBui = GetBuiCode(item->text());
    accept();
}

int OpenCopyForm(QWidget* parent, const FrameTwips& frame, int buiCode)
{
    CopyForm form(parent, frame, buiCode);
    ExecDialog(&form);
    // The constructor set -1, so closing the dialog any way other than "実行" returns -1.
    return CopyTargetBui;
}

} // namespace tv
