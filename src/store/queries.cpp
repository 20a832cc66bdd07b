/*
 * Answers read-only questions about the element store MainDList: whether a part has live records
 * or live elements carrying an assigned item set, which of several parts do, where compartments
 * and calculation sheets are found, and what an element's KoumokuList tuples hold. A tuple entry
 * is a text whose fields are parted by "･": the part code first, then the set number, then a sub
 * number. Lookups of records by drawing, part or name go through StoreGroups, while the item scans
 * walk MainDList directly. Those store scans count only live records (kStatusAlive) and live
 * elements (kElemLive).
 */
#include "store/queries.h"

#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/recordgroups.h"
#include "store/totalsstore.h"

#include <array>
#include <limits>

namespace tv {

namespace {

// Bounds for TupleNumber: a tuple field outside the 16-bit range reads as no number.
constexpr int kInt16Min = std::numeric_limits<qint16>::min();
constexpr int kInt16Max = std::numeric_limits<qint16>::max();
// The halfwidth middle dot "･" (U+FF65) that parts the fields of a tuple entry.
const QChar kDot(0xFF65);
const QString kSubLine = QStringLiteral("SubLine");

// A tuple field read as a 16-bit number; false for a text that is no such number.
inline bool TupleNumber(QStringView field, int& out)
{
    return ReadStoredInt(field, kInt16Min, kInt16Max, out);
}

// Gives field i of a split entry, or an empty view when the entry has fewer fields. A short entry
// such as "12･3" then gives an empty sub field instead of a read past the end.
inline QStringView FieldOf(const QList<QStringView>& f, qsizetype i)
{
    return i < f.size() ? f[i] : QStringView();
}

// The set-number scan shared by GetKoumokuSetNo and FindKoumokuSetNo.
int ScanSetNo(const QStringList& list, int part, const int* subNo)
{
    // Entries are read in list order, and each matching entry overwrites result. With subNo given,
    // an entry must also carry that number in its third field. Example: "5･2･1" then "5･4･1" with
    // part 5 give 4.
    int result = -1;
    for (const QString& entry : list) {
        if (!entry.contains(kDot))
            continue;
        const QList<QStringView> f = QStringView(entry).split(kDot);
        // An entry that starts with the dot names no part and is passed over.
        if (f[0].isEmpty())
            continue;
        const QStringView setField = FieldOf(f, 1);
        if (setField.isEmpty()) {
            result = -1;
            continue;
        }
        int code = 0;
        if (!TupleNumber(f[0], code) || code != part)
            continue;
        if (subNo) {
            int sub = 0;
            if (!TupleNumber(FieldOf(f, 2), sub) || sub != *subNo)
                continue;
        }
        int setNo = -1;
        // A set field that is no number names no set.
        result = TupleNumber(setField, setNo) ? setNo : -1;
    }
    return result;
}

// True when some entry of the element has a set field other than the text "-1"; entries without a
// dot are passed over. The field is compared as text, so "12･3" counts and "12･-1" does not, and
// an empty set field counts as assigned too.
bool HasAssignedSet(const ElemRec& e)
{
    // The set field is the text between an entry's first "･" and the next one (or its end).
    for (const QString& entry : e.KoumokuList) {
        const qsizetype first = entry.indexOf(kDot);
        if (first < 0)
            continue;
        const qsizetype next = entry.indexOf(kDot, first + 1);
        const QStringView set = QStringView(entry).sliced(first + 1, (next < 0 ? entry.size() : next) - first - 1);
        if (set != u"-1")
            return true;
    }
    return false;
}

// The element's BuiCode is matched by text equality with code, so a BuiCode "05" never matches
// "5".
bool ListHasKoumoku(const QList<ElemRec>& elems, const QString& code, bool skipSubLine)
{
    for (const ElemRec& e : elems) {
        if (e.Status != kElemLive || e.BuiCode != code)
            continue;
        if (skipSubLine && e.BuiCode == kSubLine)
            continue;
        if (HasAssignedSet(e))
            return true;
    }
    return false;
}

} // namespace

bool HasBuiCode(const QString& code)
{
    for (const MainDRec& r : std::as_const(MainDList))
        if (r.Status == kStatusAlive && r.BuiCode == code)
            return true;
    return false;
}

bool HasBuiKoumoku(const QString& code)
{
    for (const MainDRec& r : std::as_const(MainDList)) {
        if (r.Status != kStatusAlive)
            continue;
        // Only the lines pass over "SubLine" elements; areas and dots are checked whatever their
        // code text.
        if (ListHasKoumoku(r.Lines, code, true) || ListHasKoumoku(r.Areas, code, false)
            || ListHasKoumoku(r.Dots, code, false))
            return true;
    }
    return false;
}

QList<qint16> PartsWithKoumoku(const QList<qint16>& parts)
{
    // found[k]: parts[k] has its element; an element whose code is no wanted part, or
    // whose part is found already, is passed over without reading its tuples.
    QList<bool> found(parts.size(), false);
    // left counts the entries of parts not found yet, and the pass over the store stops as soon as
    // it reaches 0.
    qsizetype left = parts.size();
    // For a code a table can index, the place of its first entry in parts not found yet
    // (-1 none); other codes are looked for in parts.
    constexpr int kTable = 128;
    std::array<qsizetype, kTable> pending;
    pending.fill(-1);
    // Filled from the back, so that for a part listed twice pending holds its first place.
    // Example: parts {5, 19, 5} give pending[5] = 0 and pending[19] = 1.
    for (qsizetype k = parts.size() - 1; k >= 0; --k)
        if (parts[k] >= 0 && parts[k] < kTable)
            pending[size_t(parts[k])] = k;
    // Returns the place in parts of a code still wanted, or -1 when it is not wanted or is found
    // already. Codes below 0 or from 128 up fall back to a linear search of parts.
    auto wantedCode = [&](qint16 code) -> qsizetype {
        if (code >= 0 && code < kTable)
            return pending[size_t(code)];
        for (qsizetype k = 0; k < parts.size(); ++k)
            if (parts[k] == code && !found[k])
                return k;
        return -1;
    };
    // The store's elements mostly share the texts of their part codes: the code of a text
    // read is kept by where that text lies, in a slot of its own until another text
    // takes it.
    struct Read {
        const QChar* text = nullptr;
        qsizetype size = -1;
        bool ok = false;
        qint16 code = 0;
    };
    std::array<Read, 64> reads;
    auto scan = [&](const QList<ElemRec>& elems, bool lines) {
        for (const ElemRec& e : elems) {
            // The live mark "1", compared without a call.
            if (e.Status.size() != 1 || e.Status.front() != kElemLive.front())
                continue;
            const QString& bui = e.BuiCode;
            // The slot is chosen from the text's address. A text is read again only when its
            // address or size differs from the slot's, or when it is null. The scan does not write
            // the store, so a text at a kept address still reads as it did.
            Read& read = reads[(reinterpret_cast<quintptr>(bui.constData()) >> 4) % reads.size()];
            if (bui.constData() != read.text || bui.size() != read.size || bui.isNull()) {
                read.text = bui.constData();
                read.size = bui.size();
                read.ok = ReadBuiCodeText(bui, read.code);
            }
            if (!read.ok)
                continue;
            const qint16 code = read.code;
            const qsizetype k = wantedCode(code);
            if (k < 0 || (lines && bui == kSubLine) || !HasAssignedSet(e))
                continue;
            // Marks every place of this code at once: k is its first unfound place, so duplicates
            // in parts are found together and left drops by each. Example: parts {5, 19, 5} and a
            // live element of part 5 with a set mark places 0 and 2, and left goes from 3 to 1.
            for (qsizetype j = k; j < parts.size(); ++j)
                if (parts[j] == parts[k] && !found[j]) {
                    found[j] = true;
                    --left;
                }
            // With the part found, later elements of the code stop at the table lookup, before
            // their tuples are read.
            if (code >= 0 && code < kTable)
                pending[size_t(code)] = -1;
        }
    };
    for (const MainDRec& r : std::as_const(MainDList)) {
        if (left == 0)
            break;
        if (r.Status != kStatusAlive)
            continue;
        scan(r.Lines, true);
        scan(r.Areas, false);
        scan(r.Dots, false);
    }
    // The found parts in their given order, duplicates included.
    QList<qint16> out;
    for (qsizetype k = 0; k < parts.size(); ++k)
        if (found[k])
            out.append(parts[k]);
    return out;
}

QString HoldingPartCode(int part)
{
    // Parts 34 to 38 map to "19"; every other part is its own code, written as QString::number
    // writes it.
    return QString::number(part >= 34 && part <= 38 ? 19 : part);
}

bool HasDrawingPart(int part)
{
    if (part < 34 || part > 38)
        return HasBuiCode(QString::number(part));
    // For parts 34 to 38, only the lines of live records whose BuiCode is "19" are read. An entry
    // counts only when its first field reads as the part and its set field reads as a number other
    // than -1. An empty or non-numeric set field therefore does not count here, unlike in
    // HasAssignedSet.
    const QString holder = HoldingPartCode(part);
    for (const MainDRec& r : std::as_const(MainDList)) {
        if (r.Status != kStatusAlive || r.BuiCode != holder)
            continue;
        for (const ElemRec& e : r.Lines) {
            if (e.Status != kElemLive)
                continue;
            for (const QString& entry : e.KoumokuList) {
                const QList<QStringView> f = QStringView(entry).split(kDot);
                int code = 0;
                int setNo = -1;
                if (TupleNumber(f[0], code) && code == part && TupleNumber(FieldOf(f, 1), setNo) && setNo != -1)
                    return true;
            }
        }
    }
    return false;
}

bool IsCurZumenRec(const QString& status, const QString& zumenNo, const QString& kind)
{
    return status == kStatusAlive && zumenNo == CurZumenNo && kind == CurKind;
}

QList<int> GetBuiRecIndexes(int part, const QString& zumenNo)
{
    return StoreGroups().OfDrawingPart(zumenNo, part);
}

int FindKukakuIndex(const QString& name)
{
    // OfName lists indexes in ascending store order, so the first is the lowest live index.
    const QList<int>& named = StoreGroups().OfName(name);
    return named.isEmpty() ? -1 : named.first();
}

QSet<QString> LiveKukakuNames(const QString& zumenNo)
{
    QSet<QString> names;
    // Status and drawing are checked again on each record given. Only names that hold a ':' are
    // taken as compartment names.
    for (int i : MainDList.OfDrawing(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status == kStatusAlive && r.ZumenNo == zumenNo && r.Name.contains(QLatin1Char(':')))
            names.insert(r.Name);
    }
    return names;
}

QString FreeKukakuCopyName(const QSet<QString>& taken, const QString& name, bool keepWhenFree)
{
    if (keepWhenFree && !taken.contains(name))
        return name;
    // At most taken.size() + 1 candidates: one of them is free.
    for (qint64 n = 2;; ++n) {
        // Example: with taken {"B:2", "B:2-2"} and keepWhenFree false, "B:2-2" is taken and
        // "B:2-3" is returned.
        const QString copy = name + QLatin1Char('-') + QString::number(n);
        if (!taken.contains(copy))
            return copy;
    }
}

int LiveKukakuIndex(int rec, const QString& name)
{
    // rec is kept only while it is in range, live and still carries name. Otherwise the result is
    // the lowest live index of name, or -1.
    if (rec >= 0 && rec < MainDList.size() && MainDList.at(rec).Status == kStatusAlive
        && MainDList.at(rec).Name == name)
        return rec;
    return FindKukakuIndex(name);
}

int FindKeisanSyoIndex(const QString& name)
{
    // Every match overwrites found, so the last entry of the name wins; no match leaves 0.
    int found = 0;
    for (qsizetype i = 0; i < KeisanSyoList.size(); ++i)
        if (KeisanSyoList[i].Name == name)
            found = int(i);
    return found;
}

QString GetKoujiName(const QString& kousyu)
{
    if (kousyu == QStringLiteral("仮設"))
        return QStringLiteral("直接仮設工事");
    if (kousyu == QStringLiteral("土工"))
        return QStringLiteral("土工事");
    // Any work type but the two above gets "工事" appended: "鉄骨" gives "鉄骨工事".
    return kousyu + QStringLiteral("工事");
}

int GetKoumokuSetNo(const QStringList& list, int part) { return ScanSetNo(list, part, nullptr); }

int FindKoumokuSetNo(const QStringList& list, int part, int subNo) { return ScanSetNo(list, part, &subNo); }

int GetKoumokuSetNoAt(const QStringList& list, int i)
{
    // Reads only entry i. The result is -1 when i is out of range, the entry has no dot, its part
    // field or set field is empty, or the set field is no number.
    if (i < 0 || i >= list.size() || !list[i].contains(kDot))
        return -1;
    const QList<QStringView> f = QStringView(list[i]).split(kDot);
    int setNo = -1;
    if (f[0].isEmpty() || FieldOf(f, 1).isEmpty() || !TupleNumber(f[1], setNo))
        return -1;
    return setNo;
}

QString GetKoumokuField(const QStringList& list, int part, int k)
{
    // The part field is compared as text with QString::number(part), so a field written "05" does
    // not match part 5.
    const QString code = QString::number(part);
    QString result;
    for (const QString& entry : list) {
        if (!entry.contains(kDot))
            continue;
        const QList<QStringView> f = QStringView(entry).split(kDot);
        if (f[0] == code)
            result = (k >= 0 && k < f.size()) ? f[k].toString() : QString();
    }
    return result;
}

} // namespace tv
