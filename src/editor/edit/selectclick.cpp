// Selection by click: the symbol and line toggles, the edge toggle, the Ctrl selection of
// a record's elements, the Shift chain selection, and the click handlers of the selection
// kinds that run them.
#include "editor/edit/selection.h"

#include "editor/display/mainpict.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/parts.h"

namespace tv {

namespace {

const QString kDot = QStringLiteral("･");
// Cap on the lines one chain selection adds, counted over both directions together.
constexpr int kMaxRensen = 1000;

// The line element, or nullptr when either index no longer names one in the store.
const ElemRec* LineAt(int rec, int elem)
{
    if (rec < 0 || rec >= MainDList.size())
        return nullptr;
    const MainDRec& r = MainDList.at(rec);
    if (elem < 0 || elem >= r.Lines.size())
        return nullptr;
    return &r.Lines.at(elem);
}

void LineEnds(const QString& coords, PointRec& a, PointRec& b)
{
    // Missing fields are read from empty texts through value(), so a short text still gives two
    // ends.
    const QStringList c = coords.split(kDot);
    a = {float(ReadNumber(c.value(0))), float(ReadNumber(c.value(1)))};
    b = {float(ReadNumber(c.value(2))), float(ReadNumber(c.value(3)))};
}

// Classes whose elements are selected as symbols, in SelMarkList.
bool IsMarkClass(int c) { return c == 0 || c == 2 || c == 3 || c == 6; }
// Classes whose elements are selected as lines, in SelLineList.
bool IsLineClass(int c) { return c == 1 || c == 4 || c == 5; }

} // namespace

// --- Toggles ---------------------------------------------------------------------------------

void ToggleSelMark(SinInpForm& f)
{
    // Acts only on a symbol hit (hit mode 5) with the hit cursor 99 showing; otherwise the
    // selection is left alone.
    if (f.Inp.HitMode != 5 || f.MainPict->MousePointer() != 99)
        return;
    QList<MarkRec>& list = f.Edit.SelMarkList;
    const int m0 = f.Inp.HitMark[0];
    const int m1 = f.Inp.HitMark[1];
    // Input kinds whose entries name a record and an element; kind 4 names a compartment alone,
    // and any other kind changes nothing.
    static const QList<int> kElemKinds{3, 9, 11, 27, 29, 30, 34, 37, 39, 41, 42, 46, 47, 48, 49, 52, 53, 54, 57, 59};
    const int kind = CurInputKind;
    if (kind == 4) {
        if (m0 == -1)
            return;
        bool found = false;
        for (MarkRec& m : list)
            if (m.MainIdx == m0) {
                // An entry is cleared to -1 rather than removed, so the list keeps its size and
                // its readers skip cleared entries.
                m.MainIdx = -1;
                // In the compartment category the picture process is set to 4 after a deselection.
                if (f.Win.CurCategory == CategoryKukaku)
                    f.SetMainPictProc(4);
                found = true;
                break;
            }
        if (!found) {
            // A compartment entry names the record alone; its element index 0 marks it taken.
            MarkRec m;
            m.MainIdx = m0;
            m.ElemIdx = 0;
            list.append(m);
        }
        f.KeepPrevSel(0);
    } else if (kElemKinds.contains(kind)) {
        if (m0 == -1 || m1 == -1)
            return;
        bool found = false;
        for (MarkRec& m : list)
            if (m.MainIdx == m0 && m.ElemIdx == m1) {
                m.MainIdx = -1;
                m.ElemIdx = -1;
                if (f.Win.CurCategory == CategoryKukaku)
                    f.SetMainPictProc(4);
                found = true;
                break;
            }
        if (!found) {
            MarkRec m;
            m.MainIdx = m0;
            m.ElemIdx = m1;
            list.append(m);
        }
        f.KeepPrevSel(0);
    }
}

void ToggleSelLine(SinInpForm& f)
{
    const InputState& in = f.Inp;
    // Acts only on a line hit (hit mode 1) with both a record and a pick.
    if (in.HitMode != 1 || in.HitMainIdx == -1 || in.HitPickIdx == -1)
        return;
    if (in.HitPickIdx < 0 || in.HitPickIdx >= f.Disp.PickList.size())
        return;
    // The entry is keyed on the pick's record and element, not on the hit indexes.
    const PickRec p = f.Disp.PickList.at(in.HitPickIdx);
    bool found = false;
    // Every matching entry is cleared, so duplicates go together.
    for (int i = 0; i < f.Edit.SelLineList.size(); ++i) {
        SelLineRec& e = f.Edit.SelLineList[i];
        if (e.MainIdx == p.MainIdx && e.ElemIdx == p.ElemIdx) {
            e.MainIdx = -1;
            e.ElemIdx = -1;
            found = true;
            f.KeepPrevSel(1);
        }
    }
    if (!found) {
        // Edge number 0 marks the whole line.
        f.Edit.SelLineList.append(SelLineRec{p.MainIdx, p.ElemIdx, 0});
        // A line no longer in the store (the pick list is older) gives no ends.
        if (const ElemRec* l = LineAt(p.MainIdx, p.ElemIdx)) {
            PointRec a, b;
            LineEnds(l->Coords, a, b);
            // The ends of the newly selected line are kept for the steps that follow the pick.
            f.Inp.PickedLineX1 = a.X;
            f.Inp.PickedLineY1 = a.Y;
            f.Inp.PickedLineX2 = b.X;
            f.Inp.PickedLineY2 = b.Y;
        }
    }
    f.KeepPrevSel(1);
}

void ToggleSelLineByHit(SinInpForm& f)
{
    const InputState& in = f.Inp;
    // Keyed on the hit record and element directly, without the pick list; a cleared entry has
    // only its record set to -1.
    if (in.HitMode != 1 || in.HitMainIdx == -1 || in.HitElemIdx == -1)
        return;
    bool found = false;
    for (SelLineRec& e : f.Edit.SelLineList)
        if (e.MainIdx == in.HitMainIdx && e.ElemIdx == in.HitElemIdx) {
            e.MainIdx = -1;
            found = true;
        }
    if (!found)
        f.Edit.SelLineList.append(SelLineRec{in.HitMainIdx, in.HitElemIdx, 0});
    f.KeepPrevSel(1);
}

void ToggleSelEdge(SinInpForm& f)
{
    const InputState& in = f.Inp;
    // Hit mode is not checked here; the pick index must name an entry of the pick list.
    if (in.HitMainIdx == -1 || in.HitPickIdx < 0 || in.HitPickIdx >= f.Disp.PickList.size())
        return;
    const PickRec p = f.Disp.PickList.at(in.HitPickIdx);
    bool found = false;
    for (SelLineRec& e : f.Edit.SelLineList)
        if (e.MainIdx == p.MainIdx && e.ElemIdx == p.ElemIdx && e.EdgeNo == p.EdgeNo) {
            e = SelLineRec{-1, -1, -1};
            found = true;
        }
    if (!found)
        f.Edit.SelLineList.append(SelLineRec{p.MainIdx, p.ElemIdx, p.EdgeNo});
    f.KeepPrevSel(1);
}

// --- Ctrl: every element of the part in the records of one name --------------------------------

void SelectAllInRecord(SinInpForm& f, const QString& name)
{
    // Both selections are replaced, not added to.
    f.Edit.SelMarkList.clear();
    f.Edit.SelLineList.clear();
    const QString part = QString::number(CurBuiCode);
    const int cls = GetBuiClass(CurBuiCode);
    auto mark = [&f](int i, int j) {
        MarkRec m;
        m.MainIdx = i;
        m.ElemIdx = j;
        f.Edit.SelMarkList.append(m);
        f.KeepPrevSel(0);
    };
    auto line = [&f](int i, int j) {
        f.Edit.SelLineList.append(SelLineRec{i, j, 0});
        f.KeepPrevSel(1);
    };
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status != kStatusAlive || r.ZumenNo != CurZumenNo || r.Name != name)
            continue;
        // The class picks the element list: 0 and 2 areas, 3 points, 1, 4, 5 and 6 lines; any
        // other class selects nothing.
        const QList<ElemRec>* elems = nullptr;
        if (cls == 0 || cls == 2)
            elems = &r.Areas;
        else if (cls == 3)
            elems = &r.Dots;
        else if (cls == 1 || cls == 4 || cls == 5 || cls == 6)
            elems = &r.Lines;
        if (!elems)
            continue;
        // Class 4 elements are matched by part code 19 instead of the current part.
        const QString code = cls == 4 ? QStringLiteral("19") : part;
        for (int j = 0; j < elems->size(); ++j) {
            const ElemRec& e = elems->at(j);
            if (e.Status != kElemLive || e.BuiCode != code)
                continue;
            // Class 6 elements come from the lines but enter the symbol selection.
            if (cls == 1 || cls == 4 || cls == 5)
                line(i, j);
            else
                mark(i, j);
        }
    }
}

