// The compartment name dialog and the scale length dialog: their checks and answers.
#include "common/realevents.h"
#include "dlg_common.h"
#include "editor/dialogs/inpscform.h"
#include "editor/dialogs/namesetform.h"
#include "platform/core/messages.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/ranges.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace tv;
using dlgtest::Rec;

namespace {

// Drawing 3 holds RoomA (live), Old (deleted) and its scale; drawing 4 holds RoomB.
void Store()
{
    MainDList = {Rec("3", "alive", "3:RoomA"), Rec("3", "del", "3:Old"),
                 Rec("3", "alive", "Scale", "-9"), Rec("4", "alive", "4:RoomB"),
                 Rec("3", "dell", "3:Gone")};
}

// Types a name into a name dialog and registers it; gives the messages shown.
QStringList Register(const QString& name, const QString& zumen = QStringLiteral("3"))
{
    NameSetForm form(nullptr, dlgtest::kFrame, zumen);
    MessageScript script;
    form.InpTx[1]->setText(name);
    form.CmdGd_Click(1);
    return script.texts();
}

} // namespace

TEST(DlgNameSet, OpensWithTheDrawingAndItsCompartments)
{
    dlgtest::Fresh fresh;
    Store();
    NameSetOk = 7;
    NameSetResult = QStringLiteral("3:RoomA");
    NameSetForm form(nullptr, dlgtest::kFrame, QStringLiteral("3"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("名称登録"));
    EXPECT_EQ(NameSetOk, 0);
    EXPECT_EQ(form.InpTx[0]->text(), QStringLiteral("3"));
    EXPECT_TRUE(form.InpTx[0]->isReadOnly());
    // Renaming: the current name is offered.
    EXPECT_EQ(form.InpTx[1]->text(), QStringLiteral("RoomA"));
    // Only live compartments of this drawing; groups and deleted records are not listed.
    ASSERT_EQ(form.NameList->count(), 1);
    EXPECT_EQ(form.NameList->item(0)->text(), QStringLiteral("3:RoomA"));
    // Placed 100 twips below the frame's top, on its left.
    EXPECT_EQ(form.pos(), TwipsPoint(1500, 1300));

    // A click on a listed key puts its name into the box.
    form.InpTx[1]->setText(QStringLiteral("x"));
    form.NameList_Click(0);
    EXPECT_EQ(form.InpTx[1]->text(), QStringLiteral("RoomA"));
    EXPECT_EQ(form.InpTx[1]->cursorPosition(), 5);
}

TEST(DlgNameSet, ChecksAndCleansTheName)
{
    dlgtest::Fresh fresh;
    Store();
    const QString used = QStringLiteral("この名称は使われています。");
    const QString empty = QStringLiteral("名称が入力されていません。");

    // A used name, also the compartment's own when renaming.
    EXPECT_EQ(Register(QStringLiteral("RoomA")), QStringList{used});
    EXPECT_EQ(NameSetOk, 0);
    EXPECT_EQ(Register(QString()), QStringList{empty});
    // Names that deleted compartments used, and names of other drawings, are free.
    EXPECT_EQ(Register(QStringLiteral("Old")), QStringList());
    EXPECT_EQ(NameSetResult, QStringLiteral("3:Old"));
    EXPECT_EQ(NameSetOk, 1);
    EXPECT_EQ(Register(QStringLiteral("Gone")), QStringList());
    EXPECT_EQ(Register(QStringLiteral("RoomB")), QStringList());
    EXPECT_EQ(NameSetResult, QStringLiteral("3:RoomB"));
    // Separators typed in the name cannot split the stored key.
    EXPECT_EQ(Register(QStringLiteral("a:b,c")), QStringList());
    EXPECT_EQ(NameSetResult, QStringLiteral("3:a：b、c"));
    EXPECT_EQ(Register(QStringLiteral("x･y\tz")), QStringList());
    EXPECT_EQ(NameSetResult, QStringLiteral("3:x・yz"));
    // Blanks pass the empty check and are trimmed away.
    EXPECT_EQ(Register(QStringLiteral("  ")), QStringList());
    EXPECT_EQ(NameSetResult, QStringLiteral("3:"));
    // The cleaned key is what is compared: "RoomA " is RoomA.
    EXPECT_EQ(Register(QStringLiteral("RoomA ")), QStringList{used});
}

TEST(DlgNameSet, KeysAndCancel)
{
    dlgtest::Fresh fresh;
    Store();
    NameSetResult = QStringLiteral("3:RoomA");
    {
        NameSetForm form(nullptr, dlgtest::kFrame, QStringLiteral("3"));
        MessageScript script;
        // Enter in the number box moves on to the name; F12 in the name box registers.
        tvtest::KeyPress(form.InpTx[0], Qt::Key_Return);
        EXPECT_EQ(form.focusWidget(), form.InpTx[1]);
        tvtest::KeyPress(form.InpTx[1], Qt::Key_Return);
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(NameSetOk, 0);
        form.InpTx[1]->setText(QStringLiteral("RoomC"));
        tvtest::KeyPress(form.InpTx[1], Qt::Key_F12);
        EXPECT_EQ(NameSetResult, QStringLiteral("3:RoomC"));
        EXPECT_EQ(NameSetOk, 1);
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    {
        NameSetForm form(nullptr, dlgtest::kFrame, QStringLiteral("3"));
        EXPECT_EQ(NameSetOk, 0);
        form.CmdGd_Click(0);
        EXPECT_EQ(NameSetResult, QString());
        EXPECT_EQ(NameSetOk, 0);
    }
    // Through the opener: a scripted answer, and a window closed without an answer.
    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<NameSetForm*>(d);
        f->InpTx[1]->setText(QStringLiteral("New"));
        f->CmdGd_Click(1);
        return f->result();
    });
    EXPECT_TRUE(OpenNameSetForm(nullptr, dlgtest::kFrame, QStringLiteral("4")));
    EXPECT_EQ(NameSetResult, QStringLiteral("4:New"));
    NameSetResult = QStringLiteral("4:RoomB");
    EXPECT_FALSE(OpenNameSetForm(nullptr, dlgtest::kFrame, QStringLiteral("4")));
    EXPECT_EQ(NameSetResult, QStringLiteral("4:RoomB"));
    EXPECT_EQ(guard.opened, (QStringList{QStringLiteral("tv::NameSetForm"), QStringLiteral("tv::NameSetForm")}));
}

