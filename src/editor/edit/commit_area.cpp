// The area-shape commit: a traced rectangle or three-point shape becomes an area element
// (or four side lines) of the compartment that holds it, or of the part's group record.
#include "editor/edit/commit_area.h"
#include "editor/edit/commit.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/hittest.h"
#include "store/numbers.h"
#include "store/text.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QStringList>

#include <cmath>

namespace tv {

namespace {

// The separator between the numbers of one coordinate list; IsClearOfPartLines below also splits a
// line's Coords on it, so both sides must use the same mark.
const QString kSep = QStringLiteral("･");

// Each point's X in list order, written by SingleText and joined with the separator; an empty list
// gives an empty text.
QString JoinX(const QList<PointRec>& pts)
{
    QStringList out;
    for (const PointRec& p : pts)
        out.append(SingleText(p.X));
    return out.join(kSep);
}

QString JoinY(const QList<PointRec>& pts)
{
    QStringList out;
    for (const PointRec& p : pts)
        out.append(SingleText(p.Y));
    return out.join(kSep);
}

// A null widget counts as not shown, so a panel slot that holds no widget is treated like a hidden
// one.
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

} // namespace

// Shape stays empty for a kind not listed here or for too few points, and callers test exactly
// that before storing anything.
AreaShape MakeAreaShape(int kind, const QList<PointRec>& rect, const QList<PointRec>& tri)
{
    AreaShape s;
    if (kind == 14 || kind == 40 || kind == 57) {
        if (rect.size() < 8)
            return s;
        // The start of side 0 and then the end of each side, five points in all; when side 3 ends
        // where side 0 began, the last point closes the outline.
        const QList<PointRec> outline{rect[0], rect[1], rect[3], rect[5], rect[7]};
        s.Shape = QStringLiteral("0");
        s.XList = JoinX(outline);
        s.YList = JoinY(outline);
        // rect[0] and rect[3] (the end of side 1) are opposite corners, so their midpoint is the
        // centre: corners (0,0), (10,0), (10,4), (0,4) give the label (5,2).
        s.Label = GetMidPoint(rect[0].X, rect[0].Y, rect[3].X, rect[3].Y);
        s.Select = s.Label;
    } else if (kind == 7 || kind == 43) {
        if (tri.size() < 3)
            return s;
        const QList<PointRec> outline{tri[0], tri[1], tri[2], tri[0]};
        s.Shape = QStringLiteral("1");
        s.XList = JoinX(outline);
        s.YList = JoinY(outline);
        // The label is the midpoint of tri[2] and the midpoint of the first two points; for (0,0),
        // (4,0), (2,6) it is (2,0) to (2,6), so (2,3).
        const PointRec m = GetMidPoint(tri[0].X, tri[0].Y, tri[1].X, tri[1].Y);
        s.Label = GetMidPoint(m.X, m.Y, tri[2].X, tri[2].Y);
        s.Select = s.Label;
    } else if (kind == 18) {
        if (rect.size() < 8 || tri.isEmpty())
            return s;
        s.Shape = QStringLiteral("2");
        for (int k = 0; k < 4; ++k) {
            const PointRec& a = rect[2 * k];
            const PointRec& b = rect[2 * k + 1];
            s.Sides.append(SegRec{a.X, a.Y, b.X, b.Y});
            s.Mids.append(GetMidPoint(a.X, a.Y, b.X, b.Y));
        }
        // For the line rectangle the compartment is chosen by the first clicked point; XList,
        // YList and Label stay empty.
        s.Select = tri[0];
    }
    return s;
}

bool IsClearOfPartLines(const MainDRec& rec, const QList<PointRec>& pts, const QString& code, float scale)
{
    auto dist = [](double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); };
    for (const PointRec& p : pts) {
        for (const ElemRec& e : rec.Lines) {
            if (e.BuiCode != code)
                continue;
            const QStringList c = SplitText(e.Coords, kSep);
            if (c.size() < 4)
                continue;  // a line without its four coordinates is no line
            const float x1 = float(ReadNumber(c.at(0)));
            const float y1 = float(ReadNumber(c.at(1)));
            const float x2 = float(ReadNumber(c.at(2)));
            const float y2 = float(ReadNumber(c.at(3)));
            // The ends are the foci: b+d is twice the semi-major axis and a/2 the focal distance,
            // so q is the semi-minor axis squared. For a line (0,0)-(10,0), a point (5,0.03) and
            // scale 1, q is 0.0009, its root 0.03 is under 0.05, and the point is on the line.
            const double a = dist(x1, y1, x2, y2) * scale;
            const double b = dist(x1, y1, p.X, p.Y) * scale;
            const double d = dist(x2, y2, p.X, p.Y) * scale;
            const double half = (b + d) / 2;
            // Rounding can make q slightly negative for a point right on the line; it is taken as
            // 0.
            const double q = half * half - (a / 2) * (a / 2);
            if ((q > 0 ? std::sqrt(q) : 0.0) < 0.05)
                return false;
        }
    }
    return true;
}

