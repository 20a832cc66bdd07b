// The test programs' guard against a dialog no test expected: it fails the running test
// at once, naming the dialog, instead of waiting in a modal loop until the suite's timeout.
#include "platform/ui.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Statics: the failure-expecting macro runs its statement where no local is in reach.
QDialog* g_dialog = nullptr;
int g_code = -1;

} // namespace

TEST(DialogScript, ADialogNoScriptExpectedFailsTheTestAtOnceByItsName)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("名称設定"));
    g_dialog = &dialog;
    g_code = -1;
    // Should the dialog ever run modally after all, this ends the loop at its first turn
    // (and the missing failure is reported) rather than leave the test waiting.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, &dialog, &QDialog::reject);
    rescue.start(0);
    EXPECT_NONFATAL_FAILURE(g_code = ExecDialog(g_dialog), "QDialog \"名称設定\"");
    EXPECT_EQ(g_code, int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(rescue.isActive());  // no event loop ran
}
