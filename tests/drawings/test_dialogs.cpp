// The slot picker and the drawing name dialog: their checks, messages and answers.
#include "common/realevents.h"
#include "common/testroot.h"
#include "drawings/drawingimages.h"
#include "drawings/pdfrenameform.h"
#include "drawings/pdftourokuform.h"
#include "drawings/pdftourokusubform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "app/startform.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QDir>
#include <QFrame>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::KeyPress;

namespace {

const QString kStoreRel = QStringLiteral("WorkData/KariSave-1.txt");

MainDRec Rec(const char* zumen, const char* status, const char* name)
{
    MainDRec r;
    r.Status = QString::fromUtf8(status);
    r.ZumenNo = QString::fromUtf8(zumen);
    r.Kind = kKindNaisou;
    r.Name = QString::fromUtf8(name);
    r.BuiCode = QStringLiteral("-1");
    return r;
}

// Slots 2 and 5 hold drawings.
void TwoDrawings()
{
    ResetZumenList();
    ZumenList[1].Name = QStringLiteral("２階");
    ZumenList[1].ImageNo = QStringLiteral("2");
    ZumenList[4].Name = QStringLiteral("５階");
    ZumenList[4].ImageNo = QStringLiteral("5");
}

} // namespace

// --- Slot picker ------------------------------------------------------------------------------

TEST(SlotPicker, ListsEverySlotAndEditsTheClickedCell)
{
    tvtest::TestRoot root;
    TwoDrawings();
    ZumenPickResult = {QStringLiteral("9"), QStringLiteral("前回")};
    PdfTourokuSubForm picker(nullptr);
    // Opening forgets any earlier answer.
    EXPECT_EQ(ZumenPickResult[0], QString());
    EXPECT_EQ(ZumenPickResult[1], QString());
    Grid* g = picker.KaiNameGrid;
    ASSERT_EQ(g->rows(), 51);
    EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("図面リスト"));
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(g->textMatrix(n, 0), QString::number(n));
    EXPECT_EQ(g->textMatrix(2, 1), QStringLiteral("２階"));
    EXPECT_TRUE(g->textMatrix(3, 1).isEmpty());
    EXPECT_TRUE(picker.InpTx->isHidden());

    picker.show();
    picker.BeginNameEdit(1, 5);
    EXPECT_FALSE(picker.InpTx->isHidden());
    EXPECT_EQ(picker.InpTx->text(), QStringLiteral("５階"));
    EXPECT_EQ(picker.InpTx->selectedText(), QStringLiteral("５階"));
    EXPECT_EQ(g->row(), 5);
    EXPECT_EQ(g->col(), 1);
    // The editor lies over the cell.
    const QRect cell = g->cellRect(5, 1);
    EXPECT_EQ(picker.InpTx->pos(), g->viewport()->mapTo(&picker, cell.topLeft()));
    EXPECT_EQ(picker.InpTx->width(), cell.width());
    // Typing replaces the selected name and the cell follows each key.
    KeyPress(picker.InpTx, Qt::Key_A, QStringLiteral("A"));
    EXPECT_EQ(g->textMatrix(5, 1), QStringLiteral("A"));
    KeyPress(picker.InpTx, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(g->textMatrix(5, 1), QStringLiteral("Ab"));
    // The table itself is not touched by typing.
    EXPECT_EQ(ZumenList[4].Name, QStringLiteral("５階"));

    // Another cell: the editor moves there with that cell's text.
    picker.BeginNameEdit(3, 8);
    EXPECT_EQ(g->row(), 8);
    EXPECT_EQ(g->col(), 3);
    EXPECT_TRUE(picker.InpTx->text().isEmpty());
    // The heading row and column hold no slot and start nothing.
    picker.BeginNameEdit(1, 0);
    picker.BeginNameEdit(0, 4);
    EXPECT_EQ(g->row(), 8);
    EXPECT_EQ(g->col(), 3);
}

