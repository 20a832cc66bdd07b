/*
 * A dialog that edits the item templates of KoumokuKouhoList one part at a time. SentakuGd names
 * the part whose lines the grid holds; choosing another part writes the grid back for that part
 * (SyncKouhoGrid mode 1) and only then loads the new one (mode 0). One line edit, InpTx, is laid
 * over the current cell to edit it: names and 仕様 are typed, work types come only from the two
 * KousyuList lists. "保存して終了" writes the grid back (mode 2) and calls SaveKouhoData; lines written
 * back on earlier part changes are already in KoumokuKouhoList when "キャンセル" closes.
 */
#include "items/koumokukouhoform.h"

#include "items/koumokuitems.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/parts.h"
#include "store/text.h"
#include "store/tuika.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace tv {

namespace {

// Positions and sizes are in twips and go through TwipsRect or TwipsToPixels.
constexpr int kGridLeft = 2700;
constexpr int kGridTop = 450;
constexpr int kRowTwips = 270;
// Shown in SentakuGd until a part is first chosen; SyncKouhoGrid writes nothing back while it
// stands there.
const QString kNoPart = QStringLiteral("*");
const QChar kDot(0xFF65);

} // namespace

KoumokuKouhoForm::KoumokuKouhoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KoumokuKouhoForm"));
    setWindowTitle(QStringLiteral("項目雛形"));
    SetBackColour(this, FormBackColor);
    resize(TwipsToPixels(12900), TwipsToPixels(10300));

    MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("【部位】"), 120, 150, 0, true);
    BunruiList = new QListWidget(this);
    BunruiList->setObjectName(QStringLiteral("BunruiList"));
    BunruiList->setFont(MakeFont(9, false, false));
    BunruiList->setGeometry(TwipsRect(120, kGridTop, 2400, 9000));
    // Rows carry part names only; ChosenPart and SelectPart work by the text, not by the code.
    for (qint16 code : KouhoBuiOrder())
        BunruiList->addItem(BuiName(code));
    connect(BunruiList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { BunruiList_Click(BunruiList->row(item)); });

    SentakuGd = MakeLabel(this, QStringLiteral("SentakuGd"), kNoPart, kGridLeft, 150, MakeColour(0, 0, 160), true);
    SentakuGd->setMinimumWidth(TwipsToPixels(1800));

    struct Button {
        int index;
        const char16_t* text;
        int left;
    };
    // The index is the case CmdGd_Click handles; the order here sets nothing but the left
    // positions.
    const Button buttons[] = {{3, u"全削除", 4700}, {1, u"選択行削除", 5500}, {5, u"上行コピー", 6700},
                              {6, u"↓", 7900},     {7, u"↑", 8250},          {2, u"保存して終了", 8900},
                              {0, u"キャンセル", 10150}};
    for (const Button& b : buttons) {
        CmdGd[b.index] = MakeButton(this, b.index, QString::fromUtf16(b.text), b.left, 150, true);
        connect(CmdGd[b.index], &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    }

    KouhoGrid = new Grid(this);
    KouhoGrid->setObjectName(QStringLiteral("KouhoGrid"));
    KouhoGrid->setCols(4);
    // Row 0 is the heading, rows 1 to kRows hold lines, and column 0 holds the row number.
    KouhoGrid->setRows(kRows + 1);
    KouhoGrid->setFixedRows(1);
    KouhoGrid->setFixedCols(1);
    KouhoGrid->setDefaultRowHeight(kRowTwips);
    KouhoGrid->setBackColorFixed(MakeColour(224, 221, 193));
    KouhoGrid->setBackColorBkg(FormBackColor);
    KouhoGrid->setFrameShape(QFrame::NoFrame);
    const int widths[4] = {500, 2800, 3600, 1200};
    const char16_t* headings[4] = {u"No", u"名　称", u"仕　様", u"工種"};
    for (int c = 0; c < 4; ++c) {
        KouhoGrid->setColWidth(c, widths[c]);
        KouhoGrid->setTextMatrix(0, c, QString::fromUtf16(headings[c]));
        KouhoGrid->setFixedAlignment(c, Qt::AlignCenter);
        KouhoGrid->setColAlignment(c, c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int r = 1; r <= kRows; ++r)
        KouhoGrid->setTextMatrix(r, 0, QString::number(r));
    KouhoGrid->setGeometry(TwipsRect(kGridLeft, kGridTop, 500 + 2800 + 3600 + 1200 + 300, 9000));
    connect(KouhoGrid, &Grid::cellClicked, this, [this](int row, int col) {
        // A click on a row's number, which the grid's own selection passes over, chooses
        // that row at its name; the heading row leaves the current cell as it is.
        if (row >= KouhoGrid->fixedRows() && col < KouhoGrid->fixedCols()) {
            KouhoGrid->setRow(row);
            KouhoGrid->setCol(KouhoGrid->fixedCols());
        }
        KouhoGrid_Click();
    });

    const int listLeft = kGridLeft + 8400 + 150;
    MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("【工種】"), listLeft + 200, kGridTop - 250, 0, true);
    QStringList first;
    QStringList others;
    // The basic work types fill the short upper list, the others and the added ones from
    // ReadTuikaEntries the long lower list.
    KousyuCandidates(ReadTuikaEntries(TuikaKousyuPath()), first, others);
    for (int i = 0; i < 2; ++i) {
        KousyuList[i] = new QListWidget(this);
        KousyuList[i]->setObjectName(QStringLiteral("KousyuList_%1").arg(i));
        KousyuList[i]->setFont(MakeFont(9, false, false));
        KousyuList[i]->addItems(i == 0 ? first : others);
        // Each list passes its own index so KousyuList_Click reads the entry from the right list.
        connect(KousyuList[i], &QListWidget::itemClicked, this,
                [this, i](QListWidgetItem* item) { KousyuList_Click(i, KousyuList[i]->row(item)); });
    }
    KousyuList[0]->setGeometry(TwipsRect(listLeft, kGridTop, 1300, 1470));
    KousyuList[1]->setGeometry(TwipsRect(listLeft, kGridTop + 1470, 1300, 7530));

    MakeLabel(this, QStringLiteral("GdRabel_3"), QStringLiteral("※位置指定後、クリックで入力されます。"), kGridLeft,
              kGridTop + 9100, MakeColour(0, 0, 128));

    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    InpTx->setFrame(false);
    SetBackColour(InpTx, MakeColour(250, 250, 215));
    InpTx->hide();
    connect(InpTx, &QLineEdit::textChanged, this, [this] { InpTx_Change(); });
    // The filter takes Return and Enter from the box and sends them to InpTx_KeyDown.
    InpTx->installEventFilter(this);

    ResetLabelButtonsOnMove(this, this);
}

