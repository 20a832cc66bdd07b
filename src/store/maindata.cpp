#include "store/maindata.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/text.h"
#include "store/totalsstore.h"

#include <QHashFunctions>

#include <array>
#include <utility>
#include <cmath>
#include <limits>

namespace tv {

QList<MainDRec> MainDList;
QList<UndoRec> UndoList;

namespace {

const QString kTag = QStringLiteral("ZZ01");
const QString kMainD = QStringLiteral("MainD");
const QString kInfoD = QStringLiteral("infoD");
const QString kStart = QStringLiteral("start");
const QChar kDot(0xFF65);  // "･"

struct ElemTags {
    QString head;  // element row
    QString tuple;  // tuple row
    QString tuplePrefix;  // the tuple row up to its one field
};
const ElemTags kLineTags{QStringLiteral("LineADM"), QStringLiteral("LineAD"), QStringLiteral("ZZ01,LineAD,")};
const ElemTags kAreaTags{QStringLiteral("AreaADM"), QStringLiteral("AreaAD"), QStringLiteral("ZZ01,AreaAD,")};
const ElemTags kDotTags{QStringLiteral("DotDM"), QStringLiteral("DotD"), QStringLiteral("ZZ01,DotD,")};
const QString kInfoPrefix = QStringLiteral("ZZ01,infoD,");

// A row of one field, built in a single allocation: a large project writes some
// hundreds of thousands of them.
QString OneFieldRow(const QString& prefix, const QString& field)
{
    QString row;
    row.reserve(prefix.size() + field.size());
    row += prefix;
    row += field;
    return row;
}

// The first fields of a row, cut at ","; no row of the file has more than twelve that
// are read. A short row reads its missing fields as empty.
struct RowFields {
    static constexpr int kMax = 12;
    std::array<QStringView, kMax> v;
    int n = 0;