// --- Shift: the run of connected lines ---------------------------------------------------------

void GetOtherEnd(PointRec point, const QString& coords, PointRec& other, bool& touches)
{
    PointRec s, e;
    LineEnds(coords, s, e);
    touches = false;
    // Ends within 0.1 count as touching; for a line shorter than that with both ends near the
    // point, the second test wins and the start is returned.
    if (GetDistance(point.X, point.Y, s.X, s.Y) < 0.1f) {
        other = e;
        touches = true;
    }
    if (GetDistance(point.X, point.Y, e.X, e.Y) < 0.1f) {
        other = s;
        touches = true;
    }
}

void FindNextRensenLine(SinInpForm& f, int rec, int curElem, const QString& code, PointRec point,
                        PointRec& nextPoint, int& nextElem, bool& found)
{
    // found starts false, so every early return reports no line.
    found = false;
    if (rec < 0 || rec >= MainDList.size())
        return;
    const MainDRec& r = MainDList.at(rec);
    if (r.Status != kStatusAlive || r.ZumenNo != CurZumenNo)
        return;
    // Only live lines of the same record and part code, other than the current one, not yet
    // selected and touching the point qualify; the first one ends the search.
    for (int c = 0; c < r.Lines.size() && !found; ++c) {
        const ElemRec& l = r.Lines.at(c);
        if (l.Status != kElemLive || c == curElem || l.BuiCode != code)
            continue;
        PointRec other;
        bool touches = false;
        GetOtherEnd(point, l.Coords, other, touches);
        if (!touches)
            continue;
        bool taken = false;
        for (const SelLineRec& s : f.Edit.SelLineList)
            if (s.MainIdx == rec && s.ElemIdx == c) {
                taken = true;
                break;
            }
        if (taken)
            continue;
        // The line is selected as soon as it is found, so the taken test above keeps a closed ring
        // from being walked twice.
        f.Edit.SelLineList.append(SelLineRec{rec, c, 0});
        nextElem = c;
        nextPoint = other;
        found = true;
    }
}

