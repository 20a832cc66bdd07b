// The trace editor's view changes: the zoom steps, the F4 zoom, the window zoom with its
// drag gestures, the previous view and the wheel.
#include "common/testroot.h"
#include "editor/display/mainpict.h"
#include "editor/display/zoom.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"

#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tv;

namespace {

class ZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseZoom = 200.0f;
        CurZoom = 200.0f;
        LastMouse = MouseRec{};
        NoWheelHook = 1;
        form = std::make_unique<SinInpForm>(nullptr);
        form->ZoomTx->setText(QStringLiteral("16"));
        W = form->MainPict->widthMm();
        H = form->MainPict->heightMm();
    }
    void TearDown() override
    {
        form.reset();
        NoWheelHook = 1;
        CurZoom = 0.0f;
    }
    float Ratio() const { return BaseZoom / CurZoom; }
    // Where drawing point v shows on the surface now.
    float ScreenX(double v) const { return float(v * Ratio() + form->Disp.ViewOffsetX); }
    float ScreenY(double v) const { return float(v * Ratio() + form->Disp.ViewOffsetY); }
    // A click on the picture: every mouse-down clears the drag flag of the window zoom.
    void Click(int button, float x, float y)
    {
        form->MainPict_MouseDown(button, 0, x, y);
        form->MainPict->onMouseUp(button, 0, x, y);
    }
    void WholeView()
    {
        CurZoom = BaseZoom;
        form->Disp.ViewOffsetX = 0.0f;
        form->Disp.ViewOffsetY = 0.0f;
    }

    MessageScript script;
    std::unique_ptr<SinInpForm> form;
    double W = 0.0;
    double H = 0.0;
};

TEST_F(ZoomTest, StepsAboutTheMiddleAndDoNotUndoEachOther)
{
    const struct {
        int out;
        int shift;
        double ratio;
    } cases[] = {{0, 0, 1.27992}, {1, 0, 0.76559}, {0, 1, 1.77746}, {1, 1, 0.62021}};
    for (const auto& c : cases) {
        WholeView();
        LastMouse.Shift = c.shift;
        form->Form_KeyDown(c.out == 0 ? 33 : 34, 0);
        EXPECT_NEAR(Ratio(), c.ratio, 2e-4) << c.out << " " << c.shift;
        // The middle of the surface stays in place.
        EXPECT_NEAR(ScreenX(W / 2), W / 2, 1e-3);
        EXPECT_NEAR(ScreenY(H / 2), H / 2, 1e-3);
    }
    WholeView();
    LastMouse.Shift = 0;
    form->ZoomStep(0);
    form->ZoomStep(1);
    EXPECT_NEAR(Ratio(), 0.98, 1e-3);
    // Zoom steps save no view.
    EXPECT_EQ(form->Disp.PrevCurZoom, 0.0f);
}

