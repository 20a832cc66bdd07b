#pragma once
// The quantity list of one part on one drawing: which parts it takes per compartment, the
// engine call behind it and the lines it shows, one block per item set (item lines, one
// line per term and a "計" line). Plain data: the list window writes the lines into its grid.
#include "quantity/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tv {

constexpr int kSuryoListCols = 11;

// List columns.
enum SuryoListCol : int {
    ListColName = 0,     // 項目名
    ListColKousyu = 1,   // 工種
    ListColSign = 2,     // 加減
    ListColFormula = 3,  // 計算式･数量
    ListColEq = 4,       // "=" or "計"
    ListColSuryo = 5,    // 数量
    ListColTani = 6,     // 単位
    ListColKukaku = 7,   // 区画名
    ListColNo = 8,       // No.
    ListColComment = 9,  // コメント
    ListColMark = 10,    // *
};

inline const QString kListTotalText = QStringLiteral("計");

struct SuryoListLine {
    std::array<QString, kSuryoListCols> Cells;
    // The line's term is one the totals leave out (SuryoRowRec::LeftOut): its "計" line does
    // not add it, and its formula and quantity stand behind kLeftOutMark (ListedSuryoTerm).
    bool LeftOut = false;
    bool isTotal() const { return Cells[ListColEq] == kListTotalText; }
};

// True for the parts the list takes per compartment: every code 1 to 31 but 2, 5, 6, 8,
// 12, 18 to 21 and 27.
bool IsSuryoListKukakuPart(qint16 part);

// The compartment records of the drawing, in store order: the live records of that drawing
// and kind whose Name holds ":". Only the kind "内装" lists compartments.
QList<int> SuryoKukakuRecords(const QString& zumenNo, const QString& kind);
// Their keys (Names): two records of one name give the same key twice.
QStringList SuryoKukakuKeys(const QString& zumenNo, const QString& kind);

// The engine's rows of one part on the drawing, raw (no multipliers): object parts over
// the drawing's records of the part, partition parts over its partitions, part -1 nothing,
// every other part over recIndexes. A part code the engine has no group for is refused
// with the engine's message even when there is no record to visit.
SuryoRec CalcSuryoListRows(qint16 part, const QString& zumenNo, const QList<int>& recIndexes,
                           quint8& missing);

// The list lines of a result, as the window shows and copies them: a block per row with an
// item set, without empty lines. A term left out of its row's total keeps its formula and
// quantity, whole, each behind kLeftOutMark, so that a paste of the list adds up to its "計"
// lines.
QList<SuryoListLine> SuryoListLines(qint16 part, const SuryoRec& result);

} // namespace tv
