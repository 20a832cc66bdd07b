#include "store/tategu.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"

#include <QSet>

#include <cmath>
#include <limits>
#include <utility>

namespace tv {

QList<TateguSizeRec> TateguSizeList;
QList<TateguRec> TateguDataList;
QStringList TateguUnreadSizeKeys;
std::function<void(const QStringList& fugos)> TateguListHook;

namespace {

const QString kTag = QStringLiteral("ZZ03");
const QString kMainDt = QStringLiteral("MainDt");
const QString kStart = QStringLiteral("start");

// The six list tags of a record, in the order they are written.
const QString kListTags[6] = {
    QStringLiteral("GarasuDt"),  QStringLiteral("GarasuSeelDt"), QStringLiteral("WakuSeelDt"),
    QStringLiteral("WakuTumeDt"), QStringLiteral("MensekiDt"),   QStringLiteral("NagasaDt"),
};

QStringList* ListOf(TateguRec& r, int k)
{
    switch (k) {
    case 0: return &r.GarasuDt;
    case 1: return &r.GarasuSeelDt;
    case 2: return &r.WakuSeelDt;
    case 3: return &r.WakuTumeDt;
    case 4: return &r.MensekiDt;
    default: return &r.NagasaDt;
    }
}

const QStringList& ListOf(const TateguRec& r, int k)
{
    return *ListOf(const_cast<TateguRec&>(r), k);
}

inline QString FieldAt(const QList<QStringView>& f, qsizetype i)
{
    return i < f.size() ? f[i].toString() : QString();
}

// W and H of a size row must be numbers: a plain decimal text, blanks around it allowed,
// within the range of a single.
bool ReadSizeNumber(QStringView text, float& out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return false;
    out = float(v);
    return true;
}

// The record file whose last read failed ("" after a read that succeeded).
QString g_recordsFailedRead;

// A text as it reads back after a write to a text file.
QString StoredText(const QString& text) { return DecodeCp932(EncodeCp932(text)); }

} // namespace

QString TateguSizeText(float mm)
{
    return std::isfinite(mm) ? PlainNumberText(double(mm), true) : QStringLiteral("0");
}

QList<TateguSizeRec> ParseTateguSizeLines(const QStringList& lines, QStringList* unread)
{
    QList<TateguSizeRec> list;
    for (const QString& line : lines) {
        if (line.isEmpty() || line == kStart)
            continue;
        const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
        TateguSizeRec r;
        // A row without a readable W or H is no size.
        if (f.size() < 7 || !ReadSizeNumber(f[5], r.W) || !ReadSizeNumber(f[6], r.H)) {
            if (unread && f.size() > 2 && !f[2].isEmpty())
                unread->append(f[2].toString());
            continue;
        }
        r.Key = FieldAt(f, 2);
        r.Fugo = FieldAt(f, 3);
        r.No = FieldAt(f, 4);
        r.SillH = StoredSingle(ReadNumber(FieldAt(f, 7)));
        r.Spare1 = FieldAt(f, 8);
        r.Spare2 = FieldAt(f, 9);
        list.append(r);
    }
    return list;
}

QList<TateguRec> ParseTateguDataLines(const QStringList& lines)
{
    QList<TateguRec> list;
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char(',')))
            continue;
        const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
        const QStringView tag = f[1];
        if (tag == kMainDt) {
            TateguRec r;
            r.Key = FieldAt(f, 2);
            r.W = FieldAt(f, 3);
            r.H = FieldAt(f, 4);
            r.Kasyo = FieldAt(f, 5);
            list.append(r);
            continue;
        }
        for (int k = 0; k < 6; ++k) {
            if (tag != kListTags[k])
                continue;
            // A list row before the first record has no owner.
            if (!list.isEmpty())
                ListOf(list.last(), k)->append(FieldAt(f, 2));
            break;
        }
    }
    return list;
}

QStringList TateguDataLines(const QList<TateguRec>& list)
{
    QStringList out;
    const QString comma = QStringLiteral(",");
    for (const TateguRec& r : list) {
        out.append(QStringList{kTag, kMainDt, r.Key, r.W, r.H, r.Kasyo}.join(comma));
        for (int k = 0; k < 6; ++k)
            for (const QString& entry : ListOf(r, k))
                out.append(kTag + comma + kListTags[k] + comma + entry);
    }
    return out;
}

QStringList DistinctTateguFugos()
{
    QStringList fugos;
    QSet<QString> seen;
    for (const TateguSizeRec& s : TateguSizeList)
        if (!seen.contains(s.Fugo)) {
            seen.insert(s.Fugo);
            fugos.append(s.Fugo);
        }
    return fugos;
}

bool LoadTateguData(quint8 withList)
{
    TateguSizeList.clear();
    TateguUnreadSizeKeys.clear();
    QStringList lines;
    bool ok = ReadLinesOrReport(WorkPaths[SlotTateguSize], lines);
    TateguSizeList = ParseTateguSizeLines(lines, &TateguUnreadSizeKeys);

    if (withList == 1 && TateguListHook)
        TateguListHook(DistinctTateguFugos());

    TateguDataList.clear();
    const bool recordsRead = ReadLinesOrReport(WorkPaths[SlotTategu], lines);
    g_recordsFailedRead = recordsRead ? QString() : WorkPaths[SlotTategu];
    ok = recordsRead && ok;
    TateguDataList = ParseTateguDataLines(lines);

    // Keys are compared as the work file holds them: a key with a character CP932 can't
    // keep comes back from the file with "?" in its place, and must still find its record.
    QSet<QString> keys;
    for (const TateguRec& r : TateguDataList)
        keys.insert(StoredText(r.Key));
    for (const TateguSizeRec& s : TateguSizeList) {
        if (s.Key.isEmpty() || keys.contains(StoredText(s.Key)))
            continue;
        TateguRec r;
        r.Key = s.Key;
        r.W = TateguSizeText(s.W);
        r.H = TateguSizeText(s.H);
        r.Kasyo = QStringLiteral("1");
        TateguDataList.append(r);
        keys.insert(StoredText(s.Key));
    }
    return ok;
}

bool SaveTateguData()
{
    // Records loaded from a file that could not be read are not that file's: they are
    // never written over it.
    if (!g_recordsFailedRead.isEmpty() && g_recordsFailedRead == WorkPaths[SlotTategu]) {
        ReportReadFailure(WorkPaths[SlotTategu]);
        return false;
    }
    return WriteTextLines(WorkPaths[SlotTategu], TateguDataLines(TateguDataList));
}

bool IsUnreadTateguSize(const QString& key)
{
    return std::as_const(TateguUnreadSizeKeys).contains(key);
}

void GetTateguSize(const QString& key, float& w, float& h, QString& sizeText, float& sillH)
{
    w = 0.0f;
    h = 0.0f;
    for (const TateguSizeRec& s : std::as_const(TateguSizeList)) {
        if (s.Key != key)
            continue;
        w = StoredSingle(ReadNumber(FormatMeter(s.W, 3)));
        h = StoredSingle(ReadNumber(FormatMeter(s.H, 3)));
        sillH = StoredSingle(ReadNumber(FormatMeter(s.SillH, 3)));
        sizeText = TateguSizeText(s.W) + QChar(0x00D7) + TateguSizeText(s.H);
    }
}

} // namespace tv
