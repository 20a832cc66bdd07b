/*
 * Builders for the trace editor's controls. Positions, and most sizes, are given in twips and
 * converted through TwipsRect, TwipsPoint and TwipsToPixels. Each builder creates the widget under
 * its parent, sets its object name, font and colours, and places it. EdPicture and EdToolImage
 * hand a drawing function to a private QLabel subclass, which paints the pixmap only when the
 * label is first shown.
 */
#include "editor/layout.h"

#include "platform/blockshape.h"
#include "platform/formparts.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace tv {

QFrame* EdFrame(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    SetBackColour(f, FormBackColor);
    f->setGeometry(TwipsRect(left, top, width, height));
    return f;
}

QLabel* EdLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                Colour colour, double points, bool bold, const QString& family)
{
    // The label is sized to its text (adjustSize) before it is moved, so only left and top are
    // given. Because mouse events pass through it, a label lying over a box or button never takes
    // that control's clicks.
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = MakeFont(points, bold, false);
    if (!family.isEmpty())
        f.setFamily(family);
    l->setFont(f);
    SetTextColour(l, colour);
    l->adjustSize();
    l->move(TwipsPoint(left, top));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

LabelButton* EdCommand(QWidget* parent, const QString& name, int index, const QString& text,
                       int left, int top, double points)
{
    // The index is handed to LabelButton along with the text; handlers elsewhere connect to its
    // clicked(int) signal.
    auto* b = new LabelButton(text, parent, index);
    b->setObjectName(name);
    b->setFont(MakeFont(points, false, true));
    b->setCursor(Qt::PointingHandCursor);
    b->adjustSize();
    b->move(TwipsPoint(left, top));
    return b;
}

QLineEdit* EdNumberBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    QFont f(kGothic);
    f.setPointSizeF(9);
    e->setFont(f);
    e->setAlignment(Qt::AlignCenter);
    // The input method is turned off so the box takes direct keyboard input; the height defaults
    // to 270 twips, as declared in the header.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->setGeometry(TwipsRect(left, top, width, height));
    return e;
}

QLineEdit* EdDisplayBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    // Built from a number box so the font and geometry match the entry boxes beside it. It then
    // becomes read-only, frameless, left-aligned and unfocusable, so Tab and clicks skip it.
    QLineEdit* e = EdNumberBox(parent, name, left, top, width, height);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::NoFocus);
    SetBackColour(e, FormBackColor);
    return e;
}

QCheckBox* EdCheck(QWidget* parent, const QString& name, const QString& text, int left, int top,
                   double points)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setFont(MakeFont(points, false, false));
    c->adjustSize();
    // As high as its box or its line of text, no higher: the label or heading just under
    // it stays clear.
    const int indicator = c->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, c);
    c->resize(c->width(), std::max(indicator, c->fontMetrics().height()));
    c->move(TwipsPoint(left, top));
    return c;
}

QRadioButton* EdOption(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setFont(MakeFont(9, false, false));
    r->adjustSize();
    // One line of text high, as the option buttons of the window's small frames expect.
    r->resize(r->width(), TwipsToPixels(270));
    r->move(TwipsPoint(left, top));
    return r;
}

BlockShape* EdBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  Colour fill, Colour border, int borderWidth)
{
    auto* b = new BlockShape(parent);
    b->setObjectName(name);
    b->setFillColour(fill);
    b->setBorderColour(border);
    b->setBorderWidth(borderWidth);
    b->setGeometry(TwipsRect(left, top, width, height));
    // Drawn behind groups of labels, so mouse events pass through it to whatever lies underneath.
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

QFrame* EdLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, Colour colour,
               int widthPx)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    SetBackColour(line, colour);
    // The frame starts at the smaller coordinate on each axis, so the two end points may be given
    // in either order.
    const int px1 = TwipsToPixels(std::min(x1, x2));
    const int py1 = TwipsToPixels(std::min(y1, y2));
    // Equal y values make the line horizontal; any other pair is treated as vertical, and x2 is
    // used only for horizontal lines. The thickness is centred on the given coordinate: with
    // widthPx 3 the strip starts 1 pixel before it. The length is at least 1 pixel even when both
    // ends meet.
    if (y1 == y2)
        line->setGeometry(px1, py1 - widthPx / 2, std::max(1, TwipsToPixels(std::abs(x2 - x1))), widthPx);
    else
        line->setGeometry(px1 - widthPx / 2, py1, widthPx, std::max(1, TwipsToPixels(std::abs(y2 - y1))));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

QListWidget* EdList(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setFont(MakeFont(9, false, false));
    l->setGeometry(TwipsRect(left, top, width, height));
    return l;
}

namespace {

// Holds the drawing function until the first showEvent, so pictures on hidden panels cost nothing
// until their tab is chosen.
class LazyPicture : public QLabel {
public:
    LazyPicture(QWidget* parent, std::function<QPixmap()> draw) : QLabel(parent), draw_(std::move(draw)) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // The function runs once and is then dropped, so later show events keep the same pixmap
        // and the captured values are released.
        if (draw_) {
            setPixmap(draw_());
            draw_ = nullptr;
        }
        QLabel::showEvent(event);
    }

private:
    std::function<QPixmap()> draw_;
};

// Tool icons get a white background, a 10-pixel blue caption and a rule 8 pixels above the bottom
// edge. Selection buttons get a tinted background and a 12-pixel black caption, centred.
QPixmap DrawToolImage(const QString& caption, bool icon, int widthPx, int heightPx)
{
    QPixmap pm(widthPx, heightPx);
    pm.fill(icon ? QColor(255, 255, 255) : QColor(236, 233, 216));
    QPainter p(&pm);
    p.setPen(QColor(96, 96, 96));
    // Width and height less one keep the right and bottom border lines inside the pixmap.
    p.drawRect(0, 0, widthPx - 1, heightPx - 1);
    QFont f(kPGothic);
    f.setPixelSize(icon ? 10 : 12);
    p.setFont(f);
    p.setPen(icon ? QColor(0, 0, 160) : QColor(0, 0, 0));
    if (icon) {
        p.drawLine(6, heightPx - 8, widthPx - 6, heightPx - 8);
        p.drawText(QRect(1, 1, widthPx - 2, heightPx - 10), Qt::AlignCenter, caption);
    } else {
        p.drawText(QRect(0, 0, widthPx, heightPx), Qt::AlignCenter, caption);
    }
    p.end();
    return pm;
}

} // namespace

QLabel* EdPicture(QWidget* parent, const QString& name, const QRect& geometry, std::function<QPixmap()> draw)
{
    auto* l = new LazyPicture(parent, std::move(draw));
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QLabel* EdToolImage(QWidget* parent, int index, const QString& caption, bool icon, int left,
                    int top, int widthPx, int heightPx)
{
    // Left and top are in twips, but width and height are already in pixels. The lambda captures
    // its values by copy, so the caption outlives this call until the label is first shown.
    QLabel* l = EdPicture(parent, QStringLiteral("SentakuImg_%1").arg(index),
                          QRect(TwipsToPixels(left), TwipsToPixels(top), widthPx, heightPx),
                          [caption, icon, widthPx, heightPx]() { return DrawToolImage(caption, icon, widthPx, heightPx); });
    l->setToolTip(caption);
    l->setCursor(Qt::ArrowCursor);
    return l;
}

} // namespace tv
