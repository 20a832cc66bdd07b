#include "common/cores.h"
#include "common/oddfiles.h"
#include "common/oddtargets.h"
#include "common/testroot.h"
#include "platform/core/cores.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>
#include <set>
#include <system_error>
#include <thread>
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

// A text file is read only when it is a plain file, a link to one included: a FIFO, a link
// to one, a folder or a link to a device fails to read at once, never waited on, and hands
// on no line.
TEST(TextFile, WhatIsNoPlainFileFailsToReadWithoutBeingWaitedOn)
{
    tvtest::TestRoot root;
    QTemporaryDir aside;
    int n = 0;
    for (const tvtest::OddCase& odd : tvtest::kOddKinds) {
        SCOPED_TRACE(odd.what);
        const QString path = root.path(QStringLiteral("set/odd%1.ini").arg(++n));
        const QString fifo = tvtest::LayOdd(odd.kind, path, aside.path());
        QStringList lines{QStringLiteral("before")};
        const bool ended =
            tvtest::EndsWithoutWaiting(fifo, [&] { EXPECT_EQ(ReadTextLines(path, lines), ReadStatus::Failed); });
        EXPECT_TRUE(ended) << "waited on the FIFO";
        EXPECT_TRUE(lines.isEmpty());
    }
    root.writeBytes("set/plain.ini", QByteArray("one\r\n"));
    ASSERT_TRUE(QFile::link(root.path("set/plain.ini"), root.path("set/linked.ini")));
    QStringList lines;
    EXPECT_EQ(ReadTextLines(root.path("set/linked.ini"), lines), ReadStatus::Ok);
    EXPECT_EQ(lines, QStringList({"one"}));
}

// A safe write, whole or in pieces, never replaces what is no plain file (links followed):
// a FIFO, a folder, a device stay as they were, the write told as one that failed.
TEST(TextFile, AWriteOntoWhatIsNoPlainFileIsRefusedAndLeavesItAsItWas)
{
    tvtest::TestRoot root;
    const auto same = [](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("new\r\n"));
    };
    {
        SCOPED_TRACE("SafeWrite");
        tvtest::CheckWriterAtOddTargets(root.path("set"), [](const QString& path) {
            return SafeWrite(path, QByteArray("new\r\n"));
        }, same);
    }
    {
        SCOPED_TRACE("SafeWritePieces");
        tvtest::CheckWriterAtOddTargets(root.path("List"), [](const QString& path) {
            return SafeWritePieces(path, [](const PieceWriter& write) { write(QByteArrayView("new\r\n")); });
        }, same);
    }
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