void SelectRensen(SinInpForm& f)
{
    const QList<SelLineRec>& list = f.Edit.SelLineList;
    if (list.isEmpty() || f.Inp.HitMainIdx == -1)
        return;
    int start = -1;
    // The chain starts from the last entry that is not cleared, the line just toggled on.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (list[i].MainIdx != -1 && list[i].ElemIdx != -1) {
            start = i;
            break;
        }
    if (start == -1)
        return;
    const int rec = list[start].MainIdx;
    const int elem = list[start].ElemIdx;
    const ElemRec* l = LineAt(rec, elem);
    if (!l)
        return;
    const QString code = l->BuiCode;
    PointRec ends[2];
    LineEnds(l->Coords, ends[0], ends[1]);
    int count = 0;
    // The walk runs from each end of the start line in turn; on a closed ring the first walk goes
    // all the way round and the second finds nothing.
    for (const PointRec& end : ends) {
        PointRec point = end;
        int cur = elem;
        while (count < kMaxRensen) {
            PointRec next;
            int nextElem = -1;
            bool found = false;
            FindNextRensenLine(f, rec, cur, code, point, next, nextElem, found);
            if (!found)
                break;
            point = next;
            cur = nextElem;
            ++count;
        }
    }
    f.KeepPrevSel(1);
}

// --- The clicks of the selection kinds ------------------------------------------------------

namespace {

QString RecordName(int rec) { return rec >= 0 && rec < MainDList.size() ? MainDList.at(rec).Name : QString(); }

void SelectionClick(SinInpForm& f, int, int shift, float x, float y)
{
    const int c = GetBuiClass(CurBuiCode);
    const InputState& in = f.Inp;
    // Shift value 2 selects every element of the part in the records named like the hit one.
    if (shift == 2) {
        if (IsMarkClass(c)) {
            // HitMark names the nearest symbol however far it is; only with the symbol's hit
            // cursor showing is the pointer on it (as for the plain toggle).
            if (in.HitMark[0] != -1 && in.HitMark[1] != -1 && in.HitMark[0] < MainDList.size()
                && f.MainPict->MousePointer() == 99) {
                SelectAllInRecord(f, RecordName(in.HitMark[0]));
                f.RedrawMainPict();
            }
        } else if (IsLineClass(c)) {
            // For lines the hit record and element must both be set and the record must exist.
            if (in.HitMainIdx != -1 && in.HitElemIdx != -1 && in.HitMainIdx < MainDList.size()) {
                SelectAllInRecord(f, RecordName(in.HitMainIdx));
                f.RedrawMainPict();
            }
        }
        return;
    }
    if (IsMarkClass(c)) {
        f.CapturePoint(x, y);
        ToggleSelMark(f);
        f.RedrawMainPict();
    } else if (IsLineClass(c)) {
        if (shift == 0) {
            f.CapturePoint(x, y);
            ToggleSelLine(f);
            f.RedrawMainPict();
        } else if (shift == 1) {
            // With shift 1 no point is captured: the last hit is toggled and the chain grown from
            // it; the picture is redrawn here only for class 1.
            ToggleSelLine(f);
            SelectRensen(f);
            if (c == 1)
                f.RedrawMainPict();
        }
    }
}

void CompartmentClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    ToggleSelMark(f);
    f.RedrawMainPict();
}

void BeamFormLineClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    // The picture is not redrawn here.
    ToggleSelLine(f);
}

void LineClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    ToggleSelLine(f);
    f.RedrawMainPict();
}

void AuxLineClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    ToggleSelLine(f);
    // The picture process is set to 4 before the redraw.
    f.SetMainPictProc(4);
    f.RedrawMainPict();
}

void EdgeClick(SinInpForm& f, int, int shift, float x, float y)
{
    // Other shift values do nothing.
    if (shift != 0 && shift != 2)
        return;
    f.CapturePoint(x, y);
    ToggleSelEdge(f);
    if (shift == 0)
        f.RedrawMainPict();
    else
        ApplyKoumokuToSel(f, 2);
}

void TwoLineClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    const int step = f.Inp.InpStep;
    // Step 1 starts a new pair, step 2 adds the second line and checks the pair, step 3 only stops
    // further hits.
    if (step == 1) {
        f.CapturePoint(x, y);
        // A new pick: the run picked before (kept as the previous selection) must not
        // give the start and end lines of this one.
        f.Edit.SelLineList.clear();
        ToggleSelLine(f);
        f.RedrawMainPict();
    } else if (step == 2) {
        ToggleSelLine(f);
        // The first two entries that are not cleared form the pair.
        int first = -1;
        int second = -1;
        const QList<SelLineRec>& list = f.Edit.SelLineList;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].ElemIdx == -1)
                continue;
            if (first == -1) {
                first = i;
            } else {
                second = i;
                break;
            }
        }
        // Fewer than two lines resets the input to step 0.
        if (first == -1 || second == -1) {
            f.ResetInput(0);
            f.Inp.InpStep = 0;
            return;
        }
        // Both lines must belong to one record.
        if (list[first].MainIdx != list[second].MainIdx) {
            Msg(QStringLiteral("選択は同じく区画内の物のみです。"), kConfirmTitle, MsgButtons::Ok);
            f.ResetInput(0);
            f.SetMainPictProc(4);
            f.RedrawMainPict();
            f.Inp.InpStep = 0;
            return;
        }
        if (list[first].ElemIdx == list[second].ElemIdx) {
            Msg(QStringLiteral("同じ要素は指定できません。"), kConfirmTitle, MsgButtons::Ok);
            f.ResetInput(0);
            f.SetMainPictProc(4);
            f.Inp.InpStep = 0;
            f.RedrawMainPict();
            return;
        }
        f.RedrawMainPict();
        // Hit mode -1 keeps ToggleSelLine, which needs hit mode 1, from acting on later clicks.
        f.Inp.HitMode = -1;
    } else if (step == 3) {
        f.Inp.HitMode = -1;
    }
}

void FormulaDisplayClick(SinInpForm& f, int, int, float, float)
{
    const int c = GetBuiClass(CurBuiCode);
    // Classes 0, 2 and 3 take a symbol; class 6 is left out here, unlike IsMarkClass.
    if (c == 0 || c == 2 || c == 3) {
        f.Edit.SelMarkList.clear();
        ToggleSelMark(f);
    } else if (IsLineClass(c)) {
        // The selection is cleared first, so at most one element ends up selected.
        f.Edit.SelLineList.clear();
        ToggleSelLineByHit(f);
    } else {
        return;
    }
    f.RedrawMainPict();
    f.FillHyojiGrid();
}

void FormulaLoadClick(SinInpForm& f, int, int, float, float)
{
    f.Edit.SelMarkList.clear();
    ToggleSelMark(f);
    // The list was cleared just before, so its first entry is live only when the click selected a
    // symbol.
    if (!f.Edit.SelMarkList.isEmpty() && f.Edit.SelMarkList[0].MainIdx != -1)
        f.LoadSikiInpGrid();
    f.RedrawMainPict();
}

} // namespace

void RegisterSelectionClicks()
{
    // Each listed input kind gets its mouse-up handler; no kind appears twice, so no assignment
    // overrides another.
    auto& t = InputKindTable();
    for (int k : {3, 9, 11, 13, 16, 19, 21, 27, 29, 30, 32, 41, 42, 46, 51, 53, 58})
        t[k].MouseUp = SelectionClick;
    t[4].MouseUp = CompartmentClick;
    t[8].MouseUp = BeamFormLineClick;
    t[15].MouseUp = BeamFormLineClick;
    t[23].MouseUp = LineClick;
    t[63].MouseUp = LineClick;
    t[62].MouseUp = AuxLineClick;
    t[28].MouseUp = EdgeClick;
    t[33].MouseUp = TwoLineClick;
    for (int k : {34, 35, 36, 37, 38, 39, 47, 48, 49, 54})
        t[k].MouseUp = FormulaDisplayClick;
    t[52].MouseUp = FormulaLoadClick;
}

} // namespace tv