QString KoumokuKouhoForm::ChosenPart() const
{
    QListWidgetItem* item = BunruiList->currentItem();
    // A current item that is not selected counts as no part, giving an empty string.
    return item && item->isSelected() ? item->text() : QString();
}

void KoumokuKouhoForm::SelectPart(const QString& name)
{
    // A name not in the list, such as kNoPart, leaves the list with no current row.
    const auto found = BunruiList->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        BunruiList->setCurrentRow(-1);
    else
        BunruiList->setCurrentItem(found.first());
}

bool KoumokuKouhoForm::RowEmpty(int row) const
{
    // Column 0 holds only the row number and is not looked at.
    for (int c = 1; c <= 3; ++c)
        if (!KouhoGrid->textMatrix(row, c).isEmpty())
            return false;
    return true;
}

bool KoumokuKouhoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InpTx && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InpTx_KeyDown(key);
            // Returning true stops the key here, so it reaches neither the box nor the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KoumokuKouhoForm::BunruiList_Click(int index)
{
    // The box is hidden first so it never stands over a cell of a reloaded grid.
    InpTx->hide();
    if (index < 0 || index >= BunruiList->count())
        return;
    BunruiList->setCurrentRow(index);
    const QString chosen = BunruiList->item(index)->text();
    // The first choice only loads, since no part's lines are on the grid yet.
    if (SentakuGd->text() == kNoPart) {
        SentakuGd->setText(chosen);
        SyncKouhoGrid(0);
        return;
    }
    // Mode 1 refuses a click on the part already shown, or rows that fail the checks; the list is
    // then put back on the shown part and the grid keeps its text.
    if (SyncKouhoGrid(1)) {
        SentakuGd->setText(chosen);
        SyncKouhoGrid(0);
    } else {
        SelectPart(SentakuGd->text());
    }
}

