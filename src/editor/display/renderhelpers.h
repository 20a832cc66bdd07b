#pragma once
// Small readers the drawing steps share: the record and element filters, numbers and
// segments read from stored texts, and the selection tests.
#include "editor/display/renderer.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"

namespace tv::render {

inline const QChar kDot(0xFF65);  // "･"

// Texts equal but for letter case. Case folding keeps a text's length, so texts of
// different lengths differ and an exact match is equal, both without folding.
inline bool SameText(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}
inline bool SameText(const QString& a, QLatin1StringView b)
{
    if (a.size() != b.size())
        return false;
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

// A record of the open drawing that is alive. The drawing is asked first: most records of
// another drawing differ from it in length, which the record itself holds.
inline bool IsDrawn(const MainDRec& rec)
{
    return SameText(rec.ZumenNo, CurZumenNo) && SameText(rec.Status, QLatin1StringView("alive"));
}
inline bool IsLive(const ElemRec& e) { return e.Status == kElemLive; }
// An area element shown under the part whose code is given as text: one of that part, or
// one of part "-1".
inline bool AreaShownInPart(const ElemRec& a, const QString& code)
{
    return a.BuiCode == QLatin1String("-1") || SameText(a.BuiCode, code);
}

// Hands draw(element, record index, element index) every live element of one list of
// each record drawn in the view that match takes, in store order, with the context's
// MainIdx set to the element's record. Only the records of the open drawing are looked at.
template <typename Match, typename Draw>
void ForEachDrawnElem(DrawContext& c, QList<ElemRec> MainDRec::*list, Match&& match, Draw&& draw)
{
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec))
            continue;
        c.MainIdx = i;
        const QList<ElemRec>& elems = rec.*list;
        for (int j = 0; j < elems.size(); ++j) {
            const ElemRec& e = elems[j];
            if (IsLive(e) && match(e))
                draw(e, i, j);
        }
    }
}

// A part code stored as text equal to the part number written in decimals.
inline bool IsPart(const QString& code, int part) { return SameText(code, QString::number(part)); }

// The leading number of a text; 0 when it has none.
inline float Num(const QString& text) { return float(ReadNumber(text)); }
// A point text "x:y" (a label point or a point element's place; y 0 without ":").
inline void ReadLabelPoint(const QString& text, float& x, float& y)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    x = Num(colon < 0 ? text : text.left(colon));
    y = colon < 0 ? 0.0f : Num(text.mid(colon + 1));
}

// The four numbers of a segment text "x1･y1･x2･y2"; false when it holds fewer than four.
bool ReadSegment(const QString& coords, float& x1, float& y1, float& x2, float& y2);
// The corner lists of an area text "x･x･…:y･y･…" (a list without "･" is one empty entry);
// false when the text holds no ":".
bool ReadCorners(const QString& coords, QList<float>& xs, QList<float>& ys);

// Whether the line (record, element) is in the line selection.
bool LineSelected(const Renderer& r, int mainIdx, int elemIdx);
// Whether the symbol is in the symbol selection; elemIdx -1 matches any element.
bool MarkSelected(const Renderer& r, int mainIdx, int elemIdx);

// The deduction target of an element into the working state: its set text and colours.
void SetKoujyoTarget(Renderer& r, const QString& koujyoSetNo, int threshold);

} // namespace tv::render
