/*
 * Runs a dialog for entering the parts of one fitting in five grids. The cell texts live in a
 * sheet model (sheet_), and the grids only mirror it through refreshGrid. A click on a cell first
 * passes commitCellEditor, which will not leave a cell whose text cannot be read; it then
 * highlights the row and opens the one line editor or a candidate list over the cell, as the
 * kEntries table says. Typing, list picks, formula buttons and the number-of-bodies box each write
 * into the sheet and call RecalcTateguGrid, where grid 5 stands for all grids. The record is
 * loaded into the sheet on construction and written back only by the save button.
 */
#include "fittings/tateguinputform.h"

#include "fittings/tategulist.h"
#include "fittings/tategusyokiform.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace tv {

namespace {

// Characters a user may type into the number-of-bodies box.
constexpr int kKasyoChars = 3;

// How a cell is entered.
enum class Entry { None, List, Text, TextList };
// The way a cell is entered, and for list entry the candidate list (0 to 12) that opens; the list
// is -1 when none opens.
struct ColEntry {
    Entry how;
    int list;
};
// N is not entered and T is typed only. L(k) opens list k only, and TL(k) opens the editor with
// the input method enabled plus list k.
constexpr ColEntry N{Entry::None, -1};
constexpr ColEntry T{Entry::Text, -1};
constexpr ColEntry L(int k) { return {Entry::List, k}; }
constexpr ColEntry TL(int k) { return {Entry::TextList, k}; }

// The table is indexed by grid and then column. ShowCellEditor reads only columns below the grid's
// column count, and unlisted trailing entries are value-initialised to Entry::None.
const ColEntry kEntries[kTateguGrids][16] = {
    {N, L(8), L(0), L(1), T, T, T, N, N, N, N, L(2), T, T, N, N},
    {N, L(3), L(4), T, T, T, N, N},
    {N, L(5), T, T, T, N, N},
    {N, TL(9), TL(10), T, T, T, L(7), N, L(6)},
    {N, TL(11), TL(12), T, T, L(7), N, L(6)},
};

// The widths are in twips, and layoutGrid sums them for the grid's width. For example, grid 2
// totals 5450, and the grid is placed 5460 wide.
const int kWidths[kTateguGrids][16] = {
    {350, 1600, 900, 500, 1150, 350, 450, 700, 650, 750, 50, 720, 350, 350, 700, 750},
    {350, 720, 800, 350, 350, 450, 700, 750},
    {350, 2500, 350, 350, 450, 700, 750},
    {350, 2500, 1800, 1350, 550, 450, 700, 750, 600},
    {350, 2500, 1800, 1350, 450, 700, 750, 800},
};

// Heading row 1 comes from this table; heading row 0 comes from the section title.
const char* const kHeads[kTateguGrids][16] = {
    {"", "名称", "仕様", "分類", "GW*GH", "枚", "ヶ所", "単m2", "規格", "総m2", "", "仕様", "縦", "横", "単m", "総m"},
    {"", "仕様", "サイズ", "縦", "横", "ヶ所", "単m", "総m"},
    {"", "名称", "縦", "横", "ヶ所", "単m", "総m"},
    {"", "名称", "仕様", "計算式", "係数", "ヶ所", "単位", "数量", "工種"},
    {"", "名称", "仕様", "計算式", "ヶ所", "単位", "数量", "工種"},
};

// left, top, height (twips)
const int kGridPlace[kTateguGrids][3] = {
    {225, 1125, 1935}, {225, 4020, 1480}, {5805, 4020, 1480}, {225, 6210, 1930}, {225, 8850, 1930},
};

// One colour per grid, used for its fixed heading and number cells.
const Colour kHeadColours[kTateguGrids] = {
    MakeColour(210, 237, 205), MakeColour(210, 243, 220), MakeColour(220, 228, 199),
    MakeColour(220, 213, 202), MakeColour(213, 221, 231),
};

const Colour kWhite = MakeColour(255, 255, 255);
const Colour kClickedRow = MakeColour(242, 242, 226);
const Colour kShade = MakeColour(205, 233, 200);
const QString kPickRow = QStringLiteral("入力する行を選択してください。");

// Buttons: index, caption, left, top, bold.
struct ButtonPlace {
    int index;
    const char* caption;
    int left;
    int top;
    bool bold;
};
// Buttons 2, 3, 16, 17 and 18 start without captions: LoadTateguKouho writes the computed formula
// texts into them, and the click handlers apply those texts.
const ButtonPlace kButtons[] = {
    {0, "キャンセル", 15945, 150, true},     {1, "保存して終了", 14520, 165, true},
    {2, "", 11760, 1725, false},            {3, "", 11760, 2040, false},
    {4, "選択行クリア", 315, 3180, false},   {5, "オールクリア", 1530, 3180, false},
    {6, "オールクリア", 1530, 5565, false},  {7, "選択行クリア", 315, 5565, false},
    {8, "オールクリア", 6930, 5565, false},  {9, "選択行クリア", 5790, 5565, false},
    {10, "オールクリア", 1530, 8235, false}, {11, "選択行クリア", 315, 8250, false},
    {12, "オールクリア", 1530, 10875, false}, {13, "選択行クリア", 315, 10875, false},
    {14, "初期設定", 14235, 4305, true},     {15, "入力済の情報を利用", 5775, 195, true},
    {16, "", 10395, 6735, false},           {17, "", 10305, 9375, false},
    {18, "", 10305, 9705, false},
};

// The height of one entry of a list: a line of its font, or the row the list draws when
// that is taller.
int ListLineHeight(QListWidget* list)
{
    const int font = QFontMetrics(list->font()).height();
    return list->count() > 0 ? std::max(font, list->sizeHintForRow(0)) : font;
}

// WindowText is the colour a Box frame draws its outline in, so setting it to the fill colour
// hides the outline. Mouse events pass through the shade to the widgets beneath.
QFrame* MakeShade(QWidget* parent, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("WakuSp"));
    f->setFrameShape(QFrame::Box);
    SetBackColour(f, kShade);
    QPalette pal = f->palette();
    pal.setColor(QPalette::WindowText, ToQColor(kShade));
    f->setPalette(pal);
    f->setGeometry(TwipsRect(left, top, width, height));
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

// A one-pixel line of the sketch, across or down, from (x1, y1) to (x2, y2) twips.
QFrame* SketchLine(QWidget* parent, int x1, int y1, int x2, int y2)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line1"));
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Qt::black);
    line->setPalette(pal);
    // One of the two spans is zero for a straight line, and max(1, …) keeps it one pixel thick.
    line->setGeometry(TwipsToPixels(x1), TwipsToPixels(y1), std::max(1, TwipsToPixels(x2 - x1)),
                      std::max(1, TwipsToPixels(y2 - y1)));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

} // namespace

