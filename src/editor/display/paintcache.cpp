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

// What is read of a list of tuples.
enum ListRead : int { SetNo, FindSetNo, BuiEntry, Entry };

// A list of tuples by the place and length of its data, with what is read of it and the
// numbers it is read for.
struct ListKey {
    const QString* data = nullptr;
    qsizetype size = 0;
    int read = 0;
    int a = 0;
    int b = 0;
    bool operator==(const ListKey&) const = default;
};
size_t qHash(const ListKey& k, size_t seed) { return qHashMulti(seed, quintptr(k.data), k.size, k.read, k.a, k.b); }

// A text by the place and length of its data.
struct TextKey {
    const QChar* data = nullptr;
    qsizetype size = 0;
    bool operator==(const TextKey&) const = default;
};
size_t qHash(const TextKey& k, size_t seed) { return qHashMulti(seed, quintptr(k.data), k.size); }

// Two texts and the routine that composed a text of them.
struct ComposeKey {
    TextKey a;
    TextKey b;
    ComposeText compose = nullptr;
    bool operator==(const ComposeKey&) const = default;
};
size_t qHash(const ComposeKey& k, size_t seed)
{
    return qHashMulti(seed, quintptr(k.a.data), k.a.size, quintptr(k.b.data), k.b.size,
                      quintptr(reinterpret_cast<void*>(k.compose)));
}

// Each kept result holds the list or texts it was read from, so that their data stays
// where it is, and the repaint that last asked for it.
struct ListKept {
    QStringList list;
    int value = 0;
    quint32 used = 0;
};
struct FieldKept {
    QStringList list;
    QString field;
    quint32 used = 0;
};
struct SegmentKept {
    QString coords;
    float numbers[4] = {};
    bool read = false;
    quint32 used = 0;
};
struct CornersKept {
    QString coords;
    QList<float> xs;
    QList<float> ys;
    bool read = false;
    quint32 used = 0;
};
struct NumbersKept {
    QString list;
    QList<float> numbers;
    quint32 used = 0;
};
struct ComposedKept {
    QString a;
    QString b;
    QString text;
    quint32 used = 0;
};

// Results asked for within this many repaints stay when the others are let go.
constexpr quint32 kKeepPaints = 16;
// Results a map holds before it first lets go of any.
constexpr qsizetype kFirstSweep = 4096;
// Length texts held before they are let go all at once.
constexpr qsizetype kMaxMeters = 20000;

// One map of kept results, and the size at which it next lets go of the old ones.
template <typename K, typename V>
struct KeptMap {
    QHash<K, V> map;
    qsizetype sweepAt = kFirstSweep;

    void sweep(quint32 paint)
    {
        if (map.size() <= sweepAt)
            return;
        map.removeIf([paint](const typename QHash<K, V>::iterator& it) { return it->used + kKeepPaints < paint; });
        sweepAt = std::max(kFirstSweep, 2 * map.size());
    }

    // The kept result for key, made by fill when there is none.
    template <typename Fill>
    const V& get(const K& key, quint32 paint, Fill&& fill)
    {
        auto it = map.find(key);
        if (it == map.end()) {
            it = map.emplace(key, V{});
            fill(*it);
        }
        it->used = paint;
        return *it;
    }
};

struct Cache {
    quint32 paint = 1;
    KeptMap<ListKey, ListKept> lists;
    KeptMap<ListKey, FieldKept> fields;
    KeptMap<TextKey, SegmentKept> segments;
    KeptMap<TextKey, CornersKept> corners;
    KeptMap<TextKey, NumbersKept> numbers;
    KeptMap<ComposeKey, ComposedKept> composed;
    QHash<quint64, QString> meters;
};

Cache& TheCache()
{
    // Never destroyed: the texts it holds must not be freed after the application object.
    static Cache* cache = new Cache;
    return *cache;
}

TextKey KeyOf(const QString& text) { return TextKey{text.constData(), text.size()}; }