bool KoumokuKouhoForm::SyncKouhoGrid(int mode)
{
    if (mode == 0) {
        // Every line cell is cleared first so rows past the part's lines end up empty.
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= 3; ++c)
                KouhoGrid->setTextMatrix(r, c, QString());
        const QString part = ChosenPart();
        int r = 1;
        // Each record named after the part fills the next rows, so several records of one part
        // show one after another.
        for (const KouhoRec& rec : KoumokuKouhoList) {
            if (rec.BuiName != part)
                continue;
            // The grid holds fifty rows; further lines of a group stay in the list.
            for (const QString& line : rec.Lines) {
                if (r > kRows)
                    break;
                const QStringList f = line.split(kDot);
                for (int c = 1; c <= 3; ++c)
                    KouhoGrid->setTextMatrix(r, c, f.value(c - 1));
                ++r;
            }
        }
        return true;
    }

    // The part is taken from SentakuGd, because on a part change the list already points at the
    // new part.
    const QString part = SentakuGd->text();
    if (part == kNoPart)
        return true;
    if (mode == 1 && part == ChosenPart())
        return false;
    bool ok = true;
    const QString quoted = QStringLiteral("「") + part + QStringLiteral("」");
    // A row with a name but no work type fails, and so does a row with 仕様 but no name; each check
    // shows one message and both may show.
    for (int r = 1; r <= kRows; ++r)
        if (!KouhoGrid->textMatrix(r, 1).isEmpty() && KouhoGrid->textMatrix(r, 3).isEmpty()) {
            Msg(QStringLiteral("工種が入力されていない行があります。") + quoted);
            ok = false;
            break;
        }
    for (int r = 1; r <= kRows; ++r)
        if (!KouhoGrid->textMatrix(r, 2).isEmpty() && KouhoGrid->textMatrix(r, 1).isEmpty()) {
            Msg(QStringLiteral("仕様のみの行は作成できません。") + quoted);
            ok = false;
            break;
        }
    if (!ok)
        return false;

    // The last record with the part's name takes the lines; with none a record is appended.
    qsizetype at = -1;
    for (qsizetype i = 0; i < KoumokuKouhoList.size(); ++i)
        if (KoumokuKouhoList[i].BuiName == part)
            at = i;
    if (at < 0) {
        KoumokuKouhoList.append(KouhoRec{});
        at = KoumokuKouhoList.size() - 1;
    }
    KouhoRec& rec = KoumokuKouhoList[at];
    rec.Category = QStringLiteral("一般");
    rec.BuiName = part;
    QStringList lines;
    // All kRows rows are written, empty ones too, as two kDots with nothing between.
    for (int r = 1; r <= kRows; ++r)
        lines.append(SanitizeText(KouhoGrid->textMatrix(r, 1)) + kDot + SanitizeText(KouhoGrid->textMatrix(r, 2))
                     + kDot + SanitizeText(KouhoGrid->textMatrix(r, 3)));
    // Lines beyond the grid's fifty rows were never shown: they are kept as they were.
    if (rec.Lines.size() > kRows)
        lines += rec.Lines.mid(kRows);
    rec.Lines = lines;
    return true;
}

