#pragma once
// The cross table of the totals by part: one table row per compartment, drawing or
// fitting type, one data column per (work type, item) pair met, each cell the quantity of
// that item in that row times the row's multiplier, and a total per column.
//
// The table is the window's grid: rows 0 to 4 and columns 0 to 2 are headings, table rows
// start at row 5 and data columns at column 3.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

class Grid;

constexpr int kSyukeiFirstRow = 5;
constexpr int kSyukeiFirstCol = 3;

// How the chosen part is taken off.
enum class SyukeiKind { Kukaku, Object, Partition, Tategu };
SyukeiKind SyukeiKindOfPart(qint16 part);

// The live compartment records of the project, one each, by drawing number and then by
// name (numbers compared as numbers); records of one name in store order.
QList<int> SyukeiKukakuRecords();
// The labels of SyukeiKukakuRecords (a record's Name): two records of one name give the
// same label twice.
QStringList SyukeiKukakuKeys();

// The multiplier text of a compartment row: its count, "*" and its drawing's multiplier
// ("1" for count 1 on multiplier 1; a count without multiplier stays alone). A count of 0
// or empty shows as 1, and a multiplier of 0 as none, as both count as one; a count or a
// multiplier the totals leave out (BaisuLeftOut) shows as it is stored.
QString GetKukakuBaisu(const QString& key);
// The multiplier texts of records (-1: a row that stands for no record), with one pass
// over the drawings for all of them.
QStringList GetKukakuBaisus(const QList<int>& records);
// Those of the first live record of each key (FindKukakuIndex).
QStringList GetKukakuBaisus(const QStringList& keys);
// The multiplier text of a drawing row from the drawing's stored multiplier: "1" for one
// that reads as 0 and is not left out, else as it is stored.
QString ZumenRowBaisu(const QString& stored);

// The part codes listed for the option inside compartments (mode 0) or per drawing
// (mode 1), in their fixed order, each only when the project uses it.
QList<qint16> SyukeiBuiCodes(int mode);

// The fitting kinds: "硝子", "硝子ｼｰﾙ", "枠詰め", then the work types of the fitting
// settings file not among them, in file order. A missing file adds none.
QStringList SyukeiTateguKinds();

// Table set-up and reset: 5 rows, 3 columns and the heading texts.
void SetUpSyukeiTable(Grid& g);
void ResetSyukeiTable(Grid& g);
// Lays the table out as a reset followed by AddSyukeiRows leaves it. Table rows it holds
// already, the same texts in the same order (and neither scrolled nor selected), stay as
// they are: only the data columns go.
void LaySyukeiRows(Grid& g, const QStringList& labels, const QStringList& baisus);
// Appends a table row, widening the multiplier column to its text.
void AddSyukeiRow(Grid& g, const QString& label, const QString& baisu);
// Appends a table row per label, with the multiplier of the same place.
void AddSyukeiRows(Grid& g, const QStringList& labels, const QStringList& baisus);

// Adds one quantity times multiplier to row, into the column of (kousyu, koumoku),
// appending that column when it is new.
void AddSyukeiValue(Grid& g, int row, const QString& kousyu, const QString& koumoku,
                    const QString& suryo, qint64 multiplier);
// Writes the column totals and numbers.
void WriteSyukeiTotals(Grid& g);
// Widens the data columns and the multiplier column, never narrows them, to the width the
// widest figure of each needs: a figure always shows whole.
void FitSyukeiColumns(Grid& g);

// What each table row stands for, as the window laid the rows out: the drawing slot of a
// per-drawing row, the record of a compartment row. Rows past the end of either list are
// looked up by their labels (FindZumenNo, FindKukakuIndex).
struct SyukeiRowKeys {
    QStringList zumenNos;
    QList<int> records;
};

// The multiplier each table row's quantities of part are multiplied by, read from what the
// row stands for: a compartment's count times its drawing's multiplier, a drawing's
// multiplier, each read by StoredBaisu; 1 for a fitting row and a row that stands for
// nothing. Never read back from the row's multiplier text.
QList<qint64> SyukeiRowMultipliers(const Grid& g, qint16 part, const SyukeiRowKeys& keys = {});

// What the totals leave out for a stored drawing multiplier or compartment count they can't
// multiply by (BaisuLeftOut), named by both totals windows alike (TellLeftOut,
// quantity/engine.h): the compartment with its drawing (compartment name not empty), or the
// drawing.
QString LeftOutEntry(const QString& zumenName, const QString& kukakuName);
// The name of drawing slot zumenNo; the number itself when no named slot has it.
QString ZumenNameOf(const QString& zumenNo);
// Whether a drawing's multiplier is one the totals leave out, read once a drawing for a run.
class BaisuBeyondByZumen {
public:
    bool operator()(const QString& zumenNo);

private:
    QHash<QString, bool> known_;
};

// The totals run of part over the table rows. False when the run was refused or stopped
// (the message has been shown); the totals are written whenever rows were computed. A row
// whose multiplier or count the totals can't multiply by is left out and named with the
// elements the engine leaves out for their count (TellLeftOut); the quantities the engine
// leaves out of its rows otherwise are named after them (TellLeftOutSuryo), and a result row
// that leaves out all of them opens no cell. Every value and sum is exact.
bool RunSyukeiTable(Grid& g, qint16 part, const SyukeiRowKeys& keys = {});

} // namespace tv