// Pieces that cannot be made (memory that runs out while they are made, a thread the
// system refuses) fail the write as a refused write does, early or late: the old file
// stays, no temporary file is left, and the one message names the file.
TEST(TextFile, APieceWriteWhosePiecesCannotBeMadeFailsAndKeepsTheOldFile)
{
    tvtest::TestRoot root;
    root.writeBytes("set/keep.ini", QByteArray("old\r\n"));
    const QString path = root.path("set/keep.ini");
    struct Case {
        const char* name;
        int piecesBefore;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"memory, at once", 0, [] { throw std::bad_alloc(); }},
        {"memory, after some pieces", 3, [] { throw std::bad_alloc(); }},
        {"a refused thread", 2,
         [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScript script;
        bool ok = true;
        EXPECT_NO_THROW(ok = SafeWritePieces(path, [&](const PieceWriter& write) {
            for (int k = 0; k < c.piecesBefore; ++k)
                EXPECT_TRUE(write(QByteArrayView("new\r\n")));
            c.fail();
        }));
        EXPECT_FALSE(ok);
        EXPECT_EQ(root.readBytes("set/keep.ini"), QByteArray("old\r\n"));
        EXPECT_EQ(QDir(root.path("set")).entryList(QDir::Files | QDir::Hidden), QStringList({"keep.ini"}));
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text,
                  QStringLiteral("ファイルに書き込めませんでした。\r\n") + QDir::toNativeSeparators(path));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    }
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

// --- Full disks, byte-stable files, very large files --------------------------------------

TEST(TextFile, WriteOnAFullDiskFailsWholeAndKeepsTheOldFile)
{
    tvtest::TestRoot root;
    const QString disk = root.path("set/disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    tvtest::SmallFileSystem fs(disk, 256);
    if (!fs.mounted())
        GTEST_SKIP() << "no permission to mount a small file system here";
    const QString path = QDir(disk).filePath(QStringLiteral("KariSave-1.txt"));
    const QByteArray old("ZZ01,old\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    struct Case {
        qint64 freeBytes;
        qsizetype size;
    };
    // A full disk, and one with room for part of the file only; small files included,
    // which fit into a write buffer whole.
    const Case cases[] = {{0, 1}, {0, 4096}, {0, 12 * 1024}, {0, 100 * 1024},
                          {8 * 1024, 12 * 1024}, {8 * 1024, 64 * 1024}};
    // The bytes whole, and the same bytes handed over in pieces of 3000 (the writer says
    // no to every piece after the one that failed).
    const auto inPieces = [&](qsizetype size) {
        bool refused = false;
        const bool ok = SafeWritePieces(path, [&](const PieceWriter& write) {
            const QByteArray piece(3000, 'x');
            for (qsizetype done = 0; done < size; done += piece.size()) {
                if (!write(QByteArrayView(piece).first(std::min(piece.size(), size - done))))
                    refused = true;
                else
                    EXPECT_FALSE(refused);
            }
        });
        EXPECT_TRUE(refused || ok);
        return ok;
    };
    for (const Case& c : cases) {
        for (const bool pieces : {false, true}) {
            fs.fill(c.freeBytes);
            MessageScript script;
            EXPECT_FALSE(pieces ? inPieces(c.size) : SafeWrite(path, QByteArray(c.size, 'x'))) << c.size;
            EXPECT_EQ(tvtest::ReadFile(path), old) << c.size;
            ASSERT_EQ(script.messages.size(), 1) << c.size;
            EXPECT_EQ(script.messages[0].text,
                      QStringLiteral("ファイルに書き込めませんでした。\r\n") + QDir::toNativeSeparators(path));
            // No temporary file is left behind to fill the disk further.
            EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden),
                      QStringList({".filler", "KariSave-1.txt"}));
        }
    }
}

TEST(Cp932, EveryByteBelow80ReadsAndWritesAsItselfWhateverElseTheFileHolds)
{
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b)
        if (b != '\r' && b != '\n')
            ascii.append(char(b));
    // Alone, next to Japanese text, and next to an invalid byte.
    for (const QByteArray& bytes : {ascii, QByteArray("\x82\xA0") + ascii, ascii + "\x80"}) {
        const QString text = DecodeCp932(bytes);
        for (int i = 0; i < ascii.size(); ++i)
            ASSERT_TRUE(text.contains(QChar(ascii[i]))) << int(ascii[i]);
        const QByteArray back = EncodeCp932(text);
        EXPECT_TRUE(back.contains(ascii));
    }
    EXPECT_EQ(EncodeCp932(DecodeCp932(ascii)), ascii);
    EXPECT_EQ(DecodeCp932(QByteArray("\x1A\x1C\x7F")), QString::fromLatin1("\x1A\x1C\x7F"));
}

namespace {

QString Carried(int byte) { return QString(QChar(kCarriedBase + byte)); }

} // namespace

