// Drawing images: the bitmap files of a project, loading them back, the preview keys and
// the preview drawing.
#include "common/oddfiles.h"
#include "common/testroot.h"
#include "drawings/drawingimages.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// Left half red, right half blue.
QImage TwoColourImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < w / 2 ? kRed : kBlue);
    return img;
}

// Every pixel a different colour, so that a shifted or flipped row shows.
QImage PatternImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x * y * 7) & 255));
    return img;
}

quint16 U16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
qint32 I32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

} // namespace

TEST(DrawingImages, BitmapIsTwentyFourBitAndKeepsEveryPixel)
{
    // Odd widths need row padding in the file.
    for (const QSize size : {QSize(37, 23), QSize(1, 1), QSize(64, 3)}) {
        SCOPED_TRACE(size.width());
        const QImage img = PatternImage(size.width(), size.height());
        const QByteArray bmp = EncodeBmp24(img);
        ASSERT_GE(bmp.size(), 54);
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        EXPECT_EQ(I32(bmp, 18), size.width());
        EXPECT_EQ(I32(bmp, 22), size.height());
        EXPECT_EQ(U16(bmp, 28), 24);  // bits per pixel
        QImage back;
        ASSERT_TRUE(back.loadFromData(bmp, "BMP"));
        back = back.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(back.pixel(x, y), img.pixel(x, y)) << x << "," << y;
    }
}

TEST(DrawingImages, HeldPicturesAreOpaqueRgb32)
{
    QImage withAlpha(2, 1, QImage::Format_ARGB32);
    withAlpha.setPixel(0, 0, qRgba(0, 0, 0, 0));  // fully see-through
    withAlpha.setPixel(1, 0, qRgba(0, 0, 255, 255));
    const QImage held = ToHeldImage(withAlpha);
    EXPECT_EQ(held.format(), QImage::Format_RGB32);
    EXPECT_EQ(held.pixel(0, 0), kWhite);
    EXPECT_EQ(held.pixel(1, 0), kBlue);
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({kRed, kBlue});
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    const QImage fromPalette = ToHeldImage(indexed);
    EXPECT_EQ(fromPalette.format(), QImage::Format_RGB32);
    EXPECT_EQ(fromPalette.pixel(0, 0), kBlue);
    EXPECT_EQ(fromPalette.pixel(1, 0), kRed);
    EXPECT_TRUE(ToHeldImage(QImage()).isNull());
}

TEST(DrawingImages, ImagePathComesFromProjectAndSlotOnly)
{
    tvtest::TestRoot root;
    BukkenName = QStringLiteral("P1");
    EXPECT_EQ(QFileInfo(ZumenImagePath(12)).fileName(), QStringLiteral("P1_bmp_12.bmp"));
    EXPECT_EQ(QFileInfo(ZumenImagePath(12)).absolutePath(),
              QFileInfo(root.path(QStringLiteral("Data/P1"))).absoluteFilePath());
    // A project name that would leave the data folder names no file.
    for (const char* bad : {"..", "a/b", "a\\b", ""}) {
        BukkenName = QString::fromUtf8(bad);
        EXPECT_TRUE(ZumenImagePath(1).isEmpty()) << bad;
    }
}

TEST(DrawingImages, SaveWritesTheSlotFileAndReportsAFailedWrite)
{
    tvtest::TestRoot root;
    BukkenName = QStringLiteral("P1");
    QDir().mkpath(root.path(QStringLiteral("Data/P1")));
    const QImage img = PatternImage(9, 5);
    MessageScript script;
    ASSERT_TRUE(SaveZumenImage(img, 4));
    EXPECT_EQ(root.readBytes(QStringLiteral("Data/P1/P1_bmp_4.bmp")), EncodeBmp24(img));
    EXPECT_TRUE(script.messages.isEmpty());

    // A folder standing where the file should go: the write fails and says so.
    QDir().mkpath(root.path(QStringLiteral("Data/P1/P1_bmp_5.bmp")));
    EXPECT_FALSE(SaveZumenImage(img, 5));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
}