TEST(DlgScale, ReturnsThePlainLength)
{
    dlgtest::Fresh fresh;
    ScaleLenResult = QStringLiteral("old");
    Inp_ScForm form(nullptr, dlgtest::kFrame);
    EXPECT_EQ(ScaleLenResult, QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("スケールセット"));
    EXPECT_EQ(form.pos(), TwipsPoint(1500, 1200));
    MessageScript script;
    // Enter in an empty box is refused like OK.
    tvtest::KeyPress(form.InpTx, Qt::Key_Return);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("寸法を入力してください。")});
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(ScaleLenResult, QString());
    // A unit after the number is no length; blanks around it and full-width digits are.
    script.clear();
    form.InpTx->setText(QStringLiteral(" 3600mm"));
    tvtest::KeyPress(form.InpTx, Qt::Key_Enter);
    EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kScaleLengthRange)});
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(ScaleLenResult, QString());
    form.InpTx->setText(QStringLiteral(" ３６００ "));
    tvtest::KeyPress(form.InpTx, Qt::Key_Enter);
    EXPECT_EQ(ScaleLenResult, QStringLiteral("3600"));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));

    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_ScForm*>(d);
        f->InpTx->setText(QStringLiteral("900"));
        f->CmdGd_Click(1);
        return f->result();
    });
    EXPECT_EQ(OpenInpScForm(nullptr, dlgtest::kFrame), QString());
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_ScForm*>(d);
        f->InpTx->setText(QStringLiteral("900"));
        f->CmdGd[0]->click();
        return f->result();
    });
    EXPECT_EQ(OpenInpScForm(nullptr, dlgtest::kFrame), QStringLiteral("900"));
}
