#include "totals/syukeitable.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "quantity/engine.h"
#include "quantity/partition.h"
#include "quantity/tategutotals.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/queries.h"
#include "store/recordgroups.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

const Colour kHeading = MakeColour(235, 255, 209);
const QString kTableTitle = QStringLiteral("         集計表");
const QString kKousyuTitle = QStringLiteral("         工種");
const QString kKoumokuTitle = QStringLiteral("          項目");
const QString kRowTitle = QStringLiteral("    画像番号：区画名称（図面名）");
const QString kBaisuTitle = QStringLiteral("倍数");

// Quantities are added in millionths: exact for every value the tables show.
qint64 Micro(double v) { return std::llround(v * 1e6); }
double FromMicro(qint64 m) { return double(m) / 1e6; }

// A cell's number, its digit separators removed; an empty cell counts 0.
double CellNumber(const QString& text) { return ReadNumber(QString(text).remove(QLatin1Char(','))); }

} // namespace

SyukeiKind SyukeiKindOfPart(qint16 part)
{
    switch (part) {
    case 0: case 2: case 6: case 8: case 12: case 18: case 20: case 21: case 27: case 39:
        return SyukeiKind::Object;
    case 19: case 34: case 35: case 36: case 37: case 38:
        return SyukeiKind::Partition;
    case 100:
        return SyukeiKind::Tategu;
    default:
        return SyukeiKind::Kukaku;
    }
}

QStringList SyukeiKukakuKeys()
{
    struct Key {
        QString zumen, name, text;
    };
    QList<Key> keys;
    QSet<QString> seen;
    for (const MainDRec& r : std::as_const(MainDList)) {
        if (r.Status != kStatusAlive || !r.Name.contains(QLatin1Char(':')))
            continue;
        if (seen.contains(r.Name))
            continue;
        seen.insert(r.Name);
        const qsizetype at = r.Name.indexOf(QLatin1Char(':'));
        keys.append(Key{r.Name.left(at), r.Name.mid(at + 1), r.Name});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int z = CompareCellTexts(a.zumen, b.zumen);
        if (z != 0)
            return z < 0;
        return CompareCellTexts(a.name, b.name) < 0;
    });
    QStringList out;
    for (const Key& k : keys)
        out.append(k.text);
    return out;
}

namespace {

// The multiplier text of a compartment row from its record's count and its drawing's
// multiplier b.
QString KukakuBaisu(QString k, const QString& b)
{
    if (ReadNumber(k) == 0)
        k = QStringLiteral("1");
    if (ReadNumber(b) > 0)
        return ReadNumber(k) == 1 ? b : k + QLatin1Char('*') + b;
    return k;
}

} // namespace

QString GetKukakuBaisu(const QString& key) { return GetKukakuBaisus({key}).value(0); }

QStringList GetKukakuBaisus(const QStringList& keys)
{
    // The first record of each name, from the store's record groups; each drawing's
    // multiplier looked up once.
    const RecordGroups& groups = StoreGroups();
    QHash<QString, QString> zumenBaisus;
    QStringList out;
    out.reserve(keys.size());
    for (const QString& key : keys) {
        const int i = groups.FirstNamed(key);
        if (i < 0) {
            out.append(KukakuBaisu(QString(), GetZumenBaisu(QString())));
            continue;
        }
        const MainDRec& r = MainDList.at(i);
        auto z = zumenBaisus.constFind(r.ZumenNo);
        if (z == zumenBaisus.constEnd())
            z = zumenBaisus.insert(r.ZumenNo, GetZumenBaisu(r.ZumenNo));
        out.append(KukakuBaisu(r.Kasyo, z.value()));
    }
    return out;
}

QList<qint16> SyukeiBuiCodes(int mode)
{
    static const QList<qint16> kukaku = {13, 14, 22, 16, 23, 24, 1,  25, 3,  4, 30,
                                         17, 15, 31, 9,  7,  11, 26, 29, 10, 28};
    static const QList<qint16> drawing = {19, 34, 35, 36, 37, 38, 12, 21, 8, 18, 6, 20, 2, 0, 27};
    if (mode == 0)
        return PartsWithKoumoku(kukaku);
    QList<qint16> out;
    for (qint16 code : drawing)
        if (HasDrawingPart(code))
            out.append(code);
    return out;
}

QStringList SyukeiTateguKinds()
{
    QStringList kinds = {QStringLiteral("硝子"), QStringLiteral("硝子ｼｰﾙ"), QStringLiteral("枠詰め")};
    QStringList lines;
    // Nothing creates the file: without it the fixed kinds are all there is.
    if (ReadTextLines(TreePath({QStringLiteral("set"), QStringLiteral("TateguKousyu.ini")}), lines)
        != ReadStatus::Ok)
        return kinds;
    for (const QString& line : lines)
        if (!line.isEmpty() && !kinds.contains(line))
            kinds.append(line);
    return kinds;
}

void SetUpSyukeiTable(Grid& g)
{
    g.setRedraw(false);
    g.setBackColorFixed(kHeading);
    g.setDefaultRowHeight(270);
    g.setFixedAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g.setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g.setFixedAlignment(1, Qt::AlignCenter);
    g.setColAlignment(1, Qt::AlignCenter);
    g.setRedraw(true);
    ResetSyukeiTable(g);
}