TEST(DrawingImages, LoadGivesRgb32OrReportsWhatCouldNotBeRead)
{
    tvtest::TestRoot root;
    MessageScript script;
    QImage img;
    // A palette bitmap is drawn from full colour.
    ASSERT_TRUE(LoadZumenImage(tvtest::FixturePath(QStringLiteral("drawings/palette8.bmp")), img));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(img.pixel(0, 0), kRed);
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(2, 0), kBlue);
    EXPECT_EQ(img.pixel(0, 1), kWhite);
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_TRUE(script.messages.isEmpty());

    const struct {
        QString path;
        bool reported;
    } failures[] = {
        {tvtest::FixturePath(QStringLiteral("drawings/broken.bmp")), true},
        {root.path(QStringLiteral("Data/P1/none.bmp")), true},
        {QString(), false},  // a name that names no file of the project
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path.toStdString());
        script.clear();
        img = PatternImage(2, 2);
        EXPECT_FALSE(LoadZumenImage(f.path, img));
        EXPECT_TRUE(img.isNull());
        ASSERT_EQ(script.messages.size(), f.reported ? 1 : 0);
        if (f.reported) {
            EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。")));
        }
    }
    // What is no plain file is told as unreadable, never waited on.
    QTemporaryDir aside;
    int n = 0;
    for (const tvtest::OddCase& odd : tvtest::kOddKinds) {
        SCOPED_TRACE(odd.what);
        const QString path = root.path(QStringLiteral("Data/P1/P1_bmp_%1.bmp").arg(++n));
        QDir().mkpath(QFileInfo(path).path());
        const QString fifo = tvtest::LayOdd(odd.kind, path, aside.path());
        script.clear();
        img = PatternImage(2, 2);
        const bool ended = tvtest::EndsWithoutWaiting(fifo, [&] { EXPECT_FALSE(LoadZumenImage(path, img)); });
        EXPECT_TRUE(ended) << "waited on the FIFO";
        EXPECT_TRUE(img.isNull());
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ファイルを読み込めませんでした。\r\n") + path});
    }
}

TEST(DrawingImages, PreviewKeysPanZoomAndReset)
{
    struct Step {
        int key;
        bool acts;
        float x, y, zoom;  // after the key
    };
    const Step steps[] = {
        {Qt::Key_Right, true, -50, 0, 200},  {Qt::Key_Right, true, -100, 0, 200},
        {Qt::Key_Left, true, -50, 0, 200},   {Qt::Key_Up, true, -50, 50, 200},
        {Qt::Key_Down, true, -50, 0, 200},   {Qt::Key_Down, true, -50, -50, 200},
        {Qt::Key_PageUp, true, -50, -50, 350}, {Qt::Key_PageUp, true, -50, -50, 500},
        {Qt::Key_PageDown, true, -50, -50, 350}, {Qt::Key_PageDown, true, -50, -50, 200},
        // Down to 50, and from there back to the start rather than below zero.
        {Qt::Key_PageDown, true, -50, -50, 50}, {Qt::Key_PageDown, true, -50, -50, 200},
        {Qt::Key_A, false, -50, -50, 200},    {Qt::Key_Home, false, -50, -50, 200},
        {Qt::Key_F2, false, -50, -50, 200},   {Qt::Key_F1, true, 0, 0, 200},
    };
    float x = 0, y = 0, zoom = 200;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(ApplyPreviewKey(s.key, x, y, zoom), s.acts);
        EXPECT_EQ(x, s.x);
        EXPECT_EQ(y, s.y);
        EXPECT_EQ(zoom, s.zoom);
    }
}

TEST(DrawingImages, PreviewDrawsTheImageAtItsScaleAndOffset)
{
    // A 40 x 20 image in a box as wide as the image (600 twips) is drawn 12570 twips
    // (838 px) wide at zoom 200: red to 419 px, blue to 838 px, white beyond.
    const QImage img = TwoColourImage(40, 20);
    const float box = 600.0f;
    const float clientW = 16500.0f;  // 1100 px
    const float clientH = 7500.0f;   // 500 px
    const struct {
        float x, y, zoom;
        QPoint probe;
        QRgb colour;
    } cases[] = {
        {0, 0, 200, {5, 5}, kRed},       {0, 0, 200, {410, 400}, kRed},
        {0, 0, 200, {430, 5}, kBlue},    {0, 0, 200, {830, 410}, kBlue},
        {0, 0, 200, {850, 5}, kWhite},   {0, 0, 200, {5, 425}, kWhite},
        // Offsets in twips: 150 right and 300 up move the picture 10 px and 20 px.
        {150, -300, 200, {5, 5}, kWhite},  {150, -300, 200, {15, 5}, kRed},
        {150, -300, 200, {15, 405}, kWhite},
        // Zooming in widens it: 350 / 200 times 838 px.
        {0, 0, 350, {700, 5}, kRed},     {0, 0, 350, {760, 5}, kBlue},
        {0, 0, 350, {1090, 5}, kBlue},
        // Zooming out narrows it: 50 / 200 times.
        {0, 0, 50, {100, 5}, kRed},      {0, 0, 50, {200, 5}, kBlue},
        {0, 0, 50, {215, 5}, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " z" << c.zoom << " @" << c.probe.x()
                                        << "," << c.probe.y());
        QImage surface(1200, 600, QImage::Format_RGB32);
        surface.fill(Qt::white);
        DrawPreview(surface, img, box, clientW, clientH, c.x, c.y, c.zoom);
        EXPECT_EQ(surface.pixel(c.probe), c.colour);
    }
    // Only the window's rectangle is drawn into: a small window shows a small corner.
    QImage surface(1200, 600, QImage::Format_RGB32);
    surface.fill(Qt::white);
    DrawPreview(surface, img, box, 1500.0f, 1500.0f, 0, 0, 200);
    EXPECT_EQ(surface.pixel(95, 95), kRed);
    EXPECT_EQ(surface.pixel(105, 5), kWhite);
    // Nothing to draw leaves the box alone.
    DrawPreview(surface, QImage(), box, clientW, clientH, 0, 0, 200);
    EXPECT_EQ(surface.pixel(95, 95), kRed);
}