    explicit RowFields(QStringView line)
    {
        qsizetype start = 0;
        while (n < kMax) {
            const qsizetype comma = line.indexOf(QLatin1Char(','), start);
            if (comma < 0) {
                v[n++] = line.mid(start);
                break;
            }
            v[n++] = line.mid(start, comma - start);
            start = comma + 1;
        }
    }
    QString at(int i) const { return i < n ? v[i].toString() : QString(); }
};

bool HasBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// The text as its row holds it; a line break also leaves the stored text. The store is
// only touched where a break is found, so that undo snapshots keep sharing its data.
template <typename GetText>
QString RowText(const QString& text, GetText&& stored)
{
    if (!HasBreak(text))
        return TrimSpaces(text);
    return RemoveCrLf(stored());
}

void AppendElementRows(QStringList& out, QList<ElemRec>& elems, const ElemTags& tags)
{
    const QString comma = QStringLiteral(",");
    for (qsizetype i = 0; i < elems.size(); ++i) {
        const ElemRec& e = std::as_const(elems)[i];
        if (e.Status != kElemLive)
            continue;
        QString row;
        row.reserve(64 + e.Coords.size() + e.LabelPos.size());
        row += kTag;
        row += comma;
        row += tags.head;
        for (const QString* f : {&e.Status, &e.BuiCode, &e.KoujyoSetNo, &e.Shape, &e.Coords,
                                 &e.LabelPos, &e.Value, &e.Section, &e.Coef, &e.Kasyo}) {
            row += comma;
            row += *f;
        }
        out.append(row);
        const qsizetype tuples = e.KoumokuList.size();
        for (qsizetype k = 0; k < tuples; ++k) {
            const QString& t = std::as_const(elems)[i].KoumokuList[k];
            out.append(OneFieldRow(tags.tuplePrefix,
                                   RowText(t, [&]() -> QString& { return elems[i].KoumokuList[k]; })));
        }
    }
}

// The texts of a work file repeat: every element has the status "1", a handful of part
// codes, heights and counts recur everywhere, and most tuples are the untouched tuple of
// their part. A text met again shares the copy already made instead of holding its own,
// which keeps a large store to a fraction of its allocations. Coordinates, which hardly
// ever repeat, bypass it.
class SharedTexts {
public:
    QString take(QStringView v)
    {
        if (v.isEmpty())
            return QString();
        QString& slot = slots_[qHash(v) & (kSlots - 1)];
        if (slot != v)
            slot = v.toString();
        return slot;
    }

private:
    static constexpr size_t kSlots = 1024;
    std::array<QString, kSlots> slots_;
};

// Which element list of a record a row tag addresses, and whether it starts an element.
QList<ElemRec>* ElemListFor(MainDRec& rec, QStringView tag, bool& head)
{
    if (tag == kLineTags.head || tag == kLineTags.tuple) {
        head = tag == kLineTags.head;
        return &rec.Lines;
    }
    if (tag == kAreaTags.head || tag == kAreaTags.tuple) {
        head = tag == kAreaTags.head;
        return &rec.Areas;
    }
    if (tag == kDotTags.head || tag == kDotTags.tuple) {
        head = tag == kDotTags.head;
        return &rec.Dots;
    }
    return nullptr;
}

} // namespace

QStringList MainDataLines(QList<MainDRec>& list)
{
    QStringList out;
    const QString comma = QStringLiteral(",");
    for (qsizetype i = 0; i < list.size(); ++i) {
        const MainDRec& r = std::as_const(list)[i];
        if (r.Status != kStatusAlive || r.Kind != kKindNaisou)
            continue;
        out.append(QStringList{kTag, kMainD, r.ZumenNo, r.Status, r.Kind, r.Name, r.BuiCode, r.Kasyo}
                       .join(comma));
        for (int k = 0; k < kInfoCount; ++k)
            out.append(OneFieldRow(kInfoPrefix, RowText(r.Info[k], [&]() -> QString& { return list[i].Info[k]; })));
        // Each element list is written from a shallow copy; only when a tuple loses a
        // line break does the copy detach, and then it replaces the stored list.
        auto writeList = [&](QList<ElemRec> MainDRec::*member, const ElemTags& tags) {
            QList<ElemRec> elems = std::as_const(list)[i].*member;
            AppendElementRows(out, elems, tags);
            if (elems.constData() != (std::as_const(list)[i].*member).constData())
                list[i].*member = elems;
        };
        writeList(&MainDRec::Lines, kLineTags);
        writeList(&MainDRec::Areas, kAreaTags);
        writeList(&MainDRec::Dots, kDotTags);
    }
    return out;
}

QList<MainDRec> ParseMainDataLines(const QStringList& lines)
{
    QList<MainDRec> list;
    SharedTexts shared;
    int infoCount = 0;
    for (const QString& line : lines) {
        if (line.isEmpty() || line == kStart)
            continue;
        const RowFields f(line);
        if (f.n < 2)
            continue;
        const QStringView tag = f.v[1];
        if (tag == kMainD) {
            MainDRec rec;
            rec.ZumenNo = f.at(2);
            rec.Status = f.at(3);
            rec.Kind = f.at(4);
            rec.Name = f.at(5);
            rec.BuiCode = f.at(6);
            rec.Kasyo = f.at(7);
            list.append(std::move(rec));
            infoCount = 0;
            continue;
        }
        // Every other row belongs to the last record: none before the first "MainD".
        if (list.isEmpty())
            continue;
        MainDRec& rec = list.last();
        if (tag == kInfoD) {
            // A record has nine texts; a further row has nowhere to go.
            if (infoCount < kInfoCount)
                rec.Info[infoCount++] = shared.take(f.v[2]);
            continue;
        }
        bool head = false;
        QList<ElemRec>* elems = ElemListFor(rec, tag, head);
        if (!elems)
            continue;
        if (head) {
            ElemRec e;
            e.Status = shared.take(f.v[2]);
            e.BuiCode = shared.take(f.v[3]);
            e.KoujyoSetNo = shared.take(f.v[4]);
            e.Shape = shared.take(f.v[5]);
            e.Coords = f.at(6);
            e.LabelPos = f.at(7);
            e.LabelPos.replace(kDot, QLatin1Char(':'));
            e.Value = shared.take(f.v[8]);
            e.Section = shared.take(f.v[9]);
            e.Coef = shared.take(f.v[10]);
            e.Kasyo = shared.take(f.v[11]);
            elems->append(std::move(e));
        } else if (!elems->isEmpty()) {
            // A tuple row before any element of its list has no owner.
            elems->last().KoumokuList.append(shared.take(f.v[2]));
        }
    }
    return list;
}

bool ReadStoredInt(QStringView text, int lo, int hi, int& out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int whole = t.toInt(&ok);
    if (ok) {
        if (whole < lo || whole > hi)
            return false;
        out = whole;
        return true;
    }
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    const double r = std::nearbyint(v);  // default rounding: half to even
    if (r < lo || r > hi)
        return false;
    out = int(r);
    return true;
}

float StoredSingle(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return float(v);
}

namespace {

// The work file whose last read failed ("" when the last read succeeded): the store then
// is not what that file holds, and is never written over it.
QString g_failedRead;

// True when field 1 of the row is "MainD": the row starts a record.
bool StartsRecord(QStringView line)
{
    const qsizetype first = line.indexOf(QLatin1Char(','));
    if (first < 0)
        return false;
    const QStringView rest = line.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(','));
    return (second < 0 ? rest : rest.left(second)) == kMainD;
}

} // namespace

