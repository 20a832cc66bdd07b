#pragma once
// A plan-like picture for a registered drawing: a light grid with a few walls, as a
// scanned plan gives the trace editor something to draw over.
#include <QImage>
#include <QPainter>
#include <QPen>

namespace tvtest {

inline QImage PlanImage()
{
    QImage img(838, 560, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(225, 225, 225));
    for (int x = 0; x < img.width(); x += 38)
        p.drawLine(x, 0, x, img.height());
    for (int y = 0; y < img.height(); y += 38)
        p.drawLine(0, y, img.width(), y);
    p.setPen(QPen(QColor(150, 150, 150), 3));
    p.drawRect(76, 113, 680, 302);
    p.drawLine(453, 113, 453, 415);
    return img;
}

} // namespace tvtest
