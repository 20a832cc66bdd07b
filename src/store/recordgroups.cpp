/*
 * Builds and hands out the single RecordGroups object. make fills its hashes in one ascending pass
 * over MainDList. StoreGroups makes them again whenever the store's version differs from the one
 * they were made from. ForgetStoreGroups empties them, so the next StoreGroups call makes them
 * again. Each lookup returns a reference into the groups, or to one shared empty list for a
 * missing key, valid only until the groups are made again or let go.
 */
#include "store/recordgroups.h"

#include <algorithm>
#include <limits>

namespace tv {

namespace {

const QList<int> kNoRecords;

RecordGroups& TheGroups()
{
    static RecordGroups groups;
    return groups;
}

template <typename Key>
const QList<int>& Group(const QHash<Key, QList<int>>& hash, const Key& key)
{
    const auto it = hash.constFind(key);
    return it == hash.constEnd() ? kNoRecords : it.value();
}

} // namespace

void RecordGroups::make()
{
    drawings_.clear();
    byName_.clear();
    firstDeadByName_.clear();
    storeVersion_ = MainDList.Version();
    made_ = true;
    const MainStore& store = MainDList;
    // Counts every make of the run, across ForgetStoreGroups too, so two makings never share a
    // generation.
    static quint64 made = 0;
    generation_ = ++made;
    constexpr int kMin = std::numeric_limits<qint16>::min();
    constexpr int kMax = std::numeric_limits<qint16>::max();
    Drawing* drawing = nullptr;
    QString drawingNo;
    for (qsizetype i = 0; i < store.size(); ++i) {
        const MainDRec& r = store.at(i);
        // Deleted records feed only firstDeadByName_; the ascending pass keeps the lowest index of
        // each name.
        if (r.Status != kStatusAlive) {
            if (!firstDeadByName_.contains(r.Name))
                firstDeadByName_.insert(r.Name, int(i));
            continue;
        }
        // Records of one drawing mostly follow each other: its groups are looked up again
        // only when the drawing changes.
        if (!drawing || r.ZumenNo != drawingNo) {
            // The pointer stays valid while only the inner hashes of that drawing grow. drawings_
            // gets a new key only here, where the pointer is taken again.
            drawing = &drawings_[r.ZumenNo];
            drawingNo = r.ZumenNo;
        }
        Drawing& d = *drawing;
        int code = 0;
        // A BuiCode that does not read as a 16-bit number leaves the record out of byPart, yet it
        // is still grouped by name.
        if (ReadStoredInt(r.BuiCode, kMin, kMax, code))
            d.byPart[code].append(int(i));
        d.byName[r.Name].append(int(i));
        byName_[r.Name].append(int(i));
    }
}

const QList<int>& RecordGroups::OfDrawingPart(const QString& zumenNo, int part) const
{
    const auto it = drawings_.constFind(zumenNo);
    return it == drawings_.constEnd() ? kNoRecords : Group(it->byPart, part);
}

const QList<int>& RecordGroups::OfDrawingName(const QString& zumenNo, const QString& name) const
{
    const auto it = drawings_.constFind(zumenNo);
    return it == drawings_.constEnd() ? kNoRecords : Group(it->byName, name);
}

const QList<int>& RecordGroups::OfName(const QString& name) const { return Group(byName_, name); }

int RecordGroups::FirstNamed(const QString& name) const
{
    const QList<int>& live = OfName(name);
    const auto dead = firstDeadByName_.constFind(name);
    if (dead == firstDeadByName_.constEnd())
        return live.isEmpty() ? -1 : live.first();
    // Example: live records 7 and 12 and a first deleted one at 3 give 3.
    return live.isEmpty() ? dead.value() : std::min(live.first(), dead.value());
}

const RecordGroups& StoreGroups()
{
    RecordGroups& g = TheGroups();
    // Every access that may write the store gives it a new version.
    if (!g.made_ || g.storeVersion_ != MainDList.Version())
        g.make();
    return g;
}

void ForgetStoreGroups()
{
    RecordGroups& g = TheGroups();
    // With made_ false the next StoreGroups call makes the groups again; generation_ and
    // storeVersion_ are left as they are.
    g.made_ = false;
    g.drawings_.clear();
    g.byName_.clear();
    g.firstDeadByName_.clear();
}

} // namespace tv
