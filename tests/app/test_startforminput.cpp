// The main window holds clicks and keys while it repaints before a slow load: one let in
// then would start another action before this one has opened its window.
#include "app/startform.h"
#include "common/heldkey.h"
#include "common/testroot.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/ui.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

TEST(StartFormHeldInput, TraceEditorButtonHoldsAKeyUntilItsWindowHasClosed)
{
    tvtest::TestRoot root;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QDir().mkpath(root.path(QStringLiteral("Data/P1")));
    root.writeLines(QStringLiteral("Data/P1/P1.qzw"), {QStringLiteral("marker")});
    root.writeLines(QStringLiteral("set/BukkenName.ini"),
                    {QStringLiteral("P1"), root.path(QStringLiteral("Data/P1/P1.qzw"))});
    StartForm form;
    MessageScript script;
    ASSERT_TRUE(form.formLoad(root.root()));

    tvtest::HeldKey key;

    DialogScriptGuard guard;
    bool opened = false;
    QString whenOpened;
    guard.add([&](QDialog* d) {
        opened = QString::fromLatin1(d->metaObject()->className()) == QStringLiteral("tv::SinInpForm");
        whenOpened = key.text();
        return int(QDialog::Rejected);
    });
    form.cmdGdClick(2);  // "ミルダ入力画面"
    EXPECT_TRUE(opened);
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    // Not during the repaint before the editor loaded, nor by the time the action is over.
    EXPECT_EQ(whenOpened, QString());
    EXPECT_FALSE(key.arrived());
    // It is still waiting, and reaches its window once the action has returned.
    ASSERT_TRUE(key.release());
    EXPECT_TRUE(key.arrived());
    DropSinInpForm();
}
