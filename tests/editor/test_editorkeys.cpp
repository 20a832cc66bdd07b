// The trace editor's keys: on the drawing picture (pan, finish or step back an input, the
// angle option, point alignment, turn and mirror, the chosen item set) and Enter in the
// input boxes.
#include "common/realevents.h"
#include "editor/display/mainpict.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;
using tvtest::Key;
using tvtest::KeyPress;

namespace {

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseZoom = 200.0f;
        CurZoom = 200.0f;
        CurInputKind = -1;
        CurBuiCode = -1;
        RotateStep = 0;
        MirrorNo = 0;
        form = std::make_unique<SinInpForm>(nullptr);
        form->Hooks.MainPictMouseMove = [this](int b, int s, float x, float y) {
            moves.append({b, s, x, y});
        };
        form->Hooks.CmdGdClick = [this](int i) { commands.append(i); };
    }
    void TearDown() override
    {
        form.reset();
        CurInputKind = -1;
        CurBuiCode = -1;
        RotateStep = 0;
        MirrorNo = 0;
    }

    struct Move {
        int button;
        int shift;
        float x;
        float y;
    };
    MessageScript script;
    std::unique_ptr<SinInpForm> form;
    QList<Move> moves;
    QList<int> commands;
};

TEST_F(KeysTest, ArrowsPanOnlyWhileThePictureHasTheKeys)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        float dx;
        float dy;
    } cases[] = {{Qt::Key_Right, Qt::NoModifier, -50, 0},
                 {Qt::Key_Left, Qt::NoModifier, 50, 0},
                 {Qt::Key_Up, Qt::NoModifier, 0, 50},
                 {Qt::Key_Down, Qt::NoModifier, 0, -50},
                 {Qt::Key_Left, Qt::ShiftModifier, 25, 0},
                 {Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, 50, 0}};
    for (const auto& c : cases) {
        form->Disp.ViewOffsetX = 0.0f;
        form->Disp.ViewOffsetY = 0.0f;
        Key(form->MainPict, c.key, QString(), c.mods);
        EXPECT_EQ(form->Disp.ViewOffsetX, c.dx) << c.key;
        EXPECT_EQ(form->Disp.ViewOffsetY, c.dy) << c.key;
    }
    // With the focus elsewhere (key preview off) the keys do nothing.
    form->MainPict_LostFocus();
    form->Disp.ViewOffsetX = 0.0f;
    Key(form->MainPict, Qt::Key_Right);
    EXPECT_EQ(form->Disp.ViewOffsetX, 0.0f);
}

TEST_F(KeysTest, EnterFinishesAndSpaceTogglesTheAngleOption)
{
    form->Inp.LastMoveX = 12.0f;
    form->Inp.LastMoveY = 34.0f;
    Key(form->MainPict, Qt::Key_Return);
    EXPECT_EQ(form->Inp.EnterFinish, 1);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].button, 0);
    EXPECT_EQ(moves[0].x, 12.0f);
    EXPECT_EQ(moves[0].y, 34.0f);

    ASSERT_TRUE(form->DegOp[1]->isChecked());
    Key(form->MainPict, Qt::Key_Space);
    EXPECT_TRUE(form->DegOp[0]->isChecked());
    Key(form->MainPict, Qt::Key_Space);
    EXPECT_TRUE(form->DegOp[1]->isChecked());
}

TEST_F(KeysTest, EscStepsBackAPointByPointTraceAndDropsOtherInput)
{
    CurInputKind = 5;
    form->Inp.InpStep = 2;
    form->Edit.SelMarkList.append(MarkRec{});
    form->Form_KeyDown(27, 0);
    EXPECT_EQ(form->Inp.InpStep, 1);
    form->Form_KeyDown(27, 0);
    form->Form_KeyDown(27, 0);
    EXPECT_EQ(form->Inp.InpStep, 0);
    EXPECT_EQ(form->Edit.SelMarkList.size(), 1);  // the selection stays

    CurInputKind = 9;
    form->Inp.InpStep = 3;
    form->Form_KeyDown(27, 0);
    EXPECT_EQ(form->Inp.InpStep, 0);
    EXPECT_TRUE(form->Edit.SelMarkList.isEmpty());
}

TEST_F(KeysTest, AlignmentNeedsThreePointsOnTheCompartmentTabAndNoAxisAngle)
{
    form->Win.CurCategory = CategoryKukaku;
    form->Inp.InpStep = 2;
    form->Form_KeyDown(116, 0);
    EXPECT_EQ(form->Inp.SameXYMode, 0);
    form->Inp.InpStep = 3;
    form->Form_KeyDown(117, 0);
    EXPECT_EQ(form->Inp.SameXYMode, 2);
    // Releasing any key ends it.
    form->Form_KeyUp(117, 0);
    EXPECT_EQ(form->Inp.SameXYMode, 0);
    form->DegTx->setText(QStringLiteral("30"));
    form->Form_KeyDown(116, 0);
    EXPECT_EQ(form->Inp.SameXYMode, 0);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("軸角度が設定されている場合はこの機能は使えません。")});
    EXPECT_EQ(script.messages.value(0).title, QStringLiteral("確認"));
}

TEST_F(KeysTest, F7AndF8TurnAndMirrorByPart)
{
    CurBuiCode = 7;
    form->Form_KeyDown(118, 0);
    EXPECT_EQ(RotateStep, 7);
    form->Form_KeyDown(119, 0);
    form->Form_KeyDown(119, 0);
    EXPECT_EQ(RotateStep, 1);
    EXPECT_EQ(moves.size(), 3);

    CurBuiCode = 6;
    for (int i = 0; i < 4; ++i)
        form->Form_KeyDown(119, 0);
    EXPECT_EQ(MirrorNo, 0);  // 1, 2, 3, back to 0
    form->Form_KeyDown(119, 0);
    EXPECT_EQ(MirrorNo, 1);

    // Parts where they do nothing don't re-run the tracker.
    CurBuiCode = 13;
    moves.clear();
    form->Form_KeyDown(118, 0);
    form->Form_KeyDown(119, 0);
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(RotateStep, 1);

    // On the compartment tab with kind 4, F8 mirrors whatever the part.
    form->Win.CurCategory = CategoryKukaku;
    CurInputKind = 4;
    form->Form_KeyDown(119, 0);
    EXPECT_EQ(MirrorNo, 2);

    form->Form_KeyDown(123, 0);
    EXPECT_EQ(commands, QList<int>{74});
}

TEST_F(KeysTest, EnterMovesAlongTheInputBoxes)
{
    form->InpTx[25]->setText(QStringLiteral("2000"));
    KeyPress(form->InpTx[24], Qt::Key_Return, QStringLiteral("\r"));
    // Box 25 lies on a hidden panel: its text is selected, the focus doesn't move.
    EXPECT_EQ(form->InpTx[25]->selectedText(), QStringLiteral("2000"));
    EXPECT_FALSE(form->InpTx[25]->hasFocus());

    EXPECT_TRUE(form->InpTx_KeyDown(4, 13, 0));
    EXPECT_EQ(commands, QList<int>{16});
    EXPECT_FALSE(form->InpTx_KeyDown(4, 65, 0));

    form->HariKiokuList[1]->show();
    form->InpTx_KeyDown(15, 13, 0);
    EXPECT_FALSE(form->HariKiokuList[1]->isVisibleTo(form.get()));
}

} // namespace

// While the window is taken down its parts still get events (the picture loses the focus
// and is hidden) after the window's own members are gone: nothing of the window may be
// reached from them then.
TEST_F(KeysTest, ThePictureReachesNothingOfTheWindowOnceItIsTakenDown)
{
    class Watch : public QObject {
    public:
        Watch(MainPictBox* pict, QWidget* window) : pict_(pict), window_(window) {}
        int late = 0;
        QStringList reachable;

    protected:
        // The focus leaves the picture while the window is taken down, before the picture
        // itself goes; the picture is looked at then, once.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::FocusOut || dynamic_cast<SinInpForm*>(window_) != nullptr)
                return false;  // the window is still whole
            watched->removeEventFilter(this);
            ++late;
            const struct {
                const char* name;
                bool set;
            } handlers[] = {{"onMouseDown", bool(pict_->onMouseDown)}, {"onMouseMove", bool(pict_->onMouseMove)},
                            {"onMouseUp", bool(pict_->onMouseUp)},     {"onGotFocus", bool(pict_->onGotFocus)},
                            {"onLostFocus", bool(pict_->onLostFocus)}, {"onWheel", bool(pict_->onWheel)}};
            for (const auto& h : handlers)
                if (h.set && !reachable.contains(QLatin1String(h.name)))
                    reachable << QLatin1String(h.name);
            return false;
        }

    private:
        MainPictBox* pict_;
        QWidget* window_;
    };
    form->show();
    QApplication::setActiveWindow(form.get());
    form->MainPict->setFocus();
    ASSERT_TRUE(form->MainPict->hasFocus());
    Watch watch(form->MainPict, form.get());
    form->MainPict->installEventFilter(&watch);
    form.reset();
    EXPECT_GT(watch.late, 0) << "the picture got no event while the window was taken down";
    EXPECT_TRUE(watch.reachable.isEmpty()) << watch.reachable.join(QLatin1Char(' ')).toStdString();
}