bool LoadMainData()
{
    MainDList.clear();
    UndoList.clear();
    SyukeiKousyuList.clear();
    // The file is parsed a run of whole records at a time as it is read, so that a large
    // store is never held as text and as records at once. A run starts at a record row,
    // so it parses as it would within the whole file.
    constexpr qsizetype kRunLines = 1 << 16;
    QStringList run;
    auto parseRun = [&] {
        QList<MainDRec> records = ParseMainDataLines(run);
        run.clear();
        MainDList.append(std::move(records));
    };
    const QString& path = WorkPaths[SlotMainData];
    const ReadStatus st = ForEachTextLine(path, [&](QString&& line) {
        if (run.size() >= kRunLines && StartsRecord(line))
            parseRun();
        run.append(std::move(line));
    });
    if (st == ReadStatus::Failed) {
        MainDList.clear();
        g_failedRead = path;
        ReportReadFailure(path);
        return false;
    }
    parseRun();
    g_failedRead.clear();
    return true;
}

bool SaveMainData(quint8 showMsg)
{
    // After a failed read the store holds nothing of the file: writing it would wipe it.
    if (!g_failedRead.isEmpty() && g_failedRead == WorkPaths[SlotMainData]) {
        ReportReadFailure(WorkPaths[SlotMainData]);
        return false;
    }
    const bool mainOk = WriteTextLines(WorkPaths[SlotMainData], MainDataLines(MainDList));
    // The item sets are written only while the program holds those of the current
    // project; otherwise "KoumokuData.ini" stays as it is.
    const bool setsOk = !KoumokuDataHeld() || SaveKoumokuData();
    if (!mainOk || !setsOk)
        return false;
    if (showMsg == 1)
        Msg(QStringLiteral("保存しました。"), kConfirmTitle, MsgButtons::Ok);
    return true;
}

void PushUndo()
{
    if (CurInputKind == -1)
        return;
    // The snapshot shares the store's buffers (implicitly shared containers): taking it
    // costs nothing, and the first write into the store afterwards copies only the list
    // it writes to, so the snapshot never changes. A reference into MainDList must
    // therefore be taken after the push that precedes the change, never before it.
    UndoRec snap{MainDList};
    UndoList.append(std::move(snap));
}

} // namespace tv