TEST_F(ZoomTest, ViewArithmeticKeepsDoublesUntilTheStoredSingles)
{
    // Exact figures: only the two fitting quotients are compared as singles; the ratio and
    // the window size stay double, and only the new zoom and offsets are singles.
    const struct {
        const char* what;
        ViewValues got;
        ViewValues want;
    } cases[] = {
        {"step in", ZoomStepView({0.0f, 0.0f, 40.0f}, 200.0f, W, H, 0, false),
         {-34.5577888f, -32.5830574f, 31.2520008f}},
        {"step out, Shift", ZoomStepView({0.0f, 0.0f, 100.0f}, 200.0f, W, H, 1, true),
         {40.1895332f, 33.4912796f, 161.235992f}},
        {"F4 from the whole view", MouseZoomView({10.0f, -5.0f, 200.0f}, 200.0f, W, H, 16.0, 100.0f, 50.0f),
         {-868.606689f, -518.077576f, 18.1439991f}},
        {"F4 zoomed", MouseZoomView({10.0f, -5.0f, 100.0f}, 200.0f, W, H, 16.0, 100.0f, 50.0f),
         {-406.746033f, -231.481476f, 18.1439991f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.CurZoom, c.want.CurZoom) << c.what;
        EXPECT_EQ(c.got.OffsetX, c.want.OffsetX) << c.what;
        EXPECT_EQ(c.got.OffsetY, c.want.OffsetY) << c.what;
    }
    const struct {
        float curZoom;
        ViewValues want;
    } windows[] = {{200.0f, {-123.456795f, -84.6560898f, 81.0f}}, {40.0f, {-123.456787f, -95.9435654f, 16.2000008f}}};
    for (const auto& c : windows) {
        ViewValues v{0.0f, 0.0f, c.curZoom};
        ASSERT_TRUE(WindowZoomView(v, 200.0f, W, H, 50.0f, 40.0f, 150.0f, 100.0f));
        EXPECT_EQ(v.CurZoom, c.want.CurZoom) << c.curZoom;
        EXPECT_EQ(v.OffsetX, c.want.OffsetX) << c.curZoom;
        EXPECT_EQ(v.OffsetY, c.want.OffsetY) << c.curZoom;
    }
}

TEST_F(ZoomTest, F4ZoomsAroundThePointerAndTogglesBack)
{
    WholeView();
    LastMouse = MouseRec{100.0f, 50.0f, 0};
    form->Form_KeyDown(115, 0);
    // 16 drawing units fill the height; the point under the pointer comes to the middle.
    EXPECT_NEAR(Ratio(), H / 16.0, 1e-3);
    EXPECT_NEAR(ScreenX(100.0), W / 2, 1e-2);
    EXPECT_NEAR(ScreenY(50.0), H / 2, 1e-2);
    EXPECT_EQ(form->Disp.PrevCurZoom, BaseZoom);
    const float f4Zoom = CurZoom;

    form->Form_KeyDown(115, 0);
    EXPECT_EQ(CurZoom, BaseZoom);
    EXPECT_EQ(form->Disp.ViewOffsetX, 0.0f);
    EXPECT_EQ(form->Disp.ViewOffsetY, 0.0f);

    // F4, PgUp, F4 zooms again around the pointer.
    form->Form_KeyDown(115, 0);
    EXPECT_EQ(CurZoom, f4Zoom);
    form->Form_KeyDown(33, 0);
    const float stepped = CurZoom;
    form->Form_KeyDown(115, 0);
    EXPECT_NE(CurZoom, stepped);
    EXPECT_EQ(form->Disp.PrevCurZoom, stepped);

    for (const char* text : {"0", "", "12a", "-16"}) {
        WholeView();
        form->ZoomTx->setText(QString::fromLatin1(text));
        form->Form_KeyDown(115, 0);
        EXPECT_EQ(CurZoom, BaseZoom) << text;
    }
}

TEST_F(ZoomTest, PreviousViewSwapsAndBeforeAnySaveGivesTheWholeView)
{
    form->Disp.ViewOffsetX = 30.0f;
    form->Disp.ViewOffsetY = -20.0f;
    CurZoom = 50.0f;
    form->Form_KeyDown(114, 0);
    // Nothing saved yet: CurZoom 0, which the repaint turns into the whole view.
    EXPECT_EQ(CurZoom, BaseZoom);
    EXPECT_EQ(form->Disp.ViewOffsetX, 0.0f);
    EXPECT_EQ(form->Disp.ViewOffsetY, 0.0f);
    form->Form_KeyDown(114, 0);
    EXPECT_EQ(CurZoom, 50.0f);
    EXPECT_EQ(form->Disp.ViewOffsetX, 30.0f);
    EXPECT_EQ(form->Disp.ViewOffsetY, -20.0f);
    form->ViewCmdGd_Click(2);
    EXPECT_EQ(CurZoom, BaseZoom);
    form->ViewCmdGd_Click(0);
    EXPECT_EQ(CurZoom, BaseZoom);
    EXPECT_EQ(form->Disp.ViewOffsetX, 0.0f);
}

TEST_F(ZoomTest, WindowZoomFillsTheSurfaceWithTheWindow)
{
    WholeView();
    form->Form_KeyDown(113, 0);
    EXPECT_EQ(form->Inp.WinZoomOn, 1);
    EXPECT_EQ(form->MainPict->MousePointer(), 99);
    Click(1, 50.0f, 40.0f);
    EXPECT_EQ(form->Inp.WinZoomCorner, 1);
    form->MainPict->onMouseMove(0, 0, 150.0f, 100.0f);
    EXPECT_EQ(form->Inp.DrawnCount, 1);
    // The rubber rectangle is drawn with the inverting pen: a second move erases it.
    Click(2, 150.0f, 100.0f);  // the right button is ignored
    EXPECT_EQ(form->Inp.WinZoomCorner, 1);
    Click(1, 150.0f, 100.0f);
    form->MainPict->onMouseMove(0, 0, 150.0f, 100.0f);
    // 100 x 60 mm: the width is the tighter direction.
    EXPECT_NEAR(Ratio(), W / 100.0, 1e-3);
    EXPECT_NEAR(ScreenX(100.0), W / 2, 1e-2);
    EXPECT_NEAR(ScreenY(70.0), H / 2, 1e-2);
    EXPECT_EQ(form->Inp.WinZoomOn, 0);
    // F2 saved the whole view; F3 brings it back.
    form->Form_KeyDown(114, 0);
    EXPECT_EQ(CurZoom, BaseZoom);
}

TEST_F(ZoomTest, AClickWithoutDragRecentres)
{
    WholeView();
    form->ViewCmdGd_Click(1);
    Click(1, 60.0f, 30.0f);
    Click(1, 60.2f, 30.0f);
    form->MainPict->onMouseMove(0, 0, 60.2f, 30.0f);
    EXPECT_EQ(CurZoom, BaseZoom);
    EXPECT_FLOAT_EQ(form->Disp.ViewOffsetX, 123.5f - 60.2f);
    EXPECT_FLOAT_EQ(form->Disp.ViewOffsetY, 78.0f - 30.0f);
    EXPECT_EQ(form->Inp.WinZoomOn, 0);
}

TEST_F(ZoomTest, DragGesturesOfTheMiddleButton)
{
    // To the upper right: the whole view, saving the view before it.
    CurZoom = 40.0f;
    form->Disp.ViewOffsetX = -100.0f;
    form->MainPict_MouseDown(4, 0, 50.0f, 100.0f);
    EXPECT_EQ(form->Inp.WinZoomCorner, 1);
    form->MainPict->onMouseUp(4, 0, 150.0f, 40.0f);
    form->MainPict->onMouseMove(0, 0, 150.0f, 40.0f);
    EXPECT_EQ(CurZoom, BaseZoom);
    EXPECT_EQ(form->Disp.PrevCurZoom, 40.0f);
    EXPECT_EQ(form->Inp.WinZoomOn, 0);

    // To the lower left: the previous view.
    form->MainPict_MouseDown(4, 0, 150.0f, 40.0f);
    form->MainPict->onMouseUp(4, 0, 50.0f, 100.0f);
    form->MainPict->onMouseMove(0, 0, 50.0f, 100.0f);
    EXPECT_EQ(CurZoom, 40.0f);
    EXPECT_EQ(form->Disp.ViewOffsetX, -100.0f);

    // Straight down: nothing, and the window zoom ends.
    form->MainPict_MouseDown(4, 0, 50.0f, 40.0f);
    form->MainPict->onMouseUp(4, 0, 50.0f, 100.0f);
    form->MainPict->onMouseMove(0, 0, 50.0f, 100.0f);
    EXPECT_EQ(CurZoom, 40.0f);
    EXPECT_EQ(form->Inp.WinZoomOn, 0);
}

TEST_F(ZoomTest, AWindowWithoutWidthLeavesTheZoomPending)
{
    WholeView();
    form->Form_KeyDown(113, 0);
    Click(1, 50.0f, 40.0f);
    form->MainPict->onMouseMove(0, 0, 50.0f, 100.0f);
    Click(1, 50.0f, 100.0f);
    form->MainPict->onMouseMove(0, 0, 50.0f, 100.0f);
    EXPECT_EQ(CurZoom, BaseZoom);
    EXPECT_EQ(form->Inp.WinZoomOn, 1);
    form->Form_KeyDown(27, 0);
    EXPECT_EQ(form->Inp.WinZoomOn, 0);
}

TEST_F(ZoomTest, TheWheelZoomsOnlyOnceTheGestureTurnedItOn)
{
    WholeView();
    auto wheel = [&](int delta) {
        QWheelEvent ev(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->MainPict, &ev);
    };
    wheel(120);
    EXPECT_EQ(CurZoom, BaseZoom);
    form->GdRabel_MouseUp(101, 1, 1);  // Shift alone: nothing
    wheel(120);
    EXPECT_EQ(CurZoom, BaseZoom);
    form->GdRabel_MouseUp(101, 1, 3);
    ASSERT_EQ(NoWheelHook, 0);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ok")});
    wheel(240);
    EXPECT_NEAR(Ratio(), 1.27992, 2e-4);
    wheel(-120);
    EXPECT_NEAR(Ratio(), 1.27992 * 0.76559, 2e-4);
    const float z = CurZoom;
    form->m_CWheel_MouseWheel(2);
    EXPECT_EQ(CurZoom, z);
}

TEST(ZoomArithmetic, WindowZoomRefusesAnEmptyWindow)
{
    ViewValues v{5.0f, 6.0f, 200.0f};
    EXPECT_FALSE(WindowZoomView(v, 200.0f, 246.9, 176.4, 10, 10, 10, 50));
    EXPECT_FALSE(WindowZoomView(v, 200.0f, 246.9, 176.4, 10, 10, 50, 10));
    EXPECT_EQ(v.OffsetX, 5.0f);
    EXPECT_EQ(v.CurZoom, 200.0f);
}

} // namespace
