#include "editor/display/view.h"

#include "editor/display/mainpict.h"

#include <QPainter>

namespace tv {

void PaintBackground(QImage& surface, const QImage& bitmap, int syoriFlg, float offsetX,
                     float offsetY, float curZoom, float baseZoom)
{
    if (syoriFlg < 0 || syoriFlg > 4)
        return;
    surface.fill(Qt::white);
    if (bitmap.isNull() || bitmap.width() <= 0)
        return;
    QPainter p(&surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (syoriFlg == 0) {
        p.drawImage(0, 0, bitmap);
        return;
    }
    // The bitmap's width in twips is its pixels at 15 twips each; it is stretched so that
    // this width covers 12570 twips times the view ratio.
    const double bitmapTwips = bitmap.width() * 15.0;
    double ratio = 1.0;
    double ox = 0.0;
    double oy = 0.0;
    if (syoriFlg != 1) {
        ratio = curZoom != 0.0f ? double(baseZoom) / double(curZoom) : 1.0;
        ox = MmToPx(offsetX);
        oy = MmToPx(offsetY);
    }
    const double scale = kWholeBitmapTwips * ratio / bitmapTwips;
    // Only the part of the bitmap that lands on the surface is drawn.
    const QRectF target(ox, oy, bitmap.width() * scale, bitmap.height() * scale);
    const QRectF visible = target.intersected(QRectF(surface.rect()));
    if (visible.isEmpty())
        return;
    const QRectF source((visible.left() - ox) / scale, (visible.top() - oy) / scale,
                        visible.width() / scale, visible.height() / scale);
    p.drawImage(visible, bitmap, source);
}

} // namespace tv
