/*
 * A Qt widget that holds an offscreen picture, draws into it through short-lived painters, and
 * copies the damaged part of it to the screen on paint. Drawing calls take millimetre coordinates,
 * converted with MmToPx. Mouse, wheel and focus events are passed on to optional callbacks. Button
 * and modifier sets are given as 1/2/4 bit codes, and positions are given in millimetres through
 * PxToMm.
 */
#include "editor/display/mainpict.h"

#include <QWheelEvent>

#include "platform/labelbutton.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace tv {

// Sizes come in twips at 15 per pixel, with at least 1 pixel, e.g. 1500 twips gives 100 px.
MainPictBox::MainPictBox(QWidget* parent, int widthTwips, int heightTwips)
    : QWidget(parent), picture_(QSize(std::max(1, widthTwips / 15), std::max(1, heightTwips / 15))),
      widthTwips_(widthTwips), heightTwips_(heightTwips)
{
    setObjectName(QStringLiteral("MainPict"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(picture_.size());
    setMousePointer(2);
}

void MainPictBox::Cls()
{
    picture_.Clear();
    update();
}

std::unique_ptr<QPainter> MainPictBox::painter()
{
    // Each call makes a new painter on the picture and schedules a repaint. XorPen switches to XOR
    // raster drawing, and text antialiasing is only on for CopyPen.
    auto p = std::make_unique<QPainter>(&picture_.image());
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, drawMode == DrawMode::CopyPen);
    if (drawMode == DrawMode::XorPen)
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    update();
    return p;
}

void MainPictBox::Line(double x1, double y1, double x2, double y2, Colour colour)
{
    auto p = painter();
    QPen pen(ToQColor(colour));
    // The width is at least 1 even when DrawWidth is 0 or negative.
    pen.setWidth(std::max(1, DrawWidth));
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    p->drawLine(QPointF(MmToPx(x1), MmToPx(y1)), QPointF(MmToPx(x2), MmToPx(y2)));
}

void MainPictBox::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    // 1 gives an arrow, 99 gives MouseIcon, and any other value gives a crosshair; the constructor
    // uses 2.
    switch (pointer) {
    case 1: setCursor(Qt::ArrowCursor); break;
    case 99: setCursor(MouseIcon); break;
    default: setCursor(Qt::CrossCursor); break;
    }
}

void MainPictBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The widget is marked opaque, so only the event rectangle is copied from the picture, with no
    // background fill.
    p.drawImage(event->rect().topLeft(), picture_.image(), event->rect());
}

int MouseButtonValue(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Bits are ORed, e.g. left and right held together give 3; ShiftValue codes Shift, Ctrl and Alt
// the same way.
int MouseButtonsValue(Qt::MouseButtons buttons)
{
    int v = 0;
    if (buttons & Qt::LeftButton)
        v |= 1;
    if (buttons & Qt::RightButton)
        v |= 2;
    if (buttons & Qt::MiddleButton)
        v |= 4;
    return v;
}

int ShiftValue(Qt::KeyboardModifiers modifiers)
{
    int v = 0;
    if (modifiers & Qt::ShiftModifier)
        v |= 1;
    if (modifiers & Qt::ControlModifier)
        v |= 2;
    if (modifiers & Qt::AltModifier)
        v |= 4;
    return v;
}

void MainPictBox::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Only the vertical wheel counts and only its sign is passed. The event is ignored when there
    // is no delta or no callback, leaving it to the parent.
    if (delta == 0 || !onWheel) {
        event->ignore();
        return;
    }
    onWheel(delta < 0 ? -1 : 1);
    event->accept();
}

void MainPictBox::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken before the callback runs.
    setFocus(Qt::MouseFocusReason);
    if (onMouseDown)
        onMouseDown(MouseButtonValue(event->button()), ShiftValue(event->modifiers()),
                    float(PxToMm(event->position().x())), float(PxToMm(event->position().y())));
    event->accept();
}

void MainPictBox::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(MouseButtonsValue(event->buttons()), ShiftValue(event->modifiers()),
                    float(PxToMm(event->position().x())), float(PxToMm(event->position().y())));
    event->accept();
}

void MainPictBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(MouseButtonValue(event->button()), ShiftValue(event->modifiers()),
                  float(PxToMm(event->position().x())), float(PxToMm(event->position().y())));
    event->accept();
}

void MainPictBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (onGotFocus)
        onGotFocus();
}

void MainPictBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (onLostFocus)
        onLostFocus();
}

} // namespace tv