void KoumokuKouhoForm::ShowInpTx()
{
    InpTx->hide();
    // No box opens while no part is chosen, so text is never typed for no part.
    if (ChosenPart().isEmpty()) {
        Msg(QStringLiteral("部位が選択されていません。"));
        return;
    }
    const int row = KouhoGrid->row();
    const int col = KouhoGrid->col();
    // The box opens only on a line cell: rows from 1, columns 1 to 3.
    if (row < 1 || col < 1 || col > 3)
        return;
    InpTx->setAttribute(Qt::WA_InputMethodEnabled, true);
    KouhoGrid->showRow(row);
    const QRect cell = KouhoGrid->cellRect(row, col);
    // Where the grid gives no rectangle for the cell, the box falls back to the grid's corner and
    // the column width.
    const QPoint at = cell.isValid() ? KouhoGrid->viewport()->mapTo(this, cell.topLeft()) : KouhoGrid->pos();
    const int width = cell.isValid() ? cell.width() : TwipsToPixels(KouhoGrid->colWidth(col));
    InpTx->setGeometry(at.x(), at.y(), width, TwipsToPixels(KouhoGrid->rowHeight(row) - 20));
    InpTx->show();
    InpTx->raise();
    // Setting the text after show fires InpTx_Change, which writes the same text back into the
    // cell.
    InpTx->setText(KouhoGrid->textMatrix(row, col));
    InpTx->setFocus();
}

void KoumokuKouhoForm::KouhoGrid_Click() { ShowInpTx(); }

void KoumokuKouhoForm::InpTx_Change()
{
    if (InpTx->isHidden())
        return;
    const int row = KouhoGrid->row();
    const int col = KouhoGrid->col();
    // Column 3 is never written from the box; the work type comes only from KousyuList_Click.
    if (row >= 1 && col >= 1 && col <= 2)
        KouhoGrid->setTextMatrix(row, col, InpTx->text());
}

void KoumokuKouhoForm::InpTx_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int row = KouhoGrid->row();
    const int col = KouhoGrid->col();
    // Enter moves name to 仕様 to 工種, then to the next row's name; in column 3 of the last row it
    // does nothing.
    if (col == 1 || col == 2) {
        KouhoGrid->setCol(col + 1);
        ShowInpTx();
    } else if (col == 3 && row < kRows) {
        KouhoGrid->setRow(row + 1);
        KouhoGrid->setCol(1);
        ShowInpTx();
    }
}

void KoumokuKouhoForm::KousyuList_Click(int list, int index)
{
    if (list < 0 || list > 1 || index < 0 || index >= KousyuList[list]->count())
        return;
    const int row = KouhoGrid->row();
    const int col = KouhoGrid->col();
    // For example, row 4 with a name and column 3 current: the type goes into row 4 and the box
    // opens on row 5's name.
    const bool named = row >= 1 && !KouhoGrid->textMatrix(row, 1).isEmpty();
    if (named && col == 3) {
        KouhoGrid->setTextMatrix(row, 3, KousyuList[list]->item(index)->text());
        if (row < kRows) {
            KouhoGrid->setRow(row + 1);
            KouhoGrid->setCol(1);
            ShowInpTx();
        }
        return;
    }
    // A row without a name never takes a work type.
    InpTx->hide();
    // A named row in column 1 or 2 only closes the box, with no message.
    if (row >= 1 && !named)
        Msg(QStringLiteral("名称の入力が必要です。(仕様のみの行は作成できません。)"));
}