TEST(DrawingImages, RegistrationWritesTheImageBeforeTouchingTheSlot)
{
    tvtest::TestRoot root;
    BukkenName = QStringLiteral("P1");
    QDir().mkpath(root.path(QStringLiteral("Data/P1")));
    ResetZumenList();
    ZumenList[5] = ZumenRec{QStringLiteral("6"), QStringLiteral("旧"), QStringLiteral("6"),
                            QStringLiteral("3"), QStringLiteral("x")};
    MessageScript script;
    const QImage img = PatternImage(11, 7);

    QDir().mkpath(root.path(QStringLiteral("Data/P1/P1_bmp_6.bmp")));
    EXPECT_FALSE(RegisterZumenImage(img, 6, QStringLiteral("新")));
    EXPECT_EQ(ZumenList[5].Name, QStringLiteral("旧"));
    EXPECT_EQ(ZumenList[5].Baisu, QStringLiteral("3"));
    EXPECT_EQ(script.messages.size(), 1);

    QDir().rmdir(root.path(QStringLiteral("Data/P1/P1_bmp_6.bmp")));
    ASSERT_TRUE(RegisterZumenImage(img, 6, QStringLiteral("新")));
    const ZumenRec& r = ZumenList[5];
    EXPECT_EQ(r.No, QStringLiteral("6"));
    EXPECT_EQ(r.Name, QStringLiteral("新"));
    EXPECT_EQ(r.ImageNo, QStringLiteral("6"));
    EXPECT_EQ(r.Baisu, QStringLiteral("1"));
    EXPECT_EQ(r.Extra, QString());
    EXPECT_EQ(root.readBytes(QStringLiteral("Data/P1/P1_bmp_6.bmp")), EncodeBmp24(img));

    // Slots outside the table are refused without writing anything.
    for (int bad : {0, -1, 51}) {
        EXPECT_FALSE(RegisterZumenImage(img, bad, QStringLiteral("x"))) << bad;
    }
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("Data/P1/P1_bmp_0.bmp"))));
}

TEST(DrawingImages, DroppingAScaleTouchesOnlyThatDrawingsLiveScaleRecords)
{
    auto rec = [](const char* zumen, const char* status, const char* name) {
        MainDRec r;
        r.Status = QString::fromUtf8(status);
        r.ZumenNo = QString::fromUtf8(zumen);
        r.Kind = kKindNaisou;
        r.Name = QString::fromUtf8(name);
        return r;
    };
    MainDList = {rec("2", "alive", "Scale"), rec("2", "alive", "1:事務室"), rec("3", "alive", "Scale"),
                 rec("2", "dell", "Scale"), rec("2", "alive", "Scale"), rec("12", "alive", "Scale")};
    const QList<qsizetype> marked = DropZumenScale(QStringLiteral("2"));
    EXPECT_EQ(marked, (QList<qsizetype>{0, 4}));
    const char* expected[] = {"del", "alive", "alive", "dell", "del", "alive"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(MainDList[i].Status, QString::fromUtf8(expected[i])) << i;
    RestoreZumenScale(marked);
    EXPECT_EQ(MainDList[0].Status, kStatusAlive);
    EXPECT_EQ(MainDList[4].Status, kStatusAlive);
    EXPECT_EQ(MainDList[3].Status, QStringLiteral("dell"));
    MainDList.clear();
}
