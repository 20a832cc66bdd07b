// Every view of a drawing that holds every kind of element, repainted through the drawing
// surface: the calls it draws (segments, circles and texts with their places, colours,
// widths and fonts) stay those recorded in the reference file, and the picture the
// surface paints is the picture a plain painter makes of those calls.
//
// After a change that is meant to change the picture, write the reference again with
//   TV_WRITE_RENDER_REFERENCE=1 build/tests/test_editor --gtest_filter='RenderReference.*'
// and review its difference.
#include "common/testroot.h"
#include "editor/display/drawsurface.h"
#include "editor/display/mainpict.h"
#include "editor/display/renderer.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/palette.h"
#include "store/tategu.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tv;

namespace {

const QString kReference = QStringLiteral("editor/render/views-calls.txt");

// Records beside the fixture drawing: one of another drawing, one deleted and one whose
// status is written in capitals, each with a column of its own place.
const QStringList kExtraRecords = {
    QStringLiteral("ZZ01,MainD,2,alive,内装,Column,8,"),
    QStringLiteral("ZZ01,DotDM,1,8,,,100:60,100:60,3000,1:300:2:25,,"),
    QStringLiteral("ZZ01,DotD,8･4･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････"),
    QStringLiteral("ZZ01,MainD,1,deleted,内装,Column,8,"),
    QStringLiteral("ZZ01,DotDM,1,8,,,110:60,110:60,3000,1:300:2:25,,"),
    QStringLiteral("ZZ01,DotD,8･4･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････"),
    QStringLiteral("ZZ01,MainD,1,ALIVE,内装,Column,8,"),
    QStringLiteral("ZZ01,DotDM,1,8,,,160:60,160:60,3000,1:300:2:25,,"),
    QStringLiteral("ZZ01,DotD,8･4･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････"),
};

enum Switch : unsigned {
    Info = 1u << ZoomChInfoText,
    Symbols = 1u << ZoomChFugo,
    Lengths = 1u << ZoomChLineLength,
    Fittings = 1u << ZoomChTateguInfo,
    Numbers = 1u << ZoomChElemNo,
    Names = 1u << ZoomChKukakuName,
    SubLines = 1u << ZoomChSubLines,
};
constexpr unsigned kUsual = Info | Symbols | Lengths | Fittings;

// One view: the tab, the part, the input kind in force, the zoom, the display switches,
// the information-text size box and whether every other record is selected.
struct View {
    const char* name;
    int category;
    int part;
    int inputKind = 0;
    float zoom = 400.0f;
    unsigned switches = kUsual;
    const char* infoSize = "5";
    bool selected = false;
};

const View kViews[] = {
    {"compartments", 0, -1},
    {"compartments-names-selected", 0, -1, 4, 400.0f, kUsual | Names, "5", true},
    {"compartments-edges-selected", 0, -1, 56, 400.0f, kUsual | Numbers, "5", true},
    {"scale", 2, -1},
    {"scale-selected", 2, -1, 0, 400.0f, kUsual, "5", true},
    {"outlines", 1, -1},
    {"floor", 1, 13},
    {"floor-no-symbols-zoomed", 1, 13, 0, 60.0f, Info | Lengths},
    {"ceiling", 1, 24},
    {"area-9", 1, 9},
    {"area-9-far", 1, 9, 0, 30.0f},
    {"area-0", 1, 0},
    {"area-0-selected", 1, 0, 0, 400.0f, kUsual | Numbers, "5", true},
    {"beam-casings", 1, 25},
    {"beam-casings-edges-selected", 1, 25, 28, 400.0f, kUsual, "5", true},
    {"beam-casings-selected", 1, 25, 26, 400.0f, kUsual, "5", true},
    {"walls", 1, 16},
    {"walls-sublines-selected", 1, 16, 0, 400.0f, kUsual | SubLines | Numbers, "8", true},
    {"skirting", 1, 14},
    {"skirting-numbers-no-info-size", 1, 14, 0, 60.0f, kUsual | Numbers, ""},
    {"part-22", 1, 22},
    {"part-1", 1, 1},
    {"part-15", 1, 15},
    {"part-6", 1, 6},
    {"counts", 1, 7},
    {"counts-selected", 1, 7, 0, 400.0f, kUsual, "5", true},
    {"part-11", 1, 11},
    {"formula-points", 1, 10},
    {"part-26", 1, 26},
    {"columns", 1, 8},
    {"columns-selected-zoomed", 1, 8, 0, 60.0f, kUsual, "5", true},
    {"painted-columns", 1, 12},
    {"beams", 1, 18},
    {"partitions", 1, 19},
    {"walls-group", 1, 20},
    {"painted-beams", 1, 21},
    {"partition-35", 1, 35},
    {"partition-36", 1, 36},
    {"fittings", 1, 5},
    {"fittings-selected-no-info", 1, 5, 0, 400.0f, Symbols | Lengths | Fittings, "5", true},
};

QString Num(double v) { return QString::number(v, 'g', 10); }

QString CallLine(const DrawCall& c)
{
    const QString colour = QStringLiteral("#%1").arg(uint(c.colour), 6, 16, QLatin1Char('0'));
    switch (c.kind) {
    case DrawCall::Line:
        return QStringList{QStringLiteral("line"), Num(c.x1), Num(c.y1), Num(c.x2), Num(c.y2), colour,
                           QString::number(c.width)}
            .join(QLatin1Char(' '));
    case DrawCall::Circle:
        return QStringList{QStringLiteral("circle"), Num(c.x1), Num(c.y1), Num(c.x2), colour, QString::number(c.width)}
            .join(QLatin1Char(' '));
    case DrawCall::Text:
        return QStringList{QStringLiteral("text"), Num(c.x1), Num(c.y1), colour, Num(c.fontSize),
                           c.bold ? QStringLiteral("bold") : QStringLiteral("plain"), c.text}
            .join(QLatin1Char(' '));
    }
    return QString();
}

// The drawing, its palette, types and fitting sizes, and the drawing open.
class RenderReference : public ::testing::Test {
protected:
    void SetUp() override
    {
        LayShippedTree(root.root());
        QByteArray store = tvtest::Fixture(QStringLiteral("editor/render/KariSave-1.txt"));
        store += EncodeLines(kExtraRecords);
        root.writeBytes(QStringLiteral("WorkData/KariSave-1.txt"), store);
        ASSERT_TRUE(LoadPalette());
        ASSERT_TRUE(LoadLineTypes());
        ASSERT_TRUE(LoadMainData());
        TateguSizeList = ParseTateguSizeLines(
            SplitLines(DecodeCp932(tvtest::Fixture(QStringLiteral("editor/render/TateguSize.ini")))));
        CurZumenNo = QStringLiteral("1");
        CurScale = 20.0f;
        BaseZoom = 200.0f;
    }
    void TearDown() override
    {
        MainDList.clear();
        TateguSizeList.clear();
        ResetProgramState();
    }

