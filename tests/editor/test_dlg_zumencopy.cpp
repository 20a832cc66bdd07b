// The whole-drawing copy: the row checks, the input check, the question and the copy.
#include "dlg_common.h"
#include "editor/dialogs/zumencopyform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/zumen.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace tv;
using dlgtest::Rec;

namespace {

const QString kCopied = QStringLiteral("コピーしました。");
const QString kHasInput = QStringLiteral("コピー先に既に入力があります。コピーできません。");

ElemRec Line(const char* status, const char* coords)
{
    ElemRec e;
    e.Status = QString::fromUtf8(status);
    e.BuiCode = QStringLiteral("14");
    e.Coords = QString::fromUtf8(coords);
    e.KoumokuList = {QStringLiteral("14･2･0･::::")};
    return e;
}

// Drawings 3 "1F" (the source), 5 "1F" (same name), 7 "2F", 8 "3F"; slot 9 has no image.
QList<ZumenListRow> Rows()
{
    ResetZumenList();
    QList<ZumenListRow> rows;
    for (int n = 1; n <= 50; ++n)
        rows.append({QString::number(n), QString()});
    auto name = [&](int n, const char* s) {
        ZumenList[n - 1].Name = QString::fromUtf8(s);
        rows[n - 1].second = QString::fromUtf8(s);
    };
    name(3, "1F");
    name(5, "1F");
    name(7, "2F");
    name(8, "3F");
    return rows;
}

void Store()
{
    MainDRec room = Rec("3", "alive", "3:RoomA");
    room.Lines = {Line("1", "0･0･10･0"), Line("0", "0･0･0･10")};
    room.Info[0] = QStringLiteral("200");
    room.Kasyo = QStringLiteral("2");
    MainDRec part = Rec("3", "alive", "Partition", "19");
    part.Lines = {Line("1", "5･5･6･6")};
    MainDList = {
        room,
        Rec("3", "alive", "SubLine", "-2"),
        Rec("3", "alive", "Scale", "-9"),
        part,
        Rec("3", "del", "3:Gone"),
        Rec("7", "alive", "Scale", "-9"),
        Rec("7", "alive", "SubLine", "-2"),
        Rec("7", "dell", "7:Old"),
        Rec("8", "alive", "8:Empty"),
    };
}

} // namespace

TEST(DlgZumenCopy, CopiesEveryLiveRecordIntoAnEmptyDrawing)
{
    dlgtest::Fresh fresh;
    const QList<ZumenListRow> rows = Rows();
    Store();
    ZumenCopyForm form(nullptr, dlgtest::kFrame, rows, 2500, QStringLiteral("3"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("図面間データコピー"));
    // 3045 x 12510 twips with its frame and title bar.
    EXPECT_EQ(form.size(), TwipsSize(3045 - 90, 12510 - 495));
    EXPECT_EQ(form.GdRabel[1]->text(), QStringLiteral("1F"));
    Grid* g = form.KaiNameGrid;
    ASSERT_EQ(g->rows(), 51);
    EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("図面名"));
    EXPECT_EQ(g->textMatrix(7, 0), QStringLiteral("7"));
    EXPECT_EQ(g->textMatrix(7, 1), QStringLiteral("2F"));
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->geometry(), TwipsRect(240, 1710, 2500, 9500));

    MessageScript script;
    // Rows of the source's name, and rows without an image, are refused; the row stays current.
    for (int row : {3, 5}) {
        g->setRow(row);
        form.KaiNameGrid_Click();
    }
    g->setRow(9);
    form.KaiNameGrid_Click();
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("コピー元と同じ図面は指定できません。"),
                                           QStringLiteral("コピー元と同じ図面は指定できません。"),
                                           QStringLiteral("画像が登録されていない図面は指定できません。")}));
    EXPECT_EQ(g->row(), 9);
    script.clear();
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("処理できません。")});

    // Drawing 8 holds a compartment without elements: refused, nothing changes.
    g->setRow(8);
    form.KaiNameGrid_Click();
    EXPECT_EQ(g->cellBackColor(8, 1), MakeColour(202, 255, 192));
    EXPECT_EQ(g->cellBackColor(7, 1), MakeColour(255, 255, 255));
    script.clear();
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{kHasInput});
    EXPECT_EQ(MainDList.size(), 9);

    // Drawing 7 holds only its scale and auxiliary lines. A cancelled question keeps all.
    g->setRow(7);
    form.KaiNameGrid_Click();
    script.clear();
    script.answer(MsgAnswer::Cancel);
    form.CmdGd_Click(1);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("「1F」の図面内データ全て(区画内・区画外)を\r\n「2F」にコピーします。"));
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    EXPECT_EQ(script.messages[1].text, QStringLiteral("キャンセルされました。"));
    EXPECT_EQ(MainDList.size(), 9);
    EXPECT_EQ(form.result(), 0);

    script.clear();
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts().last(), kCopied);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    ASSERT_EQ(MainDList.size(), 13);
    // The target's own scale and auxiliary lines are deleted, its deleted record untouched.
    EXPECT_EQ(MainDList[5].Status, QStringLiteral("del"));
    EXPECT_EQ(MainDList[6].Status, QStringLiteral("del"));
    EXPECT_EQ(MainDList[7].Status, QStringLiteral("dell"));
    // The four live records of the source, in order, whole.
    const QStringList names = {QStringLiteral("7:RoomA"), QStringLiteral("SubLine"), QStringLiteral("Scale"),
                               QStringLiteral("Partition")};
    for (int k = 0; k < 4; ++k) {
        const MainDRec& c = MainDList[9 + k];
        EXPECT_EQ(c.Name, names[k]);
        EXPECT_EQ(c.ZumenNo, QStringLiteral("7"));
        EXPECT_EQ(c.Status, QStringLiteral("alive"));
    }
    const MainDRec& room = MainDList[9];
    EXPECT_EQ(room.Info[0], QStringLiteral("200"));
    EXPECT_EQ(room.Kasyo, QStringLiteral("2"));
    ASSERT_EQ(room.Lines.size(), 2);  // the deleted element comes too
    EXPECT_EQ(room.Lines[1].Status, QStringLiteral("0"));
    EXPECT_EQ(MainDList[12].Lines[0].Coords, QStringLiteral("5･5･6･6"));
    // The source is unchanged.
    EXPECT_EQ(MainDList[0].Name, QStringLiteral("3:RoomA"));
    EXPECT_EQ(MainDList[0].ZumenNo, QStringLiteral("3"));
    // The target now has input.
    EXPECT_TRUE(ZumenHasInput(QStringLiteral("7")));
}

