#include "editor/display/keptview.h"

#include "editor/display/paintcache.h"
#include "platform/core/colour.h"
#include "store/globals.h"
#include "store/maindata.h"

namespace tv {

ViewKey ViewKeyNow(const RenderEnv& env, QSize size, const BackgroundKey& background)
{
    ViewKey k;
    k.Size = size;
    k.Background = background;
    k.Category = env.CurCategory;
    k.ViewOffsetX = env.ViewOffsetX;
    k.ViewOffsetY = env.ViewOffsetY;
    k.ZoomCh = env.ZoomCh;
    k.InfoSizeText = env.InfoSizeText;
    if (env.SelMarkList)
        for (const MarkRec& m : *env.SelMarkList)
            k.SelMarks.append({m.MainIdx, m.ElemIdx});
    if (env.SelLineList)
        for (const SelLineRec& l : *env.SelLineList)
            k.SelLines.append({l.MainIdx, l.ElemIdx, l.EdgeNo});
    k.ZumenNo = CurZumenNo;
    k.BuiCode = CurBuiCode;
    k.InputKind = CurInputKind;
    k.CurZoom = CurZoom;
    k.BaseZoom = BaseZoom;
    k.CurScale = CurScale;
    k.DefLine = DefLineColor;
    k.Hover = HoverColor;
    k.Palette = PaletteColors;
    k.LineTypes = LineTypes;
    return k;
}

void KeptView::Forget()
{
    Valid = false;
    Picture = QImage();
    Marks.clear();
}

namespace {

void Keep(KeptView& kept, const ViewKey& key, const QList<MarkRec>& marks, const Renderer& r, const DrawSurface& pic)
{
    kept.Valid = true;
    kept.Key = key;
    kept.Marks = marks;
    kept.Ctx = r.ctx;
    kept.Surface = pic.state();
    kept.InfoSizeText = r.env.InfoSizeText;
    kept.Rewrites = MainDList.Rewrites();
    kept.Records = MainDList.size();
}

// True when the records added since the kept repaint paint nothing in the auxiliary-line
// pass and leave its state alone (tried on a surface that only records).
bool AddedPaintNoAuxLines(RenderEnv& env, const KeptView& kept)
{
    QList<DrawCall> calls;
    DrawSurface probe(nullptr, &calls);
    probe.setState(kept.Surface);
    QList<MarkRec> marks;
    RenderEnv e = env;
    e.InfoSizeText = kept.InfoSizeText;
    Renderer r(e, probe, marks);
    r.ctx = kept.Ctx;
    r.FirstRecord = int(kept.Records);
    DrawSubLines(r);
    return calls.isEmpty() && marks.isEmpty() && r.ctx == kept.Ctx && probe.state() == kept.Surface
           && e.InfoSizeText == kept.InfoSizeText;
}

} // namespace

Repainted RepaintView(ViewPicture& picture, RenderEnv& env, QList<MarkRec>& marks, KeptView& kept)
{
    const ViewKey key = ViewKeyNow(env, picture.size(), picture.Background());
    // Only a repaint over the background alone is a repaint over the background of the
    // kept picture: one over more (a rubber band, the elements of the last repaint)
    // paints every element over what the picture holds.
    const bool fresh = picture.Fresh();
    if (fresh && kept.Valid && key.Category == 0 && kept.Key == key && MainDList.Rewrites() == kept.Rewrites
        && MainDList.size() >= kept.Records && AddedPaintNoAuxLines(env, kept)) {
        // The kept picture is handed over, not copied: painting on it needs no copy of
        // its own, and it is kept again once the added records are on it. It holds the
        // background, which is then not painted.
        picture.Replace(std::move(kept.Picture));
        marks = std::move(kept.Marks);
        env.InfoSizeText = kept.InfoSizeText;
        render::BeginPaintCache();
        {
            DrawSurface pic(&picture.image());
            pic.setState(kept.Surface);
            Renderer r(env, pic, marks);
            r.ctx = kept.Ctx;
            r.FirstRecord = int(kept.Records);
            DrawKukakuTab(r);
            Keep(kept, key, marks, r, pic);
        }
        kept.Picture = picture.image();
        return Repainted::AddedOnly;
    }

    kept.Forget();
    marks.clear();
    bool drawn = false;
    {
        DrawSurface pic(&picture.image());
        Renderer r(env, pic, marks);
        drawn = DrawElements(r);
        if (drawn && fresh && key.Category == 0)
            Keep(kept, key, marks, r, pic);
    }
    // Taken once the painter has let go of the picture.
    if (kept.Valid)
        kept.Picture = picture.image();
    return drawn ? Repainted::Whole : Repainted::Refused;
}

} // namespace tv