    // Every other record selected as a whole, every element of the rest as lines and
    // edges.
    void select()
    {
        selMarks.clear();
        selLines.clear();
        for (int i = 0; i < MainDList.size(); ++i) {
            const MainDRec& rec = MainDList[i];
            const int elems = int(std::max({rec.Lines.size(), rec.Areas.size(), rec.Dots.size()}));
            for (int j = 0; j < std::max(elems, 1); ++j) {
                if (i % 2 == 0)
                    selMarks.append(MarkRec{0, 0, QString(), i, j, 0});
                else
                    for (int edge = 0; edge < 4; ++edge)
                        selLines.append(SelLineRec{i, j, edge});
            }
        }
    }

    // One repaint of the view into image, its calls into calls.
    void repaint(const View& v, QImage& image, QList<DrawCall>& calls, QList<MarkRec>* marksOut = nullptr)
    {
        CurBuiCode = qint16(v.part);
        CurInputKind = qint16(v.inputKind);
        CurZoom = v.zoom;
        selMarks.clear();
        selLines.clear();
        if (v.selected)
            select();
        RenderEnv env;
        env.CurCategory = v.category;
        env.ViewOffsetX = v.zoom == 400.0f ? 0.0f : -20.0f;
        env.ViewOffsetY = v.zoom == 400.0f ? 0.0f : -15.0f;
        for (int k = 0; k < kZoomChCount; ++k)
            env.ZoomCh[k] = (v.switches >> k) & 1u;
        env.InfoSizeText = QString::fromLatin1(v.infoSize);
        env.SelMarkList = &selMarks;
        env.SelLineList = &selLines;
        image = QImage(933, 666, QImage::Format_RGB32);
        image.fill(Qt::white);
        QList<MarkRec> marks;
        DrawSurface pic(&image, &calls);
        Renderer r(env, pic, marks);
        ASSERT_TRUE(DrawElements(r));
        if (marksOut)
            *marksOut = marks;
    }