TEST(DlgZumenCopy, TheSourceAsTarget)
{
    dlgtest::Fresh fresh;
    const QList<ZumenListRow> rows = Rows();
    MainDList = {Rec("3", "alive", "Scale", "-9"), Rec("3", "alive", "SubLine", "-2")};
    MainDList[0].Info[1] = QStringLiteral("10");
    MessageScript script;
    ZumenCopyForm form(nullptr, dlgtest::kFrame, rows, 2500, QStringLiteral("3"));
    // A refused click on the source's row leaves it current; with no input it is replaced by
    // equal copies of its scale and auxiliary lines.
    form.KaiNameGrid->setRow(3);
    form.KaiNameGrid_Click();
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts().last(), kCopied);
    ASSERT_EQ(MainDList.size(), 4);
    EXPECT_EQ(MainDList[0].Status, QStringLiteral("del"));
    EXPECT_EQ(MainDList[2].Name, QStringLiteral("Scale"));
    EXPECT_EQ(MainDList[2].Info[1], QStringLiteral("10"));
    EXPECT_EQ(MainDList[3].Status, QStringLiteral("alive"));

    // With input the source is refused like any drawing with input.
    Store();
    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<ZumenCopyForm*>(d);
        f->KaiNameGrid->setRow(3);
        f->CmdGd[1]->click();
        f->CmdGd[0]->click();
        return f->result();
    });
    script.clear();
    EXPECT_FALSE(OpenZumenCopyForm(nullptr, dlgtest::kFrame, rows, 2500, QStringLiteral("3")));
    EXPECT_EQ(script.texts(), QStringList{kHasInput});
    EXPECT_EQ(MainDList.size(), 9);
}

// Two live compartments of one name in the source (as an older file may hold) become two
// compartments of the target told apart: the first keeps the name, the second takes the
// first free "-2", "-3", ...; a deleted compartment of the target holds no name.
TEST(DlgZumenCopy, CompartmentsOfOneNameAreToldApartInTheTarget)
{
    dlgtest::Fresh fresh;
    Rows();
    MainDList = {Rec("3", "alive", "3:A"), Rec("3", "alive", "3:A"), Rec("3", "alive", "3:A-2"),
                 Rec("3", "alive", "3:B"), Rec("7", "del", "7:B")};
    EXPECT_EQ(CopyZumenData(QStringLiteral("3"), QStringLiteral("7")), 4);
    QStringList names;
    for (qsizetype i = 5; i < MainDList.size(); ++i)
        names.append(MainDList[i].Name);
    EXPECT_EQ(names, (QStringList{"7:A", "7:A-2", "7:A-2-2", "7:B"}));
}