TEST(SlotPicker, RefusesWithoutACellOrAName)
{
    tvtest::TestRoot root;
    TwoDrawings();
    MainDList = {Rec("5", "alive", "Scale")};
    PdfTourokuSubForm picker(nullptr);
    MessageScript script;
    // The grid has a current cell at opening, but none was chosen.
    picker.CmdGd_Click(0);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("番号位置を選択してください。")});
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    // An empty cell, and names that clean to nothing (they would be stored as a free slot
    // whose picture was replaced), and names the drawing table can't give back as typed —
    // also over a registered slot, before its question.
    const QString noName = QStringLiteral("名称を入力してください。");
    const struct {
        int row;
        const char* typed;
        QString message;
    } cases[] = {
        {3, "", noName},
        {3, "   ", noName},
        {3, "\t", noName},
        {5, "　 \r\n", noName},
        {3, "3F\U0001F600", QStringLiteral("使用できない文字が含まれています。( \U0001F600 )は保存できません。")},
        {5, "5F\u2014西", QStringLiteral("使用できない文字が含まれています。( \u2014 )は保存できません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        picker.BeginNameEdit(1, c.row);
        picker.InpTx->setText(QString::fromUtf8(c.typed));
        script.clear();
        picker.CmdGd_Click(0);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(picker.result(), int(QDialog::Rejected));
        EXPECT_TRUE(ZumenPickResult[0].isEmpty());
        EXPECT_TRUE(ZumenPickDropped.isEmpty());
        EXPECT_EQ(MainDList[0].Status, kStatusAlive);
    }
    MainDList.clear();
}

TEST(SlotPicker, AFreeSlotIsChosenWithTheNameAsTypedAndTheStoreUntouched)
{
    tvtest::TestRoot root;
    TwoDrawings();
    MainDList = {Rec("3", "alive", "Scale")};
    const QByteArray sentinel("not rewritten\r\n");
    root.writeBytes(kStoreRel, sentinel);
    PdfTourokuSubForm picker(nullptr);
    MessageScript script;
    picker.BeginNameEdit(1, 3);
    picker.InpTx->setText(QStringLiteral("3F,西"));
    picker.CmdGd_Click(0);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    EXPECT_EQ(ZumenPickResult[0], QStringLiteral("3"));
    // Not made safe here: the table's writer does that.
    EXPECT_EQ(ZumenPickResult[1], QStringLiteral("3F,西"));
    EXPECT_EQ(MainDList[0].Status, kStatusAlive);
    EXPECT_EQ(root.readBytes(kStoreRel), sentinel);

    // A name typed into a column beyond the list is the name all the same.
    PdfTourokuSubForm again(nullptr);
    again.BeginNameEdit(4, 6);
    again.InpTx->setText(QStringLiteral("別欄"));
    again.CmdGd_Click(0);
    EXPECT_EQ(ZumenPickResult[0], QStringLiteral("6"));
    EXPECT_EQ(ZumenPickResult[1], QStringLiteral("別欄"));
    MainDList.clear();
}

TEST(SlotPicker, ARegisteredSlotAsksAndMarksItsScaleInMemoryOnlyOnOk)
{
    tvtest::TestRoot root;
    TwoDrawings();
    const QList<MainDRec> store = {Rec("5", "alive", "Scale"), Rec("5", "alive", "1:廊下"),
                                   Rec("2", "alive", "Scale"), Rec("5", "alive", "Scale")};
    MainDList = store;
    const QByteArray sentinel("not rewritten\r\n");
    root.writeBytes(kStoreRel, sentinel);
    PdfTourokuSubForm picker(nullptr);
    picker.BeginNameEdit(1, 5);
    {
        // Cancel: the picker stays open and nothing changes.
        MessageScript script;
        script.answer(MsgAnswer::Cancel);
        picker.CmdGd_Click(0);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("既に登録されています。上書きしますか?")});
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(picker.result(), int(QDialog::Rejected));
        EXPECT_TRUE(ZumenPickResult[0].isEmpty());
        EXPECT_TRUE(ZumenPickDropped.isEmpty());
        for (int i = 0; i < store.size(); ++i)
            EXPECT_EQ(MainDList[i].Status, kStatusAlive) << i;
        EXPECT_EQ(root.readBytes(kStoreRel), sentinel);
    }
    MessageScript script;
    picker.CmdGd_Click(0);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("既に登録されています。上書きしますか?")});
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    EXPECT_EQ(ZumenPickResult[0], QStringLiteral("5"));
    EXPECT_EQ(ZumenPickResult[1], QStringLiteral("５階"));
    const char* expected[] = {"del", "alive", "alive", "del"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MainDList[i].Status, QString::fromUtf8(expected[i])) << i;
    // The marks are handed over, not saved: the new picture is not on disk yet.
    EXPECT_EQ(ZumenPickDropped, (QList<qsizetype>{0, 3}));
    EXPECT_EQ(root.readBytes(kStoreRel), sentinel);

    // Marks that no registration took up were never saved: the next picker makes them
    // live again when it opens.
    PdfTourokuSubForm next(nullptr);
    EXPECT_TRUE(ZumenPickDropped.isEmpty());
    for (int i = 0; i < store.size(); ++i)
        EXPECT_EQ(MainDList[i].Status, kStatusAlive) << i;
    EXPECT_EQ(root.readBytes(kStoreRel), sentinel);
    MainDList.clear();
}