void KoumokuKouhoForm::ShiftKouhoRows(int direction)
{
    const int r = KouhoGrid->row();
    if (r < 1 || r > kRows)
        return;
    auto take = [this](int from) {
        QList<QStringList> rows;
        for (int k = from; k <= kRows; ++k)
            rows.append({KouhoGrid->textMatrix(k, 1), KouhoGrid->textMatrix(k, 2), KouhoGrid->textMatrix(k, 3)});
        return rows;
    };
    auto put = [this](const QList<QStringList>& rows, int from) {
        for (int k = from, i = 0; k <= kRows; ++k, ++i)
            for (int c = 1; c <= 3; ++c)
                KouhoGrid->setTextMatrix(k, c, i < rows.size() ? rows[i][c - 1] : QString());
    };
    // Direction 0 opens an empty row at r; with r = 3, rows 3 to kRows move down one and the old
    // last row, checked empty, drops off.
    if (direction == 0) {
        if (r == kRows)
            return;
        // The last row has no row below it: its text would be lost.
        if (!RowEmpty(kRows)) {
            Msg(QStringLiteral("最終行が空白ではないので処理できません。"));
            return;
        }
        const QList<QStringList> rows = take(r);
        for (int c = 1; c <= 3; ++c)
            KouhoGrid->setTextMatrix(r, c, QString());
        put(rows, r + 1);
        KouhoGrid->setRow(r + 1);
        // The current column stays, so the box reopens on the same field of the moved row.
        ShowInpTx();
        return;
    }
    // Direction 1 moves a named row r and every row below it up into an empty row r - 1, and the
    // last row ends empty.
    if (r == 1 || KouhoGrid->textMatrix(r, 1).isEmpty())
        return;
    if (!RowEmpty(r - 1)) {
        Msg(QStringLiteral("上の行が空白ではないので処理できません。"));
        return;
    }
    put(take(r), r - 1);
    KouhoGrid->setRow(r - 1);
    ShowInpTx();
}

void KoumokuKouhoForm::keyPressEvent(QKeyEvent* event)
{
    // Escape is swallowed so the dialog closes only through its buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KoumokuKouhoForm::CmdGd_Click(int index)
{
    // The row is read before any case changes the grid.
    const int row = KouhoGrid->row();
    switch (index) {
    case 0: reject(); break;
    case 1:
        if (Msg(QStringLiteral("現在の行を削除します。よろしいですか？"), kConfirmTitle, MsgButtons::OkCancel)
            != MsgAnswer::Ok)
            return;
        InpTx->hide();
        // The row is emptied in place; the rows below do not move up.
        if (row >= 1)
            for (int c = 1; c <= 3; ++c)
                KouhoGrid->setTextMatrix(row, c, QString());
        break;
    case 2:
        InpTx->hide();
        // A refused check keeps the window open with its rows and writes nothing to file.
        if (!SyncKouhoGrid(2))
            return;
        // A failed write is reported and the window stays open with its rows.
        if (!SaveKouhoData())
            return;
        Msg(QStringLiteral("保存しました。"));
        accept();
        break;
    case 3:
        InpTx->hide();
        if (Msg(QStringLiteral("現在の工種全て削除します。よろしいですか？"), kConfirmTitle, MsgButtons::OkCancel)
            != MsgAnswer::Ok)
            return;
        // Only the grid is cleared; the list changes when the grid is next written back.
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= 3; ++c)
                KouhoGrid->setTextMatrix(r, c, QString());
        break;
    case 5:
        InpTx->hide();
        if (row > 1)
            for (int c = 1; c <= 3; ++c)
                KouhoGrid->setTextMatrix(row, c, KouhoGrid->textMatrix(row - 1, c));
        break;
    case 6:
    case 7:
        // An open box is what marks a chosen line row here.
        if (InpTx->isHidden()) {
            Msg(QStringLiteral("行位置を選択してください。"));
            return;
        }
        ShiftKouhoRows(index == 6 ? 0 : 1);
        break;
    default: break;
    }
}

void RunKoumokuKouhoForm(QWidget* mainWindow)
{
    // The form lives on the stack for the modal run and is destroyed on return.
    KoumokuKouhoForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv
