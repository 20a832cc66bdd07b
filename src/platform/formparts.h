#pragma once
// Small layout and key helpers the program's dialogs share.
#include "platform/core/colour.h"
#include "platform/core/messages.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <functional>
#include <span>

namespace tv {

inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

inline QFont MakeFont(double points, bool bold, bool underline)
{
    QFont f(kPGothic);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

inline void SetTextColour(QWidget* w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    w->setPalette(pal);
}

inline void SetBackColour(QWidget* w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    pal.setColor(QPalette::Base, ToQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A label button sized to its text with its top-left corner at (left, top) twips.
inline LabelButton* MakeButton(QWidget* parent, int index, const QString& text, int left, int top,
                               bool bold)
{
    auto* b = new LabelButton(text, parent, index);
    b->setObjectName(QStringLiteral("CmdGd_%1").arg(index));
    b->setFont(MakeFont(9, bold, true));
    b->setCursor(Qt::PointingHandCursor);
    b->adjustSize();
    b->move(TwipsPoint(left, top));
    return b;
}

// Gives buttons placed by hand the look of a link (their own font, underlined, and the
// pointing hand) and sends each click to onClick with the button's index while context
// lives.
inline void SetUpLabelButtons(std::span<LabelButton* const> buttons, QObject* context,
                              const std::function<void(int)>& onClick)
{
    for (LabelButton* b : buttons) {
        QFont font = b->font();
        font.setUnderline(true);
        b->setFont(font);
        b->setCursor(Qt::PointingHandCursor);
        QObject::connect(b, &LabelButton::clicked, context, onClick);
    }
}

// A plain label with its top-left corner at (left, top) twips, sized to its text.
inline QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left,
                         int top, Colour colour, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(MakeFont(9, bold, false));
    SetTextColour(l, colour);
    l->adjustSize();
    l->move(TwipsPoint(left, top));
    return l;
}

// A one-pixel horizontal line from x1 to x2 at y (twips).
inline QFrame* MakeLine(QWidget* parent, int x1, int x2, int y)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Qt::black);
    line->setPalette(pal);
    line->setGeometry(TwipsToPixels(x1), TwipsToPixels(y), TwipsToPixels(x2 - x1), 1);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// What a dialog's key filter does with Escape.
enum class DialogEscape {
    Swallowed, // nothing: the dialog is left only through its buttons
    PassedOn,  // it goes on to the focused control and the dialog as usual
};

// The keys a dialog sees before its controls: F12 runs onF12 (the dialog's main action),
// F9 runs onF9 (going back), each as a button's click runs (RunAction). A key whose action
// is empty goes on untouched. Gives true when the key was taken, so the filter stops it
// there.
inline bool HandleDialogKey(QEvent* event, const std::function<void()>& onF12,
                            const std::function<void()>& onF9,
                            DialogEscape escape = DialogEscape::Swallowed)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_F12:
        if (!onF12)
            return false;
        RunAction(onF12);
        return true;
    case Qt::Key_F9:
        if (!onF9)
            return false;
        RunAction(onF9);
        return true;
    case Qt::Key_Escape:
        return escape == DialogEscape::Swallowed;
    default:
        return false;
    }
}

} // namespace tv
