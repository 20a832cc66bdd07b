// The drawing multiplier dialog and the move-all dialog.
#include "common/multipliers.h"
#include "common/realevents.h"
#include "dlg_common.h"
#include "editor/dialogs/inpbaisuform.h"
#include "editor/dialogs/moveallform.h"
#include "editor/dialogs/zumencopyform.h"
#include "platform/core/messages.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/ranges.h"
#include "store/zumen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Drawing "1F" in slot 3 (also the name of slot 5), "2F" in slot 4.
void Table()
{
    ResetZumenList();
    ZumenList[2].Name = QStringLiteral("1F");
    ZumenList[3].Name = QStringLiteral("2F");
    ZumenList[3].Baisu = QStringLiteral("2");
    ZumenList[4].Name = QStringLiteral("1F");
}

// Types text into the dialog for drawing 3 and presses "実行"; the messages shown.
QStringList SetBaisu(const QString& text)
{
    Inp_BaisuForm form(nullptr, dlgtest::kFrame, QStringLiteral("1F"), QStringLiteral("1"),
                       QStringLiteral("3"));
    MessageScript script;
    form.InpTx->setText(text);
    form.CmdGd_Click(1);
    return script.texts();
}

} // namespace

TEST(DlgBaisu, StoresTheCleanedTextOfAValidMultiplier)
{
    dlgtest::Fresh fresh;
    Table();
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused
    };
    // A number in digit groups ("12,5") or followed by another ("3 4") is no multiplier:
    // the totals would multiply by its first digits only.
    const Case cases[] = {
        {"3", "3"}, {"3a", "3a"}, {" 3", "3"}, {"２:1", "2：1"}, {"＋３", "3"},
        {"12,5", nullptr}, {"3 4", nullptr}, {"3e2", nullptr}, {"1.5", nullptr}, {"0", nullptr},
        {"-2", nullptr}, {"", nullptr}, {"x3", nullptr}, {"3.", nullptr},
    };
    for (const Case& c : cases) {
        ZumenList[2].Baisu.clear();
        const QStringList msgs = SetBaisu(QString::fromUtf8(c.typed));
        if (c.stored) {
            EXPECT_EQ(msgs, QStringList()) << c.typed;
            EXPECT_EQ(ZumenList[2].Baisu, QString::fromUtf8(c.stored)) << c.typed;
        } else {
            EXPECT_EQ(msgs, QStringList{NumberRangeMessage(kWholeCountRange)}) << c.typed;
            EXPECT_EQ(ZumenList[2].Baisu, QString()) << c.typed;
        }
    }
    // Only the slot with both the name and the number changes.
    EXPECT_EQ(ZumenList[4].Baisu, QString());
    EXPECT_EQ(ZumenList[3].Baisu, QStringLiteral("2"));
    // A list row that is not the open drawing changes nothing, and closes the dialog.
    EXPECT_EQ(SetZumenBaisu(QStringLiteral("2F"), QStringLiteral("3"), QStringLiteral("5")), 0);
    EXPECT_EQ(SetZumenBaisu(QStringLiteral("1F"), QStringLiteral("5"), QStringLiteral("5")), 1);
}

// Every multiplier the totals can't multiply by is refused and the dialog stays open.
TEST(DlgBaisu, TakesOnlyMultipliersTheTotalsCanMultiplyBy)
{
    dlgtest::Fresh fresh;
    Table();
    for (const tvtest::MultiplierCase& c : tvtest::kMultiplierCases) {
        const QString text = QString::fromUtf8(c.text);
        ZumenList[2].Baisu = QStringLiteral("2");
        Inp_BaisuForm form(nullptr, dlgtest::kFrame, QStringLiteral("1F"), QStringLiteral("2"),
                           QStringLiteral("3"));
        MessageScript script;
        form.InpTx->setText(text);
        form.CmdGd_Click(1);
        if (c.taken) {
            EXPECT_EQ(script.texts(), QStringList()) << c.text;
            EXPECT_EQ(form.result(), int(QDialog::Accepted)) << c.text;
            EXPECT_EQ(ZumenList[2].Baisu, text) << c.text;
        } else {
            EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kWholeCountRange)}) << c.text;
            EXPECT_EQ(form.result(), 0) << c.text;
            EXPECT_EQ(ZumenList[2].Baisu, QStringLiteral("2")) << c.text;
        }
    }
}

TEST(DlgBaisu, ShowsTheListRowAndCancels)
{
    dlgtest::Fresh fresh;
    Table();
    Inp_BaisuForm form(nullptr, dlgtest::kFrame, QStringLiteral("2F"), QStringLiteral("2"),
                       QStringLiteral("4"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("倍数入力"));
    EXPECT_EQ(form.NameRabel->text(), QStringLiteral("2F"));
    EXPECT_EQ(form.InpTx->text(), QStringLiteral("2"));
    EXPECT_EQ(form.pos(), TwipsPoint(1500, 1200));
    form.InpTx->setText(QStringLiteral("4"));
    form.CmdGd_Click(0);
    EXPECT_EQ(ZumenList[3].Baisu, QStringLiteral("2"));

    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_BaisuForm*>(d);
        f->InpTx->setText(QStringLiteral("4"));
        f->CmdGd[1]->click();
        return f->result();
    });
    EXPECT_TRUE(OpenInpBaisuForm(nullptr, dlgtest::kFrame, QStringLiteral("2F"), QStringLiteral("2"),
                                 QStringLiteral("4")));
    EXPECT_EQ(ZumenList[3].Baisu, QStringLiteral("4"));
    EXPECT_FALSE(OpenInpBaisuForm(nullptr, dlgtest::kFrame, QStringLiteral("2F"), QStringLiteral("4"),
                                  QStringLiteral("4")));
}