// A byte CP932 can't read reads as the character that carries it and is written back as
// itself; the byte after a lead byte that makes no character with it is read on its own.
TEST(Cp932, AByteThatIsNoCharacterIsCarriedThroughEveryLoadAndSave)
{
    struct Case {
        QByteArray in;
        QString text;
    };
    const Case cases[] = {
        {QByteArray("A\x98\x7A-1"), QStringLiteral("A") + Carried(0x98) + QStringLiteral("z-1")},  // no such pair
        {QByteArray("A\x85\x40-1"), QStringLiteral("A") + Carried(0x85) + QStringLiteral("@-1")},
        {QByteArray("a\x80z"), QStringLiteral("a") + Carried(0x80) + QStringLiteral("z")},  // no character
        {QByteArray("a\xFF\xFD\xA0z"),
         QStringLiteral("a") + Carried(0xFF) + Carried(0xFD) + Carried(0xA0) + QStringLiteral("z")},
        // A lead byte without a byte it could pair with.
        {QByteArray("a\x82" "\x1C" "z"), QStringLiteral("a") + Carried(0x82) + QStringLiteral("\x1Cz")},
        {QByteArray("\x82\xA0\x82"), QStringLiteral("あ") + Carried(0x82)},  // a lead byte at the end
        // The byte after the lead byte reads on its own: a separator, or a character.
        {QByteArray("\x85\xA5x"), Carried(0x85) + QStringLiteral("･x")},
        {QByteArray("\x85\x82\xA0"), Carried(0x85) + QStringLiteral("あ")},
        {QByteArray("\x85\x85\x40"), Carried(0x85) + Carried(0x85) + QStringLiteral("@")},
    };
    for (const Case& c : cases) {
        const QString text = DecodeCp932(c.in);
        EXPECT_EQ(text, c.text) << c.in.toHex().constData();
        QByteArray bytes = c.in;
        for (int cycle = 0; cycle < 3; ++cycle) {
            bytes = EncodeCp932(DecodeCp932(bytes));
            EXPECT_EQ(bytes, c.in) << c.in.toHex().constData();
        }
    }
}

// A carried byte only ever stands where a file held it. Put together with other text, a
// lead byte that would make one character with the byte written after it, or a byte that
// reads as a character of its own, is written as "?" like any character CP932 can't hold:
// it never takes the character after it, a separator say, with it.
TEST(Cp932, ACarriedByteNeverJoinsWhatIsWrittenAfterIt)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {Carried(0x82) + QStringLiteral("･"), QByteArray("?\xA5")},   // "ぇ" would take the "･"
        {Carried(0x85) + QStringLiteral("･"), QByteArray("\x85\xA5")},  // no such pair: kept
        {Carried(0x82) + QStringLiteral("O"), QByteArray("?O")},  // "０"
        {Carried(0x82) + QStringLiteral("A"), QByteArray("\x82" "A")},
        {Carried(0x82) + Carried(0xA0), QByteArray("?\xA0")},     // "あ"
        {Carried(0x82) + Carried(0x82) + QStringLiteral(","), QByteArray("?\x82,")},
        {Carried(0xA5), QByteArray("?")},   // "･" reads as itself: never carried
        {Carried(0x80), QByteArray("\x80")},
        {QString(QChar(kCarriedBase + 0x41)), QByteArray("?")},  // below the carried range
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeCp932(c.text), c.bytes) << c.text.toStdString();

    // Every carried byte before every character a file holds between fields and in text:
    // what reads back is the carried byte or "?", then that character as it reads back
    // on its own.
    QString after = QStringLiteral("･あｱ漢\u3000");
    for (char16_t a = 0x20; a < 0x7F; ++a)
        after += QChar(a);
    for (int b = 0x80; b <= 0xFF; ++b)
        after += Carried(b);
    for (int b = 0x80; b <= 0xFF; ++b) {
        for (const QChar next : after) {
            const QString text = QStringLiteral("x") + Carried(b) + next;
            // The character after it as it reads back on its own.
            const QString nextBack = DecodeCp932(EncodeCp932(QString(next)));
            const QString back = DecodeCp932(EncodeCp932(text));
            ASSERT_TRUE(back == QStringLiteral("x") + Carried(b) + nextBack || back == QStringLiteral("x?") + nextBack)
                << b << " " << int(next.unicode());
        }
    }
    // The caller that writes the next character itself names it.
    QByteArray out;
    AppendCp932(out, Carried(0x82), QChar(0xFF65));
    EXPECT_EQ(out, QByteArray("?"));
    out.clear();
    AppendCp932(out, Carried(0x82));
    EXPECT_EQ(out, QByteArray("\x82"));
}

