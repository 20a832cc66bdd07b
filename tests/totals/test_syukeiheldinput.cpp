// The totals by part yield once during a run so that the status label paints; a click or
// key the window system queued meanwhile waits until the run is over, or it would start
// another run, or the print dialog, inside this one.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/zumen.h"
#include "totals/syukeiform.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

using namespace tv;

TEST(SyukeiFormHeldInput, AKeyTypedDuringARunWaitsUntilTheRunIsOver)
{
    tvtest::TestRoot root;
    for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("quantity/sample/") + QLatin1String(f)));
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"),
                    tvtest::Fixture(QStringLiteral("quantity/sample/KoumokuData.ini")));
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadSaveZumenName(0));
    MessageScript script;
    SyukeiForm f(nullptr);
    f.CmdGd_Click(4);  // every compartment: the run goes through the status label
    ASSERT_GT(f.KukakuNameList->selectedItems().size(), 0);

    QLineEdit edit;
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    QCoreApplication::processEvents();
    ASSERT_NE(edit.windowHandle(), nullptr);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        edit.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));

    f.BuiList->setCurrentRow(0);  // runs the totals of the first part
    EXPECT_EQ(f.HyojiGrid->rows(), 9);
    EXPECT_EQ(edit.text(), QString());
    ASSERT_TRUE(QWindowSystemInterface::windowSystemEventsQueued());
    QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
    EXPECT_TRUE(script.messages.isEmpty());
}
