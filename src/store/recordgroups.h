#pragma once
// The live records of the element store in groups: by drawing and part code, by drawing
// and name, and by name, each group's record indexes in ascending (store) order. The
// groups are made in one pass over the store the first time they are asked for, and made
// again the first time they are asked for after any change of the store; the queries that
// find records (GetBuiRecIndexes, FindKukakuIndex) and the windows that compute quantities
// per drawing, part or compartment read them instead of scanning the store on every call.
//
// How a change is seen: the groups keep the store's version (MainStore::Version). Any
// access that may change the store through MainDList (an append, a load, an undo, a
// record taken for writing) gives it a new one, and groups made for another version are
// not used again. As with the undo step (PushUndo), a reference into MainDList taken
// before the groups are made must not be written through after it: take references for a
// change only after the routine that reads quantities has returned.
#include "store/maindata.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tv {

class RecordGroups {
public:
    // The live records of the drawing whose BuiCode reads as the number part (-1 the
    // compartments), as GetBuiRecIndexes gives them.
    const QList<int>& OfDrawingPart(const QString& zumenNo, int part) const;
    // The live records of the drawing named name.
    const QList<int>& OfDrawingName(const QString& zumenNo, const QString& name) const;
    // The live records named name, whatever their drawing.
    const QList<int>& OfName(const QString& name) const;
    // The first record named name, live or deleted; -1 when none.
    int FirstNamed(const QString& name) const;
    // The drawings that hold a live record, in no particular order.
    QList<QString> Drawings() const { return drawings_.keys(); }
    // A number of its own for every time the groups are made: what is worked out from
    // the store and kept with this number holds for the store as long as the groups of
    // that number are the store's.
    quint64 Generation() const { return generation_; }

private:
    friend const RecordGroups& StoreGroups();
    friend void ForgetStoreGroups();
    void make();

    struct Drawing {
        QHash<int, QList<int>> byPart;
        QHash<QString, QList<int>> byName;
    };
    bool made_ = false;
    quint64 generation_ = 0;
    quint64 storeVersion_ = 0;  // the version of the store the groups were made from
    QHash<QString, Drawing> drawings_;
    QHash<QString, QList<int>> byName_;
    QHash<QString, int> firstDeadByName_;  // the first deleted record of each name
};

// The groups of the store as it is now.
const RecordGroups& StoreGroups();
// Lets the groups go; LoadMainData does so before it reads, so that their memory is freed
// while the new store is read.
void ForgetStoreGroups();

} // namespace tv
