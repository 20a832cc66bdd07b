/*
 * Keeps the fitting size list: it loads the size list file into a grid with two header rows over
 * one row per size, lets sizes be typed into five boxes to be registered, corrected or deleted,
 * and writes the grid back through done. loadSizes fills the grid, sortSizeList reorders it and
 * drops rows whose sign is empty, and numberSizeRows writes the row numbers in column 0;
 * registerSize and deleteSize end in that sort when they add or clear a row. Clicking a row copies
 * its five cells into the boxes, and Enter walks through the boxes and registers from the last
 * one. readFailed_ and changed_ decide in done whether the file is written.
 */
#include "fittings/tategusizeform.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/ranges.h"
#include "store/tategu.h"
#include "store/text.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace tv {

namespace {

// Column 0 holds the row numbers and columns 1 to 5 hold sign, number, W, H and lower-edge height;
// the widths are in the grid's twips.
constexpr int kCols = 7;
constexpr int kFirstRow = 2;
constexpr int kWidths[kCols] = {350, 650, 500, 1150, 1150, 862, 1};
const QString kInputTitle = QStringLiteral("入力確認");
const Colour kClickedRow = MakeColour(232, 250, 233);
const Colour kWhite = MakeColour(255, 255, 255);

} // namespace

// Trims the text and keeps it as typed unless its number reads as zero, so for example "0.0" is
// stored as "0".
QString TateguSillText(const QString& typed)
{
    const QString t = typed.trimmed();
    return ReadNumber(t) == 0.0 ? QStringLiteral("0") : t;
}

// Joins ten comma fields: two fixed tags, the sign-number key, sign, number, W, H, lower-edge
// height and two empty fields; for sign "A" and number "1" the third field is "A-1", and loadSizes
// reads sign to height back from fields 3 to 7.
QString TateguSizeLine(const QString& fugo, const QString& no, const QString& w, const QString& h,
                       const QString& sillH)
{
    const QString f = SanitizeText(fugo);
    const QString n = SanitizeText(no);
    return QStringList{QStringLiteral("ZZTS"), QStringLiteral("TateguSize"), f + QLatin1Char('-') + n,
                       f, n, SanitizeText(w), SanitizeText(h), SanitizeText(sillH), QString(),
                       QString()}
        .join(QLatin1Char(','));
}

