// The commits of the compartment, the group lines and the scale, as the window runs them:
// undo copy, checks and dialogs, the store routines of commit.h, and the re-entry of the
// tool.
#include "editor/boxrules.h"
#include "editor/edit/commit.h"
#include "editor/edit/scale.h"
#include "editor/sininpform.h"

#include "editor/dialogs/inpscform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/input/inputkinds.h"
#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QLineEdit>

namespace tv {

namespace {

void Tell(const char* text) { Msg(QString::fromUtf8(text), kConfirmTitle, MsgButtons::Ok); }

} // namespace

bool SinInpForm::IsKukakuOverlap(const QString& zumenNo, int count, int skip, int mode)
{
    // Screen to drawing units: offset removed, then scaled by CurZoom/BaseZoom. With zoom 2, base
    // 1 and offset 100, a screen X of 150 becomes 100.
    const float r = CurZoom / BaseZoom;
    auto drawing = [&](float sx, float sy) {
        return PointRec{(sx - Disp.ViewOffsetX) * r, (sy - Disp.ViewOffsetY) * r};
    };
    QList<SegRec> segs;
    // Mode 0 skips slot 0; slot 0's end point is always the probe tested for lying inside a
    // compartment.
    for (int k = mode == 0 ? 1 : 0; k < count && k < kPreviewSlots; ++k) {
        const PointRec a = drawing(Inp.PreviewX1[k], Inp.PreviewY1[k]);
        const PointRec b = drawing(Inp.PreviewX2[k], Inp.PreviewY2[k]);
        segs.append({a.X, a.Y, b.X, b.Y});
    }
    return KukakuOverlaps(MainDList, zumenNo, segs, skip, drawing(Inp.PreviewX2[0], Inp.PreviewY2[0]));
}

void SinInpForm::SaveKukaku(const QString& zumenNo)
{
    PushUndo();
    QList<PointRec> vertices;
    bool rectangle = false;
    if (CurInputKind == 5) {
        const int n = Inp.InpStep;
        // A closed polygon needs at least 4 clicks, the last one closing it, and no more than the
        // click slots hold.
        if (n < 4 || n > kInpPoints)
            return;
        auto& p = Inp.InpPoints;
        // Where the first side's line crosses the last side's line, that crossing replaces the
        // first vertex; an X of 0 from the crossing leaves it as clicked.
        const PointRec c = GetCrossPointXY(p[0].X, p[0].Y, p[1].X, p[1].Y, p[n - 2].X, p[n - 2].Y, p[n - 1].X, p[n - 1].Y);
        if (c.X != 0.0f)
            p[0] = c;
        // Vertices are the clicks up to the second last, n-1 of them; the closing click is not a
        // vertex.
        for (int i = 0; i <= n - 2; ++i)
            vertices.append(p[i]);
        if (IsKukakuOverlap(CurZumenNo, n - 1, -1, 1)) {
            Tell("既存の区画に重なっています。処理できません。");
            SelectInputKind(CurInputKind, 1);
            return;
        }
    } else if (CurInputKind == 20) {
        // The four vertices of a rectangle are the start points of its four sides.
        if (Inp.ShapePoints.size() < 8)
            return;
        for (int i = 0; i < 4; ++i)
            vertices.append(Inp.ShapePoints[2 * i]);
        rectangle = true;
    } else {
        return;
    }
    KukakuOutline outline = MakeKukakuOutline(vertices);
    if (rectangle)
        outline.Label = GetMidPoint(Inp.InpPoints[0].X, Inp.InpPoints[0].Y, Inp.InpPoints[1].X, Inp.InpPoints[1].Y);
    for (const SegRec& s : outline.Sides) {
        // Each side, in drawing units times the drawing scale, must be at least 30: with scale 10
        // a side of 2.9 units gives 29 and is refused.
        if (GetDistance(s.X1, s.Y1, s.X2, s.Y2) * CurScale < 30.0f) {
            Tell("短い線が含まれています。登録できません。");
            SelectInputKind(CurInputKind, 1);
            return;
        }
    }
    NameSetResult.clear();
    // The name typed in the dialog becomes the compartment's key; a dialog that fails or returns
    // no confirmation stores nothing.
    if (!OpenNameSetForm(this, PreFrameTwips(), zumenNo) || NameSetOk == 0) {
        Tell("キャンセルされました。");
        SetMainPictProc(4);
        return;
    }
    // The area check comes after the name is asked, so a shape without area is refused only then.
    if (ReadNumber(CalcMenseki(outline.XList, outline.YList, 200.0f)) == 0.0) {
        Tell("面積のない区画は保存できません。");
        SetMainPictProc(4);
        return;
    }
    StoreKukaku(MainDList, zumenNo, NameSetResult, outline, BaseZoom);
    ErasePreviewLines(Inp.ErasedCount);
    SelectInputKind(CurInputKind, 0);
}

void SinInpForm::SaveBuiGroupLines(const QString& zumenNo)
{
    const int part = CurBuiCode;
    // What the line is stored with (the section of a beam, the height of a partition or
    // wall), checked as the clicks and moves of the tool checked it: it may have been
    // changed since, and nothing it would not take is stored.
    bool taken = true;
    // Beams (18, 21) check their tool boxes, and partitions and walls (19, 20) check the height
    // box.
    if (part == 18 || part == 21) {
        taken = CheckToolBoxes(ToolCheck::Beam);
    } else if (part == 19 || part == 20) {
        if (InpTx[19]->text().isEmpty()) {
            Tell("Hを入力してください。");
            taken = false;
        } else {
            taken = CheckPanelBox(19);
        }
    }
    // A refused line erases the preview but does not reselect the tool.
    if (!taken) {
        ErasePreviewLines(Inp.ErasedCount);
        return;
    }
    QString setNo = QStringLiteral("-1");
    PushUndo();
    // The set box is 6 for beams and 4 for the others; with no set chosen the number stays "-1".
    const int box = (part == 18 || part == 21) ? 6 : 4;
    if (HaitiSetCh[box]->isChecked() && CurSetNo != -1)
        setNo = QString::number(CurSetNo);
    // A segment too short, or a part with no group word, stores nothing, though the preview is
    // erased.
    if (Inp.ShapePoints.size() >= 2 && !GroupLineName(part).isEmpty()
        && SegmentLongEnough(Inp.ShapePoints[0], Inp.ShapePoints[1])) {
        // The numbers in their plain form: nothing the store's fields could split on.
        QString size;
        ReadSectionSize(InpTx[15]->text(), &size);
        QString section;
        QString value;
        // Part 18 stores three section fields; part 21 stores the same, but with an empty third
        // field.
        if (part == 18)
            section = size + QLatin1Char(':') + PanelBoxText(14) + QLatin1Char(':') + PanelBoxText(16);
        else if (part == 21)
            section = size + QLatin1Char(':') + PanelBoxText(14) + QLatin1Char(':');
        else if (part == 19 || part == 20)
            value = PanelBoxText(19);
        StoreGroupLine(MainDList, zumenNo, part, Inp.ShapePoints[0], Inp.ShapePoints[1], setNo, section, value);
    }
    ErasePreviewLines(Inp.ErasedCount);
    SelectInputKind(CurInputKind, 0);
}

void SinInpForm::SaveScale(const QString& zumenNo)
{
    PushUndo();
    if (Inp.ShapePoints.size() >= 2 && SegmentLongEnough(Inp.ShapePoints[0], Inp.ShapePoints[1])) {
        // A drawing takes one scale; a second is refused before the dialog, leaving the preview in
        // place.
        if (HasScale()) {
            Tell("入力は、1図面に1か所です。");
            return;
        }
        ScaleLenResult = OpenInpScForm(this, PreFrameTwips());
        // The length is kept as typed, cleaned of the marks that would split the record.
        const QString length = SanitizeText(ScaleLenResult);
        // A length that is empty, or empty once cleaned, counts as a cancel.
        if (ScaleLenResult.isEmpty() || length.isEmpty()) {
            Tell("キャンセルされました。");
        } else {
            PushUndo();
            StoreScale(MainDList, zumenNo, QString::number(CurBuiCode), Inp.ShapePoints[0], Inp.ShapePoints[1],
                       length, BaseZoom);
            // The drawing scale is re-read at once, so the sizes checked after this use the new
            // factor.
            CurScale = GetZumenScale(CurZumenNo);
        }
    }
    ErasePreviewLines(Inp.ErasedCount);
    SelectInputKind(CurInputKind, 0);
}

} // namespace tv
