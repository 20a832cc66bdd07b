/*
 * Fills a grid with items from KoumokuDList and copies a clicked row into the editor's ColorGrid.
 * The constructor picks the mode once from KoumokuSearchMode and calls either SearchKoumoku with
 * the editor's search text or ListBuiKoumoku with the part picked in the editor's list. Both turn
 * item lines into Row records through WriteLineRows and hand them to ShowRows. A left click on a
 * data row, or the release of any other button over one, reaches AnotherGrid_MouseUp, which sends
 * the current row to CopySearched or CopyOtherPart by the same mode. Column 10 carries each row's
 * set number, which is how a whole set is found again when it is copied.
 */
#include "items/anotherkoumokuform.h"

#include "items/koumokuinputform.h"
#include "items/koumokuitems.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "store/koumoku.h"
#include "store/parts.h"
#include "store/text.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

namespace tv {

namespace {

// Grid columns: 0 the number, 1 and 2 the colour swatches, 3 the name, 4 the 仕様, 5 onward the
// item's further fields in the order of the headings, 10 the set number.
constexpr int kCols = 11;
constexpr int kSetCol = 10;
const Colour kFixedBack = MakeColour(224, 221, 193);
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

AnotherKoumokuForm::AnotherKoumokuForm(KoumokuInputForm* editor)
    : QDialog(editor), editor_(editor), search_(KoumokuSearchMode == 1)
{
    setObjectName(QStringLiteral("AnotherKoumokuForm"));
    setWindowTitle(QStringLiteral("検索"));
    SetBackColour(this, FormBackColor);

    InfoGd = MakeLabel(this, QStringLiteral("InfoGd"), QString(), 105, 150, 0, true);
    // The search text is shown as typed, never read as markup.
    InfoGd->setTextFormat(Qt::PlainText);
    AnotherGrid = new Grid(this);
    AnotherGrid->setObjectName(QStringLiteral("AnotherGrid"));
    AnotherGrid->setCols(kCols);
    AnotherGrid->setRows(2);
    AnotherGrid->setFixedRows(1);
    AnotherGrid->setFixedCols(3);
    AnotherGrid->setBackColorFixed(kFixedBack);
    AnotherGrid->setBackColorBkg(FormBackColor);
    AnotherGrid->setFrameShape(QFrame::NoFrame);
    // In search mode the two swatch columns are one twip wide, which hides them, and their
    // headings are blanked below.
    const int swatch = search_ ? 1 : 350;
    const int widths[kCols] = {300, swatch, swatch, 3000, 5500, 1100, 1, 1, 1, 1, 1};
    const char16_t* headings[kCols] = {u"", u"線", u"色", u"項目名称", u"仕様", u"工種", u"単位", u"備考",
                                       u"計上種類", u"", u""};
    int gridWidth = 300;
    for (int c = 0; c < kCols; ++c) {
        AnotherGrid->setColWidth(c, widths[c]);
        gridWidth += widths[c];
        AnotherGrid->setTextMatrix(0, c, QString::fromUtf16(headings[c]));
        // Name and 仕様 are left-aligned, the columns from 6 on are right-aligned, and the rest are
        // centred.
        AnotherGrid->setColAlignment(c, c == 3 || c == 4 ? kLeft : c >= 6 ? kRight : Qt::AlignCenter);
        AnotherGrid->setFixedAlignment(c, Qt::AlignCenter);
    }
    if (search_) {
        AnotherGrid->setTextMatrix(0, 1, QString());
        AnotherGrid->setTextMatrix(0, 2, QString());
    } else {
        // The two headings sit against each other across the swatch pair.
        AnotherGrid->setFixedAlignment(1, kRight);
        AnotherGrid->setFixedAlignment(2, kLeft);
    }
    // Consecutive equal cells in column 0 and column 10 merge, so rows that share a number or a
    // set join into one cell.
    AnotherGrid->setMergeCells(true);
    AnotherGrid->setMergeCol(0, true);
    AnotherGrid->setMergeCol(kSetCol, true);
    AnotherGrid->setGeometry(TwipsRect(60, 500, gridWidth, 9300));
    connect(AnotherGrid, &Grid::cellClicked, this, [this](int row, int) {
        if (row < 1)
            return;
        // The clicked row, also through its number or colour cells, which the grid's own
        // selection passes over.
        AnotherGrid->setRow(row);
        AnotherGrid_MouseUp(QGuiApplication::keyboardModifiers());
    });
    // Any button copies; the other buttons leave the current row where it was.
    AnotherGrid->viewport()->installEventFilter(this);

    // The dialog is 350 twips wider than the grid, and its button sits 900 twips in from the right
    // edge.
    const int width = gridWidth + 350;
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), width - 900, 150, true);
    connect(CmdGd[0], &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    resize(TwipsToPixels(width), TwipsToPixels(10500));
    // Just below the editor's item grid.
    const QRect g = editor->ColorGrid->geometry();
    // g is in the editor's coordinates, so the editor's own position is added to it.
    move(editor->geometry().left() + g.left(), editor->geometry().top() + g.bottom() + 1 + TwipsToPixels(500));
    ResetLabelButtonsOnMove(this, this);

    if (search_) {
        const QString text = editor->KensakuTx->text();
        InfoGd->setText(QStringLiteral("「") + text + QStringLiteral("」を含む入力済項目"));
        InfoGd->adjustSize();
        SearchKoumoku(text);
    } else {
        // With nothing picked in the list, the name is empty and GetBuiCode gets an empty string.
        QListWidgetItem* item = editor->KouhoList[2]->currentItem();
        const QString name = item ? item->text() : QString();
        InfoGd->setText(name + QStringLiteral("の入力済項目"));
        InfoGd->adjustSize();
        ListBuiKoumoku(GetBuiCode(name));
    }
}

bool AnotherKoumokuForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AnotherGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Left releases are left to cellClicked, so a left click copies only once. mouseRow checks
        // that the pointer is over a data row, while the copy itself takes the grid's current row.
        if (e->button() != Qt::LeftButton && AnotherGrid->mouseRow() >= 1)
            AnotherGrid_MouseUp(e->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

void AnotherKoumokuForm::WriteLineRows(const QString& line, int setNo, bool numbered, QList<Row>& out)
{
    // One line can yield several rows, and each of them gets the same set number in column 10.
    for (const KoumokuLineRow& lr : KoumokuLineRows(line)) {
        Row row;
        // Eleven empty cells, so every column index up to kSetCol exists before it is written.
        row.cells = QStringList(kCols);
        row.cells[3] = lr.name;
        row.cells[4] = lr.siyou;
        for (int i = 0; i < lr.fields.size(); ++i)
            row.cells[5 + i] = lr.fields[i];
        row.cells[kSetCol] = QString::number(setNo);
        // Set numbers start at 0 and are shown from 1, so set 4 shows as 5.
        if (numbered)
            row.cells[0] = QString::number(setNo + 1);
        out.append(row);
    }
}

void AnotherKoumokuForm::ShowRows(const QList<Row>& rows)
{
    // Redraw stays off while filling, so the grid is painted once.
    AnotherGrid->setRedraw(false);
    // Shrinking to the heading row first drops every old data row. At least one data row stays,
    // and it is blank when rows is empty.
    AnotherGrid->setRows(1);
    AnotherGrid->setRows(std::max<int>(2, rows.size() + 1));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kCols; ++c)
            AnotherGrid->setTextMatrix(r + 1, c, rows[r].cells[c]);
    AnotherGrid->setRedraw(true);
}

void AnotherKoumokuForm::ListBuiKoumoku(qint16 part)
{
    QList<Row> rows;
    // One pair per grid row, kept parallel to rows so the colours can be painted after ShowRows
    // has rebuilt the grid.
    QList<std::pair<std::optional<Colour>, std::optional<Colour>>> swatches;
    for (const KoumokuDRec& set : KoumokuDList) {
        if (set.BuiCode != part)
            continue;
        std::optional<Colour> a;
        std::optional<Colour> b;
        // A set numbered beyond the line-colour types is not offered (see the editor).
        if (!LineTypeColours(set.SetNo, a, b))
            continue;
        for (const QString& line : set.Items) {
            const qsizetype before = rows.size();
            WriteLineRows(line, set.SetNo, true, rows);
            for (qsizetype i = before; i < rows.size(); ++i)
                swatches.append({a, b});
        }
    }
    ShowRows(rows);
    // Entry r is grid row r + 1, below the heading. A missing colour leaves the cell's background
    // unchanged.
    for (int r = 0; r < swatches.size(); ++r) {
        if (swatches[r].first)
            AnotherGrid->setCellBackColor(r + 1, 1, *swatches[r].first);
        if (swatches[r].second)
            AnotherGrid->setCellBackColor(r + 1, 2, *swatches[r].second);
    }
}

void AnotherKoumokuForm::SearchKoumoku(const QString& text)
{
    // Each found item keeps its further 仕様 rows right below it: items are
    // sorted as wholes, on the cells of their first rows.
    QList<QList<Row>> items;
    for (const KoumokuDRec& set : KoumokuDList)
        for (const QString& line : set.Items) {
            // Every set is searched, whatever its part, and the found rows carry no number yet.
            if (!HasText(line, text))
                continue;
            QList<Row> rows;
            WriteLineRows(line, set.SetNo, false, rows);
            if (!rows.isEmpty())
                items.append(rows);
        }
    // The sort key is the first row's columns 3 to 10, name first and set number last, all
    // compared as text.
    auto key = [](const QList<Row>& item) {
        QStringList k;
        for (int c = 3; c <= kSetCol; ++c)
            k.append(item[0].cells[c]);
        return k;
    };
    // Returning d > 0 puts larger keys first, so items come in descending, case-insensitive order.
    // stable_sort keeps items with equal keys in list order.
    std::stable_sort(items.begin(), items.end(), [&](const QList<Row>& a, const QList<Row>& b) {
        const QStringList ka = key(a);
        const QStringList kb = key(b);
        for (int i = 0; i < ka.size(); ++i) {
            const int d = QString::compare(ka[i], kb[i], Qt::CaseInsensitive);
            if (d != 0)
                return d > 0;
        }
        return false;
    });
    QList<Row> rows;
    // A row with a name starts a new number, and rows without one take their item's number: items
    // of two rows and one row are numbered 1, 1, 2.
    int counter = 0;
    for (const QList<Row>& item : items)
        for (Row row : item) {
            if (!row.cells[3].isEmpty())
                ++counter;
            row.cells[0] = QString::number(counter);
            rows.append(row);
        }
    ShowRows(rows);
}

void AnotherKoumokuForm::AnotherGrid_MouseUp(Qt::KeyboardModifiers modifiers)
{
    // With Shift, Ctrl or Alt held, the click only moves the selection and nothing is copied.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    const int row = AnotherGrid->row();
    // Skips the heading row and any row past the end.
    if (row < 1 || row >= AnotherGrid->rows())
        return;
    if (search_)
        CopySearched(row);
    else
        CopyOtherPart(row);
}

void AnotherKoumokuForm::CopySearched(int row)
{
    Grid* g = editor_->ColorGrid;
    // The clicked row goes into the first editor row whose name and 仕様 are both empty. If there is
    // no such row, nothing is copied.
    for (int r = 1; r <= kKoumokuRows; ++r) {
        if (!g->textMatrix(r, kColName).isEmpty() || !g->textMatrix(r, kColSiyou).isEmpty())
            continue;
        g->setTextMatrix(r, kColName, AnotherGrid->textMatrix(row, 3));
        g->setTextMatrix(r, kColSiyou, AnotherGrid->textMatrix(row, 4));
        g->setTextMatrix(r, kColKousyu, AnotherGrid->textMatrix(row, 5));
        QString unit;
        // The 計上種類 and 単位 come from the editor's current part, not from the clicked row;
        // GetKeijoType writes the unit into unit.
        g->setTextMatrix(r, kColKeijo, GetKeijoType(editor_->part(), unit));
        g->setTextMatrix(r, kColTani, unit);
        return;
    }
}

void AnotherKoumokuForm::CopyOtherPart(int row)
{
    Grid* g = editor_->ColorGrid;
    // Every editor row is emptied up to the set-number column, which keeps its value. This happens
    // even when the clicked row turns out to be blank.
    for (int r = 1; r <= kKoumokuRows; ++r)
        for (int c = 0; c < kColSetNo; ++c)
            g->setTextMatrix(r, c, QString());
    // The clicked row only names its set: every grid row with that set number is copied, in grid
    // order.
    const QString s = AnotherGrid->textMatrix(row, kSetCol);
    if (s.isEmpty())
        return;
    // A set is never longer than the item grid; rows beyond it have no place.
    int target = 1;
    for (int k = 1; k < AnotherGrid->rows() && target <= kKoumokuRows; ++k) {
        if (AnotherGrid->textMatrix(k, kSetCol) != s)
            continue;
        g->setTextMatrix(target, kColName, AnotherGrid->textMatrix(k, 3));
        g->setTextMatrix(target, kColSiyou, AnotherGrid->textMatrix(k, 4));
        g->setTextMatrix(target, kColKousyu, AnotherGrid->textMatrix(k, 5));
        const QString own = g->textMatrix(target, kColSetNo);
        // The editor row's number is its own set-number cell plus one, so 3 gives 4; an empty cell
        // leaves the number empty.
        g->setTextMatrix(target, kColNo, own.isEmpty() ? QString() : QString::number(own.toInt() + 1));
        // Rows without a name get no 計上種類 or 単位.
        if (!AnotherGrid->textMatrix(k, 3).isEmpty()) {
            QString unit;
            g->setTextMatrix(target, kColKeijo, GetKeijoType(editor_->part(), unit));
            g->setTextMatrix(target, kColTani, unit);
        }
        ++target;
    }
}

void AnotherKoumokuForm::CmdGd_Click(int index)
{
    // Any other index does nothing.
    if (index == 0)
        accept();
}

} // namespace tv