TateguSizeForm::TateguSizeForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("TateguSizeForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("建具サイズ"));
    SetBackColour(this, FormBackColor);
    setFixedSize(TwipsSize(5460, 10200));
    move(mainWindow ? mainWindow->frameGeometry().left() : 0, TwipsToPixels(2500));

    const char* guides[5] = {"[符号]", "[番号]", "[W]", "[H]", "[下端H]"};
    // (label left, box left, box width, top) per input box.
    const int place[5][4] = {{210, 780, 900, 480},  {1830, 2400, 700, 480},
                             {210, 510, 900, 900},  {1530, 1800, 900, 900},
                             {2820, 3480, 700, 900}};
    for (int i = 0; i < 5; ++i) {
        GuideGd[i] = MakeLabel(this, QStringLiteral("GuideGd_%1").arg(i), QString::fromUtf8(guides[i]),
                               place[i][0], place[i][3] + 30, 0);
        TateguInpTx[i] = new QLineEdit(this);
        TateguInpTx[i]->setObjectName(QStringLiteral("TateguInpTx_%1").arg(i));
        TateguInpTx[i]->setGeometry(TwipsRect(place[i][1], place[i][3], place[i][2], 285));
    }
    SetBackColour(TateguInpTx[0], MakeColour(255, 255, 192));

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 4800, 75, true);
    // Index 1 has no button; the connect loop skips the null entry and CmdGd_Click has no case for
    // it.
    CmdGd[1] = nullptr;
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("登録"), 4440, 510, true);
    CmdGd[3] = MakeButton(this, 3, QStringLiteral("削除"), 4440, 930, true);
    for (LabelButton* b : CmdGd)
        if (b)
            connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 5355, 390);

    ListGrid = new Grid(this);
    ListGrid->setObjectName(QStringLiteral("ListGrid"));
    ListGrid->setFrameShape(QFrame::NoFrame);
    ListGrid->setBackColorFixed(MakeColour(224, 221, 193));
    ListGrid->setBackColorBkg(FormBackColor);
    ListGrid->setCols(kCols);
    ListGrid->setRows(kFirstRow);
    ListGrid->setFixedRows(kFirstRow);
    ListGrid->setFixedCols(1);
    ListGrid->setRowHeight(0, 270);
    int width = 0;
    for (int c = 0; c < kCols; ++c) {
        ListGrid->setColWidth(c, kWidths[c]);
        width += kWidths[c];
    }
    const char* heads[kCols][2] = {{"", ""},          {"", "符号"},     {"サイズ", "番号"}, {"サイズ", "W"},
                                   {"サイズ", "H"}, {"サイズ", "下端H"}, {"", ""}};
    for (int c = 0; c < kCols; ++c) {
        ListGrid->setTextMatrix(0, c, QString::fromUtf8(heads[c][0]));
        ListGrid->setTextMatrix(1, c, QString::fromUtf8(heads[c][1]));
    }
    for (int c = 1; c < kCols; ++c) {
        ListGrid->setFixedAlignment(c, Qt::AlignCenter);
        ListGrid->setColAlignment(c, Qt::AlignCenter);
    }
    ListGrid->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ListGrid->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    ListGrid->setGeometry(TwipsRect(210, 1545, width + 270, 7915));
    connect(ListGrid, &Grid::cellClicked, this, [this](int row, int) {
        // The row number column selects its row too.
        if (row >= kFirstRow)
            ListGrid->setRow(row);
        ListGrid_Click();
    });

    NoteLabel = MakeLabel(this, QStringLiteral("Label1"),
                          QStringLiteral("※配置済の建具の下端Hをここで変更しても、情報は変更されません。"),
                          210, 9520, MakeColour(255, 128, 0));
    NoteLabel->setWordWrap(true);
    NoteLabel->setGeometry(TwipsRect(210, 9520, 5040, 540));

    // Rows are loaded before the merge settings and numbered afterwards, so every loaded row gets
    // its number.
    loadSizes();
    ListGrid->setMergeRow(0, true);
    ListGrid->setMergeCells(true);
    numberSizeRows();

    ResetLabelButtonsOnMove(this, this);
    // The filter sits on the dialog and on every child that exists at this point, so key presses
    // in the boxes reach eventFilter first.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TateguSizeForm::loadSizes()
{
    QStringList lines;
    // Any status other than Failed goes on to read whatever lines came back.
    const ReadStatus status = ReadTextLines(WorkPaths[SlotTateguSize], lines);
    if (status == ReadStatus::Failed) {
        // The file is left as it is unless a size is registered or deleted here.
        readFailed_ = true;
        ReportReadFailure(WorkPaths[SlotTateguSize]);
        return;
    }
    for (const QString& line : lines) {
        // A line reading exactly "start" ends the sizes, and nothing after it is read.
        if (line == QStringLiteral("start"))
            break;
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char(','));
        // A line without a sign and a number is no size.
        if (f.size() < 5)
            continue;
        // Each size appends one row: fields 3 to 7 go to columns 1 to 5, and a missing field gives
        // an empty cell.
        const int r = ListGrid->rows();
        ListGrid->setRows(r + 1);
        for (int c = 1; c <= 5; ++c)
            ListGrid->setTextMatrix(r, c, f.value(c + 2).trimmed());
    }
}

void TateguSizeForm::numberSizeRows()
{
    // Row 2, the first data row, is numbered 1.
    for (int r = kFirstRow; r < ListGrid->rows(); ++r)
        ListGrid->setTextMatrix(r, 0, QString::number(r - 1));
}

int TateguSizeForm::findRow(const QString& fugo, const QString& no) const
{
    // Compares trimmed cells with the given texts, which callers trim first; the first match wins.
    for (int r = kFirstRow; r < ListGrid->rows(); ++r)
        if (ListGrid->textMatrix(r, 1).trimmed() == fugo && ListGrid->textMatrix(r, 2).trimmed() == no)
            return r;
    return -1;
}

