#pragma once
// What a repaint reads out of the stored texts of the elements and that stays the same
// from one repaint to the next: the item set and addition rows of an element's tuples,
// the numbers of its segment, a tuple field and a length's text. Each is worked out once
// and kept under the text (or list) it was read from.
//
// A kept result is found by the place of the text's shared data and its length, and holds
// a copy of the text: while it is kept, that data can neither be freed nor written in
// place (a write makes the element a copy of its own, at another place), so a text found
// at that place is the very text the result was read from. Results no repaint asked for
// in a while are let go, and the texts with them.
//
// Repaints run on the GUI thread; so do these.
#include <QList>
#include <QString>
#include <QStringList>

namespace tv::render {

// Marks the start of a repaint; from time to time lets go of the results the last
// repaints did not ask for.
void BeginPaintCache();

// GetKoumokuSetNo(list, part).
int KeptSetNo(const QStringList& list, int part);
// FindKoumokuSetNo(list, part, subNo).
int KeptFindSetNo(const QStringList& list, int part, int subNo);
// HasBuiKoujyoEntry(list, part).
quint8 KeptBuiEntry(const QStringList& list, int part);
// HasKoujyoEntry(list[index]); 0 for an index outside the list.
quint8 KeptEntry(const QStringList& list, int index);
// GetKoumokuField(list, part, k).
QString KeptField(const QStringList& list, int part, int k);
// ReadSegment(coords, ...).
bool KeptSegment(const QString& coords, float& x1, float& y1, float& x2, float& y2);
// ReadCorners(coords, xs, ys).
bool KeptCorners(const QString& coords, QList<float>& xs, QList<float>& ys);
// The numbers of a "･"-separated list of a compartment's corners ("" gives none).
QList<float> KeptNumbers(const QString& list);
// FormatMeter(x, mode).
QString KeptMeter(float x, quint8 mode);

// The text compose makes of the texts a and b, made once for each pair of texts. compose
// reads nothing but a and b.
using ComposeText = QString (*)(const QString& a, const QString& b);
QString KeptText(ComposeText compose, const QString& a, const QString& b = QString());

} // namespace tv::render