    tvtest::TestRoot root;
    QList<MarkRec> selMarks;
    QList<SelLineRec> selLines;
};

} // namespace

TEST_F(RenderReference, EveryViewOfTheFixtureDrawingKeepsItsDrawCalls)
{
    QStringList out;
    const int capitals = int(MainDList.size()) - 1;
    for (const View& v : kViews) {
        SCOPED_TRACE(v.name);
        QImage image;
        QList<DrawCall> calls;
        QList<MarkRec> marks;
        repaint(v, image, calls, &marks);
        // Every view draws something.
        EXPECT_FALSE(calls.isEmpty());
        // The records of another drawing and the deleted one are never drawn; the one
        // whose status is in capitals is.
        for (const MarkRec& m : marks)
            EXPECT_TRUE(m.MainIdx < capitals - 2 || m.MainIdx == capitals) << m.MainIdx;
        if (v.category == 1 && v.part == 8) {
            EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const MarkRec& m) { return m.MainIdx == capitals; }));
        }
        out << QStringLiteral("view %1").arg(QLatin1String(v.name));
        for (const DrawCall& c : calls)
            out << CallLine(c);
    }

    const QString path = tvtest::FixturePath(kReference);
    if (qEnvironmentVariableIsSet("TV_WRITE_RENDER_REFERENCE")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(EncodeLines(out));
        return;
    }
    const QStringList ref = SplitLines(DecodeCp932(tvtest::Fixture(kReference)));
    ASSERT_FALSE(ref.isEmpty()) << "no reference at " << path.toStdString();
    // The first difference, with the view it falls in.
    QString view;
    for (qsizetype k = 0; k < std::min(ref.size(), out.size()); ++k) {
        if (ref[k].startsWith(QLatin1String("view ")))
            view = ref[k];
        ASSERT_EQ(out[k].toStdString(), ref[k].toStdString()) << "line " << k + 1 << " in " << view.toStdString();
    }
    EXPECT_EQ(out.size(), ref.size());
}

// The calls drawn again with a plain painter, state set as each call needs it: the same
// pixels as the surface painted.
TEST_F(RenderReference, TheSurfacePaintsExactlyTheCallsItRecords)
{
    for (const View& v : kViews) {
        SCOPED_TRACE(v.name);
        QImage image;
        QList<DrawCall> calls;
        repaint(v, image, calls);

        QImage plain(image.size(), QImage::Format_RGB32);
        plain.fill(Qt::white);
        plain.setDotsPerMeterX(image.dotsPerMeterX());
        plain.setDotsPerMeterY(image.dotsPerMeterY());
        {
            QPainter p(&plain);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setBrush(Qt::NoBrush);
            QFont font(QStringLiteral("ＭＳ ゴシック"));
            for (const DrawCall& c : calls) {
                switch (c.kind) {
                case DrawCall::Line:
                    p.setPen(QPen(ToQColor(c.colour), std::max(1, c.width), Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(QPointF(MmToPx(c.x1), MmToPx(c.y1)), QPointF(MmToPx(c.x2), MmToPx(c.y2)));
                    break;
                case DrawCall::Circle:
                    p.setPen(QPen(ToQColor(c.colour), std::max(1, c.width)));
                    p.drawEllipse(QPointF(MmToPx(c.x1), MmToPx(c.y1)), MmToPx(c.x2), MmToPx(c.x2));
                    break;
                case DrawCall::Text:
                    font.setPointSizeF(c.fontSize);
                    font.setBold(c.bold);
                    p.setFont(font);
                    p.setPen(ToQColor(c.colour));
                    p.drawText(QPointF(MmToPx(c.x1), MmToPx(c.y1) + QFontMetricsF(font, &plain).ascent()), c.text);
                    break;
                }
            }
        }
        EXPECT_TRUE(image == plain);
    }
}
