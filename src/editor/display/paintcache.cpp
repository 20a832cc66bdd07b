#include "editor/display/paintcache.h"

#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"
#include "store/numbers.h"
#include "store/queries.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace tv::render {

namespace {

enum Kind : int { SetNo, FindSetNo, BuiEntry, Entry, Field, Segment, Corners, Numbers, Text };

// A result's key: the place and length of the text or list read, what was read of it
// and the numbers it was read for.
struct Key {
    const void* data = nullptr;
    qsizetype size = 0;
    int kind = 0;
    int a = 0;
    int b = 0;
    // A second text read, and the routine that composed a text.
    const void* data2 = nullptr;
    qsizetype size2 = 0;
    ComposeText compose = nullptr;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& k, size_t seed)
{
    return qHashMulti(seed, quintptr(k.data), k.size, k.kind, k.a, k.b, quintptr(k.data2), k.size2,
                      quintptr(reinterpret_cast<void*>(k.compose)));
}

struct Kept {
    // The list or text the result was read from, kept so that its data stays where it is.
    QStringList list;
    QString text;
    QString text2;
    int value = 0;
    QString result;
    float numbers[4] = {};
    QList<float> xs;
    QList<float> ys;
    // The repaint that last asked for it.
    quint32 used = 0;
};

// Results asked for within this many repaints stay when the others are let go.
constexpr quint32 kKeepPaints = 16;
// Results held before the first letting go.
constexpr qsizetype kFirstSweep = 8192;
// Length texts held before they are let go all at once.
constexpr qsizetype kMaxMeters = 50000;

struct Cache {
    QHash<Key, Kept> kept;
    QHash<quint64, QString> meters;
    quint32 paint = 1;
    qsizetype sweepAt = kFirstSweep;
};

Cache& TheCache()
{
    // Never destroyed: the texts it holds must not be freed after the application object.
    static Cache* cache = new Cache;
    return *cache;
}

// The kept result for the list, made by fill when there is none.
template <typename Fill>
const Kept& ForList(const QStringList& list, int kind, int a, int b, Fill&& fill)
{
    Cache& cache = TheCache();
    const Key key{list.constData(), list.size(), kind, a, b};
    auto it = cache.kept.find(key);
    if (it == cache.kept.end()) {
        it = cache.kept.emplace(key, Kept{});
        it->list = list;
        fill(*it);
    }
    it->used = cache.paint;
    return *it;
}

template <typename Fill>
const Kept& ForText(const QString& text, int kind, Fill&& fill)
{
    Cache& cache = TheCache();
    const Key key{text.constData(), text.size(), kind, 0, 0};
    auto it = cache.kept.find(key);
    if (it == cache.kept.end()) {
        it = cache.kept.emplace(key, Kept{});
        it->text = text;
        fill(*it);
    }
    it->used = cache.paint;
    return *it;
}

} // namespace

void BeginPaintCache()
{
    Cache& cache = TheCache();
    ++cache.paint;
    if (cache.kept.size() <= cache.sweepAt)
        return;
    const quint32 paint = cache.paint;
    cache.kept.removeIf([paint](const QHash<Key, Kept>::iterator& it) { return it->used + kKeepPaints < paint; });
    cache.sweepAt = std::max(kFirstSweep, 2 * cache.kept.size());
}

int KeptSetNo(const QStringList& list, int part)
{
    return ForList(list, SetNo, part, 0, [&](Kept& k) { k.value = GetKoumokuSetNo(list, part); }).value;
}

int KeptFindSetNo(const QStringList& list, int part, int subNo)
{
    return ForList(list, FindSetNo, part, subNo, [&](Kept& k) { k.value = FindKoumokuSetNo(list, part, subNo); })
        .value;
}

quint8 KeptBuiEntry(const QStringList& list, int part)
{
    return quint8(ForList(list, BuiEntry, part, 0, [&](Kept& k) { k.value = HasBuiKoujyoEntry(list, part); }).value);
}

quint8 KeptEntry(const QStringList& list, int index)
{
    if (index < 0 || index >= list.size())
        return 0;
    return quint8(ForList(list, Entry, index, 0, [&](Kept& k) { k.value = HasKoujyoEntry(list[index]); }).value);
}

QString KeptField(const QStringList& list, int part, int k)
{
    return ForList(list, Field, part, k, [&](Kept& e) { e.result = GetKoumokuField(list, part, k); }).result;
}

bool KeptSegment(const QString& coords, float& x1, float& y1, float& x2, float& y2)
{
    const Kept& k = ForText(coords, Segment, [&](Kept& e) {
        e.value = ReadSegment(coords, e.numbers[0], e.numbers[1], e.numbers[2], e.numbers[3]) ? 1 : 0;
    });
    if (!k.value)
        return false;
    x1 = k.numbers[0];
    y1 = k.numbers[1];
    x2 = k.numbers[2];
    y2 = k.numbers[3];
    return true;
}

bool KeptCorners(const QString& coords, QList<float>& xs, QList<float>& ys)
{
    const Kept& k = ForText(coords, Corners, [&](Kept& e) { e.value = ReadCorners(coords, e.xs, e.ys) ? 1 : 0; });
    xs = k.xs;
    ys = k.ys;
    return k.value != 0;
}

QList<float> KeptNumbers(const QString& list)
{
    return ForText(list, Numbers, [&](Kept& e) {
               if (list.isEmpty())
                   return;
               for (QStringView part : QStringView(list).split(kDot))
                   e.xs.append(float(ReadNumber(part)));
           })
        .xs;
}

QString KeptText(ComposeText compose, const QString& a, const QString& b)
{
    Cache& cache = TheCache();
    Key key{a.constData(), a.size(), Text, 0, 0, b.constData(), b.size(), compose};
    auto it = cache.kept.find(key);
    if (it == cache.kept.end()) {
        it = cache.kept.emplace(key, Kept{});
        it->text = a;
        it->text2 = b;
        it->result = compose(a, b);
    }
    it->used = cache.paint;
    return it->result;
}

QString KeptMeter(float x, quint8 mode)
{
    Cache& cache = TheCache();
    quint32 bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const quint64 key = (quint64(mode) << 32) | bits;
    auto at = cache.meters.constFind(key);
    if (at != cache.meters.constEnd())
        return *at;
    if (cache.meters.size() >= kMaxMeters)
        cache.meters.clear();
    return *cache.meters.insert(key, FormatMeter(x, mode));
}

} // namespace tv::render