void TateguSizeForm::sortSizeList()
{
    // Rows with an empty sign are left out here, which is how deleteSize removes a row it has
    // cleared.
    QList<QStringList> rows;
    for (int r = kFirstRow; r < ListGrid->rows(); ++r) {
        if (ListGrid->textMatrix(r, 1).isEmpty())
            continue;
        QStringList row;
        for (int c = 1; c < kCols; ++c)
            row.append(ListGrid->textMatrix(r, c));
        rows.append(row);
    }
    // Orders by sign, then number, W, H and height, each compared through CompareCellTexts; the
    // stable sort keeps rows that compare equal in their current order.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        for (int c = 0; c < a.size(); ++c) {
            const int d = CompareCellTexts(a[c], b[c]);
            if (d != 0)
                return d < 0;
        }
        return false;
    });
    ListGrid->setRedraw(false);
    // Cutting back to the header rows first drops the old rows, including any that were left out
    // above.
    ListGrid->setRows(kFirstRow);
    ListGrid->setRows(kFirstRow + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 1; c < kCols; ++c)
            ListGrid->setTextMatrix(kFirstRow + i, c, rows[i][c - 1]);
    numberSizeRows();
    ListGrid->setRedraw(true);
}

bool TateguSizeForm::registerSize()
{
    const QString texts[5] = {TateguInpTx[0]->text(), TateguInpTx[1]->text(), TateguInpTx[2]->text(),
                              TateguInpTx[3]->text(), TateguInpTx[4]->text()};
    // The signs of the lower-edge height are told by their own messages, typed in either
    // width.
    const QString sill = NarrowDigits(texts[4]);
    struct Check {
        bool failed;
        const char* message;
    };
    // The first failing check shows its message and ends registration with true, so the caller
    // treats it as handled rather than as a refused number.
    const Check checks[] = {
        {texts[0].isEmpty(), "符号が入力されていません。"},
        {texts[1].isEmpty(), "番号が入力されていません。"},
        {texts[2].isEmpty(), "Wが入力されていません。"},
        {texts[3].isEmpty(), "Hが入力されていません。"},
        {sill.contains(QLatin1Char('+')), "下端Hに+は不要です。"},
        {sill.contains(QLatin1Char('-')), "下端Hに-は使用できません。"},
    };
    for (const Check& c : checks)
        if (c.failed) {
            Msg(QString::fromUtf8(c.message), kInputTitle);
            return true;
        }
    // W and H are millimetres of a fitting, the lower-edge height those of a sill (an
    // empty one is 0): every reader of the list takes them as numbers.
    struct Box {
        int index;
        const NumberRange& range;
    };
    // W and H share one range and the lower-edge height has its own; plain receives each box's
    // text as the number reader returns it.
    const Box boxes[] = {{2, kFittingSizeRange}, {3, kFittingSizeRange}, {4, kSillRange}};
    QString plain[5];
    for (const Box& b : boxes) {
        // For a refused number the message names the range, the focus goes to that box with its
        // text selected, and false is returned.
        if (ReadNumberBox(texts[b.index], b.range, nullptr, &plain[b.index]) == NumberBoxRead::Refused) {
            Msg(NumberRangeMessage(b.range));
            TateguInpTx[b.index]->setFocus();
            TateguInpTx[b.index]->selectAll();
            return false;
        }
    }

    const QString fugo = texts[0].trimmed();
    const QString no = texts[1].trimmed();
    int row = findRow(fugo, no);
    // An existing sign and number is corrected only after the user confirms, and Cancel leaves the
    // grid unchanged.
    const bool isNew = row < 0;
    if (!isNew) {
        if (Msg(fugo + no + QStringLiteral(" 修正しますか？"), kConfirmTitle, MsgButtons::OkCancel) !=
            MsgAnswer::Ok)
            return true;
    } else {
        // A new size is appended at the end and sorted into place below.
        row = ListGrid->rows();
        ListGrid->setRows(row + 1);
    }
    ListGrid->setTextMatrix(row, 1, fugo);
    ListGrid->setTextMatrix(row, 2, no);
    ListGrid->setTextMatrix(row, 3, plain[2]);
    ListGrid->setTextMatrix(row, 4, plain[3]);
    ListGrid->setTextMatrix(row, 5, TateguSillText(plain[4]));
    changed_ = true;
    // Only a new row needs sorting, because a corrected one keeps its sign and number, which lead
    // the order and are unique in the grid.
    if (isNew)
        sortSizeList();

    ListGrid->setHighlight(false);
    // The row is looked up again because the sort may have moved it; the whole row from column 0
    // to the last is then selected and scrolled into view.
    const int found = findRow(fugo, no);
    if (found >= 0) {
        ListGrid->setRow(found);
        ListGrid->setCol(0);
        ListGrid->setColSel(kCols - 1);
        ListGrid->setHighlight(true);
        ListGrid->showRow(found);
    }
    return true;
}

