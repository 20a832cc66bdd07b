// The element store's list of records, the undo steps that keep what each change wrote,
// and the index of the records by drawing.
#include "store/maindata.h"

#include <algorithm>
#include <atomic>

namespace tv {

namespace {

// Shared by every store, so a Version number is never given twice: not by another store, nor by an
// earlier state of this one.
std::atomic<quint64> g_versions{0};

// The exact comparison goes first as the cheap case; otherwise "a1" and "A1" count as the same
// drawing.
bool SameDrawing(const QString& a, const QString& b) { return a == b || a.compare(b, Qt::CaseInsensitive) == 0; }

// Binary search in an ascending list; removes v only when it is there, otherwise leaves the list
// unchanged.
void EraseSorted(QList<int>& list, int v)
{
    const auto it = std::lower_bound(list.cbegin(), list.cend(), v);
    if (it != list.cend() && *it == v)
        list.remove(it - list.cbegin());
}

void InsertSorted(QList<int>& list, int v)
{
    // Records are mostly filed in rising order, so appending is the common case.
    if (list.isEmpty() || list.constLast() < v) {
        list.append(v);
        return;
    }
    const auto it = std::lower_bound(list.cbegin(), list.cend(), v);
    // A record already in the bucket is not inserted twice.
    if (it != list.cend() && *it == v)
        return;
    list.insert(it - list.cbegin(), v);
}

} // namespace

void UndoRec::keep(qsizetype i, const MainDRec& rec)
{
    // Records at or after OldSize were appended after the step opened and are cut off by the undo,
    // so they need no copy. Kept makes only the first write store a state, which is the state from
    // when the step opened.
    if (i >= OldSize || Kept.contains(i))
        return;
    Kept.insert(i);
    Touched.append(i);
    Before.append(rec);
}

void MainStore::bump() { version_ = ++g_versions; }

// Rewrites takes the new version, so it changes only here, while appends call bump alone.
void MainStore::rewritten()
{
    bump();
    rewrites_ = version_;
}

void MainStore::touch(qsizetype i)
{
    // The record is kept only while a step is open and i is a real record. markDirty lets the
    // index file it again if its ZumenNo changes.
    if (undo_ && !undo_->isEmpty() && i >= 0 && i < list_.size())
        undo_->last().keep(i, list_.at(i));
    markDirty(i);
    rewritten();
}

void MainStore::touchFrom(qsizetype from)
{
    if (undo_ && !undo_->isEmpty()) {
        UndoRec& step = undo_->last();
        // Keeps every record the step knew of from `from` on, since these may move or vanish.
        // Example: insert at 2 into 5 records with OldSize 5 keeps 2, 3 and 4.
        const qsizetype n = std::min(step.OldSize, list_.size());
        for (qsizetype i = std::max<qsizetype>(from, 0); i < n; ++i)
            step.keep(i, list_.at(i));
    }
    rewritten();
}

void MainStore::insert(qsizetype i, const MainDRec& rec)
{
    touchFrom(i);
    list_.insert(i, rec);
    // The records after i changed their indexes, so the index is dropped instead of patched.
    forgetIndex();
}

QList<MainDRec>& MainStore::allForWriting()
{
    touchFrom(0);
    forgetIndex();
    return list_;
}

void MainStore::markDirty(qsizetype i) const
{
    // Before the first build there is nothing to patch: that build files every record. isDirty_
    // keeps each index in dirty_ only once.
    if (!indexed_ || i < 0)
        return;
    if (size_t(i) >= isDirty_.size())
        isDirty_.resize(size_t(i) + 1, 0);
    if (isDirty_[size_t(i)])
        return;
    isDirty_[size_t(i)] = 1;
    dirty_.append(int(i));
}

void MainStore::appended(qsizetype from)
{
    for (qsizetype i = from; i < list_.size(); ++i)
        markDirty(i);
    // Records already there are unchanged, so only Version moves, not Rewrites.
    bump();
}

MainStore& MainStore::operator=(MainStore&& other)
{
    if (this != &other) {
        *this = std::move(other.list_);
        other.list_.clear();
        other.forgetIndex();
    }
    return *this;
}

MainStore& MainStore::operator=(const QList<MainDRec>& list)
{
    touchFrom(0);
    list_ = list;
    forgetIndex();
    return *this;
}

MainStore& MainStore::operator=(QList<MainDRec>&& list)
{
    touchFrom(0);
    list_ = std::move(list);
    forgetIndex();
    return *this;
}

void MainStore::append(const MainDRec& rec)
{
    list_.append(rec);
    appended(list_.size() - 1);
}

void MainStore::append(MainDRec&& rec)
{
    list_.append(std::move(rec));
    appended(list_.size() - 1);
}

void MainStore::append(const QList<MainDRec>& recs)
{
    const qsizetype from = list_.size();
    list_.append(recs);
    appended(from);
}

void MainStore::append(QList<MainDRec>&& recs)
{
    const qsizetype from = list_.size();
    if (list_.isEmpty())
        list_ = std::move(recs);
    else
        list_.append(std::move(recs));
    appended(from);
}

void MainStore::clear()
{
    touchFrom(0);
    list_.clear();
    forgetIndex();
}

void MainStore::undo(UndoRec&& step)
{
    const qsizetype n = list_.size();
    // More records than when the step opened: the extras were appended since. Buckets are
    // ascending, so their indexes sit at each bucket's tail.
    if (step.OldSize < n) {
        list_.resize(step.OldSize);
        if (indexed_) {
            for (Bucket& b : buckets_)
                while (!b.recs.isEmpty() && b.recs.constLast() >= step.OldSize)
                    b.recs.removeLast();
            if (filed_.size() > step.OldSize)
                filed_.resize(step.OldSize);
            dirty_.removeIf([&](int i) { return i >= step.OldSize; });
            if (isDirty_.size() > size_t(step.OldSize))
                isDirty_.resize(size_t(step.OldSize));
        }
    } else if (step.OldSize > n) {
        // Records cut off since the step was opened are all among those it keeps.
        list_.resize(step.OldSize);
        // The restored slots stay default records until the loop below fills them. They are marked
        // so the index files them again.
        for (qsizetype i = n; i < step.OldSize; ++i)
            markDirty(i);
    }
    for (qsizetype k = 0; k < step.Touched.size(); ++k) {
        const qsizetype i = step.Touched.at(k);
        // The step is taken by rvalue reference, so its kept states are moved in, not copied.
        list_[i] = std::move(step.Before[k]);
        markDirty(i);
    }
    rewritten();
}

void MainStore::forgetIndex() const
{
    indexed_ = false;
    buckets_.clear();
    bucketOf_.clear();
    filed_.clear();
    dirty_.clear();
    isDirty_.clear();
}

void MainStore::refreshIndex() const
{
    // Full build. Example: ZumenNo "1","1","2","1" gives bucket "1" with [0,1,3] and bucket "2"
    // with [2].
    if (!indexed_) {
        forgetIndex();
        indexed_ = true;
        filed_.resize(list_.size());
        std::fill(filed_.begin(), filed_.end(), -1);
        // Records of one drawing mostly follow each other: the bucket is looked up again
        // only when the drawing number changes.
        int b = -1;
        for (qsizetype i = 0; i < list_.size(); ++i) {
            const QString& key = list_.at(i).ZumenNo;
            if (b < 0 || buckets_.at(b).key != key) {
                const auto it = bucketOf_.constFind(key);
                if (it == bucketOf_.constEnd()) {
                    b = int(buckets_.size());
                    buckets_.append({key, {}});
                    bucketOf_.insert(key, b);
                } else {
                    b = it.value();
                }
            }
            buckets_[b].recs.append(int(i));
            filed_[i] = b;
        }
        return;
    }
    if (dirty_.isEmpty())
        return;
    // Sorting lets InsertSorted mostly append.
    std::sort(dirty_.begin(), dirty_.end());
    if (filed_.size() < list_.size())
        filed_.resize(list_.size(), -1);
    for (int i : std::as_const(dirty_)) {
        isDirty_[size_t(i)] = 0;
        // Indexes past the end can remain from records that no longer exist; they are dropped
        // unfiled.
        if (i >= list_.size())
            continue;
        const QString& key = list_.at(i).ZumenNo;
        const int old = filed_.at(i);
        // Same drawing text as before: the bucket is still right.
        if (old >= 0 && buckets_.at(old).key == key)
            continue;
        if (old >= 0)
            EraseSorted(buckets_[old].recs, i);
        // Buckets are keyed by the exact text, so a new spelling gets a bucket of its own.
        int b = bucketOf_.value(key, -1);
        if (b < 0) {
            b = int(buckets_.size());
            buckets_.append({key, {}});
            bucketOf_.insert(key, b);
        }
        InsertSorted(buckets_[b].recs, i);
        filed_[i] = b;
    }
    dirty_.clear();
}

QList<int> MainStore::OfDrawing(const QString& zumenNo) const
{
    refreshIndex();
    QList<int> out;
    int found = 0;
    for (const Bucket& b : std::as_const(buckets_)) {
        // Refiling can leave a bucket empty; such buckets are passed over.
        if (b.recs.isEmpty() || !SameDrawing(b.key, zumenNo))
            continue;
        if (found++ == 0) {
            out = b.recs;
            continue;
        }
        // Drawing numbers written in more than one way: their records merged in store order.
        QList<int> merged;
        merged.reserve(out.size() + b.recs.size());
        // Both lists are ascending, so the merge keeps store order. Example: "a1" with [0,4] and
        // "A1" with [2] give [0,2,4].
        std::merge(out.cbegin(), out.cend(), b.recs.cbegin(), b.recs.cend(), std::back_inserter(merged));
        out = std::move(merged);
    }
    return out;
}

} // namespace tv