bool IsGroupAreaPart(int part) { return part == 0 || part == 2 || part == 6 || part == 39; }

void StoreAreaShape(MainStore& data, int rec, const AreaShape& shape, const QString& code,
                    const QString& setNo, const QString& value)
{
    // A record index out of range or an empty shape appends nothing.
    if (rec < 0 || rec >= data.size() || shape.Shape.isEmpty())
        return;
    MainDRec& r = data[rec];
    if (shape.Shape == QLatin1String("2")) {
        // Mids is filled together with Sides in MakeAreaShape, so each side has its midpoint as
        // its label point.
        for (int k = 0; k < shape.Sides.size(); ++k) {
            const SegRec& s = shape.Sides[k];
            ElemRec e = NewLineElem(code, SegmentText(s.X1, s.Y1, s.X2, s.Y2), PointText(shape.Mids[k]),
                                    NewKoumokuTuple(code, setNo));
            e.Shape = shape.Shape;
            e.Value = value;
            r.Lines.append(std::move(e));
        }
        return;
    }
    // The area element's coordinates are the X list and the Y list joined by ":".
    ElemRec e = NewLineElem(code, shape.XList + QLatin1Char(':') + shape.YList, PointText(shape.Label),
                            NewKoumokuTuple(code, setNo));
    e.Shape = shape.Shape;
    e.Value = value;
    r.Areas.append(std::move(e));
}

void SinInpForm::SaveAreaShape(const QString& zumenNo)
{
    const int kind = CurInputKind;
    QList<PointRec> tri;
    // The first three clicked points are passed for every kind; the rectangle kinds read them only
    // for kind 18's select point.
    for (int i = 0; i < 3; ++i)
        tri.append(Inp.InpPoints[i]);
    const AreaShape shape = MakeAreaShape(kind, Inp.ShapePoints, tri);
    // A shape that could not be worked out returns with no message and no undo copy.
    if (shape.Shape.isEmpty())
        return;
    const int part = CurBuiCode;
    const QString code = QString::number(part);
    auto refuse = [this](const char* text) {
        Msg(QString::fromUtf8(text), kConfirmTitle, MsgButtons::Ok);
        SetMainPictProc(4);
    };

    // The height the shape is stored with; a box in sight is checked as the tool's move
    // checked it.
    const int heightBox = kind == 18 ? (Shown(InpTx[23]) ? 23 : -1) : (Shown(SyoriFrame[10]) ? 27 : -1);
    // Box 27 is checked whenever frame 10 is shown; box 23 only when the command frame 5 is shown
    // as well.
    const bool inSight = heightBox == 27 || (heightBox == 23 && Shown(CmdFrame[5]));
    if (inSight && !CheckPanelBox(heightBox)) {
        SetMainPictProc(4);
        return;
    }

    int rec = -1;
    // The group parts skip the compartment checks; the undo copy is taken before the record is
    // found or added, so a new record is undone with the shape.
    if (IsGroupAreaPart(part)) {
        PushUndo();
        rec = FindOrAddGroupRecord(MainDList, zumenNo, code, code);
    } else {
        // Every other part must lie in a compartment; rec is the compartment's index.
        if (!FindKukakuAtPoint(shape.Select, rec)) {
            refuse("区画内にありません。保存できません。");
            return;
        }
        if (kind == 18) {
            // The line rectangle may not have a side's midpoint on a line of the same part in that
            // compartment.
            if (!IsClearOfPartLines(MainDList.at(rec), shape.Mids, code, BaseZoom)) {
                refuse("区画線に接している線は保存できません。");
                return;
            }
        } else if (ReadNumber(CalcMenseki(shape.XList, shape.YList, 200.0f)) == 0.0) {
            refuse("面積のない形状は保存できません。");
            return;
        }
        // The undo copy is taken only once every check has passed, so a refused shape leaves none.
        PushUndo();
    }

    // "-1" unless the set box of the visible panel is ticked: box 2 for kind 18, box 3 or 5 for
    // the others depending on which frame is shown.
    QString setNo = QStringLiteral("-1");
    QString value;
    const QString current = QString::number(CurSetNo);
    if (kind == 18) {
        if (HaitiSetCh[2]->isChecked())
            setNo = current;
    } else {
        if ((Shown(SyoriFrame[2]) && HaitiSetCh[3]->isChecked()) || (Shown(SyoriFrame[10]) && HaitiSetCh[5]->isChecked()))
            setNo = current;
    }
    // The height in its plain form: nothing the store's fields could split on.
    if (heightBox >= 0)
        value = PanelBoxText(heightBox);
    StoreAreaShape(MainDList, rec, shape, code, setNo, value);
    ErasePreviewLines(Inp.ErasedCount);
    SelectInputKind(CurInputKind, 0);
}

} // namespace tv
