// The fittings list and the fitting settings are left only through their own buttons: Esc,
// wherever the focus is, leaves them open with what was typed, for "終了" or "OK" to write.
#include "common/realevents.h"
#include "common/testroot.h"
#include "fittings/tategusekisanform.h"
#include "fittings/tategusyokiform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/tategu.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

// Lets gtest print a QString as quoted text in failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::Key;

namespace {

// Seeds set/ with the six-line allowance file and a one-entry "A" file for each of the ten list
// names.
void WriteSettings(const tvtest::TestRoot& root)
{
    root.writeLines(QStringLiteral("set/KaikoSasihiki.ini"),
                    {QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("20"),
                     QStringLiteral("30"), QStringLiteral("40")});
    for (const char* f : {"ListGarasuN.ini", "ListGarasuAtu.ini", "ListGarasuS.ini", "ListWakuS.ini",
                          "ListWakuS_Size.ini", "ListWakuTume.ini", "ListMensekiM.ini", "ListMensekiS.ini",
                          "ListNagasaM.ini", "ListNagasaS.ini"})
        root.writeLines(QStringLiteral("set/") + QLatin1String(f), {QStringLiteral("A")});
}

} // namespace

TEST(WireEscape, SettingsStayOpenOnEscAndOkWritesWhatWasTyped)
{
    tvtest::TestRoot root;
    WriteSettings(root);
    MessageScript script;
    TateguSyokiForm f(nullptr);
    f.show();
    // The window is made active so that setFocus gives each target real focus before Esc is sent.
    QApplication::setActiveWindow(&f);
    // A typed value that Esc must keep and that OK must later write as the allowance file's first
    // line.
    f.InpTx[0]->setText(QStringLiteral("75"));
    const struct {
        const char* where;
        QWidget* w;
    } targets[] = {{"allowance box", f.InpTx[0]},
                   {"entry box", f.KouhoTx[0]},
                   {"list", f.KouhoList[0]},
                   {"window", &f}};
    // Esc is sent from each target in turn on the same form; the target's name tags any failure.
    for (const auto& t : targets) {
        t.w->setFocus();
        Key(t.w, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << t.where;
    }
    // CmdGd_Click(0) closes the form, and the test expects the typed 75 on the allowance file's
    // first line.
    f.CmdGd_Click(0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(root.readLines(QStringLiteral("set/KaikoSasihiki.ini")).value(0), QStringLiteral("75"));
    // Neither the Esc presses nor the save may raise any message.
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(WireEscape, FittingsListStaysOpenOnEscAndQuitWritesTheRecords)
{
    tvtest::TestRoot root;
    TateguRec rec;
    rec.Key = QStringLiteral("AW-1");
    rec.W = QStringLiteral("1800");
    rec.H = QStringLiteral("2000");
    rec.Kasyo = QStringLiteral("2");
    TateguDataList = {rec};
    MessageScript script;
    TateguSekisanForm f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    // The casts let the braced list deduce QWidget* from a grid pointer and a form pointer.
    for (QWidget* w : {static_cast<QWidget*>(f.KouhoGrid), static_cast<QWidget*>(&f)}) {
        w->setFocus();
        Key(w, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
    }
    // CmdGd_Click(0) closes the form, and the record is expected in WorkData/KariSave-3.txt as one
    // line prefixed "ZZ03,MainDt".
    f.CmdGd_Click(0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(root.readLines(QStringLiteral("WorkData/KariSave-3.txt")),
              QStringList{QStringLiteral("ZZ03,MainDt,AW-1,1800,2000,2")});
    EXPECT_TRUE(script.messages.isEmpty());
    // The global list is emptied so that later tests do not see this record.
    TateguDataList.clear();
}
