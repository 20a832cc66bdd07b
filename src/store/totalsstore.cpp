/*
 * Keeps the work-type totals store and the calculation-sheet list as globals, and moves the totals
 * store between a totals run, memory and its work file. A run adds quantities through
 * KousyuItemAdder, which indexes the work types once and each entry's items on first use, and sums
 * quantities exactly as millionths through AddSuryoText. SyukeiKousyuLines and
 * ParseSyukeiKousyuLines turn the store into "ZZ02" rows and back. A failed load records the path,
 * and a later save to that same path refuses to write.
 */
#include "store/totalsstore.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <initializer_list>

namespace tv {

QList<SyukeiKousyuRec> SyukeiKousyuList;
QList<KeisanSyoRec> KeisanSyoList;

namespace {

const QString kTag = QStringLiteral("ZZ02");
const QString kMainD = QStringLiteral("MainD");
const QString kKoumokuD = QStringLiteral("KoumokuD");
const QString kColon = QStringLiteral(":");
const QString kComma = QStringLiteral(",");
// The count of item fields a KoumokuD row must hold after its tag and kind, one per member of
// SyukeiItemRec.
constexpr int kItemFields = 8;

} // namespace

QStringList SyukeiItemFields(const SyukeiItemRec& item)
{
    return {item.Name, item.Siyou, item.Suryo, item.Tani,
            item.UnitPrice, item.Amount, item.Note, item.Extra};
}

SyukeiItemRec SyukeiItemFromFields(const QStringList& fields, int from)
{
    // QStringList::value gives an empty text past the end, so a short list fills the missing
    // fields with "".
    const auto f = [&](int k) { return fields.value(from + k); };
    return SyukeiItemRec{f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)};
}

void SplitItemKey(const QString& key, QString& name, QString& siyou)
{
    // Only the first ":" splits: "Pipe:A:B" gives name "Pipe" and siyou "A:B".
    const qsizetype at = key.indexOf(QLatin1Char(':'));
    if (at < 0) {
        siyou = key;
        return;
    }
    name = key.left(at);
    siyou = key.mid(at + 1);
}

KousyuItemAdder::KousyuItemAdder(QList<SyukeiKousyuRec>& store) : store_(store)
{
    // A later entry with the same work type overwrites the earlier index, so additions go to the
    // last entry of each name.
    for (qsizetype i = 0; i < store_.size(); ++i)
        kousyuAt_.insert(store_.at(i).Kousyu, i);
}

void KousyuItemAdder::add(const QString& kousyu, const QString& key, const QString& quantity,
                          const QString& unit)
{
    const auto kousyuHit = kousyuAt_.constFind(kousyu);
    if (kousyuHit == kousyuAt_.constEnd())
        return;
    const qsizetype at = kousyuHit.value();
    QList<SyukeiItemRec>& items = store_[at].Items;
    // The item index of an entry is built on its first addition, keyed by name and by 仕様 with
    // every ":" removed; one key may list several items, and each of them receives the quantity.
    auto indexHit = items_.find(at);
    if (indexHit == items_.end()) {
        indexHit = items_.insert(at, {});
        for (qsizetype i = 0; i < items.size(); ++i) {
            const SyukeiItemRec& item = items.at(i);
            (*indexHit)[ItemKey(item.Name, QString(item.Siyou).remove(kColon))].append(i);
        }
    }

    // The key taken apart once; matched and new items share its parts.
    QString name;
    QString siyou;
    SplitItemKey(key, name, siyou);
    // Without ":" the name stays empty as declared, so the lookup only finds items whose name is
    // empty.
    const bool named = key.contains(QLatin1Char(':'));
    QList<qsizetype>& matches = (*indexHit)[ItemKey(name, QString(siyou).remove(kColon))];
    for (qsizetype i : std::as_const(matches)) {
        SyukeiItemRec& item = items[i];
        if (named)
            item.Name = name;
        // A matched item takes the key's spelling of 仕様, colons included, while its index key
        // stays the same.
        item.Siyou = siyou;
        item.Suryo = AddSuryoText(item.Suryo, quantity);
        item.Tani = unit;
        // Price, amount, note and extra are emptied, so an updated item holds only the run's
        // quantity and unit, as a new one does.
        item.UnitPrice.clear();
        item.Amount.clear();
        item.Note.clear();
        item.Extra.clear();
    }
    if (!matches.isEmpty())
        return;
    // The new item's index (the size before the append) is recorded under its key first, so a
    // later add with that key in the same adder finds it instead of appending again.
    matches.append(items.size());
    SyukeiItemRec added;
    added.Name = name;
    added.Siyou = siyou;
    // Written as an addition to an emptied item writes it, so that a run gives the same
    // text whether the item was new or held from the run before.
    added.Suryo = AddSuryoText(QString(), quantity);
    added.Tani = unit;
    items.append(std::move(added));
}

