// The renderer over element stores holding coordinates beyond all measure: a repaint
// draws what reaches the picture and ends.
#include "editor/display/drawsurface.h"
#include "editor/display/mainpict.h"
#include "editor/display/renderer.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace tv;

namespace {

// The dashed outline pieces one repaint of the compartment tab draws for a room with the
// given corner lists, on a picture of 1280 by 1024 pixels.
QList<DrawCall> OutlineDashes(const QString& xs, const QString& ys)
{
    ResetProgramState();
    CurZumenNo = QStringLiteral("1");
    CurScale = 10.0f;
    CurZoom = 200.0f;
    BaseZoom = 200.0f;
    MainDRec room;
    room.Status = kStatusAlive;
    room.ZumenNo = QStringLiteral("1");
    room.Kind = kKindNaisou;
    room.Name = QStringLiteral("1:A");
    room.BuiCode = QStringLiteral("-1");
    room.Info[3] = xs;
    room.Info[4] = ys;
    MainDList = {room};
    RenderEnv env;
    QList<MarkRec> selMarks;
    QList<SelLineRec> selLines;
    env.SelMarkList = &selMarks;
    env.SelLineList = &selLines;
    env.CurCategory = 0;
    QImage image(1280, 1024, QImage::Format_RGB32);
    QList<DrawCall> calls;
    QList<MarkRec> marks;
    DrawSurface pic(&image, &calls);
    Renderer r(env, pic, marks);
    DrawElements(r);
    MainDList.clear();
    QList<DrawCall> dashes;
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Line && c.colour == DefLineColor)
            dashes.append(c);
    return dashes;
}

} // namespace

TEST(RendererMalformed, AnOutlineReachingFarPastThePictureDrawsOnlyThePiecesThatReachIt)
{
    const double pictureW = PxToMm(1280);
    const double pictureH = PxToMm(1024);
    // The same outline with its far corner at a sane place: the dashes it draws.
    const QList<DrawCall> sane = OutlineDashes(QStringLiteral("10･1000"), QStringLiteral("10･10"));
    ASSERT_FALSE(sane.isEmpty());
    const struct {
        const char* xs;
        const char* ys;
        bool startsAtCorner;  // the first dash starts at (10, 10)
    } cases[] = {
        {"10･1e7", "10･10", true},
        {"10･10", "10･1e7", true},
        {"1e7･10", "10･10", false},
        {"-1e7･1e7", "10･10", false},
        {"10･3e7", "10･3e7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xs) + " / " + c.ys);
        const QList<DrawCall> dashes = OutlineDashes(QString::fromUtf8(c.xs), QString::fromUtf8(c.ys));
        ASSERT_FALSE(dashes.isEmpty());
        // About one dash for every four millimetres of the picture, not one for every four
        // units of the outline.
        EXPECT_LT(dashes.size(), 2000);
        int outside = 0;
        for (const DrawCall& d : dashes)
            outside += std::min(d.x1, d.x2) > pictureW + 20 || std::max(d.x1, d.x2) < -20
                       || std::min(d.y1, d.y2) > pictureH + 20 || std::max(d.y1, d.y2) < -20;
        EXPECT_EQ(outside, 0);
        if (c.startsAtCorner) {
            EXPECT_NEAR(dashes[0].x1, 10, 1e-3);
            EXPECT_NEAR(dashes[0].y1, 10, 1e-3);
            EXPECT_NEAR(std::hypot(dashes[0].x2 - dashes[0].x1, dashes[0].y2 - dashes[0].y1), 2, 0.01);
        }
    }
    // A horizontal outline far along keeps the dashes where a sane one has them.
    const QList<DrawCall> far = OutlineDashes(QStringLiteral("10･1e7"), QStringLiteral("10･10"));
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(far[k].x1, sane[k].x1, 1e-2) << k;
        EXPECT_NEAR(far[k].x2, sane[k].x2, 1e-2) << k;
    }
    // An outline wholly outside the picture draws nothing.
    EXPECT_TRUE(OutlineDashes(QStringLiteral("2e6･3e7"), QStringLiteral("2e6･2e6")).isEmpty());
}
