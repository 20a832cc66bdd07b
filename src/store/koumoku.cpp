#include "store/koumoku.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/savetogether.h"
#include "store/tategu.h"
#include "store/text.h"

#include <QHash>

#include <limits>
#include <utility>

namespace tv {

QList<KoumokuDRec> KoumokuDList;
QList<KouhoRec> KoumokuKouhoList;

namespace {

const QString kTag = QStringLiteral("ZZKD");
const QString kSetRow = QStringLiteral("KoumokuDM");
const QString kLineRow = QStringLiteral("KoumokuDD");
const QString kStart = QStringLiteral("start");
constexpr int kInt16Min = std::numeric_limits<qint16>::min();
constexpr int kInt16Max = std::numeric_limits<qint16>::max();

inline QString FieldAt(const QList<QStringView>& f, qsizetype i)
{
    return i < f.size() ? f[i].toString() : QString();
}

} // namespace

QString KouhoFilePath() { return TreePath({QStringLiteral("List"), QStringLiteral("KoumokuKouhoData.ini")}); }

QStringList KoumokuDataLines(QList<KoumokuDRec>& list)
{
    QStringList out;
    const QString comma = QStringLiteral(",");
    for (KoumokuDRec& set : list) {
        if (set.Items.isEmpty())
            continue;
        out.append(QStringList{kTag, kSetRow, QString::number(set.BuiCode), QString::number(set.SetNo)}
                       .join(comma));
        for (QString& item : set.Items) {
            const QString row = RemoveCrLf(item);
            // A line that is empty (or holds nothing but blanks and breaks) is not written.
            if (!row.isEmpty())
                out.append(kTag + comma + kLineRow + comma + row);
        }
    }
    return out;
}

QList<KoumokuDRec> ParseKoumokuDataLines(const QStringList& lines)
{
    QList<KoumokuDRec> list;
    // False after a set row that was skipped, so that its lines are not given to the
    // set before it.
    bool haveSet = false;
    for (const QString& line : lines) {
        if (line.isEmpty() || line == kStart)
            continue;
        const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
        if (f.size() < 2)
            continue;
        if (f[1] == kSetRow) {
            int bui = 0;
            int setNo = 0;
            haveSet = f.size() > 3 && ReadStoredInt(f[2], kInt16Min, kInt16Max, bui)
                      && ReadStoredInt(f[3], kInt16Min, kInt16Max, setNo);
            if (haveSet)
                list.append(KoumokuDRec{qint16(setNo), qint16(bui), {}});
        } else if (f[1] == kLineRow) {
            if (haveSet)
                list.last().Items.append(FieldAt(f, 2));
        }
    }
    return list;
}

QList<KouhoRec> ParseKouhoLines(const QStringList& lines)
{
    QList<KouhoRec> list;
    // The group of each part name, looked up by hash: a template file may hold a great
    // many names.
    QHash<QString, qsizetype> groupOf;
    groupOf.reserve(lines.size());
    for (const QString& line : lines) {
        if (line.isEmpty() || line == kStart)
            continue;
        const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
        const QString bui = FieldAt(f, 1);
        const QString text = FieldAt(f, 2);
        if (bui.isEmpty() || text.isEmpty())
            continue;
        qsizetype& group = groupOf[bui];  // 0 for a name not met yet, else its place + 1
        if (group == 0) {
            list.append(KouhoRec{FieldAt(f, 0), bui, {text}});
            group = list.size();
        } else {
            list[group - 1].Lines.append(text);
        }
    }
    return list;
}

namespace {
bool g_koumokuHeld = false;
// The template file as it was when its read last failed; empty after a good read.
QString g_kouhoFailedRead;
} // namespace

bool KoumokuDataHeld() { return g_koumokuHeld; }

void ForgetKoumokuData() { g_koumokuHeld = false; }

bool LoadKoumokuData(quint8 withList)
{
    KoumokuDList.clear();
    QStringList lines;
    // Nothing of the item sets is read while a save of them is left unsettled.
    bool ok = CompleteUnfinishedSave() && ReadLinesOrReport(WorkPaths[SlotKoumoku], lines);
    KoumokuDList = ParseKoumokuDataLines(lines);
    g_koumokuHeld = ok;

    KoumokuKouhoList.clear();
    const bool kouhoRead = ReadLinesOrReport(KouhoFilePath(), lines);
    g_kouhoFailedRead = kouhoRead ? QString() : KouhoFilePath();
    ok = kouhoRead && ok;
    KoumokuKouhoList = ParseKouhoLines(lines);

    ok = LoadTateguData(withList) && ok;
    return ok;
}

bool SaveKoumokuData()
{
    return CompleteUnfinishedSave() && WriteTextLines(WorkPaths[SlotKoumoku], KoumokuDataLines(KoumokuDList));
}

QStringList GetKoumokuSet(int part, int setNo, QStringList& kousyus, QStringList& tanis,
                          QStringList& extras, QString& keijoType, QString& extra)
{
    QStringList names;
    kousyus.clear();
    tanis.clear();
    extras.clear();
    for (const KoumokuDRec& set : std::as_const(KoumokuDList)) {
        if (set.BuiCode != part || set.SetNo != setNo)
            continue;
        for (const QString& item : set.Items) {
            // A short line reads its missing fields as empty.
            const QStringList f = item.split(QChar(0xFF65));
            auto at = [&f](int i) { return i < f.size() ? f[i] : QString(); };
            names.append(at(0));
            kousyus.append(at(1));
            tanis.append(at(2));
            extras.append(at(3));
            keijoType = at(4);
            extra = at(3);
        }
        break;
    }
    return names;
}

QStringList KouhoFileLines(const QList<KouhoRec>& list)
{
    QStringList out;
    for (const KouhoRec& rec : list)
        for (const QString& line : rec.Lines)
            out.append(rec.Category + QLatin1Char(',') + rec.BuiName + QLatin1Char(',') + line);
    return out;
}

bool SaveKouhoData()
{
    // Templates loaded from a file that could not be read are not that file's: they are
    // never written over it.
    if (!g_kouhoFailedRead.isEmpty() && g_kouhoFailedRead == KouhoFilePath()) {
        ReportReadFailure(KouhoFilePath());
        return false;
    }
    return WriteTextLines(KouhoFilePath(), KouhoFileLines(KoumokuKouhoList));
}

} // namespace tv
