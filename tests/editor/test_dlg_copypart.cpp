// The copy-to-part dialog and the fitting sign dialog.
#include "dlg_common.h"
#include "editor/dialogs/copyform.h"
#include "editor/dialogs/inptategulistform.h"
#include "platform/core/messages.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/parts.h"
#include "store/tategu.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Collects each item's text in list order so a whole list can be checked in one expectation; an
// empty list gives an empty QStringList.
QStringList Texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Builds a fitting size whose key joins sign and number with a hyphen, so ("AW", "1") gives
// "AW-1"; the sign list shows each sign once and the key list shows these keys.
TateguSizeRec Size(const char* fugo, const char* no, float w, float h)
{
    TateguSizeRec s;
    s.Fugo = QString::fromUtf8(fugo);
    s.No = QString::fromUtf8(no);
    s.Key = s.Fugo + u'-' + s.No;
    s.W = w;
    s.H = h;
    return s;
}

} // namespace

TEST(DlgCopyPart, OffersThePartsOfTheGroup)
{
    dlgtest::Fresh fresh;
    struct Case {
        int part;
        QList<int> codes;
    };
    // Each part maps to the targets it may copy into, in the order the dialog lists them. A part
    // is never its own target, and parts outside every group (2, 9, 25, -1) get no targets.
    const Case cases[] = {
        {16, {14, 22, 23, 1, 3, 4, 30}}, {1, {14, 22, 16, 23, 3, 4, 30}},
        {3, {4, 30}}, {30, {3, 4}}, {7, {11, 26, 29}}, {29, {7, 11, 26}},
        {13, {24, 31, 9}}, {31, {13, 24, 9}}, {15, {17}}, {17, {15}},
        {2, {}}, {9, {}}, {25, {}}, {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyTargetCodes(c.part), c.codes) << c.part;

    CopyForm form(nullptr, dlgtest::kFrame, 16);
    // The list rows follow the codes of part 16's case, so row 4 is code 3, as the OK click
    // further down shows.
    EXPECT_EQ(Texts(form.CopyBuiList),
              (QStringList{QStringLiteral("巾木"), QStringLiteral("腰壁"), QStringLiteral("下がり壁"),
                           QStringLiteral("廻縁"), QStringLiteral("雑(1)   水平長さ"),
                           QStringLiteral("雑(2)   水平長さ"), QStringLiteral("雑(3)   水平長さ")}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("部位間コピー"));
    // The window's right edge, its frame included, on the drawing frame's right edge.
    EXPECT_EQ(form.pos().x() + form.width() + TwipsToPixels(90), TwipsToPixels(1500 + 15000));
    // The top edge sits at the same 1200 twips used for the other dialogs.
    EXPECT_EQ(form.pos().y(), TwipsToPixels(1200));
}

TEST(DlgCopyPart, AnswersTheChosenPart)
{
    dlgtest::Fresh fresh;
    // Records each message instead of showing it, so the refusal text can be compared.
    MessageScript script;
    // A stale answer set before opening shows that the constructor resets it.
    CopyTargetBui = 22;
    {
        CopyForm form(nullptr, dlgtest::kFrame, 16);
        // A dialog that is opened starts from a cancel.
        EXPECT_EQ(CopyTargetBui, -1);
        // The list may hold a current entry that was never chosen.
        form.CopyBuiList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        // Button 1 is OK. A row made current with NoUpdate is not selected, so OK refuses and
        // leaves the dialog open.
        form.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("部位が選択されていません。")});
        EXPECT_EQ(CopyTargetBui, -1);
        EXPECT_EQ(form.result(), 0);
        // Row 4 of part 16's list is code 3 (14, 22, 23, 1, 3, ...).
        form.CopyBuiList->setCurrentRow(4);
        form.CmdGd_Click(1);
        EXPECT_EQ(CopyTargetBui, 3);
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    // A part outside every group: always refused.
    {
        script.clear();
        // Part 2 has no targets, so the list is empty and OK can only refuse.
        CopyForm form(nullptr, dlgtest::kFrame, 2);
        EXPECT_EQ(form.CopyBuiList->count(), 0);
        form.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("部位が選択されていません。")});
    }
    DialogScriptGuard guard;
    // Each queued script answers one dialog opened through an opener, and its return value becomes
    // that dialog's result.
    guard.add([](QDialog* d) {
        auto* f = static_cast<CopyForm*>(d);
        f->CopyBuiList->setCurrentRow(0);
        f->CmdGd[1]->click();
        return f->result();
    });
    // Part 15's only target is 17, so row 0 plus OK answers 17.
    EXPECT_EQ(OpenCopyForm(nullptr, dlgtest::kFrame, 15), 17);
    guard.add([](QDialog* d) {
        auto* f = static_cast<CopyForm*>(d);
        f->CopyBuiList->setCurrentRow(0);
        f->CmdGd[0]->click();
        return f->result();
    });
    // Button 0 cancels even with a row chosen, giving -1.
    EXPECT_EQ(OpenCopyForm(nullptr, dlgtest::kFrame, 15), -1);
    // Closed without an answer: nothing is copied.
    CopyTargetBui = 17;
    // No script is queued, so the dialog closes unanswered; the stale 17 set above must not leak
    // out.
    EXPECT_EQ(OpenCopyForm(nullptr, dlgtest::kFrame, 15), -1);
}

