/*
 * Window for a project's added work types and units, with column k 0 for work types and 1 for
 * units throughout. The constructor reads both list files, remembering any whose read failed in
 * unread_, and shows each kind's fixed basic names in a disabled list above its added names. Add
 * and Remove change only the on-screen lists. Save writes both files at once, and it refuses to
 * write anything while either file went unread. Every button reaches CmdGd_Click with its index.
 */
#include "items/tuikaform.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/parts.h"
#include "store/savetogether.h"
#include "store/text.h"
#include "store/tuika.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace tv {

TuikaForm::TuikaForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("TuikaForm"));
    setWindowTitle(QStringLiteral("工種・単位追加"));
    SetBackColour(this, AltBackColor);
    resize(TwipsToPixels(5400), TwipsToPixels(9300));
    if (mainWindow)
        move(mainWindow->geometry().topLeft());

    const char16_t* headings[2] = {u"【基本工種】", u"【基本単位】"};
    const QStringList* basics[2] = {&KousyuNames, &TaniNames};
    const QString paths[2] = {TuikaKousyuPath(), TuikaTaniPath()};
    QStringList added[2];
    for (int k = 0; k < 2; ++k) {
        QStringList lines;
        // A failed read is remembered so that Save refuses later on; the window still opens and
        // shows whatever was parsed from the lines.
        if (!ReadLinesOrReport(paths[k], lines))
            unread_.append(paths[k]);
        added[k] = ParseTuikaLines(lines);
    }
    for (int k = 0; k < 2; ++k) {
        // Column left edges: 150 twips for work types and 2750 for units.
        const int left = 150 + k * 2600;
        MakeLabel(this, QStringLiteral("Label1_%1").arg(k), QString::fromUtf16(headings[k]), left, 150, 0, true);
        BaseList[k] = new QListWidget(this);
        BaseList[k]->setObjectName(QStringLiteral("BaseList_%1").arg(k));
        BaseList[k]->setFont(MakeFont(9, false, false));
        BaseList[k]->setGeometry(TwipsRect(left, 420, 2400, 4200));
        BaseList[k]->addItems(*basics[k]);
        // Disabled, so the basic names can be read but never chosen or removed.
        BaseList[k]->setEnabled(false);
        SetBackColour(BaseList[k], AltBackColor);

        InpTx[k] = new QLineEdit(this);
        InpTx[k]->setObjectName(QStringLiteral("InpTx_%1").arg(k));
        InpTx[k]->setGeometry(TwipsRect(left, 4750, 1500, 330));
        // Index 2 + k, so CmdGd_Click maps 2 to work types and 3 to units; the "削除" buttons below
        // follow the same scheme at 4 + k.
        CmdGd[2 + k] = MakeButton(this, 2 + k, QStringLiteral("↓追加"), left + 1600, 4800, true);

        TuikaList[k] = new QListWidget(this);
        TuikaList[k]->setObjectName(QStringLiteral("TuikaList_%1").arg(k));
        TuikaList[k]->setFont(MakeFont(9, false, false));
        TuikaList[k]->setGeometry(TwipsRect(left, 5200, 2400, 2600));
        // An added name that exactly equals a basic name is left out of the list, so the next save
        // drops it from the file.
        for (const QString& e : added[k])
            if (!basics[k]->contains(e))
                TuikaList[k]->addItem(e);
        CmdGd[4 + k] = MakeButton(this, 4 + k, QStringLiteral("削除"), left + 1900, 7850, true);
    }
    MakeLabel(this, QStringLiteral("Label1_2"), QStringLiteral("※基本工種・基本単位は変更できません。"), 150, 8250,
              MakeColour(228, 122, 0));
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 3900, 8650, true);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("保存して終了"), 1900, 8650, true);
    // Each button is connected once, after all six exist; its clicked signal carries its own
    // index.
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    ResetLabelButtonsOnMove(this, this);
}

void TuikaForm::Add(int k)
{
    const QString typed = InpTx[k]->text();
    // Blanks alone would be stored as an entry without a name.
    if (TrimSpaces(typed).isEmpty()) {
        Msg(k == 0 ? QStringLiteral("追加する工種を入力してください。") : QStringLiteral("追加する単位を入力してください。"),
            QString());
        InpTx[k]->setFocus();
        return;
    }
    // The trimmed text is the one compared and stored.
    const QString t = TrimSpaces(typed);
    // The comparison with the basic names is exact, letter case included.
    for (int i = 0; i < BaseList[k]->count(); ++i)
        if (BaseList[k]->item(i)->text() == t) {
            Msg(k == 0 ? QStringLiteral("基本工種と同じものは登録できません。")
                       : QStringLiteral("基本単位と同じものは登録できません。"));
            return;
        }
    // A name that is already added is ignored without a message; the box keeps its text in this
    // case and after a successful add.
    if (!TuikaList[k]->findItems(t, Qt::MatchExactly).isEmpty())
        return;
    TuikaList[k]->addItem(t);
}

void TuikaForm::Remove(int k)
{
    QListWidgetItem* item = TuikaList[k]->currentItem();
    if (!item || !item->isSelected())
        return;
    // takeItem removes the item from the list and hands it over, so it is deleted here.
    delete TuikaList[k]->takeItem(TuikaList[k]->row(item));
    // The list would choose the next entry by itself; a second "削除" would remove it
    // unasked. Nothing stays chosen.
    TuikaList[k]->setCurrentRow(-1);
    TuikaList[k]->clearSelection();
}

bool TuikaForm::Save()
{
    // Lists read from a file that could not be read are not that file's: neither file is
    // written over while one of them was not read.
    if (!unread_.isEmpty()) {
        ReportReadFailure(unread_.first());
        return false;
    }
    QStringList entries[2];
    // Entries are collected in on-screen order, which is the order they are written in.
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < TuikaList[k]->count(); ++i)
            entries[k].append(TuikaList[k]->item(i)->text());
    // Both files or neither: the work types never go without the units saved with them.
    return SaveTogether({{TuikaKousyuPath(), EncodeLines(TuikaFileLines(kTuikaKousyuTag, entries[0]))},
                         {TuikaTaniPath(), EncodeLines(TuikaFileLines(kTuikaTaniTag, entries[1]))}});
}

void TuikaForm::keyPressEvent(QKeyEvent* event)
{
    // Esc is swallowed; every other key gets the dialog's usual handling.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TuikaForm::CmdGd_Click(int index)
{
    switch (index) {
    // "戻る" discards any adds and removals, since they lived only in the lists.
    case 0: reject(); break;
    case 1:
        // A failed write is reported and the window stays open with its lists.
        if (!Save())
            return;
        Msg(QStringLiteral("保存しました。"));
        accept();
        break;
    case 2:
    // index - 2 gives the column k: 2 for work types, 3 for units.
    case 3: Add(index - 2); break;
    case 4:
    case 5: Remove(index - 4); break;
    default: break;
    }
}

void RunTuikaForm(QWidget* mainWindow)
{
    // The form lives on the stack and is destroyed when RunTuikaForm returns.
    TuikaForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv
