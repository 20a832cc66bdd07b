// A window's action that runs out of memory stops with a message; the program goes on.
#include "common/realevents.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <new>

#include <gtest/gtest.h>

using namespace tv;

// Memory runs out in what a label button's click, or F12 or F9 standing for a button, runs:
// the action stops there, the one message tells so, and the button and the keys act again
// afterwards.
TEST(Actions, MemoryThatRunsOutInAnActionStopsItWithAMessage)
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new LabelButton(QStringLiteral("保存"), &window, 1);
    button->setGeometry(10, 10, 80, 20);
    window.show();
    bool runsOut = true;
    int done = 0;
    const std::function<void()> action = [&] {
        if (runsOut)
            throw std::bad_alloc();
        ++done;
    };
    QObject::connect(button, &LabelButton::clicked, &window, [&](int) { action(); });
    const struct {
        const char* what;
        std::function<void()> act;
    } ways[] = {
        {"a click", [&] { tvtest::Click(button); }},
        {"F12", [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
             EXPECT_TRUE(HandleDialogKey(&key, action, {}));
         }},
        {"F9", [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
             EXPECT_TRUE(HandleDialogKey(&key, {}, action));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        MessageScript msgs;
        runsOut = true;
        done = 0;
        EXPECT_NO_THROW(way.act());
        ASSERT_EQ(msgs.messages.size(), 1);
        EXPECT_EQ(msgs.messages[0].text, QStringLiteral("メモリが足りないため、処理を中止しました。"));
        EXPECT_EQ(msgs.messages[0].title, QStringLiteral("確認"));
        runsOut = false;
        way.act();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(msgs.messages.size(), 1);
    }
}

namespace {

// A control whose handling of an event of the program's own runs out of memory while it is
// told to.
class RunningOut : public QWidget {
public:
    bool runsOut = true;
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QWidget::event(e);
        if (runsOut)
            throw std::bad_alloc();
        ++handled;
        return true;
    }
};

} // namespace

// A grid cell clicked runs as a button's click does; any other event the program hands to a
// window is stopped the same way by the application object, the last net under every
// handler. The message is told, and the next event is handled.
TEST(Actions, MemoryThatRunsOutInACellClickOrAnyEventStopsItWithAMessage)
{
    Grid grid;
    grid.resize(300, 200);
    grid.setCols(2);
    grid.setRows(3);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.show();
    RunningOut control;
    bool runsOut = true;
    int clicked = 0;
    QObject::connect(&grid, &Grid::cellClicked, &grid, [&](int, int) {
        if (runsOut)
            throw std::bad_alloc();
        ++clicked;
    });
    const struct {
        const char* what;
        std::function<void()> send;
        std::function<int()> handled;
    } ways[] = {
        {"a grid cell clicked", [&] { tvtest::ClickCell(grid, 1, 1); }, [&] { return clicked; }},
        {"an event", [&] {
             QEvent e(QEvent::User);
             QCoreApplication::sendEvent(&control, &e);
         }, [&] { return control.handled; }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        MessageScript msgs;
        runsOut = control.runsOut = true;
        EXPECT_NO_THROW(way.send());
        ASSERT_EQ(msgs.messages.size(), 1);
        EXPECT_EQ(msgs.messages[0].text, QStringLiteral("メモリが足りないため、処理を中止しました。"));
        runsOut = control.runsOut = false;
        way.send();
        EXPECT_EQ(way.handled(), 1);
        EXPECT_EQ(msgs.messages.size(), 1);
    }
}
