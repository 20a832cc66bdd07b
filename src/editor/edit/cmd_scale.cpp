// Label 13 "数値変更" on the scale tab: the real length of the selected scale line.
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/inpscform.h"
#include "editor/edit/commands.h"
#include "editor/edit/scale.h"
#include "editor/edit/scalelength.h"
#include "editor/edit/selection.h"
#include "editor/sininpform.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/text.h"
#include "store/zumen.h"

namespace tv {

bool SetScaleLength(QList<MainDRec>& data, int mainIdx, int elemIdx, const QString& length)
{
    if (mainIdx < 0 || mainIdx >= data.size() || elemIdx < 0 || elemIdx >= data.at(mainIdx).Lines.size())
        return false;
    const QStringList c = data.at(mainIdx).Lines.at(elemIdx).Coords.split(QStringLiteral("･"));
    if (c.size() < 4)
        return false;
    // Never 0: the distance carries its small bias.
    const float d = GetDistance(float(ReadNumber(c[0])), float(ReadNumber(c[1])), float(ReadNumber(c[2])),
                                float(ReadNumber(c[3])));
    MainDRec& r = data[mainIdx];
    r.Info[1] = GeneralDoubleText(ReadNumber(length) / double(d));
    r.Info[2] = length;
    return true;
}

void CmdScaleLength(SinInpForm& f, int)
{
    if (!RequireSel(f, 1))
        return;
    ScaleLenResult = OpenInpScForm(&f, f.PreFrameTwips());
    // Stored as typed, cleaned of the marks that would split the record.
    const QString length = SanitizeText(ScaleLenResult);
    if (!length.isEmpty()) {
        for (const SelLineRec& s : f.Edit.SelLineList) {
            if (s.MainIdx == -1)
                continue;
            PushUndo();
            SetScaleLength(MainDList, s.MainIdx, s.ElemIdx, length);
        }
    }
    CurScale = GetZumenScale(CurZumenNo);
    ResetAndRepaint(f);
}

} // namespace tv