int ReadList(const QStringList& list, ListRead read, int a, int b, int (*readOf)(const QStringList&, int, int))
{
    Cache& cache = TheCache();
    return cache.lists
        .get(ListKey{list.constData(), list.size(), read, a, b}, cache.paint,
             [&](ListKept& k) {
                 k.list = list;
                 k.value = readOf(list, a, b);
             })
        .value;
}

} // namespace

void BeginPaintCache()
{
    Cache& cache = TheCache();
    const quint32 paint = ++cache.paint;
    cache.lists.sweep(paint);
    cache.fields.sweep(paint);
    cache.segments.sweep(paint);
    cache.corners.sweep(paint);
    cache.numbers.sweep(paint);
    cache.composed.sweep(paint);
}

int KeptSetNo(const QStringList& list, int part)
{
    return ReadList(list, SetNo, part, 0, [](const QStringList& l, int p, int) { return GetKoumokuSetNo(l, p); });
}

int KeptFindSetNo(const QStringList& list, int part, int subNo)
{
    return ReadList(list, FindSetNo, part, subNo,
                    [](const QStringList& l, int p, int sub) { return FindKoumokuSetNo(l, p, sub); });
}

quint8 KeptBuiEntry(const QStringList& list, int part)
{
    return quint8(
        ReadList(list, BuiEntry, part, 0, [](const QStringList& l, int p, int) { return int(HasBuiKoujyoEntry(l, p)); }));
}

quint8 KeptEntry(const QStringList& list, int index)
{
    if (index < 0 || index >= list.size())
        return 0;
    return quint8(
        ReadList(list, Entry, index, 0, [](const QStringList& l, int i, int) { return int(HasKoujyoEntry(l[i])); }));
}

QString KeptField(const QStringList& list, int part, int k)
{
    Cache& cache = TheCache();
    return cache.fields
        .get(ListKey{list.constData(), list.size(), 0, part, k}, cache.paint,
             [&](FieldKept& f) {
                 f.list = list;
                 f.field = GetKoumokuField(list, part, k);
             })
        .field;
}

bool KeptSegment(const QString& coords, float& x1, float& y1, float& x2, float& y2)
{
    Cache& cache = TheCache();
    const SegmentKept& s = cache.segments.get(KeyOf(coords), cache.paint, [&](SegmentKept& k) {
        k.coords = coords;
        k.read = ReadSegment(coords, k.numbers[0], k.numbers[1], k.numbers[2], k.numbers[3]);
    });
    if (!s.read)
        return false;
    x1 = s.numbers[0];
    y1 = s.numbers[1];
    x2 = s.numbers[2];
    y2 = s.numbers[3];
    return true;
}

bool KeptCorners(const QString& coords, QList<float>& xs, QList<float>& ys)
{
    Cache& cache = TheCache();
    const CornersKept& c = cache.corners.get(KeyOf(coords), cache.paint, [&](CornersKept& k) {
        k.coords = coords;
        k.read = ReadCorners(coords, k.xs, k.ys);
    });
    xs = c.xs;
    ys = c.ys;
    return c.read;
}

QList<float> KeptNumbers(const QString& list)
{
    Cache& cache = TheCache();
    return cache.numbers
        .get(KeyOf(list), cache.paint,
             [&](NumbersKept& k) {
                 k.list = list;
                 if (list.isEmpty())
                     return;
                 for (QStringView part : QStringView(list).split(kDot))
                     k.numbers.append(float(ReadNumber(part)));
             })
        .numbers;
}

QString KeptText(ComposeText compose, const QString& a, const QString& b)
{
    Cache& cache = TheCache();
    return cache.composed
        .get(ComposeKey{KeyOf(a), KeyOf(b), compose}, cache.paint,
             [&](ComposedKept& k) {
                 k.a = a;
                 k.b = b;
                 k.text = compose(a, b);
             })
        .text;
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
