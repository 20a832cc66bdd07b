#pragma once
// The view of the drawing picture: the bitmap of the open drawing painted behind the
// elements at the current zoom and pan.
#include <QImage>

namespace tv {

// Width in twips the whole width of a drawing's bitmap spans in the whole view.
constexpr double kWholeBitmapTwips = 12570.0;

// Paints the bitmap into the picture's image for painting mode syoriFlg:
//   0 unscaled at the top-left corner;
//   1 the whole view: its width spanning 12570 twips from the top-left corner;
//   2, 3, 4 the current view: its width spanning 12570 twips * baseZoom / curZoom, its
//     top-left corner at (offsetX, offsetY) millimetres.
// The image is cleared to white first in modes 0 to 4; any other mode leaves it alone.
// Nothing is drawn outside what the bitmap covers.
void PaintBackground(QImage& surface, const QImage& bitmap, int syoriFlg, float offsetX,
                     float offsetY, float curZoom, float baseZoom);

} // namespace tv