TEST(SlotPicker, CancelOrClosingChoosesNothing)
{
    tvtest::TestRoot root;
    TwoDrawings();
    MainDList = {Rec("5", "alive", "Scale")};
    for (bool viaButton : {true, false}) {
        PdfTourokuSubForm picker(nullptr);
        // A registered slot whose question was declined, then another cell.
        picker.BeginNameEdit(1, 5);
        picker.InpTx->setText(QStringLiteral("名"));
        {
            MessageScript script;
            script.answer(MsgAnswer::Cancel);
            picker.CmdGd_Click(0);
        }
        picker.BeginNameEdit(1, 4);
        picker.InpTx->setText(QStringLiteral("名"));
        ZumenPickResult = {QStringLiteral("4"), QStringLiteral("名")};
        if (viaButton)
            picker.CmdGd_Click(1);
        else
            picker.reject();
        EXPECT_EQ(picker.result(), int(QDialog::Rejected));
        // The close key leaves what the opening set: nothing chosen.
        if (viaButton) {
            EXPECT_TRUE(ZumenPickResult[0].isEmpty());
            EXPECT_TRUE(ZumenPickResult[1].isEmpty());
        }
        // A picker left without a choice leaves no marks.
        EXPECT_TRUE(ZumenPickDropped.isEmpty());
        EXPECT_EQ(MainDList[0].Status, kStatusAlive);
    }
    PdfTourokuSubForm picker(nullptr);
    picker.reject();
    EXPECT_TRUE(ZumenPickResult[0].isEmpty());
    MainDList.clear();
}

// --- Name dialog --------------------------------------------------------------------------------

TEST(NameDialog, AnswersWithTheCleanedNameOrNothing)
{
    const struct {
        const char* typed;
        int action;  // key sent to the text box, or 1 / 0 for the buttons
        bool closes;
        const char* result;
        const char* message;
    } cases[] = {
        {"1F,東", Qt::Key_F12, true, "1F、東", nullptr},
        {"1F,東", 1, true, "1F、東", nullptr},
        {" a:b ", 1, true, "a：b", nullptr},
        // Stored and read back in the table's form; a character the table can't give back
        // as typed is refused, the dialog open.
        {"1F〜2F", 1, true, "1F～2F", nullptr},
        {"1F\u2014東", 1, false, "", "使用できない文字が含まれています。( \u2014 )は保存できません。"},
        {"1F\U0001F600", Qt::Key_F12, false, "", "使用できない文字が含まれています。( \U0001F600 )は保存できません。"},
        {"", Qt::Key_F12, false, "", "名称を入力してください。"},
        {"", 1, false, "", "名称を入力してください。"},
        // Blanks alone come back empty, which the caller reads as cancelled.
        {"   ", Qt::Key_F12, true, "", nullptr},
        {"名前", Qt::Key_F9, true, "", nullptr},
        {"名前", 0, true, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " / " << c.action);
        ReNameResult = QStringLiteral("前回");
        PdfReNameForm dialog(nullptr);
        EXPECT_TRUE(ReNameResult.isEmpty());
        dialog.show();
        dialog.InpTx->setText(QString::fromUtf8(c.typed));
        MessageScript script;
        if (c.action == 0 || c.action == 1)
            dialog.CmdGd_Click(c.action);
        else
            KeyPress(dialog.InpTx, c.action);
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(ReNameResult, QString::fromUtf8(c.result));
        if (c.message) {
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(script.messages.value(0).title, QStringLiteral("確認"));
        } else {
            EXPECT_TRUE(script.messages.isEmpty());
        }
    }
}