TEST(DlgFugo, ListsSignsOnceAndPicksAKey)
{
    dlgtest::Fresh fresh;
    // Two sizes share the sign AW, so the sign list must drop the repeat. WD's fractional sizes
    // check the rounding further down.
    TateguSizeList = {Size("AW", "1", 900, 2000), Size("SD", "1", 800, 2100),
                      Size("AW", "2", 1690, 1200), Size("WD", "1", 905.5f, 1999.9f)};
    // Prefilled so the test can see that construction empties all three answers.
    FugoPickResult = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    {
        // Nothing chosen in the editor: no keys until a sign is clicked.
        Inp_TateguListForm form(nullptr, dlgtest::kFrame, -1);
        // Index -1 means no sign is chosen in the editor, so no keys are listed.
        EXPECT_EQ(FugoPickResult, (std::array<QString, 3>{}));
        EXPECT_EQ(Texts(form.TateguList[0]),
                  (QStringList{QStringLiteral("AW"), QStringLiteral("SD"), QStringLiteral("WD")}));
        EXPECT_EQ(form.TateguList[1]->count(), 0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("符号変更"));
        EXPECT_EQ(form.pos().x() + form.width() + TwipsToPixels(90), TwipsToPixels(1500 + 15000));
        EXPECT_EQ(form.pos().y(), TwipsToPixels(1200));
        // Clicks on an empty list do nothing.
        form.TateguList_Click(1);
        EXPECT_EQ(form.result(), 0);
        form.CmdGd_Click(0);
        EXPECT_EQ(FugoPickResult, (std::array<QString, 3>{}));
    }
    {
        // The editor's chosen sign is chosen here and its keys listed.
        Inp_TateguListForm form(nullptr, dlgtest::kFrame, 0);
        // Index 0 preselects AW, whose two keys appear in stored order.
        EXPECT_EQ(Texts(form.TateguList[1]), (QStringList{QStringLiteral("AW-1"), QStringLiteral("AW-2")}));
        form.TateguList[0]->setCurrentRow(1);
        form.TateguList_Click(0);
        EXPECT_EQ(Texts(form.TateguList[1]), QStringList{QStringLiteral("SD-1")});
        form.TateguList[0]->setCurrentRow(0);
        form.TateguList_Click(0);
        form.TateguList[1]->setCurrentRow(0);
        form.TateguList_Click(1);
        // The answer is the key, the width and the height, all as text.
        EXPECT_EQ(FugoPickResult, (std::array<QString, 3>{QStringLiteral("AW-1"), QStringLiteral("900"),
                                                          QStringLiteral("2000")}));
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    // Sizes go through metres with three decimals.
    EXPECT_EQ(TateguPick(QStringLiteral("WD-1")),
              (std::array<QString, 3>{QStringLiteral("WD-1"), QStringLiteral("906"), QStringLiteral("2000")}));
    // A whole-millimetre size comes back unchanged.
    EXPECT_EQ(TateguPick(QStringLiteral("AW-2"))[1], QStringLiteral("1690"));

    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_TateguListForm*>(d);
        f->TateguList[1]->setCurrentRow(0);
        f->TateguList_Click(1);
        return f->result();
    });
    // The script takes the first key of sign 1 (SD), which is "SD-1".
    EXPECT_EQ(OpenInpTateguListForm(nullptr, dlgtest::kFrame, 1)[0], QStringLiteral("SD-1"));
    // The script queue is used up, so this dialog closes unanswered and the key is empty.
    EXPECT_EQ(OpenInpTateguListForm(nullptr, dlgtest::kFrame, 9)[0], QString());
}
