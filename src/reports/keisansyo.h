#pragma once
// The calculation sheet store: for every compartment ("区画内計上") or every part counted
// outside compartments ("区画外計上") the rows of its sheet, built through the quantity
// engine from the element store: the item lines of each item set, the formula of every
// contributing term and the subtotal. Nothing is saved; the calculation sheet window
// rebuilds the store and the print dialog's calculation sheet report reads it.
#include "quantity/engine.h"
#include "store/totalsstore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tv {

// 0: the entries are compartments; 1: parts counted outside compartments.
extern quint8 KeisanSyoMode;
// The entry names in build order (compartment keys "<drawing>:<name>", or part names).
extern QStringList KeisanSyoKeys;
// In mode 0 the record each key was made from, at the key's index: two records of one
// name are two keys of the same text, each built over its own record. A key past its end
// stands for the first live record of its name.
extern QList<int> KeisanSyoRecords;
// KeisanSyoList (store/totalsstore.h) holds one entry per key, at the key's index.

// The row marks.
inline const QString kItemMark = QStringLiteral("○");
inline const QString kSubtotalMark = QStringLiteral("計");

// Refills KeisanSyoKeys (and KeisanSyoRecords) for mode: in mode 0 one key per live
// compartment record, in store order.
void MakeKeisanSyoKeys(quint8 mode);

// The engine calls the build makes; tests put their own in.
struct KeisanSyoEngine {
    // CalcBuiSuryo (part, records, missing, -1, 0).
    std::function<SuryoRec(qint16 part, const QList<int>& recIndexes, quint8& missing)> bui;
    // CalcPartitionSuryo (drawing, missing, -1, -1, part, 0).
    std::function<SuryoRec(const QString& zumenNo, quint8& missing, qint16 part)> partition;
};
KeisanSyoEngine QuantityEngine();

// Rebuilds KeisanSyoList from KeisanSyoKeys. An element without a needed height stops the
// whole build with "高さが未入力の要素があります。" and HeightMissing = 1: the entries
// before stay complete, the current one keeps what it has, the rest stay blank. False
// when the build stopped. What the subtotals leave out is named once, when the build ends
// (SuryoLeftOut::Tell).
bool BuildKeisanSyo(quint8 mode);
bool BuildKeisanSyo(quint8 mode, const KeisanSyoEngine& engine);

// Adds an engine result to a group: the part code, then per engine row its item lines
// ("○"), its terms (mark the element number; one the row's total leaves out,
// SuryoRowRec::IsLeftOut, listed in the group's LeftOut) and, when it has item lines, its
// subtotal ("計", "小計   " and the quantity).
void AddKeisanSyoResult(KeisanSyoGroupRec& group, qint16 part, const SuryoRec& result);
// The text of one term from its seven "･"-separated fields.
QString KeisanSyoTermText(const QString& formulaEntry);
// The text of row k of group as the sheet lists it: the stored text, behind kLeftOutMark
// for a term its subtotal leaves out.
QString KeisanSyoRowText(const KeisanSyoGroupRec& group, qsizetype k);

// The index of the entry named name, -1 when no built entry has that name (an entry whose
// build was stopped is not found, and never stands in for another).
int FindKeisanSyoEntry(const QString& name);
// The entry at index when it was built as name (-1 when not); FindKeisanSyoEntry for an
// index below 0.
int KeisanSyoEntryAt(int index, const QString& name);

// The entries the window lists, as indexes of keys: in mode 0 the keys of drawings 1 to 50
// in drawing order (keys of one drawing in store order; other drawing numbers are left
// out), in mode 1 all keys in order.
QList<int> KeisanSyoListOrder(quint8 mode, const QStringList& keys);
// The keys of KeisanSyoListOrder, the names the window lists.
QStringList KeisanSyoListNames(quint8 mode, const QStringList& keys);

} // namespace tv
