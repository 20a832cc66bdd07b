#pragma once
// A key typed while the program is busy: it comes from the window system and waits in its
// queue, for a line edit of its own, until the queue is sent. The tests of the actions
// that yield to repaint ask whether it reached its window meanwhile.
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace tvtest {

class HeldKey {
public:
    HeldKey()
    {
        edit_.show();
        QApplication::setActiveWindow(&edit_);
        edit_.setFocus();
        QCoreApplication::processEvents();
        EXPECT_NE(edit_.windowHandle(), nullptr);
        if (edit_.windowHandle())
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                edit_.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    }
    // Whether the key has reached its window.
    bool arrived() const { return edit_.text() == QStringLiteral("a"); }
    // What its window holds: empty until the key arrives.
    QString text() const { return edit_.text(); }
    // Sends the window system's queue; false when the key was no longer waiting in it.
    bool release()
    {
        if (!QWindowSystemInterface::windowSystemEventsQueued())
            return false;
        QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
        return true;
    }

private:
    QLineEdit edit_;
};

} // namespace tvtest
