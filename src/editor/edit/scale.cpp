/*
 * Finds the live Scale record of the open drawing and fills in empty scale factors of stored Scale
 * records. Names and status are matched without letter case; CompleteScaleFactors writes into
 * MainDList in place, reading the real length from Info[2] and writing the factor to Info[1] in
 * the text GeneralDoubleText gives.
 */
#include "editor/edit/scale.h"

#include "store/geometry.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/text.h"

namespace tv {

namespace {

const QString kScale = QStringLiteral("Scale");
const QChar kDot(0xFF65);  // "･"

bool IsLiveScale(const MainDRec& r)
{
    return r.Name.compare(kScale, Qt::CaseInsensitive) == 0
           && r.Status.compare(kStatusAlive, Qt::CaseInsensitive) == 0;
}

} // namespace

bool HasScale()
{
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (IsLiveScale(r) && r.ZumenNo.compare(CurZumenNo, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsScaleSet() { return HasScale(); }

QString GeneralDoubleText(double v)
{
    if (v == 0.0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
}

void CompleteScaleFactors()
{
    for (qsizetype i = 0; i < MainDList.size(); ++i) {
        const MainDRec& r = MainDList.at(i);
        if (!IsLiveScale(r) || !r.Info[1].isEmpty())
            continue;
        if (r.Lines.isEmpty())
            continue;
        const QStringList c = r.Lines.first().Coords.split(kDot);
        if (c.size() < 4)
            continue;
        const float x1 = float(ReadNumber(c[0]));
        const float y1 = float(ReadNumber(c[1]));
        const float x2 = float(ReadNumber(c[2]));
        const float y2 = float(ReadNumber(c[3]));
        const double d = double(GetDistance(x1, y1, x2, y2));
        // A zero-length line would divide by zero; its record keeps the empty factor.
        if (d == 0.0)
            continue;
        // Example: real length "1000" over a line from (0,0) to (0,250) gives 1000 / 250 = 4,
        // stored as "4".
        const QString factor = GeneralDoubleText(ReadNumber(r.Info[2]) / d);
        MainDList[i].Info[1] = factor;
    }
}

} // namespace tv
