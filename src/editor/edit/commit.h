#pragma once
// What every commit of a finished shape writes: the text forms of numbers, segments and
// points, the new item tuple, new group records and line elements, and the lookup of the
// record a drawing keeps once per type. These routines work on a store handed in, so
// that the commits can be tested without the window.
#include "store/geometry.h"
#include "store/maindata.h"

#include <QList>
#include <QString>

namespace tv {

// A single-precision number in its general decimal text: at most 7 significant digits,
// an exponent written with "E" ("1E-05").
QString SingleText(float v);
// "x1･y1･x2･y2".
QString SegmentText(float x1, float y1, float x2, float y2);

// --- The range of stored coordinates --------------------------------------------------------

// True when every number of a coordinate text (numbers joined by "･" or ":", or one
// number) is one the store holds: a finite single-precision value. A number beyond that
// range reads back as nothing it was, and the text SingleText gives a value that is not
// finite ("inf", "nan") reads back as 0. An empty field fits.
bool CoordTextFits(const QString& text);
// The same for every coordinate an element holds (Coords and LabelPos), and for every
// coordinate of a record (the outline lists and the label point, Info 3 to 6, and its
// elements).
bool ElemCoordsFit(const ElemRec& e);
bool RecordCoordsFit(const MainDRec& r);
// The refusal of a move, copy or placement whose coordinates would not fit; nothing may
// have been changed when it is shown.
void RefuseCoordsOutOfRange();
// "x:y".
QString PointText(PointRec p);
// The tuple of a new element: part, set number, "0", ten empty rows, four empty fields.
QString NewKoumokuTuple(const QString& part, const QString& setNo);

// A new live record of the drawing with CurKind, the name and part given, empty Info
// texts and no elements.
MainDRec NewGroupRecord(const QString& zumenNo, const QString& name, const QString& buiCode);
// A new live line element; tuple empty = the element counts for no part.
ElemRec NewLineElem(const QString& buiCode, const QString& coords, const QString& labelPos,
                    const QString& tuple);
// The last live record of the drawing with the name (letter case ignored), or -1.
int FindGroupRecord(const MainStore& data, const QString& zumenNo, const QString& name);
// As FindGroupRecord, creating the record (part buiCode) at the end when there is none.
int FindOrAddGroupRecord(MainStore& data, const QString& zumenNo, const QString& name,
                         const QString& buiCode);
// True when a segment is long enough to be stored (GetDistance above 0.01).
bool SegmentLongEnough(PointRec a, PointRec b);

// --- Compartments ----------------------------------------------------------------------

// The perimeter parts every side of a compartment carries, in order.
extern const int kKukakuSideParts[10];

// "0" for an outline traced clockwise on the screen, "1" anticlockwise; lists "･"-joined,
// the first vertex repeated at the end.
QString GetOutlineDirection(const QString& xList, const QString& yList);
// True when one of segs (drawing units) crosses a side of a live compartment of the
// drawing (other than record skip), or when probe lies inside one.
bool KukakuOverlaps(const MainStore& data, const QString& zumenNo, const QList<SegRec>& segs,
                    int skip, PointRec probe);
// The outline lists and the label point of a closed outline given by its vertices.
struct KukakuOutline {
    QString XList;
    QString YList;
    QList<SegRec> Sides;
    PointRec Label;
};
KukakuOutline MakeKukakuOutline(const QList<PointRec>& vertices);
// Appends the compartment record with its eleven line elements per side; gives its index.
int StoreKukaku(MainStore& data, const QString& zumenNo, const QString& key,
                const KukakuOutline& outline, float baseZoom);

// --- Group lines and the scale ---------------------------------------------------------

// The group word of a part traced as free lines ("6", "Beam", "Partition", "Wall",
// "BeamPaint"); "" for another part.
QString GroupLineName(int buiCode);
// Appends the line of part buiCode to the drawing's group record; section and value as the
// panel gives them. Gives the record's index.
int StoreGroupLine(MainStore& data, const QString& zumenNo, int buiCode, PointRec a, PointRec b,
                   const QString& setNo, const QString& section, const QString& value);
// Appends the scale record of the drawing; the factor is the length read as a number over
// the traced distance d. Gives the record's index.
int StoreScale(MainStore& data, const QString& zumenNo, const QString& buiCode, PointRec a,
               PointRec b, const QString& length, float baseZoom);

// --- Point elements, beam forms and fittings ------------------------------------------------

// A live point element (Shape "5") at p; its label point is p as well.
ElemRec NewDotElem(const QString& buiCode, PointRec p, const QString& value, const QString& section,
                   const QString& tuple);
// The tuple of a new element with the sub-number sub in its third field.
QString NewKoumokuTupleSub(const QString& part, const QString& setNo, int sub);
// The centre of a rectangle given as four sides (ShapePoints 0 to 7).
PointRec HarikataLabel(const QList<PointRec>& sides);
// Appends the beam form of part buiCode (four sides, 8 points) to the compartment rec: one
// area with a tuple for the whole and one per side, and the lines of part 1 along sides 0
// and 2 (input kind 8) or along side 2 (any other kind).
void StoreHarikata(MainDRec& rec, const QString& buiCode, int inputKind, const QList<PointRec>& sides,
                   const QString& value);
// Appends the opening record of a fitting whose cross segment runs from a to b; the key and
// the lower-edge height as typed (cleaned). -1 and nothing stored for a segment too short.
int StoreTategu(MainStore& data, const QString& zumenNo, const QString& buiCode, PointRec a, PointRec b,
                const QString& key, const QString& sill, float baseZoom);

} // namespace tv
