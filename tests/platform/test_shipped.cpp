// The tree as it ships: which files a fresh root receives, their formats and contents,
// and the cursors drawn from them.
#include "common/oddfiles.h"
#include "common/testroot.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "platform/cursors.h"
#include "store/globals.h"
#include "store/parts.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace tv;

namespace {

const char* const kCandidateLists[] = {
    "ListGarasuN.ini", "ListGarasuAtu.ini", "ListGarasuS.ini", "ListWakuS.ini",
    "ListWakuS_Size.ini", "ListWakuTume.ini", "ListMensekiM.ini", "ListMensekiS.ini",
    "ListNagasaM.ini", "ListNagasaS.ini",
};

struct CursorCase {
    const char* file;
    QPoint hotSpot;
};
const CursorCase kCursors[] = {
    {"Zoom.cur", {11, 11}},
    {"Move.cur", {15, 15}},
    {"copy.cur", {12, 12}},
    {"FugoHit.cur", {1, 1}},
    {"TanbuHit.cur", {15, 15}},
    {"LineHit.cur", {15, 15}},
    {"LineHit2.cur", {15, 15}},
    {"HitSameFirstPoint.cur", {15, 15}},
    {"HitSameX.cur", {15, 15}},
    {"HitSameY.cur", {15, 15}},
};

QStringList Lines(const tvtest::TestRoot& root, const QString& rel)
{
    QStringList lines;
    EXPECT_EQ(ReadTextLines(root.path(rel), lines), ReadStatus::Ok) << rel.toStdString();
    return lines;
}

class Shipped : public ::testing::Test {
protected:
    void SetUp() override { LayShippedTree(root.root()); }
    tvtest::TestRoot root;
};

} // namespace

TEST_F(Shipped, AFreshRootReceivesEveryShippedFileButNoCurrentProject)
{
    QStringList expected = {
        "set/Linecolor.ini", "set/BaseLinecolor.ini", "set/LinecolorType.ini",
        "set/Printinfo.ini", "set/KaikoSasihiki.ini", "set/TateguKousyu.ini",
        "set/TateguTani.ini", "set/manual.pdf", "List/KoumokuKouhoData.ini",
    };
    for (const char* f : kCandidateLists)
        expected << QStringLiteral("set/") + QLatin1String(f);
    for (const CursorCase& c : kCursors)
        expected << QStringLiteral("set/") + QLatin1String(c.file);
    for (const QString& rel : expected)
        EXPECT_TRUE(QFileInfo(root.path(rel)).isFile()) << rel.toStdString();
    for (int slot = 0; slot < kUsedWorkSlots; ++slot)
        EXPECT_TRUE(QFileInfo(WorkPaths[slot]).isFile()) << WorkPaths[slot].toStdString();

    // Without the record of a current project the program starts with none open.
    EXPECT_FALSE(QFileInfo::exists(root.path("set/BukkenName.ini")));
    EXPECT_EQ(root.readBytes("List/KoumokuKouhoData.ini"), QByteArray());

    const QByteArray pdf = root.readBytes("set/manual.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    const int pages = QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)"));
    EXPECT_GE(pages, 1);
    EXPECT_LE(pages, 2);
}

TEST_F(Shipped, TextFilesAreStrictCp932WithCrLfLineEnds)
{
    int checked = 0;
    QDirIterator it(root.path(""), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(".cur") || path.endsWith(".pdf"))
            continue;
        ++checked;
        const QByteArray bytes = tvtest::ReadFile(path);
        SCOPED_TRACE(path.toStdString());
        QStringDecoder strict("windows-31j");
        const QString text = strict.decode(bytes);
        EXPECT_FALSE(strict.hasError());
        // No character fell back to "?" on the way into the file.
        EXPECT_FALSE(text.contains(QChar(0xFFFD)));
        EXPECT_EQ(EncodeCp932(text), bytes);
        // Every line ends in CR LF: no bare LF, no bare CR, nothing after the last end.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
        if (!bytes.isEmpty()) {
            EXPECT_TRUE(bytes.endsWith("\r\n"));
        }
    }
    EXPECT_GT(checked, 20);
}

TEST_F(Shipped, PaletteOfTwelveColoursAndEveryPairAsALineColourType)
{
    const QStringList palette = Lines(root, "set/Linecolor.ini");
    EXPECT_EQ(palette, Lines(root, "set/BaseLinecolor.ini"));
    ASSERT_EQ(palette.size(), 12);
    const QRegularExpression rgb(QStringLiteral("^(\\d{1,3}),(\\d{1,3}),(\\d{1,3})$"));
    QSet<QString> distinct;
    for (const QString& line : palette) {
        const QRegularExpressionMatch m = rgb.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        for (int k = 1; k <= 3; ++k)
            EXPECT_LE(m.captured(k).toInt(), 255) << line.toStdString();
        distinct.insert(line);
    }
    EXPECT_EQ(distinct.size(), 12) << "two palette numbers share a colour";

    QStringList types;
    for (int k = 0; k < 12; ++k)
        types << QStringLiteral("%1,%1").arg(k);
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            types << QStringLiteral("%1,%2").arg(i).arg(j);
    EXPECT_EQ(Lines(root, "set/LinecolorType.ini"), types);
}

TEST_F(Shipped, WorkFilesAreThoseOfANewProject)
{
    EXPECT_EQ(root.readBytes("set/KihonInfo.ini"), QByteArray("Kihon,*,,,,,\r\n").repeated(10));
    EXPECT_EQ(WorkPaths[SlotKihon], root.path("set/KihonInfo.ini"));
    for (int slot = SlotZumenName; slot < kUsedWorkSlots; ++slot)
        EXPECT_EQ(tvtest::ReadFile(WorkPaths[slot]), QByteArray("start\r\n"))
            << WorkPaths[slot].toStdString();
}

