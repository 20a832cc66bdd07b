/*
 * Builds the calculation sheet store in memory. MakeKeisanSyoKeys must run first: it fills
 * KeisanSyoKeys and, in mode 0, KeisanSyoRecords. BuildKeisanSyo then resizes KeisanSyoList to the
 * keys and runs the engine for each entry. In mode 0 it runs over one compartment record for each
 * of 21 parts, grouped under five titles. In mode 1 it runs once per drawing holding records of
 * the part. AddKeisanSyoResult flattens each result into parallel mark and text lines, and the
 * lookup and list-order helpers read the built store back by name and drawing.
 */
#include "reports/keisansyo.h"

#include "platform/core/messages.h"
#include "quantity/partition.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/recordgroups.h"
#include "store/text.h"
#include "store/zumen.h"

namespace tv {

quint8 KeisanSyoMode = 0;
QStringList KeisanSyoKeys;
QList<int> KeisanSyoRecords;

namespace {

// The parts of a compartment's sheet in order, and where each of the five groups begins.
constexpr qint16 kKukakuParts[21] = {13, 14, 22, 16, 23, 24, 1,  25, 3,  4, 30,
                                     17, 15, 31, 9,  7,  11, 26, 29, 10, 28};
// position is the index in kKukakuParts where a group opens; the group runs to the next start. For
// example, {2, 壁} covers positions 2 to 4, the parts 22, 16 and 23.
struct GroupStart {
    int position;
    const char16_t* title;
};
constexpr GroupStart kGroupStarts[] = {
    {0, u"床"}, {1, u"巾木"}, {2, u"壁"}, {5, u"天井・廻縁・梁型"}, {8, u"雑"},
};

// The parts counted outside compartments, in the order of their entries.
constexpr qint16 kOutsideParts[] = {19, 34, 35, 36, 37, 38, 12, 21, 8, 18, 6, 20, 2, 0, 27};

// These parts are computed per drawing by CalcPartitionSuryo from the drawing's partition lines,
// not from the record list.
bool IsPartitionPart(qint16 part) { return part == 19 || (part >= 34 && part <= 38); }

// For these parts the records are the drawing's full GetBuiRecIndexes list, not the records
// filtered by part code.
bool IsDrawingWidePart(qint16 part)
{
    switch (part) {
    case 0: case 2: case 6: case 8: case 12: case 18: case 20: case 21: case 27: case 39:
        return true;
    default:
        return false;
    }
}

// After every engine call: a missing height stops the build.
bool HeightStops(quint8 missing)
{
    // Only the value 1 stops the build. Since the caller returns at the first stop, the message
    // appears at most once per build.
    if (missing != 1)
        return false;
    Msg(kMissingHeightText);
    HeightMissing = 1;
    return true;
}

KeisanSyoGroupRec NewGroup(const QString& title)
{
    KeisanSyoGroupRec g;
    g.Title = title;
    return g;
}

} // namespace

void MakeKeisanSyoKeys(quint8 mode)
{
    KeisanSyoKeys.clear();
    KeisanSyoRecords.clear();
    // Each key keeps its record index beside it, so two live records of one name get separate
    // sheets.
    if (mode == 0) {
        // A live compartment record each: a deleted one (an older file keeps them) has no
        // sheet and no entry.
        for (int i = 0; i < MainDList.size(); ++i) {
            const MainDRec& r = MainDList.at(i);
            if (r.Status == kStatusAlive && HasText(r.Name, QStringLiteral(":"))) {
                KeisanSyoKeys.append(r.Name);
                KeisanSyoRecords.append(i);
            }
        }
        return;
    }
    // Mode 1 lists parts in kOutsideParts order, only those HasDrawingPart reports.
    for (qint16 part : kOutsideParts)
        if (HasDrawingPart(part))
            KeisanSyoKeys.append(BuiName(part));
}

KeisanSyoEngine QuantityEngine()
{
    KeisanSyoEngine e;
    e.bui = [](qint16 part, const QList<int>& recs, quint8& missing) {
        return CalcBuiSuryo(part, recs, missing, -1, 0);
    };
    e.partition = [](const QString& zumenNo, quint8& missing, qint16 part) {
        return CalcPartitionSuryo(zumenNo, missing, -1, -1, part, 0);
    };
    return e;
}

bool BuildKeisanSyo(quint8 mode) { return BuildKeisanSyo(mode, QuantityEngine()); }

namespace {

// The build of BuildKeisanSyo; what the rows leave out of their subtotals is added to
// leftOut.
bool BuildEntries(quint8 mode, const KeisanSyoEngine& engine, SuryoLeftOut& leftOut)
{
    // The store does not change during the build: one batch serves every call.
    SuryoBatch batch;
    // The list is replaced at the key count so entry i always matches key i. An entry that is
    // skipped or not reached keeps an empty Name, which the lookups reject.
    KeisanSyoList = QList<KeisanSyoRec>(KeisanSyoKeys.size());
    for (qsizetype i = 0; i < KeisanSyoKeys.size(); ++i) {
        const QString& key = KeisanSyoKeys[i];
        KeisanSyoRec& entry = KeisanSyoList[i];
        if (mode == 0) {
            // The key's own record, when it is live: a deleted one has no sheet, and
            // never shows that of a live record of its name.
            const int rec = i < KeisanSyoRecords.size() ? KeisanSyoRecords[i] : FindKukakuIndex(key);
            if (rec < 0 || rec >= MainDList.size() || MainDList.at(rec).Status != kStatusAlive
                || MainDList.at(rec).Name != key)
                continue;
            const QList<int> recs{rec};
            entry.Name = key;
            // Position 0 opens the "床" group before any result is added, so entry.Groups.last()
            // always exists here. For example, at pos 5 (part 24) the "天井・廻縁・梁型" group opens and
            // takes parts 24, 1 and 25.
            for (int pos = 0; pos < 21; ++pos) {
                quint8 missing = 0;
                const SuryoRec result = engine.bui(kKukakuParts[pos], recs, missing);
                if (HeightStops(missing))
                    return false;
                leftOut.Add(result);
                for (const GroupStart& s : kGroupStarts)
                    if (s.position == pos)
                        entry.Groups.append(NewGroup(QString::fromUtf16(s.title)));
                AddKeisanSyoResult(entry.Groups.last(), kKukakuParts[pos], result);
            }
            continue;
        }
        const qint16 part = GetBuiCode(key);
        const QString partText = HoldingPartCode(part);
        for (qsizetype z = 0; z < ZumenList.size() && z < kZumenSlots; ++z) {
            if (ZumenList[z].Name.isEmpty())
                continue;
            const QString zumenNo = QString::number(z + 1);
            // The drawing's records whose part code is written as partText: a code that
            // reads as another number never is.
            QList<int> recs;
            for (int k : StoreGroups().OfDrawingPart(zumenNo, partText.toInt()))
                if (MainDList.at(k).BuiCode == partText)
                    recs.append(k);
            if (recs.isEmpty())
                continue;
            entry.Name = key;
            const QString firstZumen = MainDList.at(recs.first()).ZumenNo;
            quint8 missing = 0;
            SuryoRec result;
            if (IsDrawingWidePart(part))
                result = engine.bui(part, GetBuiRecIndexes(part, firstZumen), missing);
            else if (IsPartitionPart(part))
                result = engine.partition(firstZumen, missing, part);
            else
                result = engine.bui(part, recs, missing);
            if (HeightStops(missing))
                return false;
            leftOut.Add(result);
            // Each drawing holding the part gets its own group, titled with the drawing's name.
            entry.Groups.append(NewGroup(ZumenList[z].Name));
            AddKeisanSyoResult(entry.Groups.last(), part, result);
        }
    }
    return true;
}

} // namespace

bool BuildKeisanSyo(quint8 mode, const KeisanSyoEngine& engine)
{
    SuryoLeftOut leftOut;
    const bool done = BuildEntries(mode, engine, leftOut);
    // Once for the whole build, after a missing height that stopped it.
    leftOut.Tell();
    return done;
}

// The fields are padded to kFormulaFieldCount, so a short entry reads its missing fields as empty.
// For a "-" sign every '-' is removed and one put back. For example, formula "2*3", quantity "-6"
// and comment "A" give "A:▲2*3= -6".
QString KeisanSyoTermText(const QString& formulaEntry)
{
    QStringList f = SplitText(formulaEntry, kListSep);
    while (f.size() < kFormulaFieldCount)
        f.append(QString());
    QString text;
    if (f[FieldSign] != QStringLiteral("-")) {
        text = f[FieldFormula] + QStringLiteral("= ") + f[FieldSuryo];
    } else {
        QString quantity = f[FieldSuryo];
        quantity.remove(QLatin1Char('-'));
        text = QStringLiteral("▲") + f[FieldFormula] + QStringLiteral("= -") + quantity;
    }
    if (!f[FieldComment].isEmpty())
        text = f[FieldComment] + QLatin1Char(':') + text;
    return text;
}

QString KeisanSyoRowText(const KeisanSyoGroupRec& group, qsizetype k)
{
    return LeftOutMarked(group.Texts[k], group.IsLeftOut(k));
}

// Marks and Texts grow in step. A left-out term records Texts.size() before its append, which is
// the index its text takes. A row without names adds terms but no subtotal.
void AddKeisanSyoResult(KeisanSyoGroupRec& group, qint16 part, const SuryoRec& result)
{
    group.BuiCodes.append(part);
    for (const SuryoRowRec& row : result.Rows) {
        for (const QString& name : row.Names) {
            group.Marks.append(kItemMark);
            group.Texts.append(name);
        }
        for (qsizetype k = 0; k < row.Formulas.size(); ++k) {
            const QString& entry = row.Formulas[k];
            if (row.IsLeftOut(k))
                group.LeftOut.append(group.Texts.size());
            group.Marks.append(GetField(entry, kListSep, FieldElemNo));
            group.Texts.append(KeisanSyoTermText(entry));
        }
        if (!row.Names.isEmpty()) {
            group.Marks.append(kSubtotalMark);
            group.Texts.append(QStringLiteral("小計   ") + row.Suryo);
        }
    }
}

int FindKeisanSyoEntry(const QString& name)
{
    const int i = FindKeisanSyoIndex(name);
    // The name check rejects an index whose entry was never built or holds another name.
    if (name.isEmpty() || i >= KeisanSyoList.size() || KeisanSyoList[i].Name != name)
        return -1;
    return i;
}

int KeisanSyoEntryAt(int index, const QString& name)
{
    if (index < 0)
        return FindKeisanSyoEntry(name);
    return !name.isEmpty() && index < KeisanSyoList.size() && KeisanSyoList[index].Name == name ? index : -1;
}

QList<int> KeisanSyoListOrder(quint8 mode, const QStringList& keys)
{
    QList<int> order;
    if (mode != 0) {
        for (int i = 0; i < keys.size(); ++i)
            order.append(i);
        return order;
    }
    // Mode 0 groups keys by the text before the first ':'. Keys "2:A", "1:B", "2:C" give the order
    // 1, 0, 2. A key whose prefix is not 1 to kZumenSlots is not listed.
    for (int d = 1; d <= kZumenSlots; ++d) {
        const QString no = QString::number(d);
        for (int i = 0; i < keys.size(); ++i)
            if (keys[i].section(QLatin1Char(':'), 0, 0) == no)
                order.append(i);
    }
    return order;
}

QStringList KeisanSyoListNames(quint8 mode, const QStringList& keys)
{
    QStringList names;
    for (int i : KeisanSyoListOrder(mode, keys))
        names.append(keys[i]);
    return names;
}

} // namespace tv
