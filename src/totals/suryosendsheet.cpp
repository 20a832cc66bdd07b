/*
 * Builds and edits a 1000-row send sheet: FillSendSheet appends the quantity list's groups (items,
 * terms, subtotal) into the block that SendBlockOfPart picks for the part, and the other commands
 * change cells in place. Each block holds marker, item, an optional 建具 column, formula, sign and
 * value columns, laid out by SendBlock from kMarkers and kExtras, so SetUp, FillSendSheet and
 * FitValueColumns agree on where each column lies. Send puts a row range of one block, or of all
 * columns, on the clipboard. Copy records the selection's spans in CopyColSpan and CopyRowSpan,
 * which Paste needs and then resets. ShiftSendRows moves a block's rows through the hidden buffer
 * grid, which SetUp must size first.
 */
#include "totals/suryosendsheet.h"

#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/decimal.h"
#include "store/numbers.h"
#include "store/text.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>

namespace tv {

const QList<qint16> kSendSheetParts = {13, 14, 16, 22, 23, 24, 1,  25, 3,  4, 30,
                                       17, 15, 31, 9,  7,  11, 26, 29, 10, 28};

namespace {

const QString kMaru = QStringLiteral("○");
const QString kSankaku = QStringLiteral("▲");
const QString kSyokei = QStringLiteral("小計");
const QString kCannot = QStringLiteral("処理できません");
const QString kMoxTitle = QStringLiteral("Mox送り");
const QStringList kBlockNames = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                 QStringLiteral("天井"), QStringLiteral("雑")};
// Marker column and extra "建具" column of the five blocks.
constexpr int kMarkers[5] = {1, 6, 12, 18, 23};
// Markers 6 and 12 carry the extra column, so those blocks span six columns (6 to 11, 12 to 17)
// and the others span five; Send's options and blockWidth repeat these spans.
constexpr int kExtras[5] = {0, 1, 1, 0, 0};
const Colour kBand = MakeColour(230, 232, 238);
const Colour kWhite = MakeColour(255, 255, 255);

void PutClipboard(const QString& text)
{
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setText(text);
}

} // namespace

// Parts 14, 16, 22 and 23 go to the two blocks with a 建具 column. Every other code, including the 0
// that FitValueColumns passes, lands in the last block at column 23.
SendBlock SendBlockOfPart(qint16 part)
{
    switch (part) {
    case 13: return SendBlock{1, 0};
    case 14: return SendBlock{6, 1};
    case 16: case 22: case 23: return SendBlock{12, 1};
    case 24: return SendBlock{18, 0};
    default: return SendBlock{23, 0};
    }
}

SuryoSendSheet::SuryoSendSheet(Grid* sheet, Grid* buffer) : sheet_(sheet), buffer_(buffer) {}

void SuryoSendSheet::SetUp(Colour back)
{
    Grid& g = *sheet_;
    g.setRedraw(false);
    // Each size is one more than the data size, to leave room for the fixed heading row and the
    // row-number column.
    g.setCols(kSendCols + 1);
    g.setRows(kSendRows + 1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setDefaultRowHeight(270);
    g.setBackColorBkg(back);
    g.setBackColorFixed(MakeColour(224, 221, 193));
    g.setTextMatrix(0, 0, QStringLiteral("*"));
    g.setColWidth(0, 400);
    for (int c = 0; c <= kSendCols; ++c)
        g.setFixedAlignment(c, Qt::AlignCenter);
    // The headings follow SendBlock's column arithmetic, e.g. marker 6 with extra 1 gives item 7,
    // 建具 8, formula 9, sign 10 and value 11.
    for (int b = 0; b < 5; ++b) {
        const SendBlock block{kMarkers[b], kExtras[b]};
        g.setTextMatrix(0, block.marker, kBlockNames[b]);
        g.setColWidth(block.marker, 500);
        g.setTextMatrix(0, block.itemCol(), QStringLiteral("項目"));
        g.setColWidth(block.itemCol(), 2500);
        if (block.extra) {
            g.setTextMatrix(0, block.marker + 2, QStringLiteral("建具"));
            g.setColWidth(block.marker + 2, 850);
        }
        g.setTextMatrix(0, block.formulaCol(), QStringLiteral("計算式"));
        g.setColWidth(block.formulaCol(), 2000);
        g.setTextMatrix(0, block.signCol(), QStringLiteral("減"));
        g.setColWidth(block.signCol(), 500);
        g.setTextMatrix(0, block.valueCol(), QStringLiteral("値"));
        g.setColWidth(block.valueCol(), 850);
    }
    for (int r = 1; r <= kSendRows; ++r)
        g.setTextMatrix(r, 0, QString::number(r));
    g.setRow(1);
    g.setCol(1);
    g.setRedraw(true);
    PaintSendSheetBands();

    // The buffer needs one column per column of the widest block, since ShiftSendRows copies into
    // columns 0 to 5, and as many rows as the sheet has.
    buffer_->setCols(7);
    buffer_->setRows(kSendRows + 1);
}

void SuryoSendSheet::PaintSendSheetBands()
{
    // The band starts are every 50 rows, so neighbouring pairs give rows 1 to 50, 51 to 100 and so
    // on up to 500. Odd pairs take kBand, so the colours alternate starting from white, and rows
    // past 500 are not painted here.
    const QStringList starts = SplitText(QStringLiteral("1.51.101.151.201.251.301.351.401.451.501"),
                                         QStringLiteral("."));
    sheet_->setRedraw(false);
    for (int e = 0; e + 1 < starts.size(); ++e) {
        const int from = starts[e].toInt();
        const int to = starts[e + 1].toInt() - 1;
        for (int r = from; r <= to; ++r)
            for (int c = 1; c <= kSendCols; ++c)
                sheet_->setCellBackColor(r, c, e % 2 ? kBand : kWhite);
    }
    sheet_->setRedraw(true);
}

void SuryoSendSheet::Clear()
{
    // Only the texts are emptied; the band colours and column widths stay.
    sheet_->setRedraw(false);
    for (int r = 1; r <= kSendRows; ++r)
        for (int c = 1; c <= kSendCols; ++c)
            sheet_->setTextMatrix(r, c, QString());
    sheet_->setRedraw(true);
}

bool SuryoSendSheet::FillSendSheet(qint16 part, const QList<SuryoListLine>& lines)
{
    Grid& g = *sheet_;
    const SendBlock b = SendBlockOfPart(part);
    // last ends as the highest row with any text in the block's columns, so a gap inside the block
    // does not stop the search.
    int last = 0;
    for (int r = 1; r <= kSendRows; ++r)
        for (int c = b.marker; c <= b.valueCol(); ++c)
            if (!g.textMatrix(r, c).isEmpty()) {
                last = r;
                break;
            }
    // A blank row is kept between what the block already held and the new groups.
    int row = last == 0 ? 1 : last + 2;

    struct Collected {
        QString name, formula, sign, suryo, comment;
    };
    // A term the totals leave out carries its marked formula (SuryoListLines) but no value
    // into the sheet: its subtotal leaves it out.
    const auto valueOf = [](const SuryoListLine& line) {
        return line.LeftOut ? QString() : line.Cells[ListColSuryo];
    };
    QList<Collected> group;
    const auto signText = [](QString s) {
        return s.replace(QLatin1Char('-'), kSankaku).remove(QLatin1Char('+'));
    };
    bool ok = true;
    g.setRedraw(false);
    // Lines collect until a total line closes the group, so lines after the last total line are
    // never written.
    for (const SuryoListLine& line : lines) {
        const auto& c = line.Cells;
        if (!line.isTotal()) {
            group.append(Collected{c[ListColName], c[ListColFormula], c[ListColSign],
                                   valueOf(line), c[ListColComment]});
            continue;
        }
        // Rows the group takes: its items, then its terms (the first on the last item's
        // row), then the subtotal.
        int items = 0;
        for (const Collected& k : group)
            items += k.name.isEmpty() ? 0 : 1;
        int terms = 1;
        for (qsizetype k = 1; k < group.size(); ++k)
            terms += group[k].formula.isEmpty() ? 0 : 1;
        // Traced with row 1 and a group of three lines where only the first has a name and all
        // have formulas: items 1, terms 3, so lastRow is 1 + 1 - 1 + 3 = 4. That is the subtotal's
        // row, with the item and the first term on row 1 and the other terms on rows 2 and 3.
        const int lastRow = row + items - (items > 0 ? 1 : 0) + terms;
        if (lastRow > kSendRows) {
            // Breaking here leaves the earlier groups written and skips every later line.
            ok = false;
            break;
        }
        for (const Collected& k : group) {
            if (k.name.isEmpty())
                continue;
            g.setTextMatrix(row, b.marker, kMaru);
            g.setTextMatrix(row, b.itemCol(), k.name);
            ++row;
        }
        // The first term shares the row of the last item; a group without items starts
        // its terms on a row of its own.
        if (items > 0)
            --row;
        // For a total line that comes right after another, value(0) gives an empty Collected, so a
        // blank term row stands before that subtotal.
        const Collected first = group.value(0);
        g.setTextMatrix(row, b.formulaCol(), first.formula);
        g.setTextMatrix(row, b.signCol(), signText(first.sign));
        g.setTextMatrix(row, b.valueCol(), first.suryo);
        ++row;
        for (qsizetype k = 1; k < group.size(); ++k) {
            if (group[k].formula.isEmpty())
                continue;
            g.setTextMatrix(row, b.formulaCol(), group[k].formula);
            // Later terms put their comment in the item column; the first term's row keeps the
            // item name written there, if any.
            g.setTextMatrix(row, b.itemCol(), group[k].comment);
            g.setTextMatrix(row, b.signCol(), signText(group[k].sign));
            g.setTextMatrix(row, b.valueCol(), group[k].suryo);
            ++row;
        }
        g.setTextMatrix(row, b.formulaCol(), kSyokei);
        g.setTextMatrix(row, b.valueCol(), c[ListColSuryo]);
        // The skipped row keeps groups apart, matching the +2 used when starting below existing
        // text.
        row += 2;
        group.clear();
    }
    for (int r = 1; r <= kSendRows; ++r)
        g.setTextMatrix(r, 0, QString::number(r));
    FitValueColumns();
    g.setRedraw(true);
    if (!ok)
        Msg(kCannot);
    return ok;
}

bool SuryoSendSheet::Send(const QString& range, int option)
{
    if (!range.contains(QLatin1Char('-'))) {
        Msg(QStringLiteral("開始行と終了行を指定してください。"), kMoxTitle);
        return false;
    }
    int c1 = 1, c2 = kSendCols;
    switch (option) {
    // Each column range is one block's span. Option 5, or any other value, keeps all 27 columns.
    case 0: c1 = 1; c2 = 5; break;
    case 1: c1 = 6; c2 = 11; break;
    case 2: c1 = 12; c2 = 17; break;
    case 3: c1 = 18; c2 = 22; break;
    case 4: c1 = 23; c2 = 27; break;
    default: break;
    }
    const QStringList pieces = SplitText(range, QStringLiteral("-"));
    // Whole rows, halves to even; far too large a number stays far too large.
    const double start = std::nearbyint(ReadNumber(pieces.value(0)));
    double end = std::nearbyint(ReadNumber(pieces.value(1)));
    if (start < 1) {
        Msg(QStringLiteral("開始行は1以上を入力してください。"), kMoxTitle);
        return false;
    }
    if (end > kSendRows) {
        Msg(QStringLiteral("終了行が大きすぎます。"), kMoxTitle);
        return false;
    }
    // An end of 0 stands for the last row, 1000. The earlier check lets 0 through to this point.
    if (end == 0)
        end = kSendRows;
    // A start row past the sheet reaches past its last row as surely as an end row does.
    if (start > kSendRows) {
        Msg(QStringLiteral("終了行が大きすぎます。"), kMoxTitle);
        return false;
    }
    // Either order is taken, so "10-3" sends rows 3 to 10.
    const int r1 = int(std::min(start, end));
    const int r2 = int(std::max(start, end));
    PutClipboard(sheet_->clipText(r1, c1, r2, c2));
    Msg(QStringLiteral("送りました。"), QStringLiteral("Mox一括送り"));
    return true;
}

void SuryoSendSheet::Copy()
{
    PutClipboard(sheet_->clip());
    // The spans are negative when the selection runs up or left of the current cell; Paste
    // rebuilds the rectangle from them.
    CopyColSpan = sheet_->colSel() - sheet_->col();
    CopyRowSpan = sheet_->rowSel() - sheet_->row();
}

int SuryoSendSheet::currentMarker() const
{
    const int c = sheet_->col();
    // A column counts as a marker when its heading is one of the block names.
    return kBlockNames.contains(sheet_->textMatrix(0, c)) && c >= 1 ? c : -1;
}

int SuryoSendSheet::blockWidth(int marker) const
{
    // This agrees with SendBlock::width for the markers in kMarkers, where only 6 and 12 carry the
    // 建具 column.
    return marker == 6 || marker == 12 ? 6 : 5;
}

void SuryoSendSheet::Paste()
{
    if (currentMarker() < 0)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    // Copying a single cell leaves both spans at 0, so nothing is pasted. Either way the spans
    // reset below, so each Copy allows one Paste.
    if ((CopyColSpan != 0 || CopyRowSpan != 0) && !text.isEmpty()) {
        const int r = sheet_->row(), c = sheet_->col();
        const int r1 = std::min(r, r + CopyRowSpan), r2 = std::max(r, r + CopyRowSpan);
        const int c1 = std::min(c, c + CopyColSpan), c2 = std::max(c, c + CopyColSpan);
        if (r1 < 1 || c1 < 1 || r2 > kSendRows || c2 > kSendCols) {
            // The copied range does not fit here: nothing is written past the sheet.
            Msg(kCannot);
        } else {
            sheet_->setRowSel(r + CopyRowSpan);
            sheet_->setColSel(c + CopyColSpan);
            // Line feeds are dropped and rows are split at carriage returns, cells at tabs. Rows
            // or cells beyond the copied rectangle are ignored.
            const QStringList rows = QString(text).remove(QLatin1Char('\n')).split(QLatin1Char('\r'));
            sheet_->setRedraw(false);
            for (int i = 0; i <= r2 - r1 && i < rows.size(); ++i) {
                const QStringList cells = rows[i].split(QLatin1Char('\t'));
                for (int j = 0; j <= c2 - c1 && j < cells.size(); ++j)
                    sheet_->setTextMatrix(r1 + i, c1 + j, cells[j]);
            }
            sheet_->setRedraw(true);
            QGuiApplication::clipboard()->clear();
        }
    }
    CopyColSpan = 0;
    CopyRowSpan = 0;
}

void SuryoSendSheet::Delete()
{
    if (Msg(QStringLiteral("削除します。"), kConfirmTitle, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    const int r1 = sheet_->row(), c1 = sheet_->col();
    const int r2 = sheet_->rowSel(), c2 = sheet_->colSel();
    // Nothing is emptied for a single-cell selection or a current cell in the heading row or
    // number column. The loops run from the current cell toward the selection's end, so a
    // selection that extends up or left empties nothing.
    if ((r1 == r2 && c1 == c2) || r1 == 0 || c1 == 0)
        return;
    sheet_->setRedraw(false);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            sheet_->setTextMatrix(r, c, QString());
    sheet_->setRedraw(true);
}

void SuryoSendSheet::ShiftSendRows(bool up)
{
    const int s = currentMarker();
    if (s < 0)
        return;
    const int w = blockWidth(s);
    const int cur = sheet_->row();
    if (up && cur <= 1)
        return;
    // Moving up overwrites the row above, so that row must be empty in every column of the block.
    if (up) {
        for (int c = s; c < s + w; ++c)
            if (!sheet_->textMatrix(cur - 1, c).isEmpty()) {
                Msg(QStringLiteral("入力があります。"));
                return;
            }
    }
    buffer_->clearTexts();
    sheet_->setRedraw(false);
    // Rows cur to 1000 of the block go to buffer rows 1 onward, in columns 0 to w-1.
    for (int r = cur; r <= kSendRows; ++r)
        for (int k = 0; k < w; ++k)
            buffer_->setTextMatrix(r - cur + 1, k, sheet_->textMatrix(r, s + k));
    if (!up)
        for (int k = 0; k < w; ++k)
            sheet_->setTextMatrix(cur, s + k, QString());
    const int to = up ? cur - 1 : cur + 1;
    // The current row follows the moved rows.
    sheet_->setRow(to);
    // Rows to through 999 are rewritten and row 1000 keeps its text. Down at row 5: row 5 is
    // emptied and rows 6 to 999 take the old rows 5 to 998. Up at row 5: rows 4 to 999 take the
    // old rows 5 to 1000.
    for (int r = to; r <= kSendRows - 1; ++r)
        for (int k = 0; k < w; ++k)
            sheet_->setTextMatrix(r, s + k, buffer_->textMatrix(r - to + 1, k));
    sheet_->setRedraw(true);
}

void SuryoSendSheet::Subtotal()
{
    const int row = sheet_->row(), col = sheet_->col();
    // The current cell must be two columns right of a 小計 cell, which within a block is the value
    // column of a subtotal row.
    if (col < 2 || sheet_->textMatrix(row, col - 2) != kSyokei) {
        Msg(kCannot);
        return;
    }
    // Added exactly; a value beyond what the totals hold leaves no sum to write.
    Millionths sum = 0;
    bool held = true;
    // The sum and held reset after each earlier subtotal row, so only the rows since the previous
    // subtotal count. For example, rows holding 1.5, 2.25, 小計, 3 above the current row give 3, and
    // a value that cannot be held spoils the sum only until the next subtotal row.
    for (int r = 1; r < row; ++r) {
        Millionths v = 0;
        if (ReadMillionths(sheet_->textMatrix(r, col), v) == DecimalRead::Beyond || !AddMillionths(sum, v, sum))
            held = false;
        if (sheet_->textMatrix(r, col - 2) == kSyokei) {
            sum = 0;
            held = true;
        }
    }
    sheet_->setTextMatrix(row, col, held ? WriteMillionths(sum, 2, false) : QStringLiteral("?"));
    FitValueColumns();
}

void SuryoSendSheet::FitValueColumns()
{
    for (const SendBlock& b : {SendBlockOfPart(13), SendBlockOfPart(14), SendBlockOfPart(16),
                               SendBlockOfPart(24), SendBlockOfPart(0)}) {
        // widestTextTwips measures rows 1 to 1000. 850 is the width SetUp gives, so a value column
        // never shrinks below it.
        const int widest = sheet_->widestTextTwips(b.valueCol(), 1, kSendRows);
        sheet_->setColWidth(b.valueCol(), std::max(850, widest));
    }
}

void SuryoSendSheet::SubtotalMark()
{
    const int row = sheet_->row(), col = sheet_->col();
    // Only the formula column, found by its heading, takes the mark.
    if (sheet_->textMatrix(0, col) != QStringLiteral("計算式")) {
        Msg(kCannot);
        return;
    }
    // An empty cell gets 小計 and a 小計 cell is emptied; any other text is refused.
    const QString t = sheet_->textMatrix(row, col);
    if (t.isEmpty())
        sheet_->setTextMatrix(row, col, kSyokei);
    else if (t == kSyokei)
        sheet_->setTextMatrix(row, col, QString());
    else
        Msg(kCannot);
}

} // namespace tv