void AddKousyuItem(QList<SyukeiKousyuRec>& store, const QString& kousyu, const QString& key,
                   const QString& quantity, const QString& unit)
{
    KousyuItemAdder(store).add(kousyu, key, quantity, unit);
}

void AddKousyuItem(const QString& kousyu, const QString& key, const QString& quantity,
                   const QString& unit)
{
    AddKousyuItem(SyukeiKousyuList, kousyu, key, quantity, unit);
}

Millionths ReadExactDecimal(const QString& text)
{
    Millionths v = 0;
    return ReadMillionths(text, v) == DecimalRead::Number ? v : 0;
}

QString AddSuryoText(const QString& a, const QString& b)
{
    Millionths x = 0;
    Millionths y = 0;
    Millionths sum = 0;
    // A text without a number leaves its value at 0; only a text beyond the limit gives "?". "1.5"
    // plus "2.25" gives "3.75", and "" plus "3" gives "3.00".
    if (ReadMillionths(a, x) == DecimalRead::Beyond || ReadMillionths(b, y) == DecimalRead::Beyond
        || !AddMillionths(x, y, sum))
        return QStringLiteral("?");
    return WriteMillionths(sum, 2, false);
}

QStringList SyukeiKousyuLines(const QList<SyukeiKousyuRec>& store)
{
    // Each row is written straight into one text of the length it needs.
    const auto row = [](const QString& kind, std::initializer_list<const QString*> fields) {
        // The exact length is counted first: for kind MainD and work type "A" it is 4+1+5+1+1 =
        // 12, the length of "ZZ02,MainD,A".
        qsizetype size = kTag.size() + 1 + kind.size();
        for (const QString* f : fields)
            size += 1 + f->size();
        QString line;
        line.reserve(size);
        line += kTag;
        line += QLatin1Char(',');
        line += kind;
        for (const QString* f : fields) {
            line += QLatin1Char(',');
            line += *f;
        }
        return line;
    };
    // One MainD row per work type plus one row per item, so the list is reserved once.
    qsizetype rows = 0;
    for (const SyukeiKousyuRec& k : store)
        rows += 1 + k.Items.size();
    QStringList lines;
    lines.reserve(rows);
    for (const SyukeiKousyuRec& k : store) {
        lines.append(row(kMainD, {&k.Kousyu}));
        for (const SyukeiItemRec& item : k.Items)
            lines.append(row(kKoumokuD, {&item.Name, &item.Siyou, &item.Suryo, &item.Tani,
                                         &item.UnitPrice, &item.Amount, &item.Note, &item.Extra}));
    }
    return lines;
}

QList<SyukeiKousyuRec> ParseSyukeiKousyuLines(const QStringList& lines)
{
    QList<SyukeiKousyuRec> store;
    for (const QString& line : lines) {
        if (line.isEmpty() || line == QStringLiteral("start"))
            continue;
        // A line without "," gives one field, so its kind reads "" and it is skipped.
        const QStringList f = line.split(kComma);
        const QString kind = f.value(1);
        if (kind == kMainD) {
            if (f.size() < 3)
                continue;
            store.append(SyukeiKousyuRec{f.at(2), {}});
        } else if (kind == kKoumokuD) {
            // An item belongs to the work type above it; one without is dropped, as is a
            // row too short to hold the eight fields.
            if (store.isEmpty() || f.size() < 2 + kItemFields)
                continue;
            // Fields 2 to 9 fill the item; any fields after them are ignored.
            store.last().Items.append(SyukeiItemFromFields(f, 2));
        }
    }
    return store;
}

namespace {
// The work file whose last read failed ("" after a read that succeeded): the store then is
// not what that file holds, and is never written over it.
QString g_kousyuFailedRead;
} // namespace

bool SaveSyukeiKousyu()
{
    // Only the path that failed is refused, so once WorkPaths names another file the store may be
    // written there.
    if (!g_kousyuFailedRead.isEmpty() && g_kousyuFailedRead == WorkPaths[SlotKousyuTotals]) {
        ReportReadFailure(WorkPaths[SlotKousyuTotals]);
        return false;
    }
    return WriteTextLines(WorkPaths[SlotKousyuTotals], SyukeiKousyuLines(SyukeiKousyuList));
}

bool LoadSyukeiKousyu()
{
    // The store is emptied first, so a failed read leaves it empty rather than holding the
    // previous project's items.
    SyukeiKousyuList.clear();
    QStringList lines;
    const bool ok = ReadLinesOrReport(WorkPaths[SlotKousyuTotals], lines);
    g_kousyuFailedRead = ok ? QString() : WorkPaths[SlotKousyuTotals];
    if (ok)
        SyukeiKousyuList = ParseSyukeiKousyuLines(lines);
    return ok;
}

} // namespace tv