TEST(TextFile, LoadAndSaveLeaveEveryFileByteForByte)
{
    tvtest::TestRoot root;
    QByteArray bytes("ZZ01,MainD,1,alive,\x93\xe0\x91\x95,1:\x1C\x1A\x7F\x01,-1,\r\n");
    bytes += QByteArray("ZZ01,infoD,\x82\xA0\x98\x7A\x80\r\n");
    bytes += QByteArray("ZZ01,LineAD,14\xA5\x85\xA5\x8E\xA9\x8D\r\n");
    root.writeBytes("WorkData/a.txt", bytes);
    QStringList lines;
    ASSERT_EQ(ReadTextLines(root.path("WorkData/a.txt"), lines), ReadStatus::Ok);
    ASSERT_TRUE(WriteTextLines(root.path("WorkData/a.txt"), lines));
    EXPECT_EQ(root.readBytes("WorkData/a.txt"), bytes);
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_EQ(ReadTextLines(root.path("WorkData/a.txt"), lines), ReadStatus::Ok);
        ASSERT_TRUE(WriteTextLines(root.path("WorkData/a.txt"), lines));
        EXPECT_EQ(root.readBytes("WorkData/a.txt"), bytes);
    }
}

TEST(TextFile, AFileOfHalfAGibibyteAndMoreReadsWhole)
{
    tvtest::TestRoot root;
    // Lines of Japanese text, as a large element store holds them, up to 513 MiB.
    const QString text = QStringLiteral("ZZ01,infoD,") + QString(500, QChar(0x3042)) + QStringLiteral("x");
    const QByteArray line = EncodeCp932(text) + "\r\n";
    const qint64 target = 513ll << 20;
    const qint64 count = target / line.size() + 1;
    {
        QByteArray block;
        for (int i = 0; i < 1024; ++i)
            block += line;
        QFile f(root.path("WorkData/KariSave-1.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        qint64 written = 0;
        while (written + 1024 <= count) {
            ASSERT_EQ(f.write(block), block.size());
            written += 1024;
        }
        for (; written < count; ++written)
            ASSERT_EQ(f.write(line), line.size());
    }
    QStringList lines;
    ASSERT_EQ(ReadTextLines(root.path("WorkData/KariSave-1.txt"), lines), ReadStatus::Ok);
    ASSERT_EQ(lines.size(), count);
    EXPECT_EQ(lines.first(), text);
    EXPECT_EQ(lines.last(), text);
    EXPECT_EQ(lines[count / 2], text);
}

// The reader takes a file a megabyte at a time: a line that runs over many reads, one
// whose CR LF or whose character is split between two reads, and a file with no line end
// at all read as the whole file decoded and cut into lines does.
TEST(TextFile, LinesRunningOverManyReadsReadAsTheWholeFileDoes)
{
    constexpr qsizetype kRead = 1 << 20;
    // n bytes of Japanese text and ASCII, no character cut at the end.
    const auto text = [](qsizetype n) {
        const QByteArray unit("\x82\xA0\x82\xA2" "ab,c");  // "あい" and ASCII
        QByteArray b;
        b.reserve(n);
        while (b.size() + unit.size() <= n)
            b += unit;
        b += QByteArray(n - b.size(), 'x');
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"one line, no line end", text(2 * kRead + kRead / 2)},
        {"CR LF split between two reads", text(kRead - 1) + "\r\nsecond\r\nthird"},
        {"a lone CR at the end of a read", text(kRead - 1) + "\rx" + text(kRead) + "\r\n"},
        {"a character split between two reads", text(kRead - 1) + "\x82\xA0\r\n" + text(10)},
        {"a line over four reads among short ones",
         "a\r\nb\r\n" + text(3 * kRead + 5) + "\r\nc\r\n\r\n" + text(kRead) + "\nd"},
        {"ends with a CR", text(2 * kRead) + "\r"},
    };
    tvtest::TestRoot root;
    const std::thread::id caller = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.writeBytes("WorkData/long.txt", c.bytes);
        const QString path = root.path("WorkData/long.txt");
        const QString whole = DecodeCp932(c.bytes);
        QStringList lines;
        ASSERT_EQ(ReadTextLines(path, lines), ReadStatus::Ok);
        EXPECT_TRUE(lines == SplitLines(whole));
        // The pieces put together are the whole text, each but the last ended by its LF.
        QStringList pieces;
        ASSERT_EQ(ForEachTextPiece(path, [&](QString&& piece) { pieces.append(piece); }), ReadStatus::Ok);
        EXPECT_TRUE(pieces.join(QString()) == whole);
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
            EXPECT_TRUE(pieces[i].endsWith(QLatin1Char('\n'))) << i;
        // Read ahead on a thread of its own: the same pieces, handed over in order on the
        // calling thread.
        QStringList ahead;
        bool onThisThread = true;
        ASSERT_EQ(ForEachTextPieceReadAhead(path,
                                            [&](QString&& piece) {
                                                onThisThread = onThisThread && std::this_thread::get_id() == caller;
                                                ahead.append(piece);
                                            }),
                  ReadStatus::Ok);
        EXPECT_TRUE(ahead == pieces);
        EXPECT_TRUE(onThisThread);
    }
    QStringList none;
    EXPECT_EQ(ForEachTextPieceReadAhead(root.path("WorkData/none.txt"), [&](QString&& p) { none.append(p); }),
              ReadStatus::Missing);
    EXPECT_TRUE(none.isEmpty());
}

