// The commit of a beam form traced between two lines or along one.
#include "editor/edit/commit.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/hittest.h"
#include "store/maindata.h"
#include "store/text.h"

#include <QLineEdit>
#include <QStringList>

namespace tv {

namespace {

// The field separator of coordinate lists and of the tuple fields SetField addresses.
const QString kSep = QStringLiteral("･");

// A part-1 length line (Shape "3") along one side, labelled at its midpoint, with set number "-1".
ElemRec SideLine(PointRec a, PointRec b)
{
    const QString part = QStringLiteral("1");
    ElemRec e = NewLineElem(part, SegmentText(a.X, a.Y, b.X, b.Y), PointText(GetMidPoint(a.X, a.Y, b.X, b.Y)),
                            NewKoumokuTuple(part, QStringLiteral("-1")));
    e.Shape = QStringLiteral("3");
    return e;
}

} // namespace

QString NewKoumokuTupleSub(const QString& part, const QString& setNo, int sub)
{
    // Builds the plain tuple and replaces one field with the sub-number, so the five tuples of a
    // beam form differ only there.
    return SetField(NewKoumokuTuple(part, setNo), kSep, 2, QString::number(sub));
}

PointRec HarikataLabel(const QList<PointRec>& s)
{
    // Fewer than four points give a default point.
    if (s.size() < 4)
        return {};
    return GetMidPoint(s[0].X, s[0].Y, s[3].X, s[3].Y);
}

void StoreHarikata(MainDRec& rec, const QString& buiCode, int inputKind, const QList<PointRec>& s,
                   const QString& value)
{
    if (s.size() < 8)
        return;
    QStringList xs;
    QStringList ys;
    // The same five outline points as a traced rectangle: the start of side 0 and the end of each
    // side.
    for (int i : {0, 1, 3, 5, 7}) {
        xs << SingleText(s[i].X);
        ys << SingleText(s[i].Y);
    }
    ElemRec area;
    area.Status = kElemLive;
    area.BuiCode = buiCode;
    area.Shape = QStringLiteral("0");
    area.Coords = xs.join(kSep) + QLatin1Char(':') + ys.join(kSep);
    area.LabelPos = PointText(HarikataLabel(s));
    area.Value = value;
    area.Section = QString::number(inputKind);
    for (int k = 0; k < 5; ++k)
        area.KoumokuList.append(NewKoumokuTupleSub(buiCode, QStringLiteral("-1"), k));
    rec.Areas.append(std::move(area));
    // The line along side 0 (points 0 and 1) is added for kind 8 only; the one along side 2
    // (points 4 and 5) is added for every kind.
    if (inputKind == 8)
        rec.Lines.append(SideLine(s[0], s[1]));
    rec.Lines.append(SideLine(s[4], s[5]));
}

void SinInpForm::SaveHarikata(const QString& zumenNo)
{
    Q_UNUSED(zumenNo);  // the compartment is found on the open drawing
    if (Inp.ShapePoints.size() < 8)
        return;
    // The width and depth the faces are measured with: each empty (stored so, as the
    // boxes were) or a size of its range.
    if (!CheckPanelBox(5) || !CheckPanelBox(6)) {
        SetMainPictProc(4);
        return;
    }
    int rec = -1;
    // The compartment is the one that holds the rectangle's centre.
    if (!FindKukakuAtPoint(HarikataLabel(Inp.ShapePoints), rec)) {
        Msg(QStringLiteral("区画内にありません。保存できません。"), kConfirmTitle, MsgButtons::Ok);
        SetMainPictProc(4);
        return;
    }
    // Taken only after both boxes and the compartment have passed.
    PushUndo();
    // Width and depth are stored as one value, joined by the field separator.
    const QString value = PanelBoxText(5) + kSep + PanelBoxText(6);
    StoreHarikata(MainDList[rec], QString::number(CurBuiCode), CurInputKind, Inp.ShapePoints, value);
    ErasePreviewLines(Inp.ErasedCount);
    SelectInputKind(CurInputKind, 0);
}

} // namespace tv
