// The item-colour grid.
#include "editor/colorgrid.h"
#include "editor/sininpform.h"

#include "platform/grid.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/text.h"

namespace tv {

namespace {

// The number must read as a whole number from 0 to the last palette index. An unreadable number or
// one outside the palette gives -1, and -1 leaves the cell uncoloured.
Colour PaletteColour(const QString& number)
{
    int k = -1;
    if (!ReadStoredInt(number, 0, int(PaletteColors.size()) - 1, k))
        return -1;
    return PaletteColors[k];
}

} // namespace

QList<ColorGridRow> ColorGridRows(int part)
{
    const QString dot = QStringLiteral("･");
    // The list starts with one pending row. Each item line writes its set's colours into the
    // pending row. Only a line whose first field holds ':' fills the texts and opens a new pending
    // row.
    QList<ColorGridRow> rows(1);
    for (const KoumokuDRec& set : KoumokuDList) {
        if (set.BuiCode != part)
            continue;
        Colour c0 = -1;
        Colour c1 = -1;
        if (set.SetNo >= 0 && set.SetNo < LineTypes.size()) {
            // Only the first two comma fields of the set's line type are used, one for each colour
            // column.
            const QStringList nums = LineTypes[set.SetNo].split(QLatin1Char(','));
            c0 = PaletteColour(nums.value(0).trimmed());
            c1 = PaletteColour(nums.value(1).trimmed());
        }
        for (const QString& line : set.Items) {
            ColorGridRow& pending = rows.last();
            pending.Color0 = c0;
            pending.Color1 = c1;
            const QStringList f = line.split(dot);
            if (!f.value(0).contains(QLatin1Char(':')))
                continue;
            QString head, rest;
            SplitHeadRest(f.value(0).split(QLatin1Char(':')), head, rest);
            // The eight texts fill columns 2 to 9; the last of them is the set number.
            pending.Texts = {head, rest, f.value(1), f.value(2), f.value(3), f.value(4), f.value(5),
                             QString::number(set.SetNo)};
            rows.append(ColorGridRow{});
        }
    }
    // The trailing pending row is dropped unless it is the only row. So a part without a listed
    // line still gives one empty row.
    if (rows.size() > 1)
        rows.removeLast();
    return rows;
}

void SinInpForm::FillColorGrid(int part)
{
    Grid* g = ColorGrid;
    g->hide();
    const QList<ColorGridRow> rows = ColorGridRows(part);
    // Shrinking to the heading row first drops every old row before the new count is set.
    g->setRows(1);
    g->setRows(1 + int(rows.size()));
    // Refilling clears the current set, both on the window and in the form.
    Win.CurSetNoText = QStringLiteral("-1");
    CurSetNo = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        for (int c = 0; c < g->cols(); ++c) {
            g->clearCellFormat(r, c);
            // Columns 0 and 1 carry no text, only the set's colours.
            g->setTextMatrix(r, c, c >= 2 ? rows[i].Texts.value(c - 2) : QString());
        }
        if (rows[i].Color0 >= 0)
            g->setCellBackColor(r, 0, rows[i].Color0);
        if (rows[i].Color1 >= 0)
            g->setCellBackColor(r, 1, rows[i].Color1);
    }
    g->show();
}

} // namespace tv