TateguInputForm::TateguInputForm(QWidget* parent) : QDialog(parent)
{
    // CurGrid -1 means no cell has been clicked yet; list picks and the formula buttons ask for a
    // row until one is.
    CurGrid = -1;
    setObjectName(QStringLiteral("TateguInputForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("入力フォーム"));
    SetBackColour(this, AltBackColor);
    setFixedSize(TwipsSize(17250, 11745 - 495));
    move(TwipsPoint(500, 500));

    // Shaded boxes under the formula panels.
    MakeShade(this, 11640, 1650, 2300, 720);
    MakeShade(this, 10275, 6660, 2300, 400);
    MakeShade(this, 10185, 9300, 2300, 720);

    // Top strip.
    MakeLabel(this, QStringLiteral("Label_Fugo"), QStringLiteral("【符号】"), 120, 150, 0);
    // The W and H labels are also the source of the fitting's width and height: fittingW and
    // fittingH read them back for every recalculation.
    InfoGd[0] = MakeLabel(this, QStringLiteral("InfoGd_0"), CurTateguRow[0], 870, 135, 0, true);
    InfoGd[0]->setFont(MakeFont(12, true, false));
    InfoGd[0]->adjustSize();
    MakeLabel(this, QStringLiteral("Label_W"), QStringLiteral("W="), 2430, 180, 0);
    InfoGd[2] = MakeLabel(this, QStringLiteral("InfoGd_2"), CurTateguRow[1], 2925, 180,
                          MakeColour(0, 128, 0), true);
    MakeLabel(this, QStringLiteral("Label_H"), QStringLiteral("H="), 4005, 195, 0);
    InfoGd[3] = MakeLabel(this, QStringLiteral("InfoGd_3"), CurTateguRow[2], 4455, 180,
                          MakeColour(0, 128, 0), true);
    MakeLabel(this, QStringLiteral("Label_Kasyo"), QStringLiteral("本体の数="), 7920, 195, 0);
    MakeLabel(this, QStringLiteral("Label_KasyoNote"),
              QStringLiteral("「ミルダ入力」で配置された建具の数とは連動しません。"), 9315, 195, 0);
    MakeLine(this, 0, 17250, 480);
    MakeLabel(this, QStringLiteral("Label_Note1"),
              QStringLiteral("※各項目共、入力する行をクリックし、候補から選択するか直接入力します。"), 225, 585,
              MakeColour(0, 0, 192));
    MakeLabel(this, QStringLiteral("Label_Note2"), QStringLiteral("※保護フィルムは「面積計上」で入力します。"),
              2880, 3195, MakeColour(255, 128, 0));

    // Formula panels.
    const Colour blue = MakeColour(0, 0, 192);
    const Colour orange = MakeColour(255, 128, 0);
    const QString clickNote = QStringLiteral("数値部分クリックで該当位置に入力されます。");
    // The notes are set a little smaller so that the glass panel's note ends before the
    // explanation frame beside it.
    auto smallNote = [](QLabel* l) {
        l->setFont(MakeFont(8, false, false));
        l->adjustSize();
    };
    // The glass grid ends at 10555: the panel's title and note start clear of it.
    MakeLabel(this, QStringLiteral("PanelTitle_0"), QStringLiteral("【建具サイズから計算した硝子サイズ】"), 10620,
              1125, blue, true);
    smallNote(MakeLabel(this, QStringLiteral("PanelNote_0"), clickNote, 10620, 1395, orange));
    MakeLabel(this, QStringLiteral("Row_Hikichigai"), QStringLiteral("[引き違い]"), 10650, 1725, 0);
    MakeLabel(this, QStringLiteral("Row_Fix"), QStringLiteral("[ＦＩＸ]"), 10650, 2040, 0);
    MakeLabel(this, QStringLiteral("PanelTitle_1"), QStringLiteral("【建具サイズから計算した面積式】"), 9300, 6210,
              blue, true);
    smallNote(MakeLabel(this, QStringLiteral("PanelNote_1"), clickNote, 9300, 6450, orange));
    MakeLabel(this, QStringLiteral("Row_WH"), QStringLiteral("[w×H]"), 9450, 6735, 0);
    MakeLabel(this, QStringLiteral("PanelTitle_2"), QStringLiteral("【建具サイズから計算した長さ式】"), 9300, 8850,
              blue, true);
    smallNote(MakeLabel(this, QStringLiteral("PanelNote_2"), clickNote, 9300, 9090, orange));
    MakeLabel(this, QStringLiteral("Row_4"), QStringLiteral("[４方]"), 9450, 9375, 0);
    MakeLabel(this, QStringLiteral("Row_3"), QStringLiteral("[３方]"), 9450, 9705, 0);

    // The explanation frame.
    auto* waku = new QFrame(this);
    waku->setObjectName(QStringLiteral("WakuFrame"));
    waku->setFrameShape(QFrame::Box);
    SetBackColour(waku, AltBackColor);
    waku->setGeometry(TwipsRect(14145, 555, 2880, 3570));
    MakeLabel(waku, QStringLiteral("WakuTitle"), QStringLiteral("説明"), 90, 30, 0, true);
    const char* notes[4] = {"※硝子シール・枠シール・枠詰めの縦は縦の本数　横は横の本数を表します。",
                            "2枚引き違いの硝子シールは縦4",
                            "※上記縦横寸法のW・Hからの増減値及び各項目の候補は初期設定で登録できます。",
                            "※本体の数は建具の数です。各項目の数量には関連しません。"};
    const int noteTop[4] = {1050, 1870, 2150, 2970};
    const int noteHeight[4] = {810, 270, 810, 540};
    // The sketch: a fitting of two panels, its height marked 縦 and its width 横.
    SketchLine(waku, 750, 330, 2150, 330);
    SketchLine(waku, 750, 930, 2150, 930);
    SketchLine(waku, 750, 330, 750, 930);
    SketchLine(waku, 2150, 330, 2150, 930);
    SketchLine(waku, 1450, 330, 1450, 930);
    MakeLabel(waku, QStringLiteral("Sketch_H"), QStringLiteral("縦"), 450, 500, 0);
    MakeLabel(waku, QStringLiteral("Sketch_W"), QStringLiteral("横"), 1350, 60, 0);
    for (int i = 0; i < 4; ++i) {
        QLabel* l = MakeLabel(waku, QStringLiteral("WakuNote_%1").arg(i), QString::fromUtf8(notes[i]), 90,
                              noteTop[i], 0);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(TwipsRect(90, noteTop[i], 2700, noteHeight[i]));
    }

    // The grids.
    for (int g = 0; g < kTateguGrids; ++g)
        layoutGrid(g);

    // The buttons.
    for (const ButtonPlace& b : kButtons) {
        CmdGd[b.index] = MakeButton(this, b.index, QString::fromUtf8(b.caption), b.left, b.top, b.bold);
        connect(CmdGd[b.index], &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    }

    // The cell editor, the number of bodies and the lists.
    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    InpTx->setFont(MakeFont(9, false, false));
    SetBackColour(InpTx, MakeColour(255, 255, 205));
    InpTx->hide();
    connect(InpTx, &QLineEdit::textChanged, this, &TateguInputForm::onTextChanged);
    // The filter turns Return, Enter, Up and Down in the editor into moves between cells.
    InpTx->installEventFilter(this);

    KasyoTx = new QLineEdit(this);
    KasyoTx->setObjectName(QStringLiteral("KasyoTx"));
    KasyoTx->setFont(MakeFont(9, true, false));
    SetBackColour(KasyoTx, MakeColour(255, 255, 192));
    // The length limit is later widened by onKasyoChanged and LoadTateguRows so that a longer
    // stored number can still be shown.
    KasyoTx->setMaxLength(kKasyoChars);
    KasyoTx->setGeometry(TwipsRect(8745, 135, 465, 285));
    connect(KasyoTx, &QLineEdit::textChanged, this, &TateguInputForm::onKasyoChanged);
    KasyoTx->installEventFilter(this);

    // There are 13 lists, one for each list number used in kEntries.
    for (int k = 0; k < 13; ++k) {
        KouhoList[k] = new QListWidget(this);
        KouhoList[k]->setObjectName(QStringLiteral("KouhoList_%1").arg(k));
        SetBackColour(KouhoList[k], AltBackColor);
        KouhoList[k]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        KouhoList[k]->hide();
        connect(KouhoList[k], &QListWidget::itemClicked, this, [this, k] { KouhoList_Click(k); });
    }
    YomikomiList = new QListWidget(this);
    YomikomiList->setObjectName(QStringLiteral("YomikomiList"));
    YomikomiList->hide();
    connect(YomikomiList, &QListWidget::itemClicked, this, [this] { YomikomiList_Click(); });
    // A click below the keys picks nothing and only hides the list.
    YomikomiList->viewport()->installEventFilter(this);

    ResetLabelButtonsOnMove(this, this);
    installEventFilter(this);

    // The buttons must exist before this call, since LoadTateguKouho places the reuse list under
    // button 15 and writes the formula captions. The record is loaded last, into grids that
    // already exist.
    LoadTateguKouho();
    CurTateguIndex = FindTateguIndex(CurTateguRow[0]);
    LoadTateguRows(CurTateguIndex, 0);
}

void TateguInputForm::layoutGrid(int g)
{
    auto* grid = new Grid(this);
    InputGrid[g] = grid;
    grid->setObjectName(QStringLiteral("InputGrid_%1").arg(g));
    // The cells show their texts in the cell editor's font, so that a text keeps its width
    // when the editor opens over it (a pane size such as 0.875*1.940 fits its column).
    grid->setFont(MakeFont(9, false, false));
    grid->setFrameShape(QFrame::NoFrame);
    grid->setBackColorBkg(AltBackColor);
    grid->setBackColorFixed(kHeadColours[g]);
    grid->setCols(kTateguGridCols[g]);
    grid->setRows(kTateguFirstRow + kTateguGridRows[g]);
    grid->setFixedRows(kTateguFirstRow);
    grid->setFixedCols(1);
    grid->setRowHeight(0, 320);
    // Row 1 holds the column headings; row 0 holds the section title.
    grid->setRowHeight(1, 250);
    // Every data row shows without scrolling.
    grid->setDefaultRowHeight(225);
    grid->setHighlight(false);
    int width = 0;
    for (int c = 0; c < kTateguGridCols[g]; ++c) {
        grid->setColWidth(c, kWidths[g][c]);
        width += kWidths[g][c];
        grid->setColAlignment(c, Qt::AlignCenter);
        grid->setFixedAlignment(c, Qt::AlignCenter);
        QString section = TateguSectionTitle(g);
        // In grid 0, column 10 has no title and columns 11 on share "硝子シール". Merging row 0 then
        // joins the title cells into two runs, one for the grid's section and one for the glass
        // seal.
        if (g == 0 && c >= 10)
            section = c == 10 ? QString() : QStringLiteral("硝子シール");
        grid->setTextMatrix(0, c, c == 0 ? QString() : section);
        grid->setTextMatrix(1, c, QString::fromUtf8(kHeads[g][c]));
    }
    if (g != 1)
        grid->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    if (g == 3 || g == 4)
        grid->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    for (int r = kTateguFirstRow; r < grid->rows(); ++r)
        grid->setTextMatrix(r, 0, QString::number(r - 1));
    grid->setMergeRow(0, true);
    grid->setMergeCells(true);
    grid->setRow(kTateguFirstRow);
    grid->setCol(1);
    // The grid is 10 twips wider than the sum of its columns.
    grid->setGeometry(TwipsRect(kGridPlace[g][0], kGridPlace[g][1], width + 10, kGridPlace[g][2]));
    connect(grid, &Grid::cellClicked, this, [this, g](int row, int col) { ClickCell(g, row, col); });
}

float TateguInputForm::fittingW() const { return StoredSingle(ReadNumber(InfoGd[2]->text())); }
float TateguInputForm::fittingH() const { return StoredSingle(ReadNumber(InfoGd[3]->text())); }

void TateguInputForm::refreshGrid(int g)
{
    Grid* grid = InputGrid[g];
    // Only cells whose text differs from the sheet are written, so an unchanged cell is not set
    // again. The range covered is up to the sheet's last row and column for the grid.
    for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r)
        for (int c = 1; c <= TateguSheet::lastCol(g); ++c)
            if (grid->textMatrix(r, c) != sheet_.cell(g, r, c))
                grid->setTextMatrix(r, c, sheet_.cell(g, r, c));
}

void TateguInputForm::refreshAll()
{
    for (int g = 0; g < kTateguGrids; ++g)
        refreshGrid(g);
}

void TateguInputForm::RecalcTateguGrid(int grid)
{
    tv::RecalcTateguGrid(sheet_, grid, fittingW(), fittingH(), allowances_);
    // Grid 5 refreshes every grid. A grid number outside 0 to 5 is still passed to the
    // calculation, but nothing is refreshed.
    if (grid == 5)
        refreshAll();
    else if (grid >= 0 && grid < kTateguGrids)
        refreshGrid(grid);
}

void TateguInputForm::hideLists()
{
    for (QListWidget* l : KouhoList)
        l->hide();
}

void TateguInputForm::ClickCell(int grid, int row, int col)
{
    if (grid < 0 || grid >= kTateguGrids)
        return;
    // If the open editor holds refused text, the click is dropped and the editor stays on its own
    // cell.
    if (!commitCellEditor())
        return;
    // A heading or row number cell selects no new cell.
    if (row >= kTateguFirstRow && col >= 1) {
        InputGrid[grid]->setRow(row);
        InputGrid[grid]->setCol(col);
    }
    // A click on a heading or number cell still runs InputGrid_Click on the grid's previous
    // current cell, which reopens the editor there.
    InputGrid_Click(grid);
}

void TateguInputForm::InputGrid_Click(int index)
{
    if (index < 0 || index >= kTateguGrids || !commitCellEditor())
        return;
    Grid* clicked = InputGrid[index];
    const int row = clicked->row();
    const int col = clicked->col();
    CurGrid = index;
    // The data cells of every grid are recoloured, so only the clicked grid's current row is
    // highlighted across the whole form. Redraw is off during the loop so that the grids repaint
    // once.
    for (int g = 0; g < kTateguGrids; ++g) {
        Grid* grid = InputGrid[g];
        grid->setRedraw(false);
        for (int r = kTateguFirstRow; r < grid->rows(); ++r)
            for (int c = 1; c < grid->cols(); ++c)
                grid->setCellBackColor(r, c, g == index && r == row ? kClickedRow : kWhite);
        grid->setRedraw(true);
    }
    clicked->setRow(row);
    clicked->setCol(col);
    ShowCellEditor();
}

QRect TateguInputForm::cellGeometry(int g, int row, int col) const
{
    Grid* grid = InputGrid[g];
    const QRect r = grid->cellRect(row, col);
    // An empty rectangle from the grid gives an empty rectangle here. Otherwise the viewport
    // coordinates are mapped to the dialog's, where the editor and lists live.
    if (r.isEmpty())
        return {};
    return QRect(grid->viewport()->mapTo(this, r.topLeft()), r.size());
}

void TateguInputForm::placeList(QListWidget* list, int g, int row, int col, bool above)
{
    const QRect cell = cellGeometry(g, row, col);
    // With above set, the list's bottom edge meets the cell's top edge; otherwise the list starts
    // on the line under the cell.
    const int top = above ? cell.top() - list->height() : cell.bottom() + 1;
    // As wide as the cell, or as its widest entry needs where that is wider (the list
    // never cuts an entry short), and inside the window.
    int width = cell.width();
    if (list->count() > 0) {
        const int frame = 2 * list->frameWidth();
        int need = list->sizeHintForColumn(0) + frame;
        // A scroll bar shows only when the rows overflow the list's height, and only then is its
        // width added.
        if (list->count() * list->sizeHintForRow(0) > list->height() - frame)
            need += list->verticalScrollBar()->sizeHint().width();
        width = std::max(width, need);
    }
    // The left edge is clamped so the list stays inside the window. For example, a 300 px list
    // under a cell at x 800 in a 1000 px window starts at 700.
    const int left = std::max(0, std::min(cell.left(), this->width() - width));
    list->setGeometry(left, top, width, list->height());
    list->show();
    list->raise();
}

void TateguInputForm::ShowCellEditor()
{
    hideLists();
    InpTx->hide();
    // editGrid_ stays -1 unless a text cell opens below, so commitCellEditor has nothing to check
    // for list-only cells. The input method is enabled only for TextList cells.
    editGrid_ = -1;
    InpTx->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (CurGrid < 0)
        return;
    Grid* grid = InputGrid[CurGrid];
    const int row = grid->row();
    const int col = grid->col();
    if (col < 0 || col >= kTateguGridCols[CurGrid])
        return;
    const ColEntry e = kEntries[CurGrid][col];
    if (e.how == Entry::Text || e.how == Entry::TextList) {
        if (e.how == Entry::TextList)
            InpTx->setAttribute(Qt::WA_InputMethodEnabled, true);
        const QRect cell = cellGeometry(CurGrid, row, col);
        // The editor is one pixel larger than the cell so that it also covers the cell's grid
        // lines.
        InpTx->setGeometry(cell.adjusted(0, 0, 1, 1));
        InpTx->show();
        InpTx->raise();
        editGrid_ = CurGrid;
        editRow_ = row;
        editCol_ = col;
        // editBefore_ keeps the sheet's text from before editing, so dropRefusedEdit can put it
        // back if the edit is refused.
        editBefore_ = sheet_.cell(CurGrid, row, col);
        const QString text = editBefore_;
        InpTx->setText(text);
        InpTx->setSelection(0, int(text.size()));
        InpTx->setFocus();
    }
    if (e.how == Entry::List || e.how == Entry::TextList)
        placeList(KouhoList[e.list], CurGrid, row, col, CurGrid == 4);
}

void TateguInputForm::onTextChanged(const QString& text)
{
    // Any keystroke closes the candidate list.
    hideLists();
    if (CurGrid < 0)
        return;
    Grid* grid = InputGrid[CurGrid];
    // A number or formula cell takes what reads, as it keeps it; a text on its way to one
    // (such as "0.875*") leaves the cell as it was until it reads again.
    QString kept;
    // Each keystroke is written to the sheet and recalculated at once. A refused text leaves the
    // sheet as it was, and an empty text clears the cell.
    switch (ReadTateguCell(CurGrid, grid->col(), text, &kept)) {
    case NumberBoxRead::Refused: return;
    case NumberBoxRead::Empty: kept.clear(); break;
    case NumberBoxRead::Taken: break;
    }
    sheet_.setCell(CurGrid, grid->row(), grid->col(), kept);
    RecalcTateguGrid(CurGrid);
}

bool TateguInputForm::commitCellEditor()
{
    // A readable text needs no extra write here, because onTextChanged already put it into the
    // sheet.
    if (InpTx->isHidden() || editGrid_ < 0)
        return true;
    if (ReadTateguCell(editGrid_, editCol_, InpTx->text()) != NumberBoxRead::Refused)
        return true;
    // The sheet goes back to the text from before editing, while the editor keeps what was typed.
    // Returning false makes every caller stop what it was doing.
    dropRefusedEdit();
    // The editor stays on its cell, with what was typed, for the user to put right.
    CurGrid = editGrid_;
    InputGrid[editGrid_]->setRow(editRow_);
    InputGrid[editGrid_]->setCol(editCol_);
    Msg(TateguCellMessage(editGrid_, editCol_));
    InpTx->setFocus();
    InpTx->selectAll();
    return false;
}

void TateguInputForm::dropRefusedEdit()
{
    if (InpTx->isHidden() || editGrid_ < 0)
        return;
    if (ReadTateguCell(editGrid_, editCol_, InpTx->text()) != NumberBoxRead::Refused)
        return;
    // If the sheet already holds the text from before editing, nothing is recalculated.
    if (sheet_.cell(editGrid_, editRow_, editCol_) == editBefore_)
        return;
    sheet_.setCell(editGrid_, editRow_, editCol_, editBefore_);
    RecalcTateguGrid(editGrid_);
}

QString TateguInputForm::kasyoValue() const
{
    QString plain;
    // A text that reads as a number in kFittingCountRange is given in its plain form; any other
    // text is given as typed.
    if (ReadNumberBox(KasyoTx->text(), kFittingCountRange, nullptr, &plain) == NumberBoxRead::Taken)
        return plain;
    return KasyoTx->text();
}

void TateguInputForm::moveEditor(int key)
{
    if (CurGrid < 0 || !commitCellEditor())
        return;
    Grid* grid = InputGrid[CurGrid];
    // Return and Enter move one column right, and Down and Up move one row. At the grid's edge the
    // key does nothing, and the editor stays as it is. ShowCellEditor then opens the editor or
    // list the new column calls for.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (grid->col() >= grid->cols() - 1)
            return;
        grid->setCol(grid->col() + 1);
    } else if (key == Qt::Key_Down) {
        if (grid->row() >= grid->rows() - 1)
            return;
        grid->setRow(grid->row() + 1);
    } else if (key == Qt::Key_Up) {
        if (grid->row() <= kTateguFirstRow)
            return;
        grid->setRow(grid->row() - 1);
    } else {
        return;
    }
    ShowCellEditor();
}

void TateguInputForm::onKasyoChanged(const QString& text)
{
    // Typing never lengthens the number past the box's characters; a longer number loaded
    // with the record may only be shortened.
    KasyoTx->setMaxLength(std::max(kKasyoChars, int(text.size())));
    QString plain = text;
    // While LoadTateguRows sets the box, the text is taken without range checks.
    if (!loadingKasyo_) {
        // Each change is taken at once by the places of every grid: a text that is no
        // number of the range is refused as it is typed, and the box shows the last one
        // taken again.
        switch (ReadNumberBox(text, kFittingCountRange, nullptr, &plain)) {
        // An empty box is remembered, but the sheet is left alone and nothing is recalculated.
        case NumberBoxRead::Empty:
            kasyoTaken_ = text;
            return;
        case NumberBoxRead::Refused: {
            Msg(NumberRangeMessage(kFittingCountRange));
            {
                // The box is restored with signals blocked so that this handler does not run
                // again.
                const QSignalBlocker quiet(KasyoTx);
                KasyoTx->setText(kasyoTaken_);
            }
            KasyoTx->setMaxLength(std::max(kKasyoChars, int(kasyoTaken_.size())));
            KasyoTx->setFocus();
            return;
        }
        case NumberBoxRead::Taken: break;
        }
    }
    kasyoTaken_ = text;
    // ApplyTateguKasyo returning false means the sheet needs no recalculation.
    if (!ApplyTateguKasyo(sheet_, plain))
        return;
    RecalcTateguGrid(5);
}

void TateguInputForm::KouhoList_Click(int index)
{
    if (CurGrid < 0) {
        Msg(kPickRow);
        return;
    }
    if (!commitCellEditor())
        return;
    QListWidgetItem* item = KouhoList[index]->currentItem();
    const QString entry = item ? item->text() : QString();
    // Hiding the editor makes later commits ignore its text, which the pick is about to overwrite.
    InpTx->hide();
    Grid* grid = InputGrid[CurGrid];
    int moveTo = -1;
    // PickTateguCandidate writes the entry into the sheet and may set moveTo to a column to
    // advance to. A false result means the cell takes no pick.
    if (!PickTateguCandidate(sheet_, CurGrid, grid->row(), grid->col(), index, entry, kasyoValue(),
                             moveTo)) {
        Msg(kPickRow);
        return;
    }
    hideLists();
    RecalcTateguGrid(CurGrid);
    // Moving through InputGrid_Click highlights the row and opens the next cell's editor or list.
    if (moveTo >= 0 && moveTo < grid->cols()) {
        grid->setCol(moveTo);
        InputGrid_Click(CurGrid);
    }
}

void TateguInputForm::LoadTateguKouho()
{
    // This runs again after the settings dialog, so every list is cleared before it is filled.
    for (int k = 0; k < 13; ++k) {
        QListWidget* list = KouhoList[k];
        list->clear();
        list->addItems(LoadTateguKouhoEntries(k));
    }

    YomikomiList->clear();
    const QRect b = CmdGd[15]->geometry();
    // The reuse list opens just under button 15, at the button's width.
    YomikomiList->setGeometry(b.left(), b.bottom() + 1, b.width(), YomikomiList->height());
    YomikomiList->addItems(TateguReuseKeys(BuildKouhoRows(TateguDataList), CurTateguRow[0]));
    if (YomikomiList->count() > 0)
        YomikomiList->resize(b.width(), (YomikomiList->count() + 1) * ListLineHeight(YomikomiList));

    // Each list gets one line per entry plus one spare line.
    for (QListWidget* list : KouhoList)
        list->resize(list->width(), (list->count() + 1) * ListLineHeight(list));

    allowances_ = ReadTateguAllowances();
    const TateguCaptions c = BuildTateguCaptions(StoredSingle(ReadNumber(CurTateguRow[1])),
                                                 StoredSingle(ReadNumber(CurTateguRow[2])), allowances_);
    // The glass captions for two panels go to button 2 and for one panel to button 3, matching the
    // 2 and 1 that button 2 and button 3 pass to ApplyGlassSize.
    const QString captions[5] = {c.glass2, c.glass1, c.area, c.four, c.three};
    const int indexes[5] = {2, 3, 16, 17, 18};
    for (int i = 0; i < 5; ++i) {
        CmdGd[indexes[i]]->setText(captions[i]);
        CmdGd[indexes[i]]->adjustSize();
    }
}

void TateguInputForm::LoadTateguRows(int index, int mode)
{
    // An index outside the records, such as a key FindTateguIndex cannot find, loads nothing.
    if (index < 0 || index >= TateguDataList.size())
        return;
    const TateguRec rec = TateguDataList[index];
    // The box shows the stored number whole, also one longer than can be typed into it.
    loadedKasyo_ = LoadedTateguKasyo(rec);
    KasyoTx->setMaxLength(std::max(kKasyoChars, int(loadedKasyo_.size())));
    // The flag makes onKasyoChanged take the loaded text without range checks.
    loadingKasyo_ = true;
    KasyoTx->setText(loadedKasyo_);
    loadingKasyo_ = false;
    LoadTateguCells(sheet_, rec);
    // Mode 1 copies another fitting's input. Its formulas are cleared, and every grid is
    // recalculated with this fitting's sizes.
    if (mode == 1) {
        ClearReusedFormulas(sheet_);
        RecalcTateguGrid(5);
    }
    refreshAll();
}

bool TateguInputForm::StoreTateguRows()
{
    if (CurTateguIndex < 0 || CurTateguIndex >= TateguDataList.size())
        return false;
    // A number the record was loaded with that no cell would take (an older or edited
    // work file): the editor opens on it, and nothing is stored until it is put right.
    int g = -1;
    int r = -1;
    int c = -1;
    // Checks run in order: refused cells first, then incomplete sections, then normalising and
    // storing. Any failure keeps the dialog open.
    if (FindRefusedTateguCell(sheet_, g, r, c)) {
        InputGrid[g]->setRow(r);
        InputGrid[g]->setCol(c);
        InputGrid_Click(g);
        Msg(TateguCellMessage(g, c));
        InpTx->setFocus();
        InpTx->selectAll();
        return false;
    }
    const QString section = IncompleteTateguSection(sheet_);
    if (!section.isEmpty()) {
        Msg(section + QStringLiteral("に未入力部があります。"), QString());
        return false;
    }
    NormaliseTateguCells(sheet_);
    // The number of bodies goes into a separated field of the work file: as it was read
    // while the box still shows it, else as the plain number typed (or cleaned text).
    const QString kasyo = KasyoTx->text();
    const QString typed = kasyoValue();
    // The box text is stored unchanged only while it still equals the loaded text; otherwise the
    // plain typed number, or the cleaned text, is stored.
    StoreTateguCells(sheet_, kasyo == loadedKasyo_ ? kasyo : SanitizeText(typed), TateguDataList[CurTateguIndex]);
    return true;
}

void TateguInputForm::YomikomiList_Click()
{
    QListWidgetItem* item = YomikomiList->currentItem();
    // A click with no current item only closes the list.
    if (!item) {
        YomikomiList->hide();
        return;
    }
    const QString key = item->text();
    Msg(key + QStringLiteral("の入力内容を読み込みます。\r\n※サイズ・計算式は読み込まれません。"), QString());
    LoadTateguRows(FindTateguIndex(key), 1);
    YomikomiList->hide();
}

void TateguInputForm::CmdGd_Click(int index)
{
    // Clearing throws what was typed away; every other button but "キャンセル" takes it
    // first, and a text the cell refuses stops the button.
    if (index >= 4 && index <= 13)
        dropRefusedEdit();
    else if (index != 0 && !commitCellEditor())
        return;
    switch (index) {
    case 0:
        reject();
        return;
    case 1:
        if (StoreTateguRows()) {
            Msg(QStringLiteral("保存しました。"));
            accept();
        }
        return;
    case 2:
    case 3:
        if (CurGrid != 0) {
            Msg(kPickRow);
            return;
        }
        // Button 2 applies its caption for two panels and button 3 for one, to grid 0's current
        // row.
        ApplyGlassSize(sheet_, InputGrid[0]->row(), CmdGd[index]->text(), index == 2 ? 2 : 1);
        InpTx->hide();
        RecalcTateguGrid(0);
        return;
    case 16:
        if (CurGrid != 3) {
            Msg(kPickRow);
            return;
        }
        // A row without a name in column 1 takes no formula.
        if (sheet_.cell(3, InputGrid[3]->row(), 1).isEmpty())
            return;
        InpTx->hide();
        ApplyAreaFormula(sheet_, InputGrid[3]->row(), CmdGd[16]->text(), kasyoValue());
        RecalcTateguGrid(3);
        return;
    case 17:
    case 18:
        if (CurGrid != 4) {
            Msg(kPickRow);
            return;
        }
        if (sheet_.cell(4, InputGrid[4]->row(), 1).isEmpty())
            return;
        InpTx->hide();
        ApplyLengthFormula(sheet_, InputGrid[4]->row(), CmdGd[index]->text(), kasyoValue());
        RecalcTateguGrid(4);
        return;
    case 14: {
        // The settings may change the candidates and allowances, so the lists and captions are
        // reloaded and every grid is recalculated.
        TateguSyokiForm settings(this);
        ExecDialog(&settings);
        LoadTateguKouho();
        RecalcTateguGrid(5);
        return;
    }
    case 15:
        // Reuse is offered only while no grid holds input, since LoadTateguRows replaces the
        // sheet.
        if (HasGridInput(sheet_)) {
            Msg(QStringLiteral("入力がある場合は、利用できません。"));
            return;
        }
        YomikomiList->show();
        YomikomiList->raise();
        return;
    default: break;
    }
    if (index < 4 || index > 13)
        return;
    // Clearing: (grid, whole section) per button.
    const int grids[10] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    const bool whole[10] = {false, true, true, false, true, false, true, false, true, false};
    const int g = grids[index - 4];
    InpTx->hide();
    const QString title = TateguSectionTitle(g);
    if (!whole[index - 4]) {
        if (CurGrid != g) {
            Msg(QStringLiteral("処理する行を選択してください。"));
            return;
        }
        if (Msg(title + QStringLiteral("の選択された行を削除します。"), kConfirmTitle, MsgButtons::OkCancel) !=
            MsgAnswer::Ok)
            return;
        ClearTateguRow(sheet_, g, InputGrid[g]->row());
    } else {
        if (Msg(title + QStringLiteral("の入力内容を削除します。"), kConfirmTitle, MsgButtons::OkCancel) !=
            MsgAnswer::Ok)
            return;
        ClearTateguGrid(sheet_, g);
    }
    // Clearing refreshes the grid from the sheet but does not call RecalcTateguGrid.
    refreshGrid(g);
}

bool TateguInputForm::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse movement over the dialog's own background closes every open list.
    if (watched == this && event->type() == QEvent::MouseMove) {
        hideLists();
        YomikomiList->hide();
    }
    if (watched == KasyoTx && event->type() == QEvent::MouseButtonPress) {
        // Returning true swallows the press, so the number box does not take focus while a refused
        // edit is open.
        if (!commitCellEditor())
            return true;
        InpTx->hide();
    }
    // A release on an empty area of the reuse list, below its keys, only hides it.
    if (watched == YomikomiList->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !YomikomiList->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        YomikomiList->hide();
    if (watched == InpTx && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down) {
            moveEditor(key);
            // These keys are consumed, so the line editor itself never sees them.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TateguInputForm::keyPressEvent(QKeyEvent* event)
{
    // The window is left only through its buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunTateguInputForm(QWidget* parent)
{
    // The form is built on the stack and run through ExecDialog, and it is destroyed when that
    // call returns.
    TateguInputForm form(parent);
    ExecDialog(&form);
}

} // namespace tv
