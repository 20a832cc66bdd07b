// The value labels: one value of every selected element or record through the value
// dialog, and the formula grid written back into the selected formula points or cleared.
#include "editor/edit/commands.h"
#include "editor/edit/selection.h"
#include "editor/formulainput.h"
#include "editor/sininpform.h"

#include "editor/boxrules.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/dialogs/inpscform.h"
#include "editor/edit/scale.h"
#include "store/geometry.h"
#include "store/numbers.h"
#include "store/zumen.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/text.h"

#include <QLineEdit>

namespace tv {

namespace {

const QString kDot = QStringLiteral("･");
const QString kColon = QStringLiteral(":");

// What a value label writes, into which element of the selection.
enum class Target { FirstLine, Line, Area, Dot, Record };
enum class Field { Value, Coef, Kasyo, Section, SideOption };

struct ValueLabel {
    int index;
    bool lines;         // the line selection (else the symbols)
    Target target;
    Field field;
    int sectionField;   // Section: the field replaced
    bool bothIndexes;   // an entry is skipped when either index is -1 (else the record's)
};

const ValueLabel kLabels[] = {
    {15, false, Target::FirstLine, Field::Value, 0, false},
    {16, true, Target::Line, Field::Value, 0, true},
    {18, true, Target::Line, Field::Value, 0, true},
    {22, false, Target::Area, Field::Value, 0, false},
    {26, false, Target::Area, Field::Coef, 0, false},
    {46, false, Target::Area, Field::Coef, 0, false},
    {27, true, Target::Line, Field::Coef, 0, true},
    {32, false, Target::Dot, Field::Section, 2, false},
    {35, false, Target::Dot, Field::Value, 0, false},
    {36, false, Target::Dot, Field::Section, 3, false},
    {39, true, Target::Line, Field::Section, 2, false},
    {40, true, Target::Line, Field::Section, 1, false},
    {50, true, Target::Line, Field::Value, 0, true},
    {51, false, Target::Dot, Field::Value, 0, false},
    {56, true, Target::Line, Field::SideOption, 0, true},
    {62, false, Target::Record, Field::Kasyo, 0, false},
    {75, true, Target::Line, Field::Kasyo, 0, true},
};

const ValueLabel* FindLabel(int index)
{
    for (const ValueLabel& l : kLabels)
        if (l.index == index)
            return &l;
    return nullptr;
}

// The element an entry names, or nullptr when its record or element is gone.
ElemRec* EntryElem(Target target, int rec, int elem)
{
    if (rec < 0 || rec >= MainDList.size())
        return nullptr;
    MainDRec& r = MainDList[rec];
    QList<ElemRec>* list = nullptr;
    switch (target) {
    case Target::FirstLine: list = &r.Lines; elem = 0; break;
    case Target::Line: list = &r.Lines; break;
    case Target::Area: list = &r.Areas; break;
    case Target::Dot: list = &r.Dots; break;
    case Target::Record: return nullptr;
    }
    return elem >= 0 && elem < list->size() ? &(*list)[elem] : nullptr;
}

void WriteField(const ValueLabel& l, ElemRec& e, const QString& value)
{
    switch (l.field) {
    case Field::Value: e.Value = value; break;
    case Field::Coef: e.Coef = value; break;
    case Field::Kasyo: e.Kasyo = value; break;
    case Field::Section: e.Section = SetField(e.Section, kColon, qint16(l.sectionField), value); break;
    case Field::SideOption: {
        const QString part = QString::number(CurBuiCode);
        for (QString& tuple : e.KoumokuList) {
            QStringList fields = SplitText(tuple, kDot);
            if (!fields.isEmpty() && fields.first() == part && fields.size() > 14)
                tuple = ReplaceFieldAndJoin(fields, 14, value, kDot);
        }
        break;
    }
    }
}

// Writes value into every selected element (or record) the label changes.
void WriteSelection(SinInpForm& f, const ValueLabel& l, const QString& value)
{
    auto write = [&](int rec, int elem) {
        if (rec == -1 || (l.bothIndexes && elem == -1))
            return;
        if (l.target == Target::Record) {
            if (rec < MainDList.size())
                MainDList[rec].Kasyo = value;
            return;
        }
        if (ElemRec* e = EntryElem(l.target, rec, elem))
            WriteField(l, *e, value);
    };
    if (l.lines) {
        for (const SelLineRec& s : f.Edit.SelLineList)
            write(s.MainIdx, s.ElemIdx);
    } else {
        for (const MarkRec& m : f.Edit.SelMarkList)
            write(m.MainIdx, m.ElemIdx);
    }
}

void EndValueCommand(SinInpForm& f, int index)
{
    if (index == 75)
        f.SelectInputKind(CurInputKind, 0);
    else
        ResetAndRepaint(f);
}

} // namespace

void CmdValueChange(SinInpForm& f, int index)
{
    const ValueLabel* l = FindLabel(index);
    if (!l || !RequireSel(f, l->lines ? 1 : 0))
        return;
    if (index == 27)
        PushUndo();
    ValueFormMode = 0;
    if (index == 27)
        ValueFormSub = 0;
    else if (index == 50)
        ValueFormSub = 1;
    // The dialog takes only what the label's field holds (a height, a coefficient, a count
    // the totals can multiply by, ...), in the form it is stored.
    const QString answer =
        OpenInpHeightForm(&f, f.PreFrameTwips(), CurBuiCode, CurInputKind, ValueLabelRule(index, CurBuiCode));
    if (answer.isEmpty()) {
        EndValueCommand(f, index);
        return;
    }
    // Typed text never brings a separator of the stored formats (nor a line break).
    const QString value = SanitizeText(answer);
    if (index != 27)
        PushUndo();
    WriteSelection(f, *l, value);
    if (index == 62)
        f.BuildPickList();
    EndValueCommand(f, index);
}

void CmdScaleLength(SinInpForm& f, int)
{
    if (!RequireSel(f, 1))
        return;
    ScaleLenResult = OpenInpScForm(&f, f.PreFrameTwips());
    // The length is kept as typed, cleaned of the marks that would split the record.
    const QString length = SanitizeText(ScaleLenResult);
    if (!ScaleLenResult.isEmpty() && !length.isEmpty()) {
        const QList<SelLineRec> sel = f.Edit.SelLineList;
        for (const SelLineRec& s : sel) {
            if (s.MainIdx < 0 || s.MainIdx >= MainDList.size())
                continue;
            PushUndo();
            MainDRec& rec = MainDList[s.MainIdx];
            if (s.ElemIdx < 0 || s.ElemIdx >= rec.Lines.size())
                continue;
            const QStringList c = SplitText(rec.Lines.at(s.ElemIdx).Coords, kDot);
            const float d = GetDistance(float(ReadNumber(c.value(0))), float(ReadNumber(c.value(1))),
                                        float(ReadNumber(c.value(2))), float(ReadNumber(c.value(3))));
            rec.Info[1] = GeneralDoubleText(ReadNumber(length) / double(d));
            rec.Info[2] = length;
        }
    }
    CurScale = GetZumenScale(CurZumenNo);
    ResetAndRepaint(f);
}

void CmdFormulaGrid(SinInpForm& f, int index)
{
    if (index == 61) {
        for (int r = 1; r < f.SikiInpGrid->rows(); ++r)
            for (int c = 0; c <= 2; ++c)
                f.SikiInpGrid->setTextMatrix(r, c, QString());
        f.SikiInpTx->clear();
        f.SikiInpTx->hide();
        return;
    }
    if (index != 59)
        return;
    // A row whose formula gives no quantity the totals carry is refused before anything
    // is written.
    if (!f.CheckSikiInpFormulas())
        return;
    const QStringList rows = f.SikiInpRows();
    PushUndo();
    for (const MarkRec& m : f.Edit.SelMarkList) {
        if (m.MainIdx == -1 || m.MainIdx >= MainDList.size())
            continue;
        QList<ElemRec>& dots = MainDList[m.MainIdx].Dots;
        if (m.ElemIdx < 0 || m.ElemIdx >= dots.size())
            continue;
        ElemRec& e = dots[m.ElemIdx];
        const QString setNo = e.KoumokuList.isEmpty() ? QString() : GetField(e.KoumokuList.first(), kDot, 1);
        const QString tuple = SikiInpTuple(CurBuiCode, setNo, rows);
        if (e.KoumokuList.isEmpty())
            e.KoumokuList.append(tuple);
        else
            e.KoumokuList.first() = tuple;
        Msg(QStringLiteral("修正しました。"), QStringLiteral("式修正"), MsgButtons::Ok);
    }
}

} // namespace tv
