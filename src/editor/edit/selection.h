#pragma once
// The clicks that fill the selection, the chain selection of connected lines, the item-set
// assignment to the selection and the small field routines of the "･"-separated texts.
#include "store/geometry.h"
#include "store/maindata.h"

#include <QString>
#include <QStringList>

namespace tv {

class SinInpForm;

// --- Click operations (they read the pointer state the last move left) --------------------

// The symbol under the pointer in or out of SelMarkList (symbol pick with the hit cursor).
void ToggleSelMark(SinInpForm& f);
// The pick-list line under the pointer in or out of SelLineList; a new entry keeps its ends
// in PickedLineX1 .. PickedLineY2.
void ToggleSelLine(SinInpForm& f);
// As ToggleSelLine, by the hit indexes of the line (frees MainIdx only).
void ToggleSelLineByHit(SinInpForm& f);
// The edge of an area shape under the pointer (input kind 28).
void ToggleSelEdge(SinInpForm& f);
// Everything of the current part in the live records of the drawing named name.
void SelectAllInRecord(SinInpForm& f, const QString& name);
// Extends the line selection from its last selected line along connected lines of the same
// record and part, both ways, at most 1000 lines.
void SelectRensen(SinInpForm& f);
// The next unselected live line of record rec and part code touching point (appended to
// the selection when found).
void FindNextRensenLine(SinInpForm& f, int rec, int curElem, const QString& code, PointRec point,
                        PointRec& nextPoint, int& nextElem, bool& found);
// The other end of the line "x1･y1･x2･y2" when point lies on one of its ends (closer than
// 0.1 drawing units); touches false and other unchanged otherwise.
void GetOtherEnd(PointRec point, const QString& coords, PointRec& other, bool& touches);

// Plugs the selection clicks into the input-kind table.
void RegisterSelectionClicks();

// --- Item sets ----------------------------------------------------------------------------

// The release on the item-colour grid: chooses the set of the current row, highlights its
// rows and (without a modifier key) assigns it to the selection.
void ColorGrid_MouseUp(SinInpForm& f, int button, int shift);
// Assigns the chosen set to the selection: group 0 areas, 1 lengths, 2 beam casing,
// 3 points, 4 partition family.
void ApplyKoumokuToSel(SinInpForm& f, int group);

// The index of the last tuple of part in a KoumokuList; -1 none.
int FindBuiAttrIndex(const QStringList& list, int part);
// parts[k] := value (the caller's list changes), all parts joined by sep.
QString ReplaceFieldAndJoin(QStringList& parts, int k, const QString& value, const QString& sep);
// The same on a copy with two fields replaced (k2 wins when k1 equals k2).
QString ReplaceTwoFieldsAndJoin(const QStringList& parts, int k1, const QString& value1, int k2,
                                const QString& value2, const QString& sep);

// Writes setNo into the element's tuple of part, or appends a new tuple (the partition
// family's new tuple carries side in field 14).
void WriteSetIntoElem(ElemRec& e, int part, const QString& setNo, bool partition, const QString& side);
// Takes the item set of part off the element's tuples of that part: set "-1", the ten rows
// emptied; clearSide also empties field 14.
void ResetElemTuples(ElemRec& e, int part, bool clearSide);

} // namespace tv
