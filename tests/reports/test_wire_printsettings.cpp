// The print settings dialog driven by real events: the option groups answer real clicks
// each on its own, and the dialog has no cancel: Esc leaves it open with what was chosen
// and typed, for "終了" to write.
#include "common/realevents.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "reports/insatusetform.h"
#include "reports/printsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::Click;
using tvtest::Key;

TEST(WirePrintSettings, RealClicksChooseInEachGroupAndEscKeepsTheDialogOpen)
{
    tvtest::TestRoot root;
    const QString rel = QStringLiteral("set/Printinfo.ini");
    root.writeLines(rel, {"0", "0", "0", "True", "False", "True", "False", "False", "A"});
    MessageScript script;
    InsatuSetForm form(nullptr);
    form.show();
    QApplication::setActiveWindow(&form);
    PrintOptionPanel& p = form.Panel();

    Click(p.SentakuCh[1]);
    Click(p.NamePosOp[1]);
    Click(p.KaisyaNamePosOp[2]);
    EXPECT_TRUE(p.SentakuCh[1]->isChecked());
    EXPECT_FALSE(p.NamePosOp[0]->isChecked());
    EXPECT_TRUE(p.NamePosOp[1]->isChecked());
    EXPECT_FALSE(p.KaisyaNamePosOp[0]->isChecked());
    EXPECT_TRUE(p.KaisyaNamePosOp[2]->isChecked());
    p.KaisyaNameTx->setText(QStringLiteral("試験工務店"));

    for (QWidget* w : {static_cast<QWidget*>(p.KaisyaNameTx), static_cast<QWidget*>(p.SentakuCh[0]),
                       static_cast<QWidget*>(&form)}) {
        w->setFocus();
        Key(w, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible()) << w->objectName().toStdString();
    }
    form.CmdGd_Click(0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(root.readLines(rel),
              (QStringList{"0", "1", "0", "False", "True", "False", "False", "True", QStringLiteral("試験工務店")}));
    EXPECT_TRUE(script.messages.isEmpty());
}