// Reading ahead takes a thread beside the caller only where there is a core for it: with
// one core every piece is read on the calling thread.
TEST(TextFile, ReadingAheadOnOneCoreReadsOnTheCallingThread)
{
    tvtest::TestRoot root;
    const QByteArray line("ZZ01,LineAD,16\xA5" "3\xA5" "0\r\n");
    QByteArray bytes;
    while (bytes.size() < 3 * (1 << 20))
        bytes += line;
    root.writeBytes("WorkData/long.txt", bytes);
    const std::thread::id caller = std::this_thread::get_id();
    const int cores = UsableCores();
    for (const int given : {1, 2}) {
        SCOPED_TRACE(given);
        if (given > cores) {
            std::fprintf(stderr, "skipped: %d cores (this machine gives %d)\n", given, cores);
            continue;
        }
        const tvtest::NarrowedCores narrowed(given);
        ASSERT_TRUE(narrowed.narrowed());
        std::set<std::thread::id> readers;
        PieceReadHook = [&] { readers.insert(std::this_thread::get_id()); };
        QString text;
        const ReadStatus st =
            ForEachTextPieceReadAhead(root.path("WorkData/long.txt"), [&](QString&& piece) { text += piece; });
        PieceReadHook = nullptr;
        ASSERT_EQ(st, ReadStatus::Ok);
        EXPECT_TRUE(text == DecodeCp932(bytes));
        if (given == 1)
            EXPECT_EQ(readers, std::set<std::thread::id>{caller});
        else
            EXPECT_FALSE(readers.count(caller));
    }
}

