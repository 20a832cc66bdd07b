/*
 * Lays out one work type of the totals grid as the rows of the export grid, and keeps the export
 * options. BuildUchiWake takes the group's rows from its heading to the next different work type.
 * It gives each nonzero item one line per 仕様 piece, stamped with the page number, and puts blank
 * rows between pages. UchiWakePageRange later finds a page by that number text. LoadSendInfo reads
 * the five lines in the order SaveSendInfo writes them.
 */
#include "totals/uchiwake.h"

#include "platform/core/textfile.h"
#include "store/decimal.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/text.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

QStringList EmptyUchiWakeRow() { return QStringList(kUchiWakeCols, QString()); }

} // namespace

qint16 UchiWakeNumber(const QString& text)
{
    const double v = std::nearbyint(ReadNumber(text));
    // A NaN or infinity gives 0, and any other value is clamped to the qint16 range, so 40000
    // gives 32767.
    if (!std::isfinite(v))
        return 0;
    return qint16(std::clamp(v, -32768.0, 32767.0));
}

QStringList WrapSiyoText(const QString& text, qint16 width)
{
    // A negative width counts as 0. With width 10 and a 25-character text without spaces, the
    // lines hold 10, 10 and 5 characters. With 17 characters the rest has 7, fewer than 10, so
    // there are two lines.
    const qsizetype w = std::max<qsizetype>(0, width);
    QStringList lines{TrimSpaces(text.left(w))};
    const QString rest = TrimSpaces(text.mid(w));
    if (rest.size() < w) {
        lines.append(rest);
    } else {
        lines.append(TrimSpaces(rest.left(w)));
        lines.append(TrimSpaces(rest.mid(w)));
    }
    return lines;
}

QString FormatUchiWakeSuryo(const QString& text)
{
    const QString plain = QString(text).remove(QLatin1Char(','));
    Millionths v = 0;
    // A number beyond what the totals hold shows as it stands.
    if (ReadMillionths(plain, v) == DecimalRead::Beyond)
        return plain.trimmed();
    static const Millionths kHundred = 100 * Millionths(1000000);
    if (v > kHundred)
        return WriteMillionths(v, 0, true, false);
    // Exactly 100 is not above kHundred, so it takes this path. When the one-decimal text ends in
    // 0, as 12.04 rounded to 12.0 does, the whole-number text is used instead, while 12.06 keeps
    // its one decimal.
    const Millionths r = RoundMillionths(v, 1);
    const QString one = WriteMillionths(r, 1, true, false);
    if (one.endsWith(QLatin1Char('0')))
        return WriteMillionths(r, 0, true, false);
    return one;
}

QStringList UchiWakeHeadings(bool quantityFirst)
{
    const QString unit = QStringLiteral("単位");
    const QString quantity = QStringLiteral("数量");
    return {QStringLiteral("No"), QStringLiteral("名称"), QStringLiteral("仕様"),
            quantityFirst ? quantity : unit, quantityFirst ? unit : quantity};
}

QStringList UchiWakeKousyuList(const GridRows& totals)
{
    QStringList list;
    for (qsizetype r = 1; r < totals.size(); ++r) {
        const QString heading = totals.at(r).value(ColKousyu);
        if (!heading.isEmpty())
            list.append(heading);
    }
    return list;
}

