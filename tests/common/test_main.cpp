// Every test program runs under a QApplication on the offscreen platform, with the font
// substitutions the program installs, so that a test measures the fonts that ship, and
// with the hash tables the program makes.
#include "platform/core/hashing.h"
#include "platform/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    tv::UseDeterministicHashing();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tv::InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