void ResetSyukeiTable(Grid& g)
{
    g.setRedraw(false);
    g.setCols(3);
    g.setRows(5);
    g.clearTexts();
    g.setFixedRows(5);
    g.setFixedCols(3);
    g.setRowHeight(0, 300);
    g.setRowHeight(1, 270);
    g.setRowHeight(2, 2000);
    g.setRowHeight(3, 270);
    g.setRowHeight(4, 30);
    g.setColWidth(0, 3000);
    g.setColWidth(1, 550);
    g.setColWidth(2, 30);
    g.setTextMatrix(0, 0, kTableTitle);
    g.setTextMatrix(1, 0, kKousyuTitle);
    g.setTextMatrix(2, 0, kKoumokuTitle);
    g.setTextMatrix(3, 0, kRowTitle);
    g.setTextMatrix(3, 1, kBaisuTitle);
    g.setRedraw(true);
}

void AddSyukeiRow(Grid& g, const QString& label, const QString& baisu)
{
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, label);
    g.setTextMatrix(r, 1, baisu);
}

void AddSyukeiValue(Grid& g, int row, const QString& kousyu, const QString& koumoku,
                    const QString& suryo, quint8 noBaisu)
{
    // The row's multiplier: "count*drawing" is their product.
    const QString baisu = g.textMatrix(row, 1);
    double multiplier = 1;
    if (noBaisu != 1) {
        const qsizetype at = baisu.indexOf(QLatin1Char('*'));
        multiplier = at < 0 ? ReadNumber(baisu)
                            : ReadNumber(QStringView(baisu).mid(at + 1)) * ReadNumber(QStringView(baisu).left(at));
    }
    const double value = ReadNumber(suryo) * multiplier;
    const QString valueText = FormatByPattern(value, QStringLiteral("###0.#0"));

    int col = -1;
    for (int c = kSyukeiFirstCol; c < g.cols() && col < 0; ++c)
        if (g.textMatrix(1, c) == kousyu && g.textMatrix(2, c) == koumoku)
            col = c;
    if (col < 0) {
        col = g.cols();
        g.setCols(col + 1);
        g.setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        g.setTextMatrix(1, col, kousyu);
        g.setTextMatrix(2, col, koumoku);
        g.setTextMatrix(row, col, valueText);
    } else {
        const qint64 sum = Micro(CellNumber(g.textMatrix(row, col))) + Micro(ReadNumber(valueText));
        g.setTextMatrix(row, col, FormatByPattern(FromMicro(sum), QStringLiteral("#,##0.00")));
    }
    for (int c = kSyukeiFirstCol; c < g.cols(); ++c)
        g.setColWidth(c, 1200);
}

void WriteSyukeiTotals(Grid& g)
{
    for (int c = kSyukeiFirstCol; c < g.cols(); ++c) {
        qint64 sum = 0;
        for (int r = kSyukeiFirstRow; r < g.rows(); ++r)
            sum += Micro(CellNumber(g.textMatrix(r, c)));
        g.setTextMatrix(3, c, sum != 0 ? FormatByPattern(FromMicro(sum), QStringLiteral("##,##0.00"))
                                       : QString());
        g.setTextMatrix(0, c, QString::number(c - 2) + QStringLiteral("        "));
        g.setColWidth(c, 1500);
    }
}

bool RunSyukeiTable(Grid& g, qint16 part, const QStringList& zumenNos)
{
    if (part == -1)
        return false;
    const SyukeiKind kind = SyukeiKindOfPart(part);
    if (kind == SyukeiKind::Kukaku && g.rows() <= kSyukeiFirstRow) {
        Msg(QStringLiteral("区画が選択されていません。"));
        return false;
    }
    g.setRedraw(false);
    g.setCols(3);
    bool ok = true;
    if (kind == SyukeiKind::Tategu) {
        for (const QString& k : SyukeiTateguKinds()) {
            for (int r = kSyukeiFirstRow; r < g.rows(); ++r) {
                const SuryoRec res = CalcTateguSuryo(g.textMatrix(r, 0), k);
                for (const SuryoRowRec& row : res.Rows) {
                    if (row.SetNo == -1)
                        continue;
                    for (qsizetype j = 0; j < row.Names.size(); ++j)
                        AddSyukeiValue(g, r, row.Kousyus.value(j), row.Names[j], row.Suryo, 1);
                }
            }
        }
    } else {
        // One batch for the whole run: the store does not change while it computes.
        SuryoBatch batch;
        for (int r = kSyukeiFirstRow; r < g.rows(); ++r) {
            const QString label = g.textMatrix(r, 0);
            const int t = r - kSyukeiFirstRow;
            // A compartment row needs no drawing: its record is found by its key.
            QString zumenNo;
            if (kind != SyukeiKind::Kukaku)
                zumenNo = t < zumenNos.size() ? zumenNos[t] : FindZumenNo(label);
            quint8 missing = 0;
            SuryoRec res;
            switch (kind) {
            case SyukeiKind::Kukaku:
                res = CalcBuiSuryo(part, {FindKukakuIndex(label)}, missing, -1, 0);
                break;
            case SyukeiKind::Object:
                res = CalcBuiSuryo(part, GetBuiRecIndexes(part, zumenNo), missing, -1, 0);
                break;
            default:
                res = CalcPartitionSuryo(zumenNo, missing, -1, -1, part, 0);
                break;
            }
            if (missing) {
                Msg(QStringLiteral("高さ等が未入力の要素があります。"));
                ok = false;
                break;
            }
            for (const SuryoRowRec& row : res.Rows) {
                if (row.SetNo == -1)
                    continue;
                for (qsizetype j = 0; j < row.Names.size(); ++j)
                    AddSyukeiValue(g, r, row.Kousyus.value(j), row.Names[j], row.Suryo, 0);
            }
        }
    }
    WriteSyukeiTotals(g);
    g.setRedraw(true);
    return ok;
}

} // namespace tv
