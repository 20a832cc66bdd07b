// A window's action that runs out of memory stops with a message; the program goes on.
#include "common/realevents.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/labelbutton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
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

// A control whose handling of a click or of any other event runs out of memory while it
// is told to.
class RunningOut : public QWidget {
public:
    bool runsOut = true;
    int handled = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { act(); }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            act();
            return true;
        }
        return QWidget::event(e);
    }

private:
    void act()
    {
        if (runsOut)
            throw std::bad_alloc();
        ++handled;
    }
};

} // namespace

// Any event the program hands to a window, not a button's click alone (a grid cell or a
// list item clicked, an event of the program's own), stops with the same message when
// memory runs out in its handling, and the control handles the next one.
TEST(Actions, MemoryThatRunsOutInAnyEventStopsItWithAMessage)
{
    RunningOut control;
    control.resize(100, 40);
    control.show();
    const struct {
        const char* what;
        std::function<void()> send;
    } ways[] = {
        {"a click", [&] { tvtest::Click(&control); }},
        {"an event", [&] {
             QEvent e(QEvent::User);
             QCoreApplication::sendEvent(&control, &e);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        MessageScript msgs;
        control.runsOut = true;
        control.handled = 0;
        EXPECT_NO_THROW(way.send());
        ASSERT_EQ(msgs.messages.size(), 1);
        EXPECT_EQ(msgs.messages[0].text, QStringLiteral("メモリが足りないため、処理を中止しました。"));
        control.runsOut = false;
        way.send();
        EXPECT_EQ(control.handled, 1);
        EXPECT_EQ(msgs.messages.size(), 1);
    }
}
