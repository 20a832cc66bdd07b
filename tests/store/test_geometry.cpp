// Plane geometry: truncated directions, snaps, polar points, rotations, offsets,
// extensions, biased distances, feet, nearness, sides, intersections and areas.
#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <random>
#include <vector>

using namespace tv;

namespace {

// Keeps the view factors of one test from leaking into the next.
class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedZoom_ = CurZoom;
        savedBase_ = BaseZoom;
        CurZoom = 1;
        BaseZoom = 200;
    }
    void TearDown() override
    {
        CurZoom = savedZoom_;
        BaseZoom = savedBase_;
    }

private:
    float savedZoom_ = 1;
    float savedBase_ = 200;
};

// A drag of length 10 from the origin in the given screen direction (degrees
// counter-clockwise, y down).
PointRec DragTo(double degrees)
{
    const double r = degrees * 3.14159265358979 / 180;
    return PointRec{float(10 * std::cos(r)), float(-10 * std::sin(r))};
}

void ExpectSeg(const SegRec& s, float x1, float y1, float x2, float y2, float eps = 1e-5f)
{
    EXPECT_NEAR(s.X1, x1, eps);
    EXPECT_NEAR(s.Y1, y1, eps);
    EXPECT_NEAR(s.X2, x2, eps);
    EXPECT_NEAR(s.Y2, y2, eps);
}

} // namespace

// ---- Directions ----------------------------------------------------------------------

TEST_F(GeometryTest, AngleIsTruncatedWithTheShortPi)
{
    struct Row {
        float x1, y1, x2, y2;
        float want;
    };
    // Exact values: the truncation is what other parts of the program compare.
    const Row rows[] = {
        {0, 0, 1, -1, 45.0f},          // up-right diagonal
        {0, 0, -1, -1, 134.9f},        // up-left lands just below 135
        {0, 0, 1, 1, 314.9f},          // down-right likewise just below 315
        {0, 0, 0, -1, 90.0f},          // straight up the screen
        {0, 0, -1, 0, 180.0f},
        {0, 0, 0, 1, 270.0f},          // straight down
        {0, 0, -1, -1.7320508f, 119.9f},
        {0, 0, 1, 0.01f, 359.4f},
        {0, 0, 1, 0.0001f, 0.0f},      // 359.9 folds to 0
        {0, 0, 1, 0, 0.0f},
        {0, 0, 0, 0, 0.0f},            // zero-length drag
        {0, 0, 10, -5, 26.5f},         // 26.565 truncated, not rounded
        {5, 5, 6, 4, 45.0f},           // the start point is the origin of the direction
        {3, -2, 3, -7, 90.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " -> " << r.x2 << "," << r.y2);
        EXPECT_EQ(GetAngle(r.x1, r.y1, r.x2, r.y2), r.want);
    }
}

TEST_F(GeometryTest, SnapChoosesTheSectorOfTheAbsoluteDirection)
{
    struct Row {
        double dragDegrees;
        float base;
        float want;
    };
    const Row rows[] = {
        {26.565, 0, 45},     // (10, up 5)
        {16.7, 0, 0},        // (1, up 0.3)
        {22.45, 0, 0},       // truncates to 22.4: sector 0
        {22.55, 0, 45},      // truncates to 22.5: lower bound inclusive
        {67.55, 0, 90},
        {180, 0, 180},
        {270, 0, 270},
        {337.45, 10, 325},   // 337.4: sector 7
        {337.55, 10, 10},    // 337.5: back to sector 0
        {30, 30, 75},        // sector 1 from the absolute direction, not from base
        {10, 30, 30},
        {359.8, 30, 75},     // folds to 360, taken as base 30: sector 1
        {45, 330, 15},       // 375 less 360
        {315, 45, 360},      // exactly 360 is not brought back
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dragDegrees << " base " << r.base);
        const PointRec p = DragTo(r.dragDegrees);
        EXPECT_EQ(GetSnapAngle(0, 0, p.X, p.Y, r.base), r.want);
    }
    EXPECT_EQ(GetSnapAngle(0, 0, 10, -5, 0), 45.0f);
    EXPECT_EQ(GetSnapAngle(0, 0, 1, 0.0001f, 0), 0.0f);
}

