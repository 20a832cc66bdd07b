// Auxiliary lines parallel to a picked line (kind 63): the base line, then a start and an
// end point along it; the lines lie at the typed spacings on the pointer's side. Also the
// table entries of the shape trackers of this folder.
#include "editor/boxrules.h"
#include "editor/input/inputkinds.h"
#include "editor/input/trackers.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"

#include <QLineEdit>
#include <QStringList>

namespace tv {

namespace {

SegRec Seg(PointRec a, PointRec b) { return {a.X, a.Y, b.X, b.Y}; }
PointRec Foot(const SegRec& s, PointRec q) { return GetFootPoint(s.X1, s.Y1, s.X2, s.Y2, q); }

// Kinds 7 and 43: the third click stores the shape.
void TriangleClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    if (DropRepeatedPoint(f))
        return;
    if (f.Inp.InpStep == 3) {
        f.SaveAreaShape(CurZumenNo);
        f.ResetInput(0);
        f.RedrawMainPict();
    }
}

// Kind 17: the point; a repeated one would be stored as a line of no length.
void PolylineClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    DropRepeatedPoint(f);
}

void RectMove(SinInpForm& f, int, int, float x, float y) { f.TrackRectangle(x, y); }
void BDRectMove(SinInpForm& f, int, int, float x, float y) { f.TrackBDRectangle(x, y); }
void PolylineMove(SinInpForm& f, int, int, float x, float y) { f.TrackPolyline(x, y); }
void TriangleMove(SinInpForm& f, int, int, float x, float y) { f.TrackTriangle(x, y); }
void HojyoMove(SinInpForm& f, int, int, float x, float y) { f.TrackHojyoLines(x, y); }

} // namespace

// The spacings typed in the spacing box: split at "." dropping the zeros, or the whole
// text's value when it holds no ".".
QList<float> ReadSpacings(const QString& text)
{
    QList<float> out;
    if (text.contains(QLatin1Char('.'))) {
        for (const QString& part : text.split(QLatin1Char('.'))) {
            const float v = float(ReadNumber(part));
            if (v != 0.0f)
                out.append(v);
        }
    } else {
        out.append(float(ReadNumber(text)));
    }
    return out;
}

void RegisterShapeTools()
{
    auto& t = InputKindTable();
    for (int k : {14, 18, 20, 40})
        t[k].MouseMove = RectMove;
    t[57].MouseMove = BDRectMove;
    t[17].MouseMove = PolylineMove;
    t[17].MouseUp = PolylineClick;
    for (int k : {7, 43}) {
        t[k].MouseMove = TriangleMove;
        t[k].MouseUp = TriangleClick;
    }
    t[63].MouseMove = HojyoMove;
}

void SinInpForm::TrackHojyoLines(float x, float y)
{
    if (Inp.InpStep > 3)  // a double click on the end point: the lines are stored once
        Inp.InpStep = 3;
    const int step = Inp.InpStep;
    if (step < 1)
        return;
    Inp.PreviewColor = 0x00FF00;
    const PointRec pointer{x, y};
    const SegRec base = Seg(ToSurface({Inp.PickedLineX1, Inp.PickedLineY1}),
                            ToSurface({Inp.PickedLineX2, Inp.PickedLineY2}));
    SegRec d = base;
    if (step == 1) {
        Inp.HitMode = -1;
    } else {
        const PointRec from = Foot(base, ToSurface(Inp.InpPoints[1]));
        const PointRec to = Foot(base, step == 3 ? ToSurface(Inp.InpPoints[2]) : pointer);
        d = Seg(from, to);
    }
    // The spacings in ASCII, each a whole number of millimetres of its range: a text
    // that is none is refused before any line is laid.
    QString text;
    if (!ReadSpacingBox(InpTx[4]->text(), &text)) {
        if (step < 3)
            ErasePreviewLines(Inp.DrawnCount);
        Msg(SpacingRefusal(), kConfirmTitle, MsgButtons::Ok);
        ResetInput(0);
        RedrawMainPict();
        InpTx[4]->setFocus();
        return;
    }
    QList<float> spacings;
    if (!text.isEmpty()) {
        spacings = ReadSpacings(text);
        // The rubber band holds 499 segments: more spacings are refused before any is drawn.
        if (spacings.size() > kPreviewSlots - 2) {
            if (step < 3)
                ErasePreviewLines(Inp.DrawnCount);
            Msg(QStringLiteral("間隔は499までです。"), kConfirmTitle, MsgButtons::Ok);
            ResetInput(0);
            RedrawMainPict();
            return;
        }
    }
    if (step < 3)
        ErasePreviewLines(Inp.DrawnCount);
    int count = 0;
    auto set = [this](int k, const SegRec& s) {
        Inp.PreviewX1[k] = s.X1;
        Inp.PreviewY1[k] = s.Y1;
        Inp.PreviewX2[k] = s.X2;
        Inp.PreviewY2[k] = s.Y2;
    };
    if (text.isEmpty()) {
        count = 1;
        set(0, OffsetLineViewToPoint(d, pointer, 0.0f));
        DrawPreviewLines(1);
    } else {
        const float r = BaseZoom / CurZoom;
        float pos = 0.0f;
        float neg = 0.0f;
        for (int k = 0; k < spacings.size(); ++k) {
            const float s = spacings[k];
            float sum = 0.0f;
            if (s > 0.0f) {
                pos += s;
                sum = pos;
            } else {
                neg += s;
                sum = neg;
            }
            set(k, OffsetLineToPoint(d, pointer, CurScale == 0.0f ? 0.0f : sum * r / CurScale));
            count = k + 1;
        }
        if (step < 3)
            DrawPreviewLines(count);
    }
    if (step == 3)
        SaveHojyoLines(count);
}

} // namespace tv
