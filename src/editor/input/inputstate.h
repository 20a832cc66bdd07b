#pragma once
// Everything the trace editor knows about the input in progress: the step reached, the
// points clicked, what the pointer is over, the modifier keys, the window-zoom gesture
// and the buffers of the rubber band. Trackers, commits and commands read and write these
// values by these names.
//
// Spaces: "surface" is the pointer position on MainPict in millimetres (origin top left,
// y down); "drawing" is what the store holds; "model" is the space of the pick list.
#include "store/geometry.h"
#include "store/globals.h"

#include <QList>

#include <array>

namespace tv {

struct MouseRec {
    float X = 0.0f;
    float Y = 0.0f;
    int Shift = 0;
};

// One input holds at most this many points; the rubber band this many segments' slots.
constexpr int kInpPoints = 201;
constexpr int kPreviewSlots = 501;

// The input variables of the editor window.
struct InputState {
    int InpStep = 0;                             // clicks fixed in the current input
    std::array<PointRec, kInpPoints> InpPoints{}; // drawing; click n is at n - 1
    PointRec LastCapPoint;                       // drawing
    QList<PointRec> ShapePoints;                 // drawing; the shape handed to a commit
    std::array<SegRec, kInpPoints> HitLines{};   // drawing; line under the pointer per step
    float TanbuPosX = 0.0f;                      // surface minus pan: the snapped point
    float TanbuPosY = 0.0f;
    float SameXYPosX = 0.0f;                     // surface
    float SameXYPosY = 0.0f;
    quint8 SameXYMode = 0;                       // 0 off, 1 same X, 2 same Y
    quint8 FirstPointHit = 0;
    int HitMode = 0;                             // 0 point, 1 line pick, 5 symbol pick; else none
    int HitPickIdx = -1;
    int HitMainIdx = -1;
    int HitElemIdx = -1;
    std::array<int, 2> HitMark{-1, -1};          // MainIdx, ElemIdx of the symbol nearest
    float LastMoveX = 0.0f;                      // surface
    float LastMoveY = 0.0f;
    int EnterFinish = 0;
    float PickedLineX1 = 0.0f;                   // drawing: the ends of the line last picked
    float PickedLineY1 = 0.0f;
    float PickedLineX2 = 0.0f;
    float PickedLineY2 = 0.0f;
    int MouseButtons = 0;                        // 0 none, 1 left, 2 right, 4 middle, 3 two
    int WinZoomOn = 0;
    int WinZoomCorner = 0;
    int WinZoomDrag = 0;
    float WinZoomX1 = 0.0f;                      // surface minus pan
    float WinZoomY1 = 0.0f;
    float WinZoomX2 = 0.0f;
    float WinZoomY2 = 0.0f;
    quint8 NoRedraw = 0;
    std::array<float, kPreviewSlots> PreviewX1{}; // surface: the rubber band to draw
    std::array<float, kPreviewSlots> PreviewY1{};
    std::array<float, kPreviewSlots> PreviewX2{};
    std::array<float, kPreviewSlots> PreviewY2{};
    std::array<float, kPreviewSlots> DrawnX1{};   // surface: the rubber band now drawn
    std::array<float, kPreviewSlots> DrawnY1{};
    std::array<float, kPreviewSlots> DrawnX2{};
    std::array<float, kPreviewSlots> DrawnY2{};
    int DrawnCount = 0;
    int ErasedCount = 0;
    Colour PreviewColor = 0x00FF00;
    Colour AxisGuideColor = MakeColour(166, 90, 255);
};

// Shared values of the input that other windows' code reads as well.
extern PointRec LinePoint;  // drawing: foot of the pointer on the line under it
extern MouseRec LastMouse;  // surface: position and Shift of the last move
extern quint8 CtrlDown;
extern quint8 ShiftDown;
extern int MirrorNo;        // 0 to 3
extern int RotateStep;      // 0 to 7, 45 degrees each
extern int LastCmdNo;       // last command label clicked; -1 none

// Mode 0 or 2 sets the 501 slots of the rubber band to draw to 0; other modes leave them.
void ClearPreviewBuffers(InputState& in, int mode);

// 1 when end-point snapping is on for the option "任意点" (mouseOpFree) and the Ctrl key.
quint8 IsTanbuSnap(quint8 ctrlDown, bool mouseOpFree);

} // namespace tv