TEST_F(GeometryTest, PolarPointNormalisesTheCallersAngle)
{
    struct Row {
        float angle;
        float wantAngle;
        float wantX, wantY;
    };
    const Row rows[] = {
        {450, 90, 2, -2},    // straight up the screen from (2, 3)
        {-90, 270, 2, 8},    // straight down
        {720, 360, 7, 3},    // exactly (x + dist, y)
        {0, 0, 7, 3},
        {180, 180, -3, 3},
        {45, 45, 2 + 5 / std::sqrt(2.0f), 3 - 5 / std::sqrt(2.0f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.angle);
        float a = r.angle;
        const PointRec p = GetPolarPoint(2, 3, 5, a);
        EXPECT_EQ(a, r.wantAngle);
        EXPECT_NEAR(p.X, r.wantX, 1e-5);
        EXPECT_NEAR(p.Y, r.wantY, 1e-5);
    }
    // 0 and 360 take the exact path, without sine and cosine.
    float a = 720;
    const PointRec exact = GetPolarPoint(0.1f, 0.2f, 0.3f, a);
    EXPECT_EQ(exact.X, 0.1f + 0.3f);
    EXPECT_EQ(exact.Y, 0.2f);
    // A computed angle may be passed as a value.
    const PointRec byValue = GetPolarPoint(0, 0, 1, 90.0f + 360.0f);
    EXPECT_NEAR(byValue.X, 0, 1e-6);
    EXPECT_NEAR(byValue.Y, -1, 1e-6);
}

TEST_F(GeometryTest, RotationTurnsClockwiseOnScreenAboutTheOrigin)
{
    // 270: the tiny positive cosine is settled to 0, so the result is exact.
    float a = 270;
    SegRec s = RotateLine(1, 0, 2, 0, a);
    EXPECT_EQ(s.X1, 0.0f);
    EXPECT_EQ(s.Y1, -1.0f);
    EXPECT_EQ(s.X2, 0.0f);
    EXPECT_EQ(s.Y2, -2.0f);

    // 90: the tiny negative cosine is kept.
    a = 90;
    s = RotateLine(1, 0, 2, 0, a);
    EXPECT_LT(s.X1, 0.0f);
    EXPECT_GT(s.X1, -1e-7f);
    EXPECT_LT(s.X2, s.X1);
    EXPECT_GT(s.X2, -2e-7f);
    EXPECT_EQ(s.Y1, 1.0f);
    EXPECT_EQ(s.Y2, 2.0f);

    // 360 leaves the segment alone; -90 is written back as 270.
    a = 360;
    s = RotateLine(1.5f, -2.5f, 3, 4, a);
    ExpectSeg(s, 1.5f, -2.5f, 3, 4, 0);
    a = -90;
    s = RotateLine(1, 0, 2, 0, a);
    EXPECT_EQ(a, 270.0f);
    EXPECT_EQ(s.Y2, -2.0f);

    // The settling bound is 0.0001 itself, so the float nearest to it (just below) is
    // settled as well; the angle 0 is an ordinary rotation and settles too.
    a = 0;
    s = RotateLine(0.0001f, 0.5f, 0.00005f, 0.00011f, a);
    ExpectSeg(s, 0, 0.5f, 0, 0.00011f, 0);
    EXPECT_EQ(s.Y2, 0.00011f);
    a = 0;
    s = RotateLine(-0.00005f, 1, 2, 3, a);
    EXPECT_EQ(s.X1, -0.00005f);  // small negatives are kept

    // 30: (1, 0) goes to (cos 30, sin 30), that is down the screen.
    a = 30;
    s = RotateLine(1, 0, 0, 1, a);
    EXPECT_NEAR(s.X1, 0.8660254, 1e-6);
    EXPECT_NEAR(s.Y1, 0.5, 1e-6);
    EXPECT_NEAR(s.X2, -0.5, 1e-6);
    EXPECT_NEAR(s.Y2, 0.8660254, 1e-6);
}

TEST_F(GeometryTest, MidPoint)
{
    PointRec m = GetMidPoint(1, 3, 3, 7);
    EXPECT_EQ(m.X, 2.0f);
    EXPECT_EQ(m.Y, 5.0f);
    m = GetMidPoint(0.3f, -4, 0.3f, 4);
    EXPECT_EQ(m.X, 0.3f);  // equal coordinates come back exactly
    EXPECT_EQ(m.Y, 0.0f);
    m = GetMidPoint(10, 0, -10, 1);
    EXPECT_EQ(m.X, 0.0f);
    EXPECT_EQ(m.Y, 0.5f);
}

// ---- Offsets and extension -------------------------------------------------------------

TEST_F(GeometryTest, OffsetsMoveParallelToTheRightOrTowardsAPoint)
{
    const SegRec seg{0, 0, 10, 0};
    ExpectSeg(OffsetLine(seg, 2), 0, 2, 10, 2);          // right-hand side: down the screen
    ExpectSeg(OffsetLine(seg, -2), 0, -2, 10, -2);
    ExpectSeg(OffsetLine(SegRec{10, 0, 0, 0}, 2), 10, -2, 0, -2);
    ExpectSeg(OffsetLine(SegRec{0, 0, 0, 10}, 3), -3, 0, -3, 10);
    ExpectSeg(OffsetLine(seg, 0), 0, 0, 10, 0);

    ExpectSeg(OffsetLineToPoint(seg, PointRec{5, -3}, 2), 0, -2, 10, -2);
    ExpectSeg(OffsetLineToPoint(seg, PointRec{5, 0}, 2), 0, -2, 10, -2);  // on the line: left
    ExpectSeg(OffsetLineToPoint(seg, PointRec{5, 9}, 2), 0, 2, 10, 2);

    // A segment whose squared length is below 0.00001 comes back as it was.
    const SegRec tiny{1, 1, 1.002f, 1.002f};
    ExpectSeg(OffsetLine(tiny, 5), 1, 1, 1.002f, 1.002f, 0);
    ExpectSeg(OffsetLineToPoint(tiny, PointRec{0, 0}, 5), 1, 1, 1.002f, 1.002f, 0);
}

TEST_F(GeometryTest, ViewOffsetsWorkInViewUnits)
{
    const SegRec seg{0, 0, 10, 0};
    CurZoom = 2;
    ExpectSeg(OffsetLineView(seg, 2), 0, 1, 10, 1);
    ExpectSeg(OffsetLineViewToPoint(seg, PointRec{5, -3}, 4), 0, -2, 10, -2);
    // dist 0 puts the segment on the parallel through the point, whatever the zoom.
    for (float zoom : {0.5f, 1.0f, 3.0f, 7.25f}) {
        CurZoom = zoom;
        ExpectSeg(OffsetLineViewToPoint(seg, PointRec{4, 3.5f}, 0), 0, 3.5f, 10, 3.5f);
        ExpectSeg(OffsetLineViewToPoint(SegRec{0, 0, 10, 10}, PointRec{0, 4}, 0), -2, 2, 8, 12);
    }
    // The length test is made on the vector in view units: 0.01 long at zoom 0.1 is 0.1.
    CurZoom = 0.1f;
    const SegRec shortSeg{0, 0, 0.01f, 0};
    ExpectSeg(OffsetLineView(shortSeg, 0.1f), 0, 1, 0.01f, 1);
    // ...and 0.01 long at zoom 10 is too short to move.
    CurZoom = 10;
    ExpectSeg(OffsetLineView(shortSeg, 0.1f), 0, 0, 0.01f, 0, 0);
    // A view factor of 0 must not spread infinities into the coordinates.
    CurZoom = 0;
    ExpectSeg(OffsetLineView(seg, 2), 0, 0, 10, 0, 0);
    ExpectSeg(OffsetLineViewToPoint(seg, PointRec{5, 5}, 0), 0, 0, 10, 0, 0);
}

TEST_F(GeometryTest, ExtendLengthensOrShortensAtTheChosenEnds)
{
    struct Row {
        float zoom;
        int mode;
        float dist;
        SegRec want;
    };
    const SegRec seg{0, 0, 10, 0};
    const Row rows[] = {
        {1, 2, 5, {-5, 0, 15, 0}},
        {1, 2, -2, {2, 0, 8, 0}},
        {1, 0, 5, {-5, 0, 10, 0}},
        {1, 1, 5, {0, 0, 15, 0}},
        {1, 1, -3, {0, 0, 7, 0}},
        {2, 2, 5, {-2.5f, 0, 12.5f, 0}},   // |dist| / CurZoom
        {1, 7, 5, {0, 0, 10, 0}},          // unknown mode: unchanged
        {1, -1, 5, {0, 0, 10, 0}},
        {0, 2, 5, {0, 0, 10, 0}},          // no usable zoom: unchanged
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zoom " << r.zoom << " mode " << r.mode << " dist " << r.dist);
        CurZoom = r.zoom;
        ExpectSeg(ExtendLine(seg, r.mode, r.dist), r.want.X1, r.want.Y1, r.want.X2, r.want.Y2);
    }
    // A vertical segment keeps its x.
    CurZoom = 1;
    ExpectSeg(ExtendLine(SegRec{3, 0, 3, -4}, 2, 1), 3, 1, 3, -5);
}

TEST_F(GeometryTest, ExtendFollowsTheTruncatedDirection)
{
    // The direction of (0,0)-(-10,-10) reads 134.9 at the start, so the moved start leaves
    // the line by a tenth of a degree instead of staying on the diagonal.
    CurZoom = 1;
    const SegRec s = ExtendLine(SegRec{0, 0, -10, -10}, 0, 100);
    const double r = (134.9 + 180) * 3.1415926535 / 180;
    EXPECT_NEAR(s.X1, 100 * std::cos(r), 1e-4);
    EXPECT_NEAR(s.Y1, -100 * std::sin(r), 1e-4);
    EXPECT_GT(std::fabs(s.X1 - s.Y1), 0.1f);
}

// ---- Distances ------------------------------------------------------------------------

TEST_F(GeometryTest, DistanceCarriesTheBiasAndSixDecimals)
{
    struct Row {
        float x1, y1, x2, y2;
        float biased, raw;
    };
    const Row rows[] = {
        {0, 0, 3, 4, 5.0001f, 5.0f},
        {2, 2, 2, 2, 0.0001f, 0.0f},
        {0, 0, 1, 1, 1.414314f, 1.4142135f},   // 1.41431356.. rounds up at the sixth decimal
        {0, 0, 0.0000004f, 0, 0.0001f, 0.0000004f},
        {-1, -1, 2, 3, 5.0001f, 5.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2);
        EXPECT_EQ(GetDistance(r.x1, r.y1, r.x2, r.y2), r.biased);
        EXPECT_EQ(GetDistanceRaw(r.x1, r.y1, r.x2, r.y2), r.raw);
    }
}

// The distance as it was always computed: the biased value written with six decimals and
// read back from the text.
float DistanceThroughText(float x1, float y1, float x2, float y2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double d = std::sqrt(dx * dx + dy * dy) + 0.0001;
    return float(ReadNumber(FormatByPattern(d, QStringLiteral("######0.0#####"))));
}

TEST_F(GeometryTest, DistanceRoundingMatchesTheTextRouteBitForBit)
{
    struct Pair {
        float x1, y1, x2, y2;
    };
    std::vector<Pair> pairs;
    std::mt19937 rng(7031);
    std::uniform_real_distribution<double> unit(0, 1);

    // Random segments over the magnitudes a drawing meets, and far beyond.
    const double spans[] = {0.001, 0.1, 3, 50, 800, 12000, 400000, 3e6, 5e8};
    for (double span : spans) {
        for (int i = 0; i < 20000; ++i) {
            const float x1 = float((unit(rng) - 0.5) * span);
            const float y1 = float((unit(rng) - 0.5) * span);
            const float x2 = float(x1 + (unit(rng) - 0.5) * span);
            const float y2 = float(y1 + (unit(rng) - 0.5) * span);
            pairs.push_back({x1, y1, x2, y2});
        }
    }
    // Distances on a half millionth and a few float steps either side of one: an odd
    // multiple of 1/128 is k + 0.5 millionths exactly, and so is it with the bias added.
    // Over the magnitudes of a drawing the double sum lands a hair off the half, where
    // the 15 digits of the text put it back on it.
    for (int magnitude : {1, 64, 2048, 65536, 1048576, 33554432}) {
        for (int j = 1; j < 600; j += 2) {
            float x = float(magnitude) + float(j) / 128;
            for (int step = 0; step < 4; ++step)
                x = std::nextafter(x, -1.0f);
            for (int step = 0; step < 9; ++step, x = std::nextafter(x, 1e9f)) {
                pairs.push_back({0, 0, x, 0});
                pairs.push_back({-3, 1.5f, -3, 1.5f - x});
            }
        }
    }
    // The same halves approached from below by a hair: the segment runs a float step short
    // of the half along x and a small y makes up all but a few 1e-15 of it. The text's 15
    // digits snap such a value onto the half and round it up.
    for (int j = 1; j < 1200; j += 2) {
        const float half = 1 + float(j) / 128;
        const float x = std::nextafter(half, 0.0f);
        const double shortBy = double(half) - x;
        const double y0 = std::sqrt(2 * double(x) * shortBy);
        float y = float(y0);
        for (int step = 0; step < 12; ++step)
            y = std::nextafter(y, 0.0f);
        for (int step = 0; step < 24; ++step, y = std::nextafter(y, 1.0f))
            pairs.push_back({0, 0, x, y});
    }
    // Short distances, where a float step is a small part of a millionth.
    for (int i = 0; i < 30000; ++i) {
        const float x = float(unit(rng) * 0.125);
        pairs.push_back({0, 0, x, 0});
        pairs.push_back({0, 0, x, float(unit(rng) * 0.01)});
    }
    // Whole and exactly representable distances.
    pairs.push_back({0, 0, 3, 4});
    pairs.push_back({2, 2, 2, 2});
    pairs.push_back({0, 0, 999999.875f, 0});
    pairs.push_back({0, 0, 1000000, 0});
    pairs.push_back({-1e30f, 0, 1e30f, 0});

    // The sample must reach the values close to a half, where the two roundings could part.
    int nearHalf = 0;
    for (const Pair& p : pairs) {
        const double dx = double(p.x2) - p.x1;
        const double dy = double(p.y2) - p.y1;
        const double s = (std::sqrt(dx * dx + dy * dy) + 0.0001) * 1e6;
        if (std::fabs(s - std::floor(s) - 0.5) < 0.01)
            ++nearHalf;

        const float want = DistanceThroughText(p.x1, p.y1, p.x2, p.y2);
        const float got = GetDistance(p.x1, p.y1, p.x2, p.y2);
        if (std::memcmp(&want, &got, sizeof want) != 0) {
            ADD_FAILURE() << std::setprecision(17) << p.x1 << "," << p.y1 << " - " << p.x2
                          << "," << p.y2 << ": " << got << " but the text gives " << want;
            break;
        }
    }
    EXPECT_GT(nearHalf, 1000);
}

TEST_F(GeometryTest, LineLengthIsInDisplayUnitsToThreeDecimals)
{
    EXPECT_EQ(GetLineLength(0, 0, 3, 4, 3), 1000.0f);
    EXPECT_EQ(GetLineLength(0, 0, 1, 1, 3), 282.843f);       // 282.8427..
    EXPECT_EQ(GetLineLength(0, 0, 0.0000024f, 0, 3), 0.0f); // 0.00048 rounds to 0
    BaseZoom = 100;
    EXPECT_EQ(GetLineLength(1, 1, 4, 5, 3), 500.0f);
}

TEST_F(GeometryTest, FootAndDistanceFromTheInfiniteLine)
{
    struct Row {
        SegRec line;
        PointRec p;
        PointRec foot;
        float dist;
    };
    const Row rows[] = {
        {{0, 0, 10, 0}, {5, 5}, {5, 0}, 5},
        {{0, 0, 10, 0}, {20, 5}, {20, 0}, 5},      // beyond the segment: not clamped
        {{0, 0, 10, 0}, {-3, -4}, {-3, 0}, 4},
        {{0, 0, 10, 10}, {0, 10}, {5, 5}, std::sqrt(50.0f)},
        {{1, 1, 1, 1}, {5, 5}, {0, 0}, 0},        // zero-length line
        {{1, 1, 1.0005f, 1}, {5, 5}, {0, 0}, 0},  // squared length below 0.000001
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p.X << "," << r.p.Y);
        const SegRec& l = r.line;
        const PointRec f = GetFootPoint(l.X1, l.Y1, l.X2, l.Y2, r.p);
        EXPECT_NEAR(f.X, r.foot.X, 1e-5);
        EXPECT_NEAR(f.Y, r.foot.Y, 1e-5);
        EXPECT_NEAR(GetLineDistance(l.X1, l.Y1, l.X2, l.Y2, r.p), r.dist, 1e-5);
        EXPECT_NEAR(GetLineDistanceXY(l.X1, l.Y1, l.X2, l.Y2, r.p.X, r.p.Y), r.dist, 1e-5);
        CurZoom = 2.5f;
        EXPECT_NEAR(GetLineDistanceView(l, r.p), r.dist * 2.5f, 1e-5);
        CurZoom = 1;
    }
}

