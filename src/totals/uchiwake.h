#pragma once
// The per-work-type export without a window: the items of one work type of the totals
// grid laid out in pages of a set number of lines with blank lines between pages, long
// 仕様 broken into lines, the quantity text, the rows of one page, and the
// export options kept in "sendinfo.ini".
#include "totals/syukeikousyu.h"

namespace tv {

// Columns of the export grid.
enum UchiWakeCol : int { UwColPage = 0, UwColName = 1, UwColSiyou = 2, UwColA = 3, UwColB = 4 };
constexpr int kUchiWakeCols = 5;

// How the list is laid out.
struct UchiWakeLayout {
    qint16 Lines = 0;        // item lines per page
    qint16 Blanks = 0;       // blank lines between pages
    qint16 Width = 0;        // characters per 仕様 line
    bool QuantityFirst = false;  // "数量・単位": quantity in column 3, unit in 4
};

// The number at the start of a layout box's text, rounded to a whole 16-bit number (0
// when there is none; beyond the range it stops at the range's end).
qint16 UchiWakeNumber(const QString& text);

// A 仕様 of at least width characters in two or three lines: the first width
// characters, then the rest, or, when the rest is that long too, its first width
// characters and everything after them. Each line trimmed of spaces.
QStringList WrapSiyoText(const QString& text, qint16 width);

// A quantity as the list shows it: above 100 a whole number with thousands separators,
// else one decimal without a trailing ".0" and without a leading zero (".5"; 0 is empty).
// Read and rounded (half away from zero) exactly, so that every digit of a large total
// shows.
QString FormatUchiWakeSuryo(const QString& text);

// The column headings for the chosen column order.
QStringList UchiWakeHeadings(bool quantityFirst);

// The work-type headings of the totals grid, rows 1 to last, in row order.
QStringList UchiWakeKousyuList(const GridRows& totals);

// The export grid for the work type headed heading: row 0 the headings, row 1 the
// heading line, then the item lines with their page numbers and the blank rows between
// pages. Only the headings and an empty row 1 when the totals hold no such group.
GridRows BuildUchiWake(const GridRows& totals, const QString& heading, const UchiWakeLayout& layout);

// The rows of the page whose number reads page (compared as text): first to last. False
// when no row carries it.
bool UchiWakePageRange(const GridRows& rows, const QString& page, int& first, int& last);

// The export options of "sendinfo.ini": column order, the three layout boxes as typed and
// the send mode (0 whole list, 1 one page, 2 the selected line).
struct SendInfo {
    int Syosiki = 0;
    QString Lines;
    QString Blanks;
    QString Width;
    int Bunrui = 0;
};
QString SendInfoPath();
// The options of the file; a missing file, and each missing or unusable line, leave the
// start values.
SendInfo LoadSendInfo();
// Writes the five lines (the boxes cleaned of separators; "選択行送り" as "1"). False on
// a failed write (reported).
bool SaveSendInfo(const SendInfo& info);

} // namespace tv
