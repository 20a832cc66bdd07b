#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tv;

TEST(Cp932, HalfWidthDotIsSingleByteA5AndLinesEndCrLf)
{
    const QByteArray b = EncodeLines({QStringLiteral("a･b"), QStringLiteral("あ")});
    EXPECT_EQ(b, QByteArray("a\xA5" "b\r\n\x82\xA0\r\n"));
    EXPECT_EQ(DecodeCp932(QByteArray("a\xA5" "b")), QStringLiteral("a･b"));
}

TEST(Cp932, LookAlikesMapAndUnknownCharactersBecomeQuestionMarks)
{
    struct Case {
        QString in;
        QByteArray out;
    };
    const Case cases[] = {
        {QStringLiteral("〜"), QByteArray("\x81\x60")},  // U+301C -> U+FF5E
        {QStringLiteral("−"), QByteArray("\x81\x7C")},  // U+2212 -> U+FF0D
        {QStringLiteral("‖"), QByteArray("\x81\x61")},  // U+2016 -> U+2225
        {QString(QChar(0x00A2)), QByteArray("\x81\x91")},
        {QString(QChar(0x00A3)), QByteArray("\x81\x92")},
        {QString(QChar(0x00AC)), QByteArray("\x81\xCA")},
        {QStringLiteral("é"), QByteArray("?")},
        {QStringLiteral("x😀y"), QByteArray("x?y")},
        {QStringLiteral("髙"), QByteArray("\xFB\xFC")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeCp932(c.in), c.out) << c.in.toStdString();
}

TEST(TextFile, ReadsCrLfAndLfAndDropsOnlyTheTrailingEmptyLine)
{
    tvtest::TestRoot root;
    root.writeBytes("set/a.ini", QByteArray("one\r\n\r\ntwo\r\n"));
    root.writeBytes("set/b.ini", QByteArray("one\n\ntwo\n"));
    root.writeBytes("set/c.ini", QByteArray("one\ntwo"));
    for (const char* f : {"set/a.ini", "set/b.ini"}) {
        QStringList lines;
        ASSERT_EQ(ReadTextLines(root.path(f), lines), ReadStatus::Ok);
        EXPECT_EQ(lines, QStringList({"one", "", "two"}));
    }
    QStringList lines;
    ASSERT_EQ(ReadTextLines(root.path("set/c.ini"), lines), ReadStatus::Ok);
    EXPECT_EQ(lines, QStringList({"one", "two"}));
    EXPECT_EQ(ReadTextLines(root.path("set/missing.ini"), lines), ReadStatus::Missing);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(TextFile, FallsBackToAnotherLetterCaseOfTheName)
{
    tvtest::TestRoot root;
    root.writeBytes("List/koumokudata.INI", QByteArray("x\r\n"));
    QStringList lines;
    ASSERT_EQ(ReadTextLines(root.path("list/KoumokuData.ini"), lines), ReadStatus::Ok);
    EXPECT_EQ(lines, QStringList({"x"}));
    // A write replaces that spelling instead of adding a second file.
    ASSERT_TRUE(WriteTextLines(root.path("List/KoumokuData.ini"), {"y"}));
    EXPECT_EQ(QDir(root.path("List")).entryList(QDir::Files), QStringList({"koumokudata.INI"}));
}

TEST(TextFile, FailedSafeWriteKeepsTheOldFileAndReports)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    tvtest::TestRoot root;
    root.writeBytes("set/keep.ini", QByteArray("old\r\n"));
    QFile::setPermissions(root.path("set"), QFile::ReadOwner | QFile::ExeOwner);
    MessageScript script;
    EXPECT_FALSE(WriteTextLines(root.path("set/keep.ini"), {"new"}));
    QFile::setPermissions(root.path("set"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(root.readBytes("set/keep.ini"), QByteArray("old\r\n"));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。\r\n")));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
}

TEST(TextFile, FailedSafeWriteIntoAFolderThatIsAFile)
{
    // Works as root too: the folder in the path is a plain file.
    tvtest::TestRoot root;
    root.writeBytes("set/blocker", QByteArray("x"));
    MessageScript script;
    EXPECT_FALSE(SafeWrite(root.path("set/blocker/file.ini"), QByteArray("data")));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("ファイルに書き込めませんでした。")));
    EXPECT_EQ(root.readBytes("set/blocker"), QByteArray("x"));
}

TEST(ShippedTree, FirstStartLaysTheTreeAndASecondChangesNothing)
{
    tvtest::TestRoot root;
    QDir(root.path("")).removeRecursively();
    const QStringList first = LayShippedTree(root.root());
    EXPECT_FALSE(first.isEmpty());
    for (const char* f : {"set", "List", "WorkData", "Data"})
        EXPECT_TRUE(QFileInfo(root.path(f)).isDir()) << f;
    EXPECT_TRUE(first.contains(QStringLiteral("Tollvane/set/Linecolor.ini")));
    // A user's change survives the next start.
    root.writeBytes("set/Linecolor.ini", QByteArray("1,2,3\r\n"));
    const QStringList second = LayShippedTree(root.root());
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(root.readBytes("set/Linecolor.ini"), QByteArray("1,2,3\r\n"));
}
