// The value dialog: the frame by mode and part, the answers and the remembered value.
#include "common/realevents.h"
#include "dlg_common.h"
#include "editor/dialogs/inpheightform.h"
#include "platform/core/messages.h"
#include "platform/ui.h"

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;

namespace {

struct FrameCase {
    int mode;
    int sub;
    int part;
    int frame;
};

} // namespace

TEST(DlgValue, ShowsTheFrameOfModeAndPart)
{
    dlgtest::Fresh fresh;
    const FrameCase cases[] = {
        {1, 0, 16, 3}, {1, 1, 14, 3}, {1, 0, 36, 3},  // mode 1 always asks a height
        {0, 0, 14, 0}, {0, 1, 14, 2}, {0, 1, 16, 0},  // the sub-mode counts for part 14 only
        {0, 0, 36, 1}, {0, 1, 38, 1}, {0, 0, 7, 0},
    };
    for (const FrameCase& c : cases) {
        ValueFormMode = c.mode;
        ValueFormSub = quint8(c.sub);
        ValueResult = QStringLiteral("old");
        Inp_HeightForm form(nullptr, dlgtest::kFrame, c.part, 5, HeightRule(c.part));
        EXPECT_EQ(ValueResult, QString());
        EXPECT_EQ(form.shownFrame(), c.frame) << c.mode << " " << c.sub << " " << c.part;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(form.SyoriFrame[k]->isHidden(), k != c.frame);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("入力値変更"));
        // The window is 3180 x 2775 twips with its frame and title bar; its right edge on the
        // frame's right edge.
        EXPECT_EQ(form.size(), TwipsSize(3180 - 90, 2775 - 495));
        EXPECT_EQ(form.pos(), TwipsPoint(1500 + 15000 - 3180, 1200));
        // Every option button shows the dialog's back colour.
        for (QRadioButton* op : {form.SentakuOp[0], form.SentakuOp[1], form.KabeKoujyoOp[0],
                                 form.KabeKoujyoOp[1], form.KabeKoujyoOp[2]}) {
            EXPECT_TRUE(op->autoFillBackground());
            EXPECT_EQ(op->palette().color(op->backgroundRole()), ToQColor(FormBackColor))
                << op->objectName().toStdString();
        }
    }
}

TEST(DlgValue, AnswersByFrame)
{
    dlgtest::Fresh fresh;
    MessageScript script;
    // Options: untouched they give "1" (one side) and "0" (no deduction).
    {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 36, 5, ValueLabelRule(56, 36));
        EXPECT_FALSE(form.SentakuOp[0]->isChecked());
        EXPECT_FALSE(form.SentakuOp[1]->isChecked());
        form.CmdGd_Click(0);
        EXPECT_EQ(ValueResult, QStringLiteral("1"));
    }
    {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 38, 5, ValueLabelRule(56, 38));
        form.SentakuOp[0]->setChecked(true);
        form.CmdGd_Click(0);
        EXPECT_EQ(ValueResult, QStringLiteral("2"));
    }
    ValueFormSub = 1;
    for (int k = 0; k < 3; ++k) {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 14, 5, ValueLabelRule(50, 14));
        if (k > 0)
            form.KabeKoujyoOp[k]->setChecked(true);
        form.CmdGd_Click(0);
        EXPECT_EQ(ValueResult, QString::number(k));
    }
    ValueFormSub = 0;
    // Boxes: an empty box, or one of blanks, is refused; a taken number comes back in its
    // plain form.
    for (int mode : {0, 1}) {
        ValueFormMode = mode;
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 16, 5, HeightRule(16));
        QLineEdit* box = form.InpTx[mode == 1 ? 1 : 0];
        for (const char* blank : {"", "  "}) {
            script.clear();
            box->setText(QString::fromUtf8(blank));
            tvtest::KeyPress(box, Qt::Key_Return);
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("数値を入力してください。")});
            EXPECT_EQ(ValueResult, QString());
            EXPECT_EQ(form.result(), 0);
        }
        box->setText(QStringLiteral(" ２４００ "));
        tvtest::KeyPress(box, Qt::Key_Enter);
        EXPECT_EQ(ValueResult, QStringLiteral("2400"));
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    ValueFormMode = 0;
    {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 16, 5, HeightRule(16));
        form.InpTx[0]->setText(QStringLiteral("abc"));
        form.CmdGd_Click(1);
        EXPECT_EQ(ValueResult, QString());
    }
    // Through the opener: a window closed without an answer is a cancel.
    DialogScriptGuard guard;
    EXPECT_EQ(OpenInpHeightForm(nullptr, dlgtest::kFrame, 16, 5, HeightRule(16)), QString());
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_HeightForm*>(d);
        f->InpTx[0]->setText(QStringLiteral("2400"));
        f->CmdGd[0]->click();
        return f->result();
    });
    EXPECT_EQ(OpenInpHeightForm(nullptr, dlgtest::kFrame, 16, 5, HeightRule(16)), QStringLiteral("2400"));
}

TEST(DlgValue, RemembersTheValueOfInputKinds40And43)
{
    dlgtest::Fresh fresh;
    auto ask = [](int part, int kind, const QString& typed, QString* shown) {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, part, kind, HeightRule(part));
        *shown = form.InpTx[0]->text();
        form.InpTx[0]->setText(typed);
        form.InpTx[1]->setText(typed);
        form.CmdGd_Click(0);
    };
    QString shown;
    ask(16, 40, QStringLiteral("3"), &shown);
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(LastValueResult, QStringLiteral("3"));
    ask(16, 43, QStringLiteral("5"), &shown);
    EXPECT_EQ(shown, QStringLiteral("3"));
    EXPECT_EQ(LastValueResult, QStringLiteral("5"));
    // A text the box refuses is not remembered.
    {
        MessageScript script;
        ask(16, 40, QStringLiteral("1e3"), &shown);
        EXPECT_EQ(script.texts().size(), 1);
    }
    EXPECT_EQ(LastValueResult, QStringLiteral("5"));
    // Another input kind neither shows nor changes it.
    ask(16, 7, QStringLiteral("9"), &shown);
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(LastValueResult, QStringLiteral("5"));
    // Mode 1 neither shows nor changes it.
    ValueFormMode = 1;
    {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 16, 40, HeightRule(16));
        EXPECT_EQ(form.InpTx[1]->text(), QString());
        form.InpTx[1]->setText(QStringLiteral("2700"));
        form.CmdGd_Click(0);
        EXPECT_EQ(ValueResult, QStringLiteral("2700"));
    }
    EXPECT_EQ(LastValueResult, QStringLiteral("5"));
    // The skirting's box shows it but does not take over its own answer.
    ValueFormMode = 0;
    ask(14, 40, QStringLiteral("8"), &shown);
    EXPECT_EQ(shown, QStringLiteral("5"));
    EXPECT_EQ(ValueResult, QStringLiteral("8"));
    EXPECT_EQ(LastValueResult, QStringLiteral("5"));
}