// ---- Nearness and sides ---------------------------------------------------------------

TEST_F(GeometryTest, NearPointIsMeasuredInDisplayUnitsOnBothAxes)
{
    struct Row {
        float dx, dy, tol;
        bool want;
    };
    const Row rows[] = {
        {0.004f, 0, 1, true},       // 0.8
        {0.006f, 0, 1, false},      // 1.2
        {0, 0.004f, 1, true},
        {0, 0.006f, 1, false},
        {0.004f, 0.006f, 1, false}, // both axes must be near
        {-0.004f, -0.004f, 1, true},
        {0, 0, 0, false},           // strict: 0 is not below 0
        {0.25f, 0, 50, false},      // exactly 50: not below
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dx << "," << r.dy << " tol " << r.tol);
        EXPECT_EQ(IsNearPoint(3, 4, 3 + r.dx, 4 + r.dy, r.tol), r.want);
    }
    BaseZoom = 100;
    EXPECT_TRUE(IsNearPoint(0, 0, 0.006f, 0, 1));
}

TEST_F(GeometryTest, NearLineIsAThinEllipseWithTheDistanceBias)
{
    struct Row {
        SegRec seg;
        PointRec p;
        float scale, tol;
        bool want;
    };
    const Row rows[] = {
        // The midpoint of a segment of length 10 at scale 200 has h of about 4.47.
        {{0, 0, 10, 0}, {5, 0}, 200, 0.05f, false},
        {{0, 0, 10, 0}, {5, 0}, 200, 20, true},
        {{0, 0, 10, 0}, {5, 0}, 200, 4.4f, false},
        {{0, 0, 10, 0}, {5, 0}, 200, 4.6f, true},
        // Beyond an end h grows with the distance past the end.
        {{0, 0, 10, 0}, {10.5f, 0}, 200, 20, false},
        {{0, 0, 10, 0}, {5, 0.05f}, 200, 20, true},
        {{0, 0, 10, 0}, {5, 0.15f}, 200, 20, false},
        // Only a very short element can be met with the tolerance 0.05.
        {{2, 2, 2, 2}, {2, 2}, 200, 0.05f, true},
        {{2, 2, 2.0005f, 2}, {2, 2}, 200, 0.05f, true},
        {{2, 2, 2.001f, 2}, {2.0005f, 2}, 200, 0.05f, true},
        {{2, 2, 2.002f, 2}, {2.001f, 2}, 200, 0.05f, false},
        // Far from the origin single precision eats the bias; a point on the segment is
        // still near.
        {{0, 0, 220724.281f, 0}, {54714.9648f, 0}, 1, 0.05f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p.X << "," << r.p.Y << " tol " << r.tol);
        EXPECT_EQ(IsNearLine(r.seg.X1, r.seg.Y1, r.seg.X2, r.seg.Y2, r.p.X, r.p.Y, r.scale, r.tol),
                  r.want);
    }
}