TEST_F(Shipped, PrintAndFittingSettingsHoldWhatTheirWindowsRead)
{
    // Nine lines as the print settings write them: the last, the company name, is empty.
    EXPECT_EQ(root.readBytes("set/Printinfo.ini"),
              QByteArray("1\r\n0\r\n0\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n\r\n"));

    const QStringList allowances = Lines(root, "set/KaikoSasihiki.ini");
    ASSERT_EQ(allowances.size(), 6);
    for (const QString& a : allowances) {
        bool ok = false;
        EXPECT_GE(a.toInt(&ok), 0) << a.toStdString();
        EXPECT_TRUE(ok) << a.toStdString();
    }

    // Entries go into grid cells that are joined into item keys by ":" and into rows by
    // "･", and into files split at ","; none may hold one of them.
    const QRegularExpression separator(QStringLiteral("[,:･\\t：]"));
    for (const char* f : kCandidateLists) {
        const QString rel = QStringLiteral("set/") + QLatin1String(f);
        SCOPED_TRACE(rel.toStdString());
        const QStringList entries = Lines(root, rel);
        EXPECT_FALSE(entries.isEmpty());
        EXPECT_EQ(QSet<QString>(entries.begin(), entries.end()).size(), entries.size());
        for (const QString& e : entries) {
            EXPECT_FALSE(e.trimmed().isEmpty());
            EXPECT_EQ(e, e.trimmed());
            EXPECT_FALSE(e.contains(separator)) << e.toStdString();
        }
    }
    // The program adds "無" to the glass sealing list itself.
    EXPECT_FALSE(Lines(root, "set/ListGarasuS.ini").contains(QStringLiteral("無")));

    // Fitting work types and units must be ones the totals know, or they are not totalled.
    const QStringList kousyus = Lines(root, "set/TateguKousyu.ini");
    EXPECT_FALSE(kousyus.isEmpty());
    for (const QString& k : kousyus)
        EXPECT_TRUE(KousyuNames.contains(k)) << k.toStdString();
    const QStringList tanis = Lines(root, "set/TateguTani.ini");
    EXPECT_FALSE(tanis.isEmpty());
    for (const QString& t : tanis)
        EXPECT_TRUE(TaniNames.contains(t)) << t.toStdString();
}

TEST_F(Shipped, EveryCursorLoadsWithTheHotSpotOfItsFile)
{
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.file);
        const QCursor cursor = LoadTreeCursor(QLatin1String(c.file));
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        const QImage image = cursor.pixmap().toImage();
        EXPECT_EQ(image.size(), QSize(32, 32));
        // Transparent round the drawing, opaque ink somewhere.
        EXPECT_EQ(qAlpha(image.pixel(31, 0)), 0);
        bool ink = false;
        for (int y = 0; y < 32 && !ink; ++y)
            for (int x = 0; x < 32 && !ink; ++x)
                ink = qAlpha(image.pixel(x, y)) == 255 && (image.pixel(x, y) & 0xFFFFFF) == 0;
        EXPECT_TRUE(ink);
    }
    // Another letter case of the name finds the same file.
    EXPECT_EQ(LoadTreeCursor(QStringLiteral("ZOOM.CUR")).hotSpot(), QPoint(11, 11));
}

TEST(Cursors, MissingOrBrokenFilesGiveTheCrossCursor)
{
    tvtest::TestRoot root;
    QByteArray good;
    {
        LayShippedTree(root.root());
        good = root.readBytes("set/TanbuHit.cur");
        ASSERT_GT(good.size(), 22);
    }
    QByteArray icon = good;
    icon[2] = 1;  // an icon, not a cursor: it names no hot spot
    QByteArray wrongHot = good;
    wrongHot[10] = char(200);  // hot spot x 200 on a 32-pixel picture

    struct Case {
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"Empty.cur", QByteArray()},
        {"Text.cur", QByteArray("not a cursor\r\n")},
        {"Icon.cur", icon},
        {"HeaderOnly.cur", good.left(22)},
        {"Cut.cur", good.left(100)},
    };
    for (const Case& c : cases) {
        root.writeBytes(QStringLiteral("set/") + QLatin1String(c.file), c.bytes);
        EXPECT_EQ(LoadTreeCursor(QLatin1String(c.file)).shape(), Qt::CrossCursor) << c.file;
    }
    for (const char* name : {"Nothing.cur", "", "../set/TanbuHit.cur", "."})
        EXPECT_EQ(LoadTreeCursor(QLatin1String(name)).shape(), Qt::CrossCursor) << name;
    // What is no plain file is not waited on.
    QTemporaryDir aside;
    int n = 0;
    for (const tvtest::OddCase& odd : tvtest::kOddKinds) {
        SCOPED_TRACE(odd.what);
        const QString name = QStringLiteral("Odd%1.cur").arg(++n);
        const QString fifo = tvtest::LayOdd(odd.kind, root.path(QStringLiteral("set/") + name), aside.path());
        const bool ended =
            tvtest::EndsWithoutWaiting(fifo, [&] { EXPECT_EQ(LoadTreeCursor(name).shape(), Qt::CrossCursor); });
        EXPECT_TRUE(ended) << "waited on the FIFO";
    }

    // A hot spot beyond the picture is put in its middle.
    root.writeBytes("set/WrongHot.cur", wrongHot);
    const QCursor moved = LoadTreeCursor(QStringLiteral("WrongHot.cur"));
    EXPECT_EQ(moved.shape(), Qt::BitmapCursor);
    EXPECT_EQ(moved.hotSpot(), QPoint(16, 16));
}
