#pragma once
// Small layout helpers the drawing register's three windows share.
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "store/globals.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace tv::drawform {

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

} // namespace tv::drawform