TEST_F(GeometryTest, SideOfAPoint)
{
    struct Row {
        SegRec seg;
        float px, py;
        int want;
    };
    const Row rows[] = {
        {{0, 0, 10, 0}, 5, -1, 1},   // above the screen line: left of the direction
        {{0, 0, 10, 0}, 5, 1, 0},
        {{0, 0, 10, 0}, 5, 0, 1},    // on the line
        {{0, 0, 10, 0}, 20, 0, 1},
        {{10, 0, 0, 0}, 5, -1, 0},   // reversed direction
        {{0, 0, 0, 10}, 1, 5, 1},    // pointing down the screen: +x is its left
        {{0, 0, 0, 10}, -1, 5, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsLeftOfLineXY(r.seg.X1, r.seg.Y1, r.seg.X2, r.seg.Y2, r.px, r.py), r.want)
            << r.px << "," << r.py;
}

// ---- Intersections --------------------------------------------------------------------

TEST_F(GeometryTest, IntersectionsAdmitAQuarterHundredthBeyondAnEnd)
{
    struct Row {
        SegRec other;
        PointRec want;
        bool onBoth;
    };
    const SegRec base{0, 0, 10, 0};
    const Row rows[] = {
        {{5, -5, 5, 5}, {5, 0}, true},
        {{10.02f, -5, 10.02f, 5}, {10.02f, 0}, true},    // 0.02 beyond the end
        {{10.03f, -5, 10.03f, 5}, {10.03f, 0}, false},   // 0.03 beyond: the lines still meet
        {{10.024f, -5, 10.024f, 5}, {10.024f, 0}, true},  // detour 0.048
        {{10.026f, -5, 10.026f, 5}, {10.026f, 0}, false}, // detour 0.052
        {{-0.02f, -5, -0.02f, 5}, {-0.02f, 0}, true},
        {{-0.03f, -5, -0.03f, 5}, {-0.03f, 0}, false},
        {{5, -5, 5, -0.02f}, {5, 0}, true},               // the other segment ends short
        {{5, -5, 5, -0.03f}, {5, 0}, false},
        {{0, -5, 0, 5}, {0, 0}, true},                    // through the end point
        {{0, 10, 10, -10}, {5, 0}, true},                 // oblique
        {{0, 1, 10, 1}, {0, 0}, false},                   // parallel
        {{2, 0, 8, 0}, {0, 0}, false},                    // overlapping on the same line
        {{3, 3, 3, 3}, {0, 0}, false},                    // a point
        {{3, 3, 3.0005f, 3}, {0, 0}, false},              // squared length below 0.000001
    };
    for (const Row& r : rows) {
        const SegRec& o = r.other;
        SCOPED_TRACE(testing::Message() << o.X1 << "," << o.Y1 << " - " << o.X2 << "," << o.Y2);
        const PointRec p = GetCrossPoint(base, o);
        EXPECT_NEAR(p.X, r.want.X, 1e-5);
        EXPECT_NEAR(p.Y, r.want.Y, 1e-5);
        const PointRec pxy = GetCrossPointXY(0, 0, 10, 0, o.X1, o.Y1, o.X2, o.Y2);
        const PointRec pxy2 = GetCrossPointXY2(0, 0, 10, 0, o.X1, o.Y1, o.X2, o.Y2);
        EXPECT_EQ(pxy.X, p.X);
        EXPECT_EQ(pxy.Y, p.Y);
        EXPECT_EQ(pxy2.X, p.X);
        EXPECT_EQ(pxy2.Y, p.Y);

        PointRec on{99, 99};
        EXPECT_EQ(GetCrossPointOn(0, 0, 10, 0, o.X1, o.Y1, o.X2, o.Y2, on), r.onBoth);
        EXPECT_EQ(on.X, p.X);
        EXPECT_EQ(on.Y, p.Y);
        EXPECT_EQ(IsCrossing(0, 0, 10, 0, o.X1, o.Y1, o.X2, o.Y2), r.onBoth);
        // The test is symmetric in the two segments.
        EXPECT_EQ(IsCrossing(o.X1, o.Y1, o.X2, o.Y2, 0, 0, 10, 0), r.onBoth);

        const CrossRec c = GetCrossRec(base, o);
        EXPECT_EQ(c.OnBoth, r.onBoth ? -1 : 0);
        EXPECT_EQ(c.X, p.X);
        EXPECT_EQ(c.Y, p.Y);
    }
}

// ---- Areas ----------------------------------------------------------------------------

TEST_F(GeometryTest, AreaOfTracedOutlines)
{
    struct Row {
        const char* xs;
        const char* ys;
        float scale;
        const char* want;
    };
    const Row rows[] = {
        {"0･10･10･0･0", "0･0･10･10･0", 100, "1"},
        {"5･30･30･10･5", "0･0･20･30･0", 100, "5.75"},
        // A last x of "0" is a placeholder: its vertex and the closing edge drop out.
        {"0･30･30･10･0", "0･0･20･30･0", 100, "8"},
        {"0･30･30･10･0.0", "0･0･20･30･0", 100, "6.5"},    // "0.0" is not the placeholder
        {"5･30･30･10･5", "0･0･20･30･0", -100, "5.75"},   // the sign of the sum is dropped
        {"5･5･30･30･5", "0･20･20･0･0", 100, "5"},       // the other turning direction
        {"1･6･6･1･1", "1･1･26･26･1", 100, "1.25"},     // trailing zero removed
        {"1･6･6･1･1", "1･1･3.5･3.5･1", 100, "0.13"},    // 0.125 rounds half away from zero
        {"1･2･2･1･1", "1･1･2･2･1", 1, "0"},            // 0.000001 m2
        {"1･1001･1001･1･1", "1･1･1001･1001･1", 100, "10000"},
        {"0･10･10･0･5", "0･0･10･10･0", 100, "0.75"},   // an open outline is summed as it is
        {"10", "10", 100, ""},                           // no separator: no outline
        {"", "", 100, ""},
        {"3･", "4･", 100, "0.06"},                       // an empty entry reads as 0
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.xs << " / " << r.ys);
        EXPECT_EQ(CalcMenseki(QString::fromUtf8(r.xs), QString::fromUtf8(r.ys), r.scale),
                  QString::fromUtf8(r.want));
    }
    EXPECT_EQ(GetShoelaceTerm(1, 2, 3, 7), 20.0f);
    // A y list shorter than its x list reads the missing entries as 0 rather than failing.
    EXPECT_EQ(CalcMenseki(QStringLiteral("5･10･10･5"), QStringLiteral("0･0･10"), 100),
              QStringLiteral("0.25"));
}

