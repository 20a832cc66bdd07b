#pragma once
// Real mouse and key events sent to widgets, grid cells and list items, as a user's clicks and keys arrive.
#include "platform/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QString>

namespace tvtest {

// One mouse event at p in w: a press, double-click or move holds the button, a release none.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, mods);
    QApplication::sendEvent(w, &e);
}

inline void Click(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    SendMouse(w, QEvent::MouseButtonPress, p, button, mods);
    SendMouse(w, QEvent::MouseButtonRelease, p, button, mods);
}

inline void Click(QWidget* w) { Click(w, w->rect().center()); }

// Press, release, double-click, release: what a double click delivers.
inline void DoubleClick(QWidget* w, QPoint p)
{
    Click(w, p);
    SendMouse(w, QEvent::MouseButtonDblClick, p);
    SendMouse(w, QEvent::MouseButtonRelease, p);
}

inline void DoubleClick(QWidget* w) { DoubleClick(w, w->rect().center()); }

inline void ClickCell(tv::Grid& g, int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Click(g.viewport(), g.cellRect(row, col).center(), Qt::LeftButton, mods);
}

inline void ClickCell(tv::Grid* g, int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    ClickCell(*g, row, col, mods);
}

inline void ClickItem(QListWidget* list, int row)
{
    Click(list->viewport(), list->visualItemRect(list->item(row)).center());
}

inline void MoveOver(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseMove, p, Qt::NoButton); }

inline void MoveOver(QWidget* w) { MoveOver(w, w->rect().center()); }

// A key press with no release, as some tests send it.
inline void KeyPress(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

inline void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    KeyPress(w, key, text, mods);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Each character as its key, press and release: a to z as Key_A to Key_Z, others as their code.
inline void TypeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text)
        Key(w, c.unicode() >= 'a' && c.unicode() <= 'z' ? Qt::Key_A + (c.unicode() - 'a') : int(c.unicode()),
            QString(c));
}

} // namespace tvtest