// Memory that runs out on the thread that reads ahead (while a piece is read, decoded or
// queued) fails the read, early or late, and the caller is handed no piece after it;
// nothing is thrown to the caller, and the thread is ended.
TEST(TextFile, MemoryThatRunsOutOnTheReadingThreadFailsTheRead)
{
    tvtest::TestRoot root;
    QByteArray bytes;
    for (int i = 0; bytes.size() < 5 * (1 << 20); ++i)
        bytes += "row " + QByteArray::number(i) + "\r\n";
    root.writeBytes("WorkData/long.txt", bytes);
    const std::thread::id caller = std::this_thread::get_id();
    QStringList whole;
    ASSERT_EQ(ForEachTextPiece(root.path("WorkData/long.txt"), [&](QString&& piece) { whole.append(piece); }),
              ReadStatus::Ok);
    ASSERT_GE(whole.size(), 5);
    if (UsableCores() < 2)
        GTEST_SKIP() << "one core: the file is read on the calling thread";
    const int threadsBefore = tvtest::ThreadsOfThisProcess();
    for (const int failing : {1, 3}) {  // the piece at which memory runs out
        SCOPED_TRACE(failing);
        int pieces = 0;
        PieceReadHook = [&] {
            if (std::this_thread::get_id() != caller && ++pieces == failing)
                throw std::bad_alloc();
        };
        QStringList handed;
        ReadStatus st = ReadStatus::Ok;
        EXPECT_NO_THROW(st = ForEachTextPieceReadAhead(root.path("WorkData/long.txt"),
                                                       [&](QString&& piece) { handed.append(piece); }));
        PieceReadHook = nullptr;
        EXPECT_EQ(st, ReadStatus::Failed);
        EXPECT_LT(handed.size(), failing);
        EXPECT_TRUE(handed == whole.mid(0, handed.size()));
        EXPECT_LE(tvtest::ThreadsOfThisProcessOnceSettled(threadsBefore), threadsBefore);
    }
}

// Every single byte and every lead and trail pair reads as the codec reads it on its own
// (with a decoder of its own, so that no error or pending byte of an earlier read can
// change it), apart from bytes below 0x80, which read as themselves. What the codec gives
// as no one character is carried: a byte alone as itself, a pair as its lead byte and
// then its second byte read alone. Nothing the codec reads falls in the carried range,
// and every pair is written back as itself unless the codec writes its character with
// other bytes (the characters CP932 holds twice).
TEST(Cp932, EveryByteAndPairReadsAsTheCodecReadsItAlone)
{
    const auto alone = [](const QByteArray& bytes) -> QChar {
        QStringDecoder dec("windows-31j");
        const QString s = dec.decode(bytes);
        if (dec.hasError() || s.size() != 1 || s[0].unicode() < 0x80 || s[0].isSurrogate())
            return QChar(0xFFFD);
        return s[0];
    };
    const auto lead = [](int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    int checked = 0;
    for (int b = 0x80; b < 0x100; ++b) {
        if (!lead(b)) {
            const QByteArray one(1, char(b));
            const QChar c = alone(one);
            ASSERT_FALSE(IsCarriedByte(c)) << b;
            ASSERT_EQ(DecodeCp932(one), QString(c == QChar(0xFFFD) ? QChar(kCarriedBase + b) : c)) << b;
            ASSERT_EQ(EncodeCp932(DecodeCp932(one)), one) << b;
            ++checked;
            continue;
        }
        for (int t = 0x40; t <= 0xFC; ++t) {
            if (t == 0x7F)
                continue;
            const char pair[2] = {char(b), char(t)};
            const QByteArray two(pair, 2);
            const QChar c = alone(two);
            ASSERT_FALSE(IsCarriedByte(c)) << b << " " << t;
            const QString text = DecodeCp932(two);
            if (c == QChar(0xFFFD)) {
                ASSERT_EQ(text, QChar(kCarriedBase + b) + DecodeCp932(two.mid(1))) << b << " " << t;
                ASSERT_EQ(EncodeCp932(text), two) << b << " " << t;
            } else {
                ASSERT_EQ(text, QString(c)) << b << " " << t;
                const QByteArray back = EncodeCp932(text);
                if (back != two) {
                    QStringEncoder enc("windows-31j");
                    ASSERT_EQ(back, enc.encode(text)) << b << " " << t;
                    ASSERT_EQ(DecodeCp932(back), text) << b << " " << t;
                }
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 68 + 60 * 188);
}
