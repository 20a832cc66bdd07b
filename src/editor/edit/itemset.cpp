// The item set chosen in the item-colour grid, and its assignment to the selected elements.
#include "editor/edit/selection.h"

#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/display/mainpict.h"
#include "editor/edit/commit.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/text.h"

#include <QLineEdit>

#include <cmath>
#include <utility>

namespace tv {

namespace {

const QString kDot = QStringLiteral("･");
// Ten "::::" fields joined by the dot; they fill fields 3 to 12 of a new tuple, the same range
// ResetElemTuples clears back to "::::".
const QString kEmptyRows = QStringLiteral("::::･::::･::::･::::･::::･::::･::::･::::･::::･::::");

// The member pointer picks the record's list (Areas, Lines or Dots) that elem counts in; null when
// either index is outside its list, so entries holding -1 simply fall through.
ElemRec* ElemOf(MainStore& data, int rec, int elem, QList<ElemRec> MainDRec::*which)
{
    if (rec < 0 || rec >= data.size())
        return nullptr;
    QList<ElemRec>& list = data[rec].*which;
    if (elem < 0 || elem >= list.size())
        return nullptr;
    return &list[elem];
}

// The read-only twin; the height check reaches it through std::as_const so that only reading is
// possible there.
const ElemRec* ElemOf(const QList<MainDRec>& data, int rec, int elem, QList<ElemRec> MainDRec::*which)
{
    if (rec < 0 || rec >= data.size())
        return nullptr;
    const QList<ElemRec>& list = data.at(rec).*which;
    if (elem < 0 || elem >= list.size())
        return nullptr;
    return &list.at(elem);
}

// A null element never counts as missing; only a value that reads as 0 does.
bool HeightMissing(const ElemRec* e) { return e && ReadNumber(e->Value) == 0.0; }

// The height check before an assignment: true when it refused (message shown).
bool RefuseMissingHeight(const SinInpForm& f)
{
    const int part = CurBuiCode;
    bool missing = false;
    QString text = QStringLiteral("先に高さを入力してください。");
    // Part 9 checks the areas of the selected symbols, the listed line parts check the selected
    // lines; every other part passes. Every taken entry is looked at, and a single message covers
    // them all.
    if (part == 9) {
        for (const MarkRec& m : f.Edit.SelMarkList)
            if (m.MainIdx != -1 && HeightMissing(ElemOf(std::as_const(MainDList), m.MainIdx, m.ElemIdx, &MainDRec::Areas)))
                missing = true;
    } else if (part == 16 || part == 20 || part == 22 || part == 23 || part == 19 || part == 34 || part == 36
               || part == 38) {
        // Parts 19, 34, 36 and 38 get the partition wording.
        if (part == 19 || part >= 34)
            text = QStringLiteral("先に間仕切りの高さを入力してください。");
        for (const SelLineRec& l : f.Edit.SelLineList)
            if (l.MainIdx != -1 && HeightMissing(ElemOf(std::as_const(MainDList), l.MainIdx, l.ElemIdx, &MainDRec::Lines)))
                missing = true;
    }
    if (missing)
        Msg(text, kConfirmTitle, MsgButtons::Ok);
    return missing;
}

// The rounded CurSetNo as text, so the SetTupleSet route can write a different text from the grid
// text that WriteSetIntoElem writes.
QString SetNoText() { return QString::number(CurSetNo); }

// An entry index outside KoumokuList is ignored; otherwise the tuple, the dot, field 1 and the
// current set number go to SetField.
void SetTupleSet(ElemRec& e, int entry)
{
    if (entry >= 0 && entry < e.KoumokuList.size())
        e.KoumokuList[entry] = SetField(e.KoumokuList[entry], kDot, 1, SetNoText());
}

} // namespace

// --- Field routines ----------------------------------------------------------------------------

int FindBuiAttrIndex(const QStringList& list, int part)
{
    int index = -1;
    // The loop does not stop at the first match, so the last tuple whose first field rounds to
    // part wins; tuples without a dot are skipped.
    for (int i = 0; i < list.size(); ++i) {
        if (!list[i].contains(kDot))
            continue;
        const QString f0 = list[i].split(kDot).value(0);
        if (!f0.isEmpty() && std::lround(ReadNumber(f0)) == part)
            index = i;
    }
    return index;
}

// Changes parts in place as well as joining it; an index outside parts only joins.
QString ReplaceFieldAndJoin(QStringList& parts, int k, const QString& value, const QString& sep)
{
    if (k >= 0 && k < parts.size())
        parts[k] = value;
    return parts.join(sep);
}

// Works on a copy, so the caller's list stays as it was; CutLineAt relies on this to build both
// halves from one split.
QString ReplaceTwoFieldsAndJoin(const QStringList& parts, int k1, const QString& value1, int k2,
                                const QString& value2, const QString& sep)
{
    QStringList copy = parts;
    if (k1 >= 0 && k1 < copy.size())
        copy[k1] = value1;
    if (k2 >= 0 && k2 < copy.size())
        copy[k2] = value2;
    return copy.join(sep);
}

void WriteSetIntoElem(ElemRec& e, int part, const QString& setNo, bool partition, const QString& side)
{
    const int k = FindBuiAttrIndex(e.KoumokuList, part);
    // No tuple for this part yet: a new one is appended with field 0 the part, field 1 the set
    // number and field 2 "0", then the empty rows, 17 fields in both shapes.
    if (k == -1) {
        const QString head = QString::number(part) + kDot + setNo + kDot + QStringLiteral("0") + kDot + kEmptyRows;
        // For a partition, field 13 is empty, field 14 holds side and fields 15 and 16 are empty;
        // otherwise fields 13 to 16 are all empty.
        e.KoumokuList.append(partition ? head + kDot + kDot + side + kDot + kDot
                                       : head + QStringLiteral("････"));
        return;
    }
    // An existing tuple gets only its set number in field 1; its side field is not rewritten here.
    QStringList fields = e.KoumokuList[k].split(kDot);
    e.KoumokuList[k] = ReplaceFieldAndJoin(fields, 1, setNo, kDot);
}

// Every tuple of the part is reset, not only the first: set number -1, rows 3 to 12 emptied, and
// side field 14 cleared only on request and only when the tuple is long enough.
void ResetElemTuples(ElemRec& e, int part, bool clearSide)
{
    const QString code = QString::number(part);
    for (QString& t : e.KoumokuList) {
        QStringList fields = t.split(kDot);
        if (fields.value(0) != code)
            continue;
        if (fields.size() > 1)
            fields[1] = QStringLiteral("-1");
        for (int i = 3; i <= 12 && i < fields.size(); ++i)
            fields[i] = QStringLiteral("::::");
        if (clearSide && fields.size() > 14)
            fields[14].clear();
        t = fields.join(kDot);
    }
}

// --- The grid click ----------------------------------------------------------------------------

void ColorGrid_MouseUp(SinInpForm& f, int, int shift)
{
    // Without a current part the click does nothing, not even a change of highlight.
    if (CurBuiCode == -1)
        return;
    Grid* g = f.ColorGrid;
    // Cleared first, so an empty cell or a row outside the grid leaves no set chosen.
    CurSetNo = -1;
    const int last = g->cols() - 1;
    const int r = g->row();
    const QString t = r >= 0 && r < g->rows() ? g->textMatrix(r, last) : QString();
    f.Text1->setText(t);
    f.Win.CurSetNoText = t;
    if (!t.isEmpty())
        CurSetNo = int(std::lround(ReadNumber(t)));
    g->hide();
    // Row 0 and columns 0 and 1 keep their colours; every row whose last-column text equals the
    // chosen text turns yellow, all the others white.
    for (int row = 1; row < g->rows(); ++row) {
        const Colour c = g->textMatrix(row, last) == f.Win.CurSetNoText ? MakeColour(255, 255, 132)
                                                                          : MakeColour(255, 255, 255);
        for (int col = 2; col <= last; ++col)
            g->setCellBackColor(row, col, c);
    }
    g->show();
    // With a shift key down the click only picks the set; nothing is assigned.
    if (CurSetNo != -1 && shift == 0) {
        const int kind = CurInputKind;
        switch (GetBuiClass(CurBuiCode)) {
        case 0:
            if (kind == 9 || kind == 11 || kind == 41 || kind == 42 || kind == 59)
                ApplyKoumokuToSel(f, 0);
            break;
        case 1:
        case 5:
            ApplyKoumokuToSel(f, 1);
            break;
        case 2:
            // This refusal returns before the focus moves back to the picture.
            if (kind == 26) {
                Msg(QStringLiteral("「名称選択」では、項目色の入力はできません。"), kConfirmTitle, MsgButtons::Ok);
                return;
            }
            if (kind == 27 || kind == 28 || kind == 29)
                ApplyKoumokuToSel(f, 2);
            break;
        case 3:
            ApplyKoumokuToSel(f, 3);
            break;
        case 4:
            ApplyKoumokuToSel(f, 4);
            break;
        default:
            break;
        }
    }
    f.MainPict->setFocus();
}

// --- The assignment ----------------------------------------------------------------------------

void ApplyKoumokuToSel(SinInpForm& f, int group)
{
    // The height check runs for every group before any other test.
    if (RefuseMissingHeight(f))
        return;
    const QString noSetMsg = QStringLiteral("積算項目が選択されていません。");
    const int part = CurBuiCode;
    const bool noSet = CurSetNo == -1;
    EditState& ed = f.Edit;
    switch (group) {
    case 0: {
        // An empty selection returns without a message, while a missing set is reported.
        if (ed.SelMarkList.isEmpty())
            return;
        if (noSet) {
            Msg(noSetMsg, kConfirmTitle, MsgButtons::Ok);
            return;
        }
        // The undo copy is taken only once the write is certain to go ahead for this group.
        PushUndo();
        for (const MarkRec& m : ed.SelMarkList)
            if (m.MainIdx != -1 && m.ElemIdx != -1)
                if (ElemRec* e = ElemOf(MainDList, m.MainIdx, m.ElemIdx, &MainDRec::Areas))
                    WriteSetIntoElem(*e, part, f.Win.CurSetNoText, false, {});
        f.ResetInput(0);
        f.RedrawMainPict();
        // The input kind is re-entered after the assignment, except for kinds 41, 59 and 61.
        if (CurInputKind != 41 && CurInputKind != 59 && CurInputKind != 61)
            f.SelectInputKind(CurInputKind, 0);
        return;
    }
    case 1: {
        // Unlike group 0, a missing set returns here silently.
        if (ed.SelLineList.isEmpty() || noSet)
            return;
        PushUndo();
        const QString code = QString::number(part);
        for (const SelLineRec& l : ed.SelLineList) {
            if (l.MainIdx == -1 || l.ElemIdx == -1)
                continue;
            ElemRec* e = ElemOf(MainDList, l.MainIdx, l.ElemIdx, &MainDRec::Lines);
            // Only lines still without a part ("-1") or already of the current part take the set.
            if (e && (e->BuiCode == QStringLiteral("-1") || e->BuiCode == code))
                WriteSetIntoElem(*e, part, f.Win.CurSetNoText, false, {});
        }
        f.ResetInput(0);
        f.RedrawMainPict();
        // Parts 6 and 20 go on to kind 13, part 21 stays in its kind; every other part keeps the
        // reset input.
        if (part == 6 || part == 20)
            f.SelectInputKind(13, 0);
        else if (part == 21)
            f.SelectInputKind(CurInputKind, 0);
        return;
    }
    case 2: {
        // The undo copy below is pushed before the kind 28 and 29 selection checks.
        if (noSet) {
            Msg(noSetMsg, kConfirmTitle, MsgButtons::Ok);
            return;
        }
        PushUndo();
        const int kind = CurInputKind;
        if (kind == 27) {
            for (const MarkRec& m : ed.SelMarkList) {
                if (m.ElemIdx == -1)
                    continue;
                if (ElemRec* e = ElemOf(MainDList, m.MainIdx, m.ElemIdx, &MainDRec::Areas)) {
                    SetTupleSet(*e, 0);
                    SetTupleSet(*e, 3);
                    // Kind 27 writes tuples 0 and 3, and tuple 1 as well for section "8".
                    if (e->Section == QStringLiteral("8"))
                        SetTupleSet(*e, 1);
                }
            }
        } else if (kind == 28) {
            if (ed.SelLineList.isEmpty()) {
                Msg(QStringLiteral("先に要素を選択してください。"), kConfirmTitle, MsgButtons::Ok);
                return;
            }
            // An edge pick names an area element, so the list is Areas, and edge n writes tuple n
            // + 1.
            for (const SelLineRec& l : ed.SelLineList)
                if (l.EdgeNo != -1)
                    if (ElemRec* e = ElemOf(MainDList, l.MainIdx, l.ElemIdx, &MainDRec::Areas))
                        SetTupleSet(*e, l.EdgeNo + 1);
        } else if (kind == 29) {
            if (ed.SelMarkList.isEmpty()) {
                Msg(QStringLiteral("先に要素を選択してください。"), kConfirmTitle, MsgButtons::Ok);
                return;
            }
            for (const MarkRec& m : ed.SelMarkList)
                if (m.ElemIdx != -1)
                    if (ElemRec* e = ElemOf(MainDList, m.MainIdx, m.ElemIdx, &MainDRec::Areas))
                        SetTupleSet(*e, 0);
        }
        f.ResetInput(0);
        f.RedrawMainPict();
        return;
    }
    case 3: {
        if (ed.SelMarkList.isEmpty() || noSet)
            return;
        PushUndo();
        // Symbols of this group name dot elements; an entry with ElemIdx -1 is turned away by
        // ElemOf.
        for (const MarkRec& m : ed.SelMarkList)
            if (m.MainIdx != -1)
                if (ElemRec* e = ElemOf(MainDList, m.MainIdx, m.ElemIdx, &MainDRec::Dots))
                    SetTupleSet(*e, 0);
        f.ResetInput(0);
        // Display mode 4 is set between the reset and the repaint.
        f.SetMainPictProc(4);
        f.RedrawMainPict();
        return;
    }
    case 4: {
        if (ed.SelLineList.isEmpty() || noSet)
            return;
        QString side;
        // Parts 36 and 38 ask for the side value first; an empty dialog result cancels before any
        // undo copy is made.
        if (part == 36 || part == 38) {
            ValueFormMode = 0;
            ValueResult.clear();
            Inp_HeightForm dlg(&f, f.PreFrameTwips(), part, CurInputKind, ValueLabelRule(56, part));
            ExecDialog(&dlg);
            if (ValueResult.isEmpty())
                return;
            side = ValueResult;
        }
        PushUndo();
        // The side reaches only tuples that are newly appended; an existing tuple keeps its side.
        for (const SelLineRec& l : ed.SelLineList)
            if (l.MainIdx != -1 && l.ElemIdx != -1)
                if (ElemRec* e = ElemOf(MainDList, l.MainIdx, l.ElemIdx, &MainDRec::Lines))
                    WriteSetIntoElem(*e, part, f.Win.CurSetNoText, true, side);
        f.ResetInput(0);
        f.RedrawMainPict();
        if (CurInputKind == 21)
            f.SelectInputKind(13, 0);
        else
            f.SelectInputKind(CurInputKind, 0);
        return;
    }
    default:
        return;
    }
}

} // namespace tv