TEST(NameDialog, OtherKeysReachTheTextBox)
{
    PdfReNameForm dialog(nullptr);
    dialog.show();
    KeyPress(dialog.InpTx, Qt::Key_X, QStringLiteral("x"));
    KeyPress(dialog.InpTx, Qt::Key_Y, QStringLiteral("y"));
    EXPECT_EQ(dialog.InpTx->text(), QStringLiteral("xy"));
    EXPECT_TRUE(dialog.isVisible());
    // F12 sent to the dialog itself acts as well.
    KeyPress(&dialog, Qt::Key_F12);
    EXPECT_EQ(ReNameResult, QStringLiteral("xy"));
    EXPECT_FALSE(dialog.isVisible());
}

// --- Texts fit where the windows put them --------------------------------------------------

namespace {

// The one-pixel line of a dialog.
QRect LineOf(QWidget* dialog)
{
    auto* line = dialog->findChild<QFrame*>(QStringLiteral("Line1"));
    return line ? line->geometry() : QRect();
}

} // namespace

TEST(DrawingDialogs, LabelButtonsStayInTheirPlacesAboveTheLineAndTheNoteIsWhole)
{
    tvtest::TestRoot root;
    ResetZumenList();
    FormBackColor = MakeColour(199, 228, 195);
    PdfTourokuForm reg(nullptr);
    reg.show();
    // Buttons 2, 4 and 5 lie inside their rectangles, clear of the border, with their
    // underline.
    const int onWaku[3] = {2, 4, 5};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QRect box = reg.WakuSp[k]->geometry().adjusted(0, 0, -2, -2);
        EXPECT_TRUE(box.contains(reg.CmdGd[onWaku[k]]->geometry())) << reg.CmdGd[onWaku[k]]->text().toStdString();
        EXPECT_TRUE(reg.CmdGd[onWaku[k]]->font().underline());
        EXPECT_GE(reg.CmdGd[onWaku[k]]->font().pointSizeF(), 7.0);
    }
    // The two buttons of the slot picker and of the name dialog stand above the line
    // (which would hide their underline), apart from each other.
    PdfTourokuSubForm picker(&reg);
    PdfReNameForm name(&reg);
    for (auto [dialog, buttons] : {std::pair<QDialog*, LabelButton* const*>{&picker, picker.CmdGd},
                                   std::pair<QDialog*, LabelButton* const*>{&name, name.CmdGd}}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        const QRect line = LineOf(dialog);
        ASSERT_TRUE(line.isValid());
        for (int i = 0; i < 2; ++i) {
            EXPECT_LT(buttons[i]->geometry().bottom(), line.top()) << i;
            EXPECT_TRUE(buttons[i]->font().underline());
            EXPECT_TRUE(dialog->rect().contains(buttons[i]->geometry()));
        }
        EXPECT_FALSE(buttons[0]->geometry().intersects(buttons[1]->geometry()));
    }
    // The note of the picker: wholly inside the window, its wrapped text inside its box.
    EXPECT_TRUE(picker.rect().contains(picker.Label1->geometry()));
    EXPECT_LE(picker.Label1->heightForWidth(picker.Label1->width()), picker.Label1->height());
    EXPECT_EQ(picker.Label1->text(), QStringLiteral("※欄を選択し名称入力後　　「登録実行」をクリック。"));
}