GridRows BuildUchiWake(const GridRows& totals, const QString& heading, const UchiWakeLayout& layout)
{
    GridRows rows{UchiWakeHeadings(layout.QuantityFirst), EmptyUchiWakeRow()};
    const qsizetype count = totals.size();
    qsizetype start = -1;
    for (qsizetype r = 1; r < count; ++r)
        if (totals.at(r).value(ColKousyu) == heading) {
            start = r;
            break;
        }
    if (start < 0)
        return rows;
    // A group with no later different work type ends at count - 2, which leaves out the grid's
    // last row. Empty work types and repeats of heading keep the group going.
    qsizetype end = count - 2;
    for (qsizetype r = start + 1; r < count; ++r) {
        const QString k = totals.at(r).value(ColKousyu);
        if (!k.isEmpty() && k != heading) {
            end = r - 1;
            break;
        }
    }

    int page = 1;
    int line = 1;
    const auto advance = [&] {
        rows.append(EmptyUchiWakeRow());
        if (++line > layout.Lines) {
            for (int b = 0; b < layout.Blanks; ++b)
                rows.append(EmptyUchiWakeRow());
            line = 1;
            ++page;
        }
    };
    const auto putLines = [&](const QStringList& pieces) {
        for (const QString& piece : pieces) {
            rows.last()[UwColPage] = QString::number(page);
            rows.last()[UwColSiyou] = piece;
            advance();
        }
    };

    for (qsizetype r = start; r <= end; ++r) {
        const QStringList& row = totals.at(r);
        // The heading row names row 1 and opens row 2, then goes on to be read as an item too.
        // Later rows without a name are skipped.
        if (r == start) {
            rows.last()[UwColName] = heading;
            rows.append(EmptyUchiWakeRow());
            line = 1;
        } else if (row.value(ColName).isEmpty()) {
            continue;
        }
        const QString quantity = row.value(ColSuryo);
        if (ReadsAsZero(quantity))
            continue;
        QStringList& first = rows.last();
        first[UwColPage] = QString::number(page);
        first[UwColName] = row.value(ColName);
        const QString unit = row.value(ColTani);
        const QString shown = FormatUchiWakeSuryo(quantity);
        first[UwColA] = layout.QuantityFirst ? shown : unit;
        first[UwColB] = layout.QuantityFirst ? unit : shown;
        const QString siyou = row.value(ColSiyou);
        if (siyou.contains(QLatin1Char(':')))
            putLines(siyou.split(QLatin1Char(':')));
        else if (siyou.size() < layout.Width)
            putLines({siyou});
        else
            putLines(WrapSiyoText(siyou, layout.Width));
    }
    // Drops the empty row the last advance opened. A group with no nonzero item is left with only
    // the headings and the heading line.
    if (rows.size() > 2)
        rows.removeLast();
    return rows;
}

bool UchiWakePageRange(const GridRows& rows, const QString& page, int& first, int& last)
{
    const int count = int(rows.size());
    first = -1;
    for (int r = 1; r < count; ++r)
        if (rows.at(r).value(UwColPage) == page) {
            first = r;
            break;
        }
    if (first < 0)
        return false;
    last = count - 1;
    // A row whose page text differs, such as a blank row between pages, ends the range.
    for (int r = first + 1; r < count; ++r)
        if (rows.at(r).value(UwColPage) != page) {
            last = r - 1;
            break;
        }
    return true;
}

QString SendInfoPath() { return TreePath({QStringLiteral("set"), QStringLiteral("sendinfo.ini")}); }

SendInfo LoadSendInfo()
{
    SendInfo info;
    QStringList lines;
    ReadLinesOrReport(SendInfoPath(), lines);
    int v = 0;
    // Syosiki and Bunrui change only when ReadStoredInt accepts them with the bounds 0, 1 and 0,
    // 2. UchiWakeForm indexes its option buttons by these values.
    if (lines.size() >= 1 && ReadStoredInt(lines.at(0), 0, 1, v))
        info.Syosiki = v;
    if (lines.size() >= 2)
        info.Lines = lines.at(1);
    if (lines.size() >= 3)
        info.Blanks = lines.at(2);
    if (lines.size() >= 4)
        info.Width = lines.at(3);
    if (lines.size() >= 5 && ReadStoredInt(lines.at(4), 0, 2, v))
        info.Bunrui = v;
    return info;
}

bool SaveSendInfo(const SendInfo& info)
{
    const QStringList lines{info.Syosiki == 0 ? QStringLiteral("0") : QStringLiteral("1"),
                            SanitizeText(info.Lines), SanitizeText(info.Blanks),
                            SanitizeText(info.Width),
                            info.Bunrui == 0 ? QStringLiteral("0") : QStringLiteral("1")};
    return WriteTextLines(SendInfoPath(), lines);
}

} // namespace tv