TEST_F(GeometryTest, AreaAgreesWithADoublePrecisionShoelaceOnRandomOutlines)
{
    // Star-shaped outlines (vertices sorted by angle round a centre) are simple. No
    // vertex lies at x = 0, so the placeholder rule never applies.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    const QString sep = QStringLiteral("･");
    for (int poly = 0; poly < 400; ++poly) {
        const int n = 3 + int(unit(rng) * 30);
        const double cx = 20 + unit(rng) * 60;
        const double cy = 20 + unit(rng) * 60;
        const double maxR = 1 + unit(rng) * 18;
        const float scales[] = {10, 50, 100, 200, 333.3f};
        const float scale = scales[static_cast<int>(unit(rng) * 5) % 5];
        std::vector<double> angles(static_cast<size_t>(n));
        for (double& a : angles)
            a = unit(rng) * 2 * 3.14159265358979;
        std::sort(angles.begin(), angles.end());

        QStringList xs, ys;
        std::vector<double> vx, vy;
        for (double a : angles) {
            const double rr = maxR * (0.2 + 0.8 * unit(rng));
            // Coordinates are stored as texts with two decimals, as traced.
            const QString tx = QString::number(cx + rr * std::cos(a), 'f', 2);
            const QString ty = QString::number(cy + rr * std::sin(a), 'f', 2);
            xs << tx;
            ys << ty;
            vx.push_back(tx.toDouble());
            vy.push_back(ty.toDouble());
        }
        xs << xs.first();
        ys << ys.first();

        double twice = 0;
        for (size_t i = 0; i < vx.size(); ++i) {
            const size_t j = (i + 1) % vx.size();
            twice += vx[i] * vy[j] - vx[j] * vy[i];
        }
        const double want = std::fabs(twice) / 2 * scale * scale / 1e6;

        const QString got = CalcMenseki(xs.join(sep), ys.join(sep), scale);
        SCOPED_TRACE(testing::Message() << xs.join(sep).toStdString() << " / "
                                        << ys.join(sep).toStdString() << " scale " << scale);
        bool ok = false;
        const double value = got.toDouble(&ok);
        ASSERT_TRUE(ok) << got.toStdString();
        // Written to two decimals the two agree; only where the exact area lies within
        // single-precision reach of a rounding boundary may they differ in the last place.
        const double want2 = std::round(want * 100) / 100;
        const double fromBoundary = std::fabs(std::fabs(want * 100 - std::floor(want * 100)) - 0.5);
        if (fromBoundary > 0.2)
            EXPECT_NEAR(value, want2, 1e-9) << "exact " << want;
        else
            EXPECT_NEAR(value, want2, 0.0100001) << "exact " << want;
    }
}