TEST(DlgMoveAll, GivesTheOffsetInDrawingDirections)
{
    dlgtest::Fresh fresh;
    struct Case {
        const char* x;
        const char* y;
        float ox;
        float oy;
    };
    const Case cases[] = {
        {"100", "50", 100.0f, -50.0f}, {"-100", "-50", -100.0f, 50.0f}, {"", "", 0.0f, 0.0f},
        {"１２．５", "－３", 12.5f, 3.0f}, {" 7", "0.1", 7.0f, -0.1f},
        {"1000000", "-1000000", 1000000.0f, 1000000.0f},
    };
    for (const Case& c : cases) {
        MoveAllOk = 5;
        MoveAllForm form(nullptr, dlgtest::kFrame);
        EXPECT_EQ(MoveAllOk, -1);
        form.InpTx[0]->setText(QString::fromUtf8(c.x));
        form.InpTx[1]->setText(QString::fromUtf8(c.y));
        form.CmdGd_Click(1);
        EXPECT_EQ(MoveAllOk, 1);
        EXPECT_EQ(MoveAllOffset[0], c.ox) << c.x;
        EXPECT_EQ(MoveAllOffset[1], c.oy) << c.y;
    }
    // A unit after the number, or a text without one, is no distance: refused with the
    // range, the focus in that box, the dialog open and the offset untouched.
    const struct {
        const char* x;
        const char* y;
        int box;
    } refused[] = {{"12.5mm", "0", 0},    {"0", "abc", 1},      {"1000000.01", "", 0},
                   {"", "-1000000.01", 1}, {"1e3", "", 0},       {"12345678901234567890", "", 0},
                   {"0.001", "", 0}};
    for (const auto& c : refused) {
        MoveAllOffset = {1.0f, 2.0f};
        MoveAllForm form(nullptr, dlgtest::kFrame);
        form.show();
        MessageScript script;
        form.InpTx[0]->setText(QString::fromUtf8(c.x));
        form.InpTx[1]->setText(QString::fromUtf8(c.y));
        form.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kOffsetRange)}) << c.x;
        EXPECT_EQ(MoveAllOk, -1) << c.x;
        EXPECT_EQ(form.result(), 0) << c.x;
        EXPECT_EQ(form.focusWidget(), form.InpTx[c.box]) << c.x;
        EXPECT_EQ(MoveAllOffset[0], 1.0f) << c.x;
    }
    MoveAllForm form(nullptr, dlgtest::kFrame);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("図面内データ位置調整"));
    // Enter goes back and forth between the boxes and never runs "実行".
    tvtest::KeyPress(form.InpTx[0], Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.InpTx[1]);
    tvtest::KeyPress(form.InpTx[1], Qt::Key_Enter);
    EXPECT_EQ(form.focusWidget(), form.InpTx[0]);
    EXPECT_EQ(MoveAllOk, -1);
    form.CmdGd_Click(0);
    EXPECT_EQ(MoveAllOk, -1);

    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<MoveAllForm*>(d);
        f->InpTx[0]->setText(QStringLiteral("10"));
        f->CmdGd[1]->click();
        return f->result();
    });
    EXPECT_TRUE(OpenMoveAllForm(nullptr, dlgtest::kFrame));
    EXPECT_EQ(MoveAllOffset[0], 10.0f);
    EXPECT_FALSE(OpenMoveAllForm(nullptr, dlgtest::kFrame));
}

// A drawing name holding markup is shown as typed, in the multiplier dialog and in the
// whole-drawing copy: its whole text takes its room, no tag turns into formatting.
TEST(DlgBaisu, DrawingNamesShowAsTyped)
{
    dlgtest::Fresh fresh;
    ResetZumenList();
    const QString name = QStringLiteral("<b>2F</b><img src=\"x.png\">");
    ZumenList[3].Name = name;
    auto wholeText = [&](QLabel* l) {
        return l->sizeHint().width() >= QFontMetrics(l->font()).horizontalAdvance(name);
    };
    Inp_BaisuForm baisu(nullptr, dlgtest::kFrame, name, QStringLiteral("1"), QStringLiteral("4"));
    EXPECT_TRUE(wholeText(baisu.NameRabel));
    QList<ZumenListRow> rows;
    for (int n = 1; n <= 50; ++n)
        rows.append({QString::number(n), ZumenList[n - 1].Name});
    ZumenCopyForm copy(nullptr, dlgtest::kFrame, rows, 2500, QStringLiteral("4"));
    EXPECT_EQ(copy.GdRabel[1]->text(), name);
    EXPECT_TRUE(wholeText(copy.GdRabel[1]));
}
