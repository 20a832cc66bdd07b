#pragma once
// Read-only queries on the element store and accessors of item tuples.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tv {

// True when a live record has this BuiCode.
bool HasBuiCode(const QString& code);
// True when a live record holds a live element of the part with an item set assigned.
bool HasBuiKoumoku(const QString& code);
// The parts, in the order given, for which HasBuiKoumoku holds, found in one pass over
// the store.
QList<qint16> PartsWithKoumoku(const QList<qint16>& parts);
// The part code of the records that hold a part's elements: the partition family (34 to
// 38) has no records of its own and lives in the lines of the partition records (19).
QString HoldingPartCode(int part);
// True when a part taken per drawing has something to total: a live record of its code,
// and for the partition family a live partition line that carries an item set of the part.
bool HasDrawingPart(int part);
// True for a live record of the open drawing and the current kind.
bool IsCurZumenRec(const QString& status, const QString& zumenNo, const QString& kind);
// Indexes, ascending, of the live records of the drawing whose BuiCode is part
// (-1 the compartments).
QList<int> GetBuiRecIndexes(int part, const QString& zumenNo);
// Index of the first live record named name; -1 when none.
int FindKukakuIndex(const QString& name);
// rec when it is a live record named name (a window's entry for one of two records of one
// name), else FindKukakuIndex(name).
int LiveKukakuIndex(int rec, const QString& name);
// The names of the live compartments of drawing zumenNo.
QSet<QString> LiveKukakuNames(const QString& zumenNo);
// The name a copy of a compartment takes among the names taken (LiveKukakuNames of its
// drawing): name itself when keepWhenFree and it is not taken, else name followed by "-2",
// or by the first of "-3", "-4", ... that is not taken.
QString FreeKukakuCopyName(const QSet<QString>& taken, const QString& name, bool keepWhenFree = false);
// Index of the last calculation-sheet entry named name; 0 when none.
int FindKeisanSyoIndex(const QString& name);
// Heading of a work type ("仮設" → "直接仮設工事", else kousyu + "工事").
QString GetKoujiName(const QString& kousyu);

// Tuple accessors over an element's KoumokuList.
int GetKoumokuSetNo(const QStringList& list, int part);
int FindKoumokuSetNo(const QStringList& list, int part, int subNo);
int GetKoumokuSetNoAt(const QStringList& list, int i);
QString GetKoumokuField(const QStringList& list, int part, int k);

} // namespace tv
