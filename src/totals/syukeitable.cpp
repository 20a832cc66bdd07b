#include "totals/syukeitable.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "quantity/engine.h"
#include "quantity/partition.h"
#include "quantity/tategutotals.h"
#include "store/decimal.h"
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
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tv {

namespace {

const Colour kHeading = MakeColour(235, 255, 209);
const QString kTableTitle = QStringLiteral("         集計表");
const QString kKousyuTitle = QStringLiteral("         工種");
const QString kKoumokuTitle = QStringLiteral("          項目");
const QString kRowTitle = QStringLiteral("    画像番号：区画名称（図面名）");
const QString kBaisuTitle = QStringLiteral("倍数");

// The patterns of a value as it opens a column ("###0.#0") and of a sum ("#,##0.00"):
// both write two places, the sum with digit separators.
QString ValueText(Millionths v) { return WriteMillionths(v, 2, false); }
QString SumText(Millionths v) { return WriteMillionths(v, 2, true); }

// A cell's number, read exactly with its digit separators removed; an empty cell counts 0.
// False for a number beyond what the totals hold.
bool CellNumber(const QString& text, Millionths& value)
{
    return ReadMillionths(QString(text).remove(QLatin1Char(',')), value) != DecimalRead::Beyond;
}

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

QList<int> SyukeiKukakuRecords()
{
    struct Key {
        QString zumen, name;
        int record;
    };
    QList<Key> keys;
    for (int i = 0; i < MainDList.size(); ++i) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status != kStatusAlive || !r.Name.contains(QLatin1Char(':')))
            continue;
        const qsizetype at = r.Name.indexOf(QLatin1Char(':'));
        keys.append(Key{r.Name.left(at), r.Name.mid(at + 1), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int z = CompareCellTexts(a.zumen, b.zumen);
        if (z != 0)
            return z < 0;
        return CompareCellTexts(a.name, b.name) < 0;
    });
    QList<int> out;
    out.reserve(keys.size());
    for (const Key& k : keys)
        out.append(k.record);
    return out;
}

QStringList SyukeiKukakuKeys()
{
    QStringList out;
    for (int i : SyukeiKukakuRecords())
        out.append(MainDList.at(i).Name);
    return out;
}

namespace {

// The multiplier text of a compartment row from its record's count k and its drawing's
// multiplier b. What the totals leave out shows as stored, so that the user sees why.
QString KukakuBaisu(QString k, const QString& b)
{
    const bool countOut = BaisuLeftOut(k);
    if (!countOut && ReadNumber(k) == 0)
        k = QStringLiteral("1");
    if (ReadNumber(b) > 0 || BaisuLeftOut(b))
        return !countOut && ReadNumber(k) == 1 ? b : k + QLatin1Char('*') + b;
    return k;
}

} // namespace

QString GetKukakuBaisu(const QString& key) { return GetKukakuBaisus(QStringList{key}).value(0); }

QStringList GetKukakuBaisus(const QList<int>& records)
{
    // Each drawing's multiplier looked up once.
    QHash<QString, QString> zumenBaisus;
    QStringList out;
    out.reserve(records.size());
    for (int i : records) {
        if (i < 0 || i >= MainDList.size()) {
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

QStringList GetKukakuBaisus(const QStringList& keys)
{
    QList<int> records;
    records.reserve(keys.size());
    for (const QString& key : keys)
        records.append(FindKukakuIndex(key));
    return GetKukakuBaisus(records);
}

QString ZumenRowBaisu(const QString& stored)
{
    return ReadNumber(stored) != 0 || BaisuLeftOut(stored) ? stored : QStringLiteral("1");
}

QList<qint16> SyukeiBuiCodes(int mode)
{
    static const QList<qint16> kukaku = {13, 14, 22, 16, 23, 24, 1,  25, 3,  4, 30,
                                         17, 15, 31, 9,  7,  11, 26, 29, 10, 28};
    // No window traces part 39, but the totals by work type count it wherever a file holds
    // it: it is listed last, when the project has it, so that both totals show it.
    static const QList<qint16> drawing = {19, 34, 35, 36, 37, 38, 12, 21, 8, 18, 6, 20, 2, 0, 27, 39};
    // The lists follow from the store alone: each is worked out once for the store as it
    // is (the generation of its record groups) and serves every switch until it changes.
    struct Kept {
        bool made = false;
        quint64 generation = 0;
        QList<qint16> codes;
    };
    static Kept kept[2];
    Kept& k = kept[mode == 0 ? 0 : 1];
    const quint64 generation = StoreGroups().Generation();
    if (k.made && k.generation == generation)
        return k.codes;
    QList<qint16> out;
    if (mode == 0) {
        out = PartsWithKoumoku(kukaku);
    } else {
        for (qint16 code : drawing)
            if (HasDrawingPart(code))
                out.append(code);
    }
    k = Kept{true, generation, out};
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
    const RedrawOff off(g);
    g.setBackColorFixed(kHeading);
    g.setDefaultRowHeight(270);
    g.setFixedAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g.setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g.setFixedAlignment(1, Qt::AlignCenter);
    g.setColAlignment(1, Qt::AlignCenter);
    // The item keys in the tall heading row break into lines rather than run out of their
    // columns.
    g.setWordWrap(true);
    ResetSyukeiTable(g);
}

namespace {

// The fixed rows and columns of a table cut to its first three columns, their sizes and
// the heading texts.
void WriteHeadings(Grid& g)
{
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
}

} // namespace

void ResetSyukeiTable(Grid& g)
{
    const RedrawOff off(g);
    g.setCols(3);
    g.setRows(5);
    g.clearTexts();
    WriteHeadings(g);
}

void LaySyukeiRows(Grid& g, const QStringList& labels, const QStringList& baisus)
{
    const RedrawOff off(g);
    // A reset would also bring the current cell and the top row back to the headings.
    bool kept = g.rows() == kSyukeiFirstRow + int(labels.size()) && g.cols() >= kSyukeiFirstCol
        && g.row() < kSyukeiFirstRow && g.rowSel() < kSyukeiFirstRow && g.topRow() == kSyukeiFirstRow;
    for (qsizetype i = 0; kept && i < labels.size(); ++i) {
        const int r = kSyukeiFirstRow + int(i);
        kept = g.textMatrix(r, 0) == labels[i] && g.textMatrix(r, 1) == baisus.value(i)
            && g.textMatrix(r, 2).isEmpty();
    }
    if (!kept) {
        ResetSyukeiTable(g);
        AddSyukeiRows(g, labels, baisus);
        return;
    }
    g.setCols(3);
    for (int r = 0; r < kSyukeiFirstRow; ++r)
        for (int c = 0; c < kSyukeiFirstCol; ++c)
            g.setTextMatrix(r, c, QString());
    WriteHeadings(g);
    FitSyukeiColumns(g);
}

void AddSyukeiRow(Grid& g, const QString& label, const QString& baisu)
{
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, label);
    g.setTextMatrix(r, 1, baisu);
    // The columns fit every row before this one already, and its data cells are empty:
    // only its multiplier can ask for more room.
    const int widest = g.widestTextTwips(1, r, r);
    if (widest > g.colWidth(1))
        g.setColWidth(1, widest);
}

void AddSyukeiRows(Grid& g, const QStringList& labels, const QStringList& baisus)
{
    const int first = g.rows();
    g.setRows(first + int(labels.size()));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        g.setTextMatrix(first + int(i), 0, labels[i]);
        g.setTextMatrix(first + int(i), 1, baisus.value(i));
    }
    FitSyukeiColumns(g);
}

void FitSyukeiColumns(Grid& g)
{
    const int last = g.rows() - 1;
    const auto fit = [&](int c, int widest) {
        if (widest > g.colWidth(c))
            g.setColWidth(c, widest);
    };
    fit(1, g.widestTextTwips(1, kSyukeiFirstRow, last));
    for (int c = kSyukeiFirstCol; c < g.cols(); ++c)
        fit(c, std::max(g.widestTextTwips(c, 3, 3), g.widestTextTwips(c, kSyukeiFirstRow, last)));
}

namespace {

// A row total times a row's multiplier, as a value adds it to a cell: the total read in
// hundredths as every quantity of the totals is (ReadSuryoHundredths), then multiplied
// exactly. False for a total, or a product, beyond what the totals hold.
bool RowValue(const QString& suryo, qint64 factor, Millionths& value)
{
    Millionths q = 0;
    return ReadSuryoHundredths(suryo, q) && MultiplyMillionths(q, factor, value);
}

// The heading cells of data column c with its total sum.
void WriteColumnTotal(Grid& g, int c, Millionths sum)
{
    g.setTextMatrix(3, c, sum != 0 ? SumText(sum) : QString());
    g.setTextMatrix(0, c, QString::number(c - 2) + QStringLiteral("        "));
    g.setColWidth(c, 1500);
}

// The data columns and cells of one run, gathered in memory and written into the grid
// once at its end: the texts AddSyukeiValue would leave, without a search through the
// columns and a grid change per quantity. A cell keeps its sum as an exact number: each
// value rounded as its text rounds it (whole hundredths), which is what reading the
// cell's text back before each addition gives; its text is written once, at the end.
class CrossTable {
public:
    // multipliers: by table row (SyukeiRowMultipliers).
    explicit CrossTable(const QList<qint64>& multipliers) : multipliers_(multipliers.begin(), multipliers.end()) {}

    // Adds the quantity; false (nothing added) for one the totals can't hold.
    bool add(int row, const QString& kousyu, const QString& koumoku, const QString& suryo, quint8 noBaisu)
    {
        const size_t t = size_t(row - kSyukeiFirstRow);
        Millionths value = 0;
        if (!RowValue(suryo, noBaisu == 1 ? 1 : multipliers_[t], value))
            return false;
        // The engine hands out the texts of an item set's lines themselves, so a pair met
        // before mostly comes back in the same memory: it is found by where it lies before
        // its texts are hashed.
        Recent& recent = recent_[SlotOf(kousyu, koumoku)];
        int col = recent.holds(kousyu, koumoku) ? recent.col : -1;
        if (col < 0) {
            const auto it = colOf_.constFind(std::pair(kousyu, koumoku));
            if (it == colOf_.constEnd()) {
                col = int(columns_.size());
                colOf_.insert(std::pair(kousyu, koumoku), col);
                Column& opened = columns_.emplace_back();
                opened.kousyu = kousyu;
                opened.koumoku = koumoku;
                opened.cells.assign(multipliers_.size(), Cell{});
                opened.cells[t] = Cell{value, true};
                opened.openRow = qsizetype(t);
                recent = Recent{kousyu, koumoku, col};
                return true;
            }
            col = *it;
            recent = Recent{kousyu, koumoku, col};
        }
        Column& column = columns_[size_t(col)];
        Cell& cell = column.cells[t];
        cell.sum = cell.set ? cell.sum + value : value;
        cell.set = true;
        // A sum shows with digit separators, the cell that opened its column too.
        if (column.openRow == qsizetype(t))
            column.openRow = -1;
        return true;
    }

    // Appends the data columns after the grid's columns, fills them and writes their
    // totals.
    void writeTo(Grid& g) const
    {
        const int first = g.cols();
        g.setCols(first + int(columns_.size()));
        for (size_t c = 0; c < columns_.size(); ++c) {
            const Column& column = columns_[c];
            const int col = first + int(c);
            g.setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
            g.setTextMatrix(1, col, column.kousyu);
            g.setTextMatrix(2, col, column.koumoku);
            Millionths total = 0;
            for (size_t t = 0; t < column.cells.size(); ++t) {
                const Cell& cell = column.cells[t];
                if (!cell.set)
                    continue;
                const int r = kSyukeiFirstRow + int(t);
                g.setTextMatrix(r, col, qsizetype(t) == column.openRow ? ValueText(cell.sum) : SumText(cell.sum));
                total += cell.sum;
            }
            // The totals of every data column, as WriteSyukeiTotals writes them.
            WriteColumnTotal(g, col, total);
        }
    }

private:
    // The sum of a cell; not set where no value went.
    struct Cell {
        Millionths sum = 0;
        bool set = false;
    };
    struct Column {
        QString kousyu;
        QString koumoku;
        std::vector<Cell> cells;  // by table row
        qsizetype openRow = -1;   // the row of the value that opened the column, while it is alone
    };
    std::vector<qint64> multipliers_;  // by table row
    std::vector<Column> columns_;      // (work type, item) in the order met
    QHash<std::pair<QString, QString>, int> colOf_;
    // Pairs looked up lately, by where their texts lie. A slot holds the texts it was
    // filled from, which keeps that memory theirs and unchanged while it holds them.
    struct Recent {
        QString kousyu;
        QString koumoku;
        int col = -1;
        bool holds(const QString& k, const QString& n) const
        {
            return col >= 0 && kousyu.constData() == k.constData() && kousyu.size() == k.size()
                && koumoku.constData() == n.constData() && koumoku.size() == n.size();
        }
    };
    static size_t SlotOf(const QString& a, const QString& b)
    {
        const quintptr p = reinterpret_cast<quintptr>(a.constData());
        const quintptr q = reinterpret_cast<quintptr>(b.constData());
        return ((p >> 4) ^ (p >> 12) ^ (q >> 2) ^ (q >> 11)) % kRecentSlots;
    }
    static constexpr size_t kRecentSlots = 61;
    std::array<Recent, kRecentSlots> recent_;
};

} // namespace

void AddSyukeiValue(Grid& g, int row, const QString& kousyu, const QString& koumoku,
                    const QString& suryo, qint64 multiplier)
{
    Millionths value = 0;
    if (!RowValue(suryo, multiplier, value))
        return;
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
        g.setTextMatrix(row, col, ValueText(value));
    } else {
        Millionths cell = 0;
        if (!CellNumber(g.textMatrix(row, col), cell))
            return;
        g.setTextMatrix(row, col, SumText(cell + value));
    }
    for (int c = kSyukeiFirstCol; c < g.cols(); ++c)
        g.setColWidth(c, 1200);
    FitSyukeiColumns(g);
}

void WriteSyukeiTotals(Grid& g)
{
    for (int c = kSyukeiFirstCol; c < g.cols(); ++c) {
        Millionths sum = 0;
        for (int r = kSyukeiFirstRow; r < g.rows(); ++r) {
            Millionths cell = 0;
            if (CellNumber(g.textMatrix(r, c), cell))
                sum += cell;
        }
        WriteColumnTotal(g, c, sum);
    }
    FitSyukeiColumns(g);
}

QString LeftOutEntry(const QString& zumenName, const QString& kukakuName)
{
    QString entry = QStringLiteral("図面「") + zumenName + QStringLiteral("」");
    if (!kukakuName.isEmpty())
        entry += QStringLiteral("の区画「") + kukakuName + QStringLiteral("」");
    return entry;
}

QString ZumenNameOf(const QString& zumenNo)
{
    for (const ZumenRec& z : std::as_const(ZumenList))
        if (z.No == zumenNo && !z.Name.isEmpty())
            return z.Name;
    return zumenNo;
}

bool BaisuBeyondByZumen::operator()(const QString& zumenNo)
{
    auto it = known_.constFind(zumenNo);
    if (it == known_.constEnd())
        it = known_.insert(zumenNo, BaisuLeftOut(GetZumenBaisu(zumenNo)));
    return it.value();
}

namespace {

// What a table row stands for: a compartment row's record (-1: none), a drawing row's
// drawing number.
struct RowTarget {
    int rec = -1;
    QString zumenNo;
};

QList<RowTarget> RowTargets(const Grid& g, SyukeiKind kind, const SyukeiRowKeys& keys)
{
    QList<RowTarget> out(std::max(0, g.rows() - kSyukeiFirstRow));
    if (kind == SyukeiKind::Tategu)
        return out;
    for (int t = 0; t < out.size(); ++t) {
        const int r = t + kSyukeiFirstRow;
        if (kind == SyukeiKind::Kukaku)
            out[t].rec = t < keys.records.size() ? keys.records[t] : FindKukakuIndex(g.textMatrix(r, 0));
        else
            out[t].zumenNo = t < keys.zumenNos.size() ? keys.zumenNos[t] : FindZumenNo(g.textMatrix(r, 0));
    }
    return out;
}

// The multiplier of each row from its record and drawing; each drawing's read once.
QList<qint64> Multipliers(const QList<RowTarget>& targets, SyukeiKind kind)
{
    QHash<QString, qint64> byZumen;
    const auto zumen = [&byZumen](const QString& zumenNo) {
        auto it = byZumen.constFind(zumenNo);
        if (it == byZumen.constEnd())
            it = byZumen.insert(zumenNo, StoredBaisu(GetZumenBaisu(zumenNo)));
        return it.value();
    };
    QList<qint64> out;
    out.reserve(targets.size());
    for (const RowTarget& t : targets) {
        if (kind == SyukeiKind::Tategu) {
            out.append(1);
        } else if (kind == SyukeiKind::Kukaku) {
            if (t.rec < 0 || t.rec >= MainDList.size()) {
                out.append(1);
                continue;
            }
            const MainDRec& rec = MainDList.at(t.rec);
            out.append(RecordMultiplier(zumen(rec.ZumenNo), rec));
        } else {
            out.append(zumen(t.zumenNo));
        }
    }
    return out;
}

} // namespace

QList<qint64> SyukeiRowMultipliers(const Grid& g, qint16 part, const SyukeiRowKeys& keys)
{
    const SyukeiKind kind = SyukeiKindOfPart(part);
    return Multipliers(RowTargets(g, kind, keys), kind);
}

bool RunSyukeiTable(Grid& g, qint16 part, const SyukeiRowKeys& keys)
{
    if (part == -1)
        return false;
    const SyukeiKind kind = SyukeiKindOfPart(part);
    if (kind == SyukeiKind::Kukaku && g.rows() <= kSyukeiFirstRow) {
        Msg(QStringLiteral("区画が選択されていません。"));
        return false;
    }
    const RedrawOff off(g);
    g.setCols(3);
    bool ok = true;
    QStringList leftOuts;
    // The quantities the engine could not carry, and any the table could not hold.
    QStringList leftOutSuryo;
    const QList<RowTarget> targets = RowTargets(g, kind, keys);
    CrossTable cross(Multipliers(targets, kind));
    // Adds the rows of one result to table row r; a row that leaves out every quantity adds
    // nothing, so that no cell or column stands for it.
    const auto addResult = [&](int r, const SuryoRec& res, quint8 noBaisu) {
        leftOuts.append(res.CountLeftOut);
        leftOutSuryo.append(res.LeftOut);
        for (const SuryoRowRec& row : res.Rows) {
            if (row.SetNo == -1 || row.AllLeftOut())
                continue;
            for (qsizetype j = 0; j < row.Names.size(); ++j)
                if (!cross.add(r, row.Kousyus.value(j), row.Names[j], row.Suryo, noBaisu))
                    leftOutSuryo.append(QStringLiteral("「") + g.textMatrix(r, 0) + QStringLiteral("」の")
                                        + row.Names[j].section(QLatin1Char(':'), 0, 0));
        }
    };
    if (kind == SyukeiKind::Tategu) {
        for (const QString& k : SyukeiTateguKinds())
            for (int r = kSyukeiFirstRow; r < g.rows(); ++r)
                addResult(r, CalcTateguSuryo(g.textMatrix(r, 0), k), 1);
    } else {
        // Each row's records, looked up here; the rows' quantities are worked out side by
        // side under one batch (the store does not change while it computes) and added
        // to the table in row order.
        struct RowCall {
            int rec = -1;        // of a compartment row
            QList<int> recs;     // of an object part's drawing
            QString zumenNo;     // of a partition part's drawing
        };
        QList<RowCall> calls(std::max(0, g.rows() - kSyukeiFirstRow));
        // A row, or a record of a drawing row, whose drawing multiplier or count the totals
        // can't multiply by is named and not computed, as the totals by work type do.
        QList<bool> leftOut(calls.size(), false);
        BaisuBeyondByZumen beyond;
        for (int t = 0; t < calls.size(); ++t) {
            const int r = t + kSyukeiFirstRow;
            RowCall& c = calls[t];
            if (kind == SyukeiKind::Kukaku) {
                // A compartment row needs no drawing: its record is found by its key.
                c.rec = targets[t].rec;
                if (c.rec >= 0 && c.rec < MainDList.size()) {
                    const MainDRec& rec = MainDList.at(c.rec);
                    if (beyond(rec.ZumenNo) || BaisuLeftOut(rec.Kasyo)) {
                        leftOut[t] = true;
                        leftOuts.append(LeftOutEntry(ZumenNameOf(rec.ZumenNo),
                                                     rec.Name.mid(rec.Name.indexOf(QLatin1Char(':')) + 1)));
                    }
                }
                continue;
            }
            c.zumenNo = targets[t].zumenNo;
            if (beyond(c.zumenNo)) {
                leftOut[t] = true;
                leftOuts.append(LeftOutEntry(g.textMatrix(r, 0), QString()));
                continue;
            }
            if (kind == SyukeiKind::Object) {
                c.recs = GetBuiRecIndexes(part, c.zumenNo);
                // Only a compartment has a count to multiply by.
                c.recs.removeIf([&](int i) {
                    if (i < 0 || i >= MainDList.size())
                        return false;
                    const MainDRec& rec = MainDList.at(i);
                    const qsizetype at = rec.Name.indexOf(QLatin1Char(':'));
                    if (at < 0 || !BaisuLeftOut(rec.Kasyo))
                        return false;
                    leftOuts.append(LeftOutEntry(g.textMatrix(r, 0), rec.Name.mid(at + 1)));
                    return true;
                });
            }
        }
        SuryoBatch batch;
        batch.Calls(
            calls.size(),
            [&](qsizetype t, quint8& missing) {
                const RowCall& c = calls.at(t);
                if (leftOut.at(t))
                    return SuryoRec{};
                if (kind == SyukeiKind::Kukaku)
                    return CalcBuiSuryo(part, QList<int>{c.rec}, missing, -1, 0);
                if (kind == SyukeiKind::Object)
                    return CalcBuiSuryo(part, c.recs, missing, -1, 0);
                return CalcPartitionSuryo(c.zumenNo, missing, -1, -1, part, 0);
            },
            [&](qsizetype t, const SuryoOutcome& o) {
                if (o.Refused)
                    TellRefusedPart();
                if (o.Missing) {
                    Msg(QStringLiteral("高さ等が未入力の要素があります。"));
                    ok = false;
                    return false;
                }
                addResult(int(t) + kSyukeiFirstRow, o.Result, 0);
                return true;
            });
    }
    cross.writeTo(g);
    FitSyukeiColumns(g);
    TellLeftOut(leftOuts);
    TellLeftOutSuryo(leftOutSuryo);
    return ok;
}

} // namespace tv
