#pragma once
// The renderer of the trace editor: every stored element of the open drawing that the
// current tab and part show, painted over the background with its colours, symbols,
// labels and lengths, and one marker entry for every labelled symbol.
//
// It is one procedure made of drawing steps that share one working state (DrawContext)
// and draw on a DrawSurface; the steps are plain routines, callable without a window.
// The shared current state (CurZumenNo, CurBuiCode, CurInputKind, CurZoom, BaseZoom,
// CurScale) is read from the program's globals; what belongs to the editor window comes
// in a RenderEnv.
#include "editor/display/displaystate.h"
#include "editor/display/drawsurface.h"
#include "editor/edit/editstate.h"

#include <QList>
#include <QString>

#include <array>

namespace tv {

// What the renderer reads of the editor window.
struct RenderEnv {
    int CurCategory = -1;
    float ViewOffsetX = 0.0f;
    float ViewOffsetY = 0.0f;
    std::array<bool, kZoomChCount> ZoomCh{};
    // The information-text size box; set to "5" when it holds no size.
    QString InfoSizeText = QStringLiteral("5");
    const QList<MarkRec>* SelMarkList = nullptr;
    const QList<SelLineRec>* SelLineList = nullptr;
};

// The working state of one repaint.
struct DrawContext {
    float ViewFactor = 0.0f;
    int PenWidth = 0;
    std::array<int, 2> ColorCodes{0, 0};
    quint8 SelKind = 0;
    int MainIdx = 0;
    int ElemIdx = 0;
    int EdgeIdx = 0;
    float LabelX = 0.0f;
    float LabelY = 0.0f;
    float SegX1 = 0.0f;
    float SegY1 = 0.0f;
    float SegX2 = 0.0f;
    float SegY2 = 0.0f;
    bool Selected = false;
    quint8 HasEntry = 0;
    int EdgeNo = 0;
    std::array<QString, 6> LabelLines;
    std::array<Colour, 6> LabelColors{};
    QString CoefText;
    QString ValueText;
    QString KoujyoSetText;
    std::array<int, 2> KoujyoColors{0, 0};
    float TickX = 0.0f;
    float TickY = 0.0f;
    int ShapeNo = 0;
    bool operator==(const DrawContext&) const = default;
};

// One repaint: the window's values, the working state, the picture and the marker list
// it fills.
struct Renderer {
    Renderer(RenderEnv& e, DrawSurface& p, QList<MarkRec>& m) : env(e), pic(p), marks(m) {}
    RenderEnv& env;
    DrawContext ctx;
    // The first record the compartment tab's passes look at: a repaint that goes on over
    // a kept picture paints only the records appended since.
    int FirstRecord = 0;
    DrawSurface& pic;
    QList<MarkRec>& marks;

    // A point in drawing units on the picture.
    double ViewX(float x) const { return double(x) * ctx.ViewFactor + env.ViewOffsetX; }
    double ViewY(float y) const { return double(y) * ctx.ViewFactor + env.ViewOffsetY; }
};

// --- Frame, colours and line styles --------------------------------------------------------

// Paints the elements of the current drawing for the current tab and part and appends the
// labelled symbols to the marker list. On the compartment and item tabs a drawing without
// a scale is refused with "スケールがセットされていません。" and nothing is drawn (false).
bool DrawElements(Renderer& r);
// A segment (picture millimetres) by its colour code: -3 dark red, -2 dashes in the
// default line colour, -1 grey, 0 to 9 a palette colour, 10 and above a line-colour type.
void DrawCodedSegment(Renderer& r, double x1, double y1, double x2, double y2, const std::array<int, 2>& codes,
                      int width);
// The segment cut into pieces of about 2 millimetres in the colours of style: -2 blue
// dashes, -1 dashes in the default line colour, 0 and above the two palette colours of
// that line-colour type in turn.
void DrawStyledSegment(Renderer& r, double x1, double y1, double x2, double y2, int style, int width);
// The two palette numbers of a line-colour type; (-1, -1) for a type outside the table.
std::array<int, 2> GetStyleColorPair(int style);
// 1 when the tuple holds an addition or deduction row with a target other than "0".
quint8 HasKoujyoEntry(const QString& tuple);
// 1 when a tuple of the part holds an addition or deduction row with any target.
quint8 HasBuiKoujyoEntry(const QStringList& list, int part);
// Palette colour k, or no colour (false) for a number outside the palette.
bool PaletteColour(int k, Colour& out);

// --- Segment-level steps --------------------------------------------------------------------
void DrawEdge(Renderer& r);
void DrawLineElem(Renderer& r);
void DrawPlainEdge(Renderer& r);
void DrawKoujyoDot(Renderer& r);
void DrawLengthLabel(Renderer& r);
void DrawEndTick(Renderer& r);

// --- Labels and information texts -----------------------------------------------------------
void DrawElementLabel(Renderer& r);
void DrawLineInfoText(Renderer& r);
// The label font's size at a zoom (symbol switch on or off).
double LabelFontSize(float curZoom, bool symbols);
// The information text's size at a zoom for the size box's value.
double InfoFontSize(float curZoom, float v);

// --- Compartments, outlines, areas and length lines -------------------------------------------
void DrawKukakuTab(Renderer& r);
void DrawRinkakuLines(Renderer& r);
void DrawAreaElems(Renderer& r);
void DrawNagasaLines(Renderer& r);
void DrawBui6Lines(Renderer& r);

// --- Auxiliary lines, scale, points, beam casings, part lines -------------------------------
void DrawSubLines(Renderer& r);
void DrawScaleLines(Renderer& r);
void DrawPointElements(Renderer& r);
void DrawCeilingBeamCasings(Renderer& r);
void DrawBeamCasings(Renderer& r);
void DrawPartLines(Renderer& r);
void DrawPartitionLines(Renderer& r);

// --- Fittings -----------------------------------------------------------------------------
void DrawFittingsView(Renderer& r);
void DrawFittingsOverlay(Renderer& r);

} // namespace tv
