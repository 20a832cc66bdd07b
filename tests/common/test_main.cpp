// Every test program runs under a QApplication on the offscreen platform, with the font
// substitutions the program installs, so that a test measures the fonts that ship, and
// with the hash tables the program makes.
#include "platform/core/hashing.h"
#include "platform/fonts.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    tv::UseDeterministicHashing();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tv::Application app(argc, argv);
    tv::InstallFontSubstitutions();
    // A dialog that opens with no dialog script installed fails the running test at once
    // and is rejected; run modally it would wait for an answer until the suite's timeout.
    tv::SetUnscriptedDialogHandler([](QDialog* d) {
        ADD_FAILURE() << "a dialog opened that no dialog script expected: "
                      << d->metaObject()->className() << " \"" << d->windowTitle().toStdString() << '"';
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
