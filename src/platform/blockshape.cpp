/*
 * Paints a BlockShape: fills its whole rectangle, then, when the border width is above zero, draws
 * a mitred border kept inside its edges.
 */
#include "platform/blockshape.h"

#include "platform/labelbutton.h"

#include <QPainter>

namespace tv {

BlockShape::BlockShape(QWidget* parent) : QWidget(parent)
{
    // The pointer over a block counts as over its frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BlockShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(fill_));
    if (borderWidth_ > 0) {
        // The pen is centred on the outline, so insetting by half the width keeps the whole stroke
        // inside; a width of 3 insets it by 1.5.
        const qreal half = borderWidth_ / 2.0;
        p.setPen(QPen(ToQColor(border_), borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

} // namespace tv
