#pragma once
// The work-type totals store and the calculation-sheet store, as plain data.
//
// The work-type totals store keeps, per work type, the totalled items with name,
// 仕様, quantity and unit. A totals run renews only the quantities of the items
// it holds and appends what is new, so the item order a user has set survives later runs.
// Its work file is "KariSave-2.txt" (tag "ZZ02"): a row "ZZ02,MainD,<work type>" per work
// type, followed by a row "ZZ02,KoumokuD,<eight fields>" per item.
#include "store/decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace tv {

// One totalled item: eight texts in file and grid order.
struct SyukeiItemRec {
    QString Name;
    QString Siyou;
    QString Suryo;
    QString Tani;
    QString UnitPrice;
    QString Amount;
    QString Note;
    QString Extra;
};

// One work type with its items in display order.
struct SyukeiKousyuRec {
    QString Kousyu;
    QList<SyukeiItemRec> Items;
};

extern QList<SyukeiKousyuRec> SyukeiKousyuList;

// The eight texts of an item in file order, and back (missing texts read empty).
QStringList SyukeiItemFields(const SyukeiItemRec& item);
SyukeiItemRec SyukeiItemFromFields(const QStringList& fields, int from = 0);

// An item key "name:siyou:siyou..." taken apart: name the text before the first ":",
// siyou everything after it. A key without ":" goes whole into siyou and leaves name as
// it was.
void SplitItemKey(const QString& key, QString& name, QString& siyou);

// Adds one quantity of one item to the store: into every item of the work type (the last
// entry of that name) whose name equals the key's and whose 仕様 equals it once
// every ":" is dropped from both; else a new item at the end holding the quantity as an
// addition to an empty quantity writes it (AddSuryoText). A work type the store does not
// hold drops the quantity.
void AddKousyuItem(const QString& kousyu, const QString& key, const QString& quantity,
                   const QString& unit);
// The same on any store.
void AddKousyuItem(QList<SyukeiKousyuRec>& store, const QString& kousyu, const QString& key,
                   const QString& quantity, const QString& unit);

// AddKousyuItem for many quantities in a row into one store: the work types and the
// items are found through an index made as they are first asked for, not searched. Nothing
// but the adder may change the store while it lives.
class KousyuItemAdder {
public:
    explicit KousyuItemAdder(QList<SyukeiKousyuRec>& store);
    void add(const QString& kousyu, const QString& key, const QString& quantity,
             const QString& unit);

private:
    // An item as additions find it: its name, and its 仕様 without ":". Both stay as they
    // are when a quantity is added to the item.
    using ItemKey = std::pair<QString, QString>;
    QList<SyukeiKousyuRec>& store_;
    QHash<QString, qsizetype> kousyuAt_;  // the last entry of each work type
    // Per entry of the store, once it is first added to: its items by ItemKey, in order.
    QHash<qsizetype, QHash<ItemKey, QList<qsizetype>>> items_;
};

// A quantity text read exactly by the one number rule (ReadMillionths, store/decimal.h):
// 0 for a text without a number, and for one beyond MillionthsLimit, which ReadMillionths
// tells apart.
Millionths ReadExactDecimal(const QString& text);

// The exact sum of two quantity texts written "###0.00"; a text that is no number
// counts 0. "?" when a text, or the sum, lies beyond MillionthsLimit (10^31), far past
// any total.
QString AddSuryoText(const QString& a, const QString& b);

// The rows of the work file for a store, and the store of rows read as the reader does:
// empty lines, "start" and rows of other kinds are skipped, as are rows too short to hold
// their fields and items before the first work type. Field 0 is not looked at.
QStringList SyukeiKousyuLines(const QList<SyukeiKousyuRec>& store);
QList<SyukeiKousyuRec> ParseSyukeiKousyuLines(const QStringList& lines);

// Writes the store to its work file; false when the write failed (reported, the old file
// stays). After a load that could not read the file the store is not that file's: it is
// not written over it (the read failure is shown again, false).
bool SaveSyukeiKousyu();
// Replaces the store by its work file; a missing file gives the empty store. False when
// the file exists but could not be read (reported; the store is then empty).
bool LoadSyukeiKousyu();

// One titled group of rows of a calculation-sheet entry.
struct KeisanSyoGroupRec {
    QList<qint16> BuiCodes;
    QString Title;
    QStringList Marks;
    QStringList Texts;
    // The rows (indexes into Texts) whose term their subtotal leaves out, in row order: the
    // window and the printed sheet mark them, each from this one list.
    QList<qsizetype> LeftOut;
    bool IsLeftOut(qsizetype row) const { return LeftOut.contains(row); }
};

// One calculation-sheet entry: a compartment key or a part name and its groups.
struct KeisanSyoRec {
    QString Name;
    QList<KeisanSyoGroupRec> Groups;
};

extern QList<KeisanSyoRec> KeisanSyoList;

} // namespace tv