void TateguSizeForm::deleteSize()
{
    const QString fugo = TateguInpTx[0]->text().trimmed();
    const QString no = TateguInpTx[1]->text().trimmed();
    // Nothing happens when no row has the typed sign and number.
    const int row = findRow(fugo, no);
    if (row < 0)
        return;
    if (Msg(fugo + no + QStringLiteral("を削除します。"), kConfirmTitle, MsgButtons::OkCancel) !=
        MsgAnswer::Ok)
        return;
    // Clearing the cells marks the row, and the sort that follows drops it and renumbers the rest.
    for (int c = 1; c < kCols; ++c)
        ListGrid->setTextMatrix(row, c, QString());
    TateguInpTx[0]->clear();
    changed_ = true;
    sortSizeList();
    ListGrid->setHighlight(false);
}

void TateguSizeForm::ListGrid_Click()
{
    // The current cell is read before painting and restored afterwards, so the painting loop
    // leaves the clicked cell current.
    const int clicked = ListGrid->row();
    const int col = ListGrid->col();
    ListGrid->setRedraw(false);
    for (int r = kFirstRow; r < ListGrid->rows(); ++r)
        for (int c = 1; c < kCols; ++c)
            ListGrid->setCellBackColor(r, c, r == clicked ? kClickedRow : kWhite);
    ListGrid->setRow(clicked);
    ListGrid->setCol(col);
    ListGrid->setRedraw(true);
    // The boxes are cleared first, so a click on a header row or on an empty list leaves them
    // empty.
    for (QLineEdit* box : TateguInpTx)
        box->clear();
    if (ListGrid->rows() <= kFirstRow || clicked < kFirstRow)
        return;
    for (int i = 0; i < 5; ++i)
        TateguInpTx[i]->setText(ListGrid->textMatrix(clicked, i + 1));
}

void TateguSizeForm::CmdGd_Click(int index)
{
    switch (index) {
    // Closing through "戻る" still passes through done, which writes the list.
    case 0: reject(); break;
    case 2: registerSize(); break;
    case 3: deleteSize(); break;
    default: break;
    }
}

bool TateguSizeForm::SaveTateguSize()
{
    QStringList lines;
    for (int r = kFirstRow; r < ListGrid->rows(); ++r) {
        if (ListGrid->textMatrix(r, 1).isEmpty())
            continue;
        lines.append(TateguSizeLine(ListGrid->textMatrix(r, 1), ListGrid->textMatrix(r, 2),
                                    ListGrid->textMatrix(r, 3), ListGrid->textMatrix(r, 4),
                                    ListGrid->textMatrix(r, 5)));
    }
    // Rows with an empty sign are not written, and the result is WriteTextLines' own.
    return WriteTextLines(WorkPaths[SlotTateguSize], lines);
}

void TateguSizeForm::done(int result)
{
    // Every way of closing writes the list; a failed write keeps the window open.
    if (!(readFailed_ && !changed_) && !SaveTateguSize())
        return;
    QDialog::done(result);
}

bool TateguSizeForm::eventFilter(QObject* watched, QEvent* event)
{
    // HandleDialogKey sees every event first; when it takes one, with the register action as its
    // handler, nothing below sees that event.
    if (HandleDialogKey(event, [this] { CmdGd_Click(2); }, nullptr))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in one of the first four boxes moves to the next box with its text selected; in
        // the last box it registers, and a true result sends the focus back to the sign box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < 5; ++i) {
                if (watched != TateguInpTx[i])
                    continue;
                if (i < 4) {
                    TateguInpTx[i + 1]->setFocus();
                    TateguInpTx[i + 1]->selectAll();
                } else if (registerSize()) {
                    TateguInpTx[0]->setFocus();
                }
                // The key is consumed in every box, whatever registerSize returned.
                return true;
            }
        }
    }
    // Events for other widgets, and other keys, get the default handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
