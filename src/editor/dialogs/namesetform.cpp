/*
 * Builds the compartment name dialog, lists the drawing's compartment keys, and checks a typed
 * name before handing back its key. NameSetKeys fills the list, NameSetKey makes the key from the
 * read-only drawing box and the name box, and NameSetUsed refuses a key a live record of the
 * drawing already carries. The constructor zeroes NameSetOk and reads NameSetResult to prefill the
 * name, so the caller sets NameSetResult before opening. A taken name writes its key to
 * NameSetResult and sets NameSetOk to 1.
 */
#include "editor/dialogs/namesetform.h"

#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/text.h"

#include <QLineEdit>
#include <QListWidget>

namespace tv {

QStringList NameSetKeys(const QString& zumenNo)
{
    QStringList keys;
    // Each record is still checked here for the drawing and live status. Only names holding ":"
    // count as compartment keys.
    for (int i : MainDList.OfDrawing(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.ZumenNo == zumenNo && r.Status == kStatusAlive && r.Name.contains(u':'))
            keys.append(r.Name);
    }
    return keys;
}

QString NameSetKey(const QString& zumenText, const QString& nameText)
{
    // With texts that SanitizeText leaves as they are, drawing "A1" and name "居間" give "A1:居間".
    return SanitizeText(zumenText) + u':' + SanitizeText(nameText);
}

bool NameSetUsed(const QString& key, const QString& zumenNo)
{
    for (int i : MainDList.OfDrawing(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        // Any live record of the drawing counts, whether or not its name holds ":", and the
        // comparison is exact.
        if (r.ZumenNo == zumenNo && r.Status == kStatusAlive && r.Name == key)
            return true;
    }
    return false;
}

NameSetForm::NameSetForm(QWidget* parent, const FrameTwips& frame, const QString& zumenNo)
    : EditorDialog(parent), zumenNo_(zumenNo)
{
    setObjectName(QStringLiteral("NameSetForm"));
    setWindowTitle(QStringLiteral("名称登録"));
    setFixedSize(TwipsSize(4200, 4950));
    placeAt(frame.left(), frame.top() + 100);

    NameSetOk = 0;

    CmdGd[1] = MakeButton(this, 1, QStringLiteral("登録実行"), 1900, 90, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 3000, 90, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 4050, 390);

    MakeLabel(this, QStringLiteral("Label1_2"), QStringLiteral("図面番号"), 150, 500, 0);
    InpTx[0] = new QLineEdit(this);
    InpTx[0]->setObjectName(QStringLiteral("InpTx_0"));
    InpTx[0]->setGeometry(TwipsRect(150, 740, 900, 300));
    // Read-only, so the drawing part of the key always comes from zumenNo and never from typing.
    InpTx[0]->setReadOnly(true);
    SetBackColour(InpTx[0], FormBackColor);
    makeNote(QStringLiteral("Label1_1"), QStringLiteral("※図面番号は自動で付加されます。入力はできません。"),
             1150, 700, 2900);

    MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("名称"), 150, 1400, 0);
    InpTx[1] = new QLineEdit(this);
    InpTx[1]->setObjectName(QStringLiteral("InpTx_1"));
    InpTx[1]->setGeometry(TwipsRect(150, 1640, 3900, 300));
    MakeLabel(this, QStringLiteral("Label1_4"), QStringLiteral("（F12キーでも登録実行できます）"), 150,
              1980, 0);

    MakeLabel(this, QStringLiteral("Label1_5"), QStringLiteral("[登録済]"), 150, 2300, 0);
    NameList = new QListWidget(this);
    NameList->setObjectName(QStringLiteral("NameList"));
    NameList->setGeometry(TwipsRect(150, 2540, 3900, 2200));
    connect(NameList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { NameList_Click(NameList->row(item)); });

    InpTx[0]->setText(zumenNo_);
    // A prefilled key shows only its name part; the drawing part is already in the read-only box.
    if (NameSetResult.contains(u':'))
        InpTx[1]->setText(GetField(NameSetResult, QStringLiteral(":"), 1));
    NameList->addItems(NameSetKeys(zumenNo_));

    ResetLabelButtonsOnMove(this, this);
    for (QLineEdit* box : InpTx)
        box->installEventFilter(this);
    InpTx[1]->setFocus();
}

void NameSetForm::CmdGd_Click(int index)
{
    if (index == 0) {
        NameSetResult.clear();
        reject();
        return;
    }
    if (index != 1)
        return;
    const QString key = NameSetKey(InpTx[0]->text(), InpTx[1]->text());
    // An empty name is refused before the used check. The dialog stays open, and NameSetResult and
    // NameSetOk are left untouched.
    if (InpTx[1]->text().isEmpty()) {
        Msg(QStringLiteral("名称が入力されていません。"));
        return;
    }
    // Keeping the name of a compartment being renamed is refused as well, since that compartment's
    // live record still carries the key.
    if (NameSetUsed(key, zumenNo_)) {
        Msg(QStringLiteral("この名称は使われています。"));
        return;
    }
    NameSetResult = key;
    NameSetOk = 1;
    accept();
}

void NameSetForm::NameList_Click(int row)
{
    QListWidgetItem* item = NameList->item(row);
    // A row outside the list gives no item and changes nothing.
    if (!item)
        return;
    NameList->setCurrentRow(row);
    const QString entry = item->text();
    // An entry without ":" selects its row but leaves the name box as it is.
    if (!entry.contains(u':'))
        return;
    InpTx[1]->setText(GetField(entry, QStringLiteral(":"), 1));
    // The cursor goes to the end so that typing carries on from the picked name.
    InpTx[1]->setCursorPosition(int(InpTx[1]->text().size()));
    InpTx[1]->setFocus();
}

bool NameSetForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // F12 in either box runs "登録実行" with all its checks.
        if (key == Qt::Key_F12) {
            CmdGd_Click(1);
            return true;
        }
        // Enter in the read-only drawing box only moves to the name box. In the name box it goes
        // on to the base handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == InpTx[0]) {
            InpTx[1]->setFocus();
            return true;
        }
    }
    return EditorDialog::eventFilter(watched, event);
}

bool OpenNameSetForm(QWidget* parent, const FrameTwips& frame, const QString& zumenNo)
{
    NameSetForm form(parent, frame, zumenNo);
    ExecDialog(&form);
    return NameSetOk == 1;
}

} // namespace tv
