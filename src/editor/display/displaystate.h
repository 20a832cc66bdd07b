#pragma once
// What the drawing display keeps between repaints: the view (pan offsets and the one
// saved view), the bitmap of the open drawing, the symbols of the last repaint and the
// segments the pointer may snap to.
//
// Coordinates: drawing units are what the store holds; the surface is measured in
// millimetres from its top-left corner, y downward (surface = v * BaseZoom / CurZoom +
// offset); model units are v * BaseZoom - ViewOrgX across and -v * BaseZoom + ViewOrgY
// down, independent of pan and zoom.
#include <QImage>
#include <QList>
#include <QString>

namespace tv {

// A symbol drawn by the last repaint (surface millimetres), or an entry of a selection
// list, where only MainIdx and ElemIdx count.
struct MarkRec {
    float X = 0.0f;
    float Y = 0.0f;
    QString Text;
    int MainIdx = -1;
    int ElemIdx = -1;
    int Category = 0;  // the tab at drawing time
};

// A segment of the open drawing the pointer may snap to or pick, in model units.
struct PickRec {
    QString ZumenNo;
    int MainIdx = -1;
    int ElemIdx = -1;  // for a compartment outline side, the side number
    int EdgeNo = -1;   // edge of an area shape
    float X1 = 0.0f;
    float Y1 = 0.0f;
    float X2 = 0.0f;
    float Y2 = 0.0f;
    QString Code;      // the element's part code, "SubLine" or "Rinkaku"
};

// The nine display check boxes ("強調" ... "画像を非表示").
enum ZoomChIndex {
    ZoomChEmphasis = 0,
    ZoomChInfoText = 1,
    ZoomChSubLines = 2,
    ZoomChElemNo = 3,
    ZoomChKukakuName = 4,
    ZoomChLineLength = 5,
    ZoomChFugo = 6,
    ZoomChTateguInfo = 7,
    ZoomChHideImage = 8,
};
constexpr int kZoomChCount = 9;

// The background a picture was last painted on: the painting mode, the drawing's bitmap
// (none when it is hidden or unreadable: plain white) and the view it was fitted to.
struct BackgroundKey {
    int SyoriFlg = -1;
    bool Blank = true;
    qint64 BitmapKey = 0;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float CurZoom = 0.0f;
    float BaseZoom = 0.0f;
    bool operator==(const BackgroundKey&) const = default;
};

struct DisplayState {
    // Pan offset: the surface position (mm) of drawing point (0, 0).
    float ViewOffsetX = 0.0f;
    float ViewOffsetY = 0.0f;
    // The one saved view.
    float PrevViewOffsetX = 0.0f;
    float PrevViewOffsetY = 0.0f;
    float PrevCurZoom = 0.0f;
    // The CurZoom the last F4 zoom produced (0 until the first).
    float MouseZoomValue = 0.0f;

    // The bitmap of the open drawing (RGB32); null until a drawing with a readable
    // picture has been opened.
    QImage LoadImg;

    // The symbols of the last repaint.
    QList<MarkRec> MarkList;
    // The segments of the open drawing for the current input kind, and the ends of its
    // auxiliary lines (model units).
    QList<PickRec> PickList;
    QList<float> SubLineX1;
    QList<float> SubLineY1;
    QList<float> SubLineX2;
    QList<float> SubLineY2;
};

} // namespace tv
