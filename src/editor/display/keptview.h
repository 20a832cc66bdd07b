#pragma once
// The picture of the compartment tab as a repaint over its background alone left it,
// kept so that the next repaint over that background (the one after a room's commit)
// paints only the records added to the store since, over the kept picture.
//
// That gives the picture a repaint of every element over the same background gives, to
// the pixel, and the same symbols: the tab paints its auxiliary lines and then its
// compartments, each pass in store order, and a record is painted from itself and the
// view alone. So records appended to the store paint last, provided they paint nothing
// in the first pass; their paint goes on from the working state, pen, font and symbols
// the kept repaint ended with. Everything else the picture depends on is compared as a
// whole (ViewKey), and the store must have had records appended and nothing else since
// (MainStore::Rewrites).
#include "editor/display/renderer.h"
#include "editor/display/viewpicture.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <tuple>

namespace tv {

// What a repaint of the view reads besides the store's records.
struct ViewKey {
    QSize Size;
    BackgroundKey Background;
    int Category = -1;
    float ViewOffsetX = 0.0f;
    float ViewOffsetY = 0.0f;
    std::array<bool, kZoomChCount> ZoomCh{};
    QString InfoSizeText;
    QList<std::pair<int, int>> SelMarks;
    QList<std::tuple<int, int, int>> SelLines;
    QString ZumenNo;
    int BuiCode = 0;
    int InputKind = 0;
    float CurZoom = 0.0f;
    float BaseZoom = 0.0f;
    float CurScale = 0.0f;
    Colour DefLine = 0;
    Colour Hover = 0;
    QList<Colour> Palette;
    QStringList LineTypes;
    bool operator==(const ViewKey&) const = default;
};

// The view as it is now, for a picture of size on background.
ViewKey ViewKeyNow(const RenderEnv& env, QSize size, const BackgroundKey& background);

struct KeptView {
    bool Valid = false;
    ViewKey Key;
    // The picture, the symbols and where the repaint ended.
    QImage Picture;
    QList<MarkRec> Marks;
    DrawContext Ctx;
    DrawSurface::State Surface;
    QString InfoSizeText;
    // The store's records then.
    quint64 Rewrites = 0;
    qsizetype Records = 0;

    void Forget();
};

enum class Repainted {
    Refused,    // nothing drawn (a drawing without a scale)
    Whole,      // every element over what the picture held
    AddedOnly,  // the records added since, over the kept picture
};

// Repaints the view into picture and fills marks with its symbols: every element over
// what the picture holds, or, when the picture holds its background alone and the kept
// picture gives the same, the records added since over the kept picture. The picture is
// kept when the repaint started on the background alone.
Repainted RepaintView(ViewPicture& picture, RenderEnv& env, QList<MarkRec>& marks, KeptView& kept);

} // namespace tv
