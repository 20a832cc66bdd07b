/*
 * Edits the item lines of one part's colour sets and writes them into KoumokuDList. The dialog
 * pairs an editing grid (ColorGrid) with a grid of the part's registered sets (KouhoGrid),
 * candidate lists for kousyu and tani, a list of other parts, a search box and an optional
 * template drop-down. Typing goes through one floating line edit (InpTx), which OpenCellEditor
 * places over the current cell. InpTx_Change copies what is typed into the cell and fills the
 * dependent cells. A number typed into the extra column is checked against ExtraRange by
 * CommitNumberCell before any move; DropRefusedNumber rolls the column back to the snapshot that
 * ShowInpTx took. Register checks every row and the candidate cells, rebuilds the set's lines, and
 * then AfterRegistration clears the grid and refills the registered grid.
 */
#include "items/koumokuinputform.h"

#include "items/anotherkoumokuform.h"
#include "items/koumokuitems.h"
#include "items/sentakuform.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/text.h"
#include "store/tuika.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace tv {

namespace {

// Positions and sizes in this namespace are in twips; the layout code turns them into pixels with
// TwipsToPixels and TwipsRect.
constexpr int kGridTop = 1170;
constexpr int kGridLeft = 105;
constexpr int kRowTwips = 300;
constexpr int kFormWidth = 16530;
// The right-hand column starts past both item grids, scroll bar included.
constexpr int kRightLeft = 14100;
constexpr int kRightWidth = 2300;
// 17000 twips lies beyond kFormWidth (16530), so a widget placed here is outside the window.
// Candidate lists 0, 1 and 3 stay there and serve only as sources of candidates; only list 2 is
// moved into view.
constexpr int kOutside = 17000;
const Colour kFixedBack = MakeColour(224, 221, 193);
const Colour kInpBack = MakeColour(255, 255, 225);
const Colour kPanelBack = MakeColour(250, 255, 226);
// Marks, in the registered grid, the rows of the set that was last loaded into the editing grid
// (see FillHighlight).
const Colour kLoadedBack = MakeColour(255, 255, 216);
const Colour kWhite = MakeColour(255, 255, 255);

// Heading text, width in twips and cell alignment for one of the twelve columns shared by both
// item grids.
struct ColumnDef {
    const char16_t* heading;
    int width;
    Qt::Alignment align;
};
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Indexed by column number. The last two columns are 1 twip wide, so in practice they can't be
// seen, yet they still hold their values.
const ColumnDef kColumns[12] = {
    {u"", 300, Qt::AlignCenter},        {u"", 350, Qt::AlignCenter},
    {u"", 350, Qt::AlignCenter},        {u"項目名称", 3000, kLeft},
    {u"仕様", 5250, kLeft},             {u"*", 350, Qt::AlignCenter},
    {u"工種", 1100, Qt::AlignCenter},   {u"単位", 750, Qt::AlignCenter},
    {u"備考", 650, Qt::AlignCenter},    {u"計上種類", 1500, Qt::AlignCenter},
    {u"", 1, Qt::AlignCenter},          {u"", 1, kRight},
};

// Sums the widths of all twelve columns plus 300 twips: 300 + 13602 = 13902. Starting at kGridLeft
// (105), the grid ends at 14007, which is left of kRightLeft (14100).
int GridWidthTwips()
{
    int w = 300;
    for (const ColumnDef& c : kColumns)
        w += c.width;
    return w;
}

// The extra column's heading depends on the part: 14, 15 or 17, and 19 each get their own heading,
// and every other part keeps the default heading.
QString ExtraHeading(qint16 part)
{
    switch (part) {
    case 14: return QStringLiteral("控除H");
    case 15:
    case 17: return QStringLiteral("数値");
    case 19: return QStringLiteral("補強");
    default: return QStringLiteral("備考");
    }
}

// A linear search through the list; an empty list gives false.
bool IsOneOf(qint16 part, std::initializer_list<int> parts)
{
    for (int p : parts)
        if (p == part)
            return true;
    return false;
}

// The parts whose unit is chosen by the user rather than fixed by the calculation type.
bool ChoosesUnit(qint16 part) { return IsOneOf(part, {7, 10, 11, 26, 27, 28, 29}); }

// The two calculation types of parts 15 and 17. A click on the keijo cell switches between them,
// and the unit changes with the choice (see OpenCellEditor).
const QString kKeijoLength = QStringLiteral("水平長さ");
const QString kKeijoLengthValue = QStringLiteral("水平長さ×入力値");

// Sets up one of the two item grids (the editor's and the registered sets).
void SetUpItemGrid(Grid* g, qint16 part, int rows)
{
    g->setCols(12);
    g->setRows(rows);
    g->setFixedRows(1);
    g->setFixedCols(3);
    g->setDefaultRowHeight(kRowTwips);
    g->setBackColorFixed(kFixedBack);
    g->setBackColorBkg(FormBackColor);
    g->setFrameShape(QFrame::NoFrame);
    for (int c = 0; c < 12; ++c) {
        g->setColWidth(c, kColumns[c].width);
        g->setColAlignment(c, kColumns[c].align);
        g->setFixedAlignment(c, Qt::AlignCenter);
        g->setTextMatrix(0, c, QString::fromUtf16(kColumns[c].heading));
    }
    g->setTextMatrix(0, kColExtra, ExtraHeading(part));
    g->setMergeCells(true);
    g->setMergeCol(kColNo, true);
    g->setMergeCol(kColSetNo, true);
}

} // namespace

// The order matters. BuildLayout creates every widget that the later steps touch, and PlaceTopLine
// runs only after the title has its text and size. The editor then opens on row 1's name cell, so
// typing can begin at once.
KoumokuInputForm::KoumokuInputForm(QWidget* traceEditor, QWidget* preFrame, qint16 part)
    : QDialog(traceEditor), part_(part)
{
    setObjectName(QStringLiteral("KoumokuInputForm"));
    setWindowTitle(QStringLiteral("項目入力"));
    BuildLayout(traceEditor, preFrame);

    // Load.
    FillKouhoGrid(part_);
    // setChecked emits toggled, not clicked, so TipCh_Click doesn't run here and HinagataUse isn't
    // written back.
    TipCh->setChecked(HinagataUse[0] != 0);
    TitleGd->setText(BuiName(part_));
    TitleGd->adjustSize();
    PlaceTopLine();
    FillKouhoLists();
    PrepareNewSet();
    OpenCellEditor(kColName, 1);

    // The filter is put on the dialog and on every child that exists at this point, so eventFilter
    // sees each key before the focused control handles it.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    ColorGrid->viewport()->installEventFilter(this);
    // With mouse tracking on, movements without a pressed button also reach the filter, so moving
    // over the grid hides the template list.
    ColorGrid->viewport()->setMouseTracking(true);
    setMouseTracking(true);
}

void KoumokuInputForm::BuildLayout(QWidget* traceEditor, QWidget* preFrame)
{
    SetBackColour(this, FormBackColor);
    // Without a trace editor the window is 15000 twips high at (600, 300) twips. With one, it
    // takes the editor's height and top, and its left edge comes from preFrame when that is given.
    int heightTwips = 15000;
    QPoint topLeft(TwipsToPixels(600), TwipsToPixels(300));
    if (traceEditor) {
        heightTwips = PixelsToTwips(traceEditor->height());
        topLeft.setY(traceEditor->geometry().top());
        topLeft.setX(preFrame ? preFrame->mapToGlobal(QPoint(0, 0)).x() : traceEditor->geometry().left());
    }
    resize(TwipsToPixels(kFormWidth), TwipsToPixels(heightTwips));
    move(topLeft);

    // Top line.
    TitleGd = MakeLabel(this, QStringLiteral("TitleGd"), QString(), 105, 150, 0, true);
    TitleGd->setFont(MakeFont(12, true, false));
    SyoriFrame = new QFrame(this);
    SyoriFrame->setObjectName(QStringLiteral("SyoriFrame"));
    SyoriFrame->setGeometry(TwipsRect(2300, 60, 2700, 480));
    SetBackColour(SyoriFrame, FormBackColor);
    const char16_t* options[2] = {u"新規登録", u"修正"};
    // The two radio buttons sit in separate panel frames, so auto-exclusivity among siblings
    // wouldn't link them. The button group makes them exclusive.
    auto* modes = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QFrame(SyoriFrame);
        panel->setObjectName(QStringLiteral("InpWakuSp_%1").arg(i));
        panel->setGeometry(TwipsRect(60 + i * 1320, 60, 1260, 360));
        SetBackColour(panel, kPanelBack);
        SyoriOp[i] = new QRadioButton(QString::fromUtf16(options[i]), panel);
        SyoriOp[i]->setObjectName(QStringLiteral("SyoriOp_%1").arg(i));
        SyoriOp[i]->setFont(MakeFont(9, false, false));
        SyoriOp[i]->move(TwipsPoint(60, 45));
        SyoriOp[i]->adjustSize();
        modes->addButton(SyoriOp[i], i);
        // Choosing a mode is a change of mode: a click on the mode already chosen leaves
        // the grid and what was typed in it as they are.
        connect(SyoriOp[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                SyoriOp_Click(i);
        });
    }
    {
        // The first mode is checked without a signal: SyoriOp_Click would touch ColorGrid and the
        // lists, which don't exist yet.
        const QSignalBlocker quiet(SyoriOp[0]);
        SyoriOp[0]->setChecked(true);
    }
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("新規登録実行"), 5300, 180, true);
    CmdGd[7] = MakeButton(this, 7, QStringLiteral("修正実行"), 6900, 180, true);
    TipCh = new QCheckBox(QStringLiteral("雛形を利用する。"), this);
    TipCh->setObjectName(QStringLiteral("TipCh_0"));
    TipCh->setFont(MakeFont(9, false, false));
    TipCh->move(TwipsPoint(8200, 160));
    TipCh->adjustSize();
    SetBackColour(TipCh, FormBackColor);
    // A check box fills its background in the button role: it takes the window's colour.
    TipCh->setBackgroundRole(QPalette::Window);
    // The templates are picked by part name (FillKouhoLists), so the check box is hidden for a
    // part without a name.
    TipCh->setVisible(!BuiName(part_).isEmpty());
    // clicked, unlike toggled, fires only on user action, so the programmatic setChecked in the
    // constructor doesn't reach TipCh_Click.
    connect(TipCh, &QCheckBox::clicked, this, [this] { TipCh_Click(); });
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("戻る"), 15700, 180, true);

    // Second line.
    MakeLabel(this, QStringLiteral("GdRabel_16"), QStringLiteral("【入力欄】"), 105, 780, 0, true);
    CmdGd[3] = MakeButton(this, 3, QStringLiteral("全削除"), 1400, 780, false);
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("選択行削除"), 2200, 780, false);
    CmdGd[8] = MakeButton(this, 8, QStringLiteral("上行コピー"), 3500, 780, false);
    CmdGd[4] = MakeButton(this, 4, QStringLiteral("↓"), 4800, 780, true);
    CmdGd[4]->setToolTip(QStringLiteral("選択行を下に移動"));
    CmdGd[5] = MakeButton(this, 5, QStringLiteral("↑"), 5200, 780, true);
    CmdGd[5]->setToolTip(QStringLiteral("選択行を上に移動"));
    // Only parts 15 and 17 let the user switch the keijo column; the info line's text and colour
    // tell the user which case applies.
    const bool toggles = part_ == 15 || part_ == 17;
    InfoGd = MakeLabel(this, QStringLiteral("InfoGd"),
                       toggles ? QStringLiteral("※計上種類欄クリックで、「水平長さ」と「水平長さ×入力値」　が切り替わります。")
                               : QStringLiteral("※計上種類は固定です。"),
                       5700, 780, toggles ? MakeColour(0, 0, 255) : MakeColour(228, 122, 0));

    // The item grid.
    ColorGrid = new Grid(this);
    ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
    // One heading row plus kKoumokuRows item rows.
    SetUpItemGrid(ColorGrid, part_, kKoumokuRows + 1);
    for (int r = 0; r <= kKoumokuRows; ++r)
        ColorGrid->setRowHeight(r, kRowTwips);
    // 13 rows of 300 twips plus 20: 3920 twips of visible grid.
    const int gridHeight = kRowTwips * 13 + 20;
    ColorGrid->setGeometry(TwipsRect(kGridLeft, kGridTop, GridWidthTwips(), gridHeight));
    // A click on a row's colour cells, which the grid's own selection passes over,
    // chooses that row at its first text cell. The set number is one cell merged over
    // every row, and the heading row is no row: a click there does nothing, so that it
    // never turns a switch of the row clicked before; typing goes on in the open box.
    connect(ColorGrid, &Grid::cellClicked, this, [this](int row, int col) {
        if (row < ColorGrid->fixedRows() || col == kColNo) {
            if (InpTx->isVisible())
                InpTx->setFocus();
            return;
        }
        // Swatch cells aren't text cells, so the click moves to the first column after the fixed
        // ones, where the name is typed.
        if (col == kColSwatch1 || col == kColSwatch2) {
            ColorGrid->setRow(row);
            ColorGrid->setCol(ColorGrid->fixedCols());
        }
        OpenCellEditor(ColorGrid->col(), ColorGrid->row());
    });

    // Hints beside the grid.
    const char16_t* hints[4] = {u"*は仕様の文字数", u"F12キー「新規登録実行」", u"Shift+F12キー「修正実行」",
                                u"F9キー「戻る」"};
    for (int i = 0; i < 4; ++i)
        MakeLabel(this, QStringLiteral("GdRabel_%1").arg(6 + i), QString::fromUtf16(hints[i]), kRightLeft,
                  kGridTop + i * 250, MakeColour(0, 0, 128));

    // Registered sets.
    MakeLabel(this, QStringLiteral("GdRabel_2"),
              QStringLiteral("【登録済】クリックすると入力欄に表示されます。（Ctrlキー併用クリックで、選択行のみ入力欄に表示）"),
              kGridLeft, kGridTop + gridHeight + 125, 0, true);
    KouhoGrid = new Grid(this);
    KouhoGrid->setObjectName(QStringLiteral("KouhoGrid"));
    // Starts as a heading row and one blank row; FillKouhoGrid grows it to fit the registered
    // lines.
    SetUpItemGrid(KouhoGrid, part_, 2);
    KouhoGrid->setHighlight(false);
    // The registered sets' grid ends inside the window, which takes the trace editor's
    // height, so that its last rows and scroll bar stay in sight.
    const int kouhoTop = kGridTop + gridHeight + 450;
    KouhoGrid->setGeometry(TwipsRect(kGridLeft, kouhoTop, GridWidthTwips(),
                                     std::min(9500, PixelsToTwips(height()) - kouhoTop - 105)));
    // The modifiers are read at the click, so KouhoGrid_MouseUp can tell a plain click from a Ctrl
    // click.
    connect(KouhoGrid, &Grid::cellClicked, this, [this](int row, int) {
        KouhoGrid_MouseUp(row, QApplication::keyboardModifiers());
    });

    // Other parts and the search.
    MakeLabel(this, QStringLiteral("GdRabel_4"), QStringLiteral("【他の部位からの選択】"), kRightLeft, 2400, 0, true);
    // All four lists start outside the window; only list 2, the other parts, is moved into the
    // right-hand column below.
    for (int i = 0; i < 4; ++i) {
        KouhoList[i] = new QListWidget(this);
        KouhoList[i]->setObjectName(QStringLiteral("KouhoList_%1").arg(i));
        KouhoList[i]->setFont(MakeFont(9, false, false));
        KouhoList[i]->setGeometry(TwipsRect(kOutside, 1170 + i * 2000, 1500, 1800));
        connect(KouhoList[i], &QListWidget::itemClicked, this,
                [this, i](QListWidgetItem* item) { KouhoList_Click(i, KouhoList[i]->row(item)); });
    }
    KouhoList[2]->setGeometry(TwipsRect(kRightLeft, 2680, kRightWidth, 6600));
    MakeLabel(this, QStringLiteral("GdRabel_5"), QStringLiteral("【全入力項目から検索】"), kRightLeft, 9450, 0, true);
    KensakuTx = new QLineEdit(this);
    KensakuTx->setObjectName(QStringLiteral("KensakuTx"));
    KensakuTx->setGeometry(TwipsRect(kRightLeft, 9730, kRightWidth, 330));
    CmdGd[6] = MakeButton(this, 6, QStringLiteral("検索実行"), kRightLeft, 10180, true);

    // The in-cell editor and the template drop-down.
    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    InpTx->setFrame(false);
    SetBackColour(InpTx, kInpBack);
    InpTx->hide();
    // textChanged also fires on setText. EmptyAndHideInpTx hides the box before emptying it, so
    // InpTx_Change returns at its hidden-box check and the cell is left alone.
    connect(InpTx, &QLineEdit::textChanged, this, [this] { InpTx_Change(); });
    HinagataList = new QListWidget(this);
    HinagataList->setObjectName(QStringLiteral("HinagataList_0"));
    HinagataList->setFont(MakeFont(9, false, false));
    // The list is one line higher than its entries; a scroll bar would take that line.
    HinagataList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HinagataList->hide();
    connect(HinagataList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { HinagataList_Click(HinagataList->row(item)); });

    // Only the slots that were given a button above are connected; every button passes its own
    // index to CmdGd_Click.
    for (LabelButton* b : CmdGd)
        if (b)
            connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    ResetLabelButtonsOnMove(this, this);
}

// A long part name would run under the mode frame: the frame and the controls beside it
// move right, clear of the title.
void KoumokuInputForm::PlaceTopLine()
{
    // The title's right edge plus 1 pixel plus 120 twips is where the mode frame must start. For
    // example, with clear at 250 and the frame at x 153, the frame, both command buttons and the
    // check box all move 97 pixels right. If shift is zero or less, nothing moves.
    const int clear = TitleGd->geometry().right() + 1 + TwipsToPixels(120);
    const int shift = clear - SyoriFrame->x();
    if (shift <= 0)
        return;
    for (QWidget* w : {static_cast<QWidget*>(SyoriFrame), static_cast<QWidget*>(CmdGd[0]),
                       static_cast<QWidget*>(CmdGd[7]), static_cast<QWidget*>(TipCh)})
        w->move(w->x() + shift, w->y());
}

// ---- small helpers -------------------------------------------------------------------

QString KoumokuInputForm::Cell(int row, int col) const { return ColorGrid->textMatrix(row, col); }
void KoumokuInputForm::SetCell(int row, int col, const QString& text) { ColorGrid->setTextMatrix(row, col, text); }
int KoumokuInputForm::CurRow() const { return ColorGrid->row(); }
int KoumokuInputForm::CurCol() const { return ColorGrid->col(); }
// A row counts as an item only when its name cell holds text; the unit and calculation cells
// depend on this test.
bool KoumokuInputForm::HasName(int row) const { return !Cell(row, kColName).isEmpty(); }

QStringList KoumokuInputForm::ListItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Only the item rows 1 to kKoumokuRows are cleared, over the inclusive column range, so the
// heading row is untouched.
void KoumokuInputForm::ClearItemRows(int fromCol, int toCol)
{
    for (int r = 1; r <= kKoumokuRows; ++r)
        for (int c = fromCol; c <= toCol; ++c)
            SetCell(r, c, QString());
}

// LineTypeColours fills the two optional colours for the set number; a colour it doesn't give is
// painted white. Its result isn't checked here.
void KoumokuInputForm::PaintSwatches(int row, int setNo)
{
    std::optional<Colour> a;
    std::optional<Colour> b;
    LineTypeColours(setNo, a, b);
    ColorGrid->setCellBackColor(row, kColSwatch1, a.value_or(kWhite));
    ColorGrid->setCellBackColor(row, kColSwatch2, b.value_or(kWhite));
}

void KoumokuInputForm::HideHinagata() { HinagataList->hide(); }

void KoumokuInputForm::ShowHinagata()
{
    // The list is placed just below the box with a 10-twip, 1-pixel gap, and raised so that it
    // draws over the grid.
    HinagataList->move(InpTx->x(), InpTx->y() + InpTx->height() + TwipsToPixels(10) + 1);
    HinagataList->show();
    HinagataList->raise();
}

// A number typed into the box that doesn't read is dropped: the cells keep what they held.
void KoumokuInputForm::HideInpTx()
{
    // This runs before editCol_ is reset, because EditsNumber needs editCol_ to still name the
    // extra column.
    DropRefusedNumber();
    editCol_ = -1;
    InpTx->hide();
}

// Hidden first, so that emptying the box leaves the cell it stood over as it is.
void KoumokuInputForm::EmptyAndHideInpTx()
{
    HideInpTx();
    InpTx->setText(QString());
}

// A null result means that the extra column holds no number for this part, so nothing is
// range-checked.
const NumberRange* KoumokuInputForm::ExtraRange() const
{
    if (part_ == 14)
        return &kHeightRange;  // the deduction height
    if (part_ == 15 || part_ == 17)
        return &kItemValueRange;
    return nullptr;
}

bool KoumokuInputForm::EditsNumber() const
{
    // True only while the box is shown over an extra-column cell of an item row, and only for a
    // part with a range.
    return !InpTx->isHidden() && editCol_ == kColExtra && ExtraRange() && editRow_ >= 1
           && editRow_ <= kKoumokuRows;
}

bool KoumokuInputForm::CommitNumberCell()
{
    // Taken and Empty both let the caller go on. Only Refused restores the column, puts the grid
    // back on the edited cell and keeps the refused text selected for retyping. The false result
    // stops the caller's move or command.
    if (!EditsNumber() || ReadNumberBox(InpTx->text(), *ExtraRange()) != NumberBoxRead::Refused)
        return true;
    DropRefusedNumber();
    ColorGrid->setRow(editRow_);
    ColorGrid->setCol(editCol_);
    Msg(NumberRangeMessage(*ExtraRange()));
    InpTx->setFocus();
    InpTx->selectAll();
    return false;
}

void KoumokuInputForm::DropRefusedNumber()
{
    if (!EditsNumber() || ReadNumberBox(InpTx->text(), *ExtraRange()) != NumberBoxRead::Refused)
        return;
    // The whole column is restored, not just the edited cell, because for part 14 a typed value
    // spreads to every named row. value() gives an empty text for a row the snapshot doesn't have.
    for (int r = 1; r <= kKoumokuRows; ++r)
        SetCell(r, kColExtra, extrasBefore_.value(r - 1));
}

// ---- numbering, modes and commands -----------------------------------------------------

void KoumokuInputForm::PrepareNewSet()
{
    // The set-number column holds n and the number column shows n + 1: for n = 4 the cells read
    // "4" and "5".
    const int n = NextKoumokuSetNo(part_);
    // Redraw is held off while every row is written, so the grid repaints once.
    ColorGrid->setRedraw(false);
    ClearItemRows(kColName, kColSetNo);
    for (int r = 1; r <= kKoumokuRows; ++r) {
        SetCell(r, kColSetNo, QString::number(n));
        SetCell(r, kColNo, QString::number(n + 1));
        PaintSwatches(r, n);
    }
    ColorGrid->setRedraw(true);
}

void KoumokuInputForm::FillHighlight(int setNo)
{
    KouhoGrid->setRedraw(false);
    // -1 gives an empty key, so no row matches and every row goes back to white.
    const QString s = setNo < 0 ? QString() : QString::number(setNo);
    for (int r = 1; r < KouhoGrid->rows(); ++r) {
        const bool loaded = !s.isEmpty() && KouhoGrid->textMatrix(r, kColSetNo) == s;
        for (int c = kColName; c <= kColSetNo; ++c)
            KouhoGrid->setCellBackColor(r, c, loaded ? kLoadedBack : kWhite);
    }
    KouhoGrid->setRedraw(true);
}

void KoumokuInputForm::SyoriOp_Click(int index)
{
    {
        // The button is checked without a signal, so this handler doesn't call itself again
        // through toggled.
        const QSignalBlocker quiet(SyoriOp[index]);
        SyoriOp[index]->setChecked(true);
    }
    HideHinagata();
    FillHighlight(-1);
    EmptyAndHideInpTx();
    ClearItemRows(0, kColSetNo);
    if (index == 0) {
        PrepareNewSet();
    } else {
        for (int r = 1; r <= kKoumokuRows; ++r) {
            ColorGrid->setCellBackColor(r, kColSwatch1, kNoSetColour);
            ColorGrid->setCellBackColor(r, kColSwatch2, kNoSetColour);
        }
    }
}

void KoumokuInputForm::CmdGd_Click(int index)
{
    HideHinagata();
    // Registering and moving rows take the number typed in the open box first; the other
    // commands clear, close or search, and drop a number that doesn't read.
    if ((index == 0 || index == 7 || index == 4 || index == 5) && !CommitNumberCell())
        return;
    switch (index) {
    case 0: Register(false); break;
    case 7: Register(true); break;
    // accept closes the window; what was typed and not registered isn't saved.
    case 1: accept(); break;
    case 2:
        EmptyAndHideInpTx();
        // Deletes only the text columns of the current row; its swatches, number and set number
        // stay.
        if (CurRow() >= 1)
            for (int c = kColName; c <= kColSpare; ++c)
                SetCell(CurRow(), c, QString());
        break;
    case 3:
        EmptyAndHideInpTx();
        ClearItemRows(kColName, kColSpare);
        break;
    case 8:
        // Row 1 has no row above to copy. All twelve columns are copied, so the set number comes
        // along unchanged.
        if (CurRow() >= 2) {
            EmptyAndHideInpTx();
            for (int c = 0; c < 12; ++c)
                SetCell(CurRow(), c, Cell(CurRow() - 1, c));
        }
        break;
    case 4:
    case 5:
        // The box being shown is the sign that a row has been chosen; a shift without one only
        // shows a message.
        if (InpTx->isHidden()) {
            Msg(QStringLiteral("行位置を選択してください。"));
            return;
        }
        ShiftItemRows(index == 4);
        break;
    case 6:
        if (KensakuTx->text().isEmpty()) {
            Msg(QStringLiteral("検索文字を入力してください。"));
            KensakuTx->setFocus();
            return;
        }
        HideInpTx();
        // The mode is set before the dialog opens: 1 for a text search here, 0 when the dialog is
        // opened from the other-parts list. Spec lengths are counted again after the dialog
        // closes.
        KoumokuSearchMode = 1;
        {
            AnotherKoumokuForm search(this);
            ExecDialog(&search);
        }
        UpdateSiyouLengths(0);
        break;
    default: break;
    }
}

void KoumokuInputForm::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
        // Enter and Tab move on through the cells in the order MoveNextCell sets, instead of their
        // usual actions.
        MoveNextCell();
    } else if (key == Qt::Key_F12) {
        // F12 alone registers a new set, Shift+F12 the loaded one; with Ctrl or Alt held
        // it does nothing.
        const Qt::KeyboardModifiers held =
            modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (held == Qt::NoModifier)
            CmdGd_Click(0);
        else if (held == Qt::ShiftModifier)
            CmdGd_Click(7);
    } else if (key == Qt::Key_F9) {
        CmdGd_Click(1);
    }
}

bool KoumokuInputForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys are seen once, by the window, before the focused control; Enter, Tab and
        // the function keys stop here.
        QWidget* first = focusWidget();
        // If the focus lies outside this window, the key is handled when it reaches the dialog
        // itself.
        if (!first || !isAncestorOf(first))
            first = this;
        if (watched != first)
            break;
        const int k = key->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_F12
            || k == Qt::Key_F9) {
            Form_KeyDown(k, key->modifiers());
            return true;
        }
        // Escape is swallowed so that QDialog doesn't reject and close the window.
        if (k == Qt::Key_Escape)
            return true;
        break;
    }
    case QEvent::MouseMove:
        if (watched == ColorGrid->viewport())
            HideHinagata();
        break;
    case QEvent::MouseButtonRelease:
        // A release on the box shows the template list again if templates are on and the list was
        // hidden.
        if (watched == InpTx)
            InpTx_Click();
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void KoumokuInputForm::mouseMoveEvent(QMouseEvent* event)
{
    // The dialog tracks the mouse, so a move over its background hides the template list even
    // without a pressed button.
    HideHinagata();
    QDialog::mouseMoveEvent(event);
}

// ---- registration --------------------------------------------------------------------

bool KoumokuInputForm::CheckRows()
{
    // Rows are checked from the top, and the first problem found stops the check with its message.
    // A row without a name has its kousyu and tani cleared rather than checked.
    for (int r = 1; r <= kKoumokuRows; ++r) {
        if (!HasName(r)) {
            SetCell(r, kColKousyu, QString());
            SetCell(r, kColTani, QString());
            continue;
        }
        QString message;
        const QString extra = Cell(r, kColExtra);
        if (Cell(r, kColKousyu).isEmpty()) {
            message = QStringLiteral("工種が入力されていません。");
        } else if (Cell(r, kColTani).isEmpty()) {
            message = QStringLiteral("単位が入力されていません。");
        } else if (part_ == 14) {
            if (extra.isEmpty())
                message = QStringLiteral("控除Hが入力されていません。");
            else if (!TakeExtraNumber(r))
                message = NumberRangeMessage(*ExtraRange());
        } else if (part_ == 15 || part_ == 17) {
            const QString keijo = Cell(r, kColKeijo);
            // A value under 10 is refused as not given in millimetres: "5" fails here, while "150"
            // goes on to the range check. Rows with the plain-length type lose any extra value.
            if (keijo == kKeijoLengthValue) {
                if (extra.isEmpty())
                    message = QStringLiteral("数値が入力されていません。");
                else if (ReadNumber(NarrowDigits(extra)) < 10)
                    message = QStringLiteral("数値はミリで入力してください。");
                else if (!TakeExtraNumber(r))
                    message = NumberRangeMessage(*ExtraRange());
            } else if (keijo == kKeijoLength) {
                SetCell(r, kColExtra, QString());
            }
        } else if (part_ == 19) {
            if (extra.isEmpty())
                message = QStringLiteral("補強有無が入力されていません。");
        }
        if (!message.isEmpty()) {
            Msg(message);
            return false;
        }
    }
    return true;
}

// A value taken over from a registered set, another part or an older list file is held
// to the range a typed one is: the engine multiplies by it. The row keeps it as plain text.
bool KoumokuInputForm::TakeExtraNumber(int row)
{
    QString plain;
    if (ReadNumberBox(Cell(row, kColExtra), *ExtraRange(), nullptr, &plain) != NumberBoxRead::Taken)
        return false;
    SetCell(row, kColExtra, plain);
    return true;
}

bool KoumokuInputForm::CheckCandidates(int col, const QStringList& candidates, const QString& message)
{
    for (int r = 1; r <= kKoumokuRows; ++r) {
        const QString t = Cell(r, col);
        if (!t.isEmpty() && !candidates.contains(t)) {
            Msg(message);
            return false;
        }
    }
    return true;
}

void KoumokuInputForm::Register(bool modify)
{
    bool anyName = false;
    for (int r = 1; r <= kKoumokuRows; ++r)
        anyName = anyName || HasName(r);
    // Registration needs at least one named row and a set number in row 1; the modify mode leaves
    // that number empty until a set is loaded.
    if (!anyName || Cell(1, kColSetNo).isEmpty()) {
        Msg(QStringLiteral("登録できません。"));
        return;
    }
    // The candidate checks are the left operands of &&, so each of them runs even after an earlier
    // check fails, and each can show its own message.
    bool ok = CheckRows();
    ok = CheckCandidates(kColKousyu, ListItems(KouhoList[0]) + ListItems(KouhoList[3]),
                         QStringLiteral("工種は候補欄から選択してください。（直接入力できません。）"))
         && ok;
    ok = CheckCandidates(kColTani, ListItems(KouhoList[1]),
                         QStringLiteral("単位は候補欄から選択してください。（直接入力できません。）"))
         && ok;
    if (!ok)
        return;

    qsizetype target = -1;
    if (modify) {
        if (Msg(QStringLiteral("修正しますか？"), kConfirmTitle, MsgButtons::OkCancel) != MsgAnswer::Ok)
            return;
        // The set to change is the first one of this part whose number matches row 1's set number;
        // its lines are cleared and then rebuilt from the grid.
        const int s = int(ReadNumber(Cell(1, kColSetNo)));
        for (qsizetype i = 0; i < KoumokuDList.size(); ++i)
            if (KoumokuDList[i].SetNo == s && KoumokuDList[i].BuiCode == part_) {
                target = i;
                break;
            }
        if (target < 0) {
            Msg(QStringLiteral("修正する項目色が選択されていません。"));
            return;
        }
        KoumokuDList[target].Items.clear();
    } else {
        const int n = NextKoumokuSetNo(part_);
        // A set number is a line-colour type: a number beyond the types would draw in no
        // colour and could never be told apart.
        if (n >= LineTypes.size()) {
            Msg(QStringLiteral("登録できる項目色がありません。"));
            return;
        }
        // A set of that number can only be one without lines (read so from the file).
        // It would stand first and hide the new set from every lookup: it takes the lines.
        for (qsizetype i = 0; i < KoumokuDList.size() && target < 0; ++i)
            if (KoumokuDList[i].SetNo == n && KoumokuDList[i].BuiCode == part_)
                target = i;
        if (target < 0) {
            KoumokuDList.append(KoumokuDRec{qint16(n), part_, {}});
            target = KoumokuDList.size() - 1;
        }
    }

    KoumokuDRec& set = KoumokuDList[target];
    for (int r = 1; r <= kKoumokuRows; ++r) {
        if (!HasName(r))
            continue;
        // Rows without a name after a named row continue its spec. For example, with row 1 named,
        // rows 2 and 3 unnamed with specs "A" and "B", and row 4 named, row 1's line gets three
        // spec pieces.
        QStringList siyouPieces{Cell(r, kColSiyou)};
        for (int k = r + 1; k <= kKoumokuRows && !HasName(k); ++k)
            if (!Cell(k, kColSiyou).isEmpty())
                siyouPieces.append(Cell(k, kColSiyou));
        set.Items.append(BuildKoumokuLine(Cell(r, kColName), siyouPieces, Cell(r, kColKousyu), Cell(r, kColTani),
                                          Cell(r, kColExtra), Cell(r, kColKeijo)));
    }
    AfterRegistration();
}

void KoumokuInputForm::AfterRegistration()
{
    // Columns from 0 up are cleared, so both number columns are emptied; the new-set mode numbers
    // them again through PrepareNewSet.
    ClearItemRows(0, kColSetNo);
    if (SyoriOp[0]->isChecked()) {
        PrepareNewSet();
    } else {
        for (int r = 1; r <= kKoumokuRows; ++r) {
            ColorGrid->setCellBackColor(r, kColSwatch1, kNoSetColour);
            ColorGrid->setCellBackColor(r, kColSwatch2, kNoSetColour);
        }
    }
    EmptyAndHideInpTx();
    // The registered grid is refilled from KoumokuDList, so the new or changed set is shown there.
    FillKouhoGrid(part_);
}

// ---- row shift -----------------------------------------------------------------------

void KoumokuInputForm::ShiftItemRows(bool down)
{
    // Only text columns kColName to kColSpare move; swatches and set numbers stay with their rows.
    const int r = CurRow();
    if (r < 1 || r > kKoumokuRows)
        return;
    auto takeRows = [this](int from) {
        QList<QStringList> buffer;
        for (int k = from; k <= kKoumokuRows; ++k) {
            QStringList cells;
            for (int c = kColName; c <= kColSpare; ++c)
                cells.append(Cell(k, c));
            buffer.append(cells);
        }
        return buffer;
    };
    auto putRows = [this](const QList<QStringList>& buffer, int from) {
        for (int k = from, i = 0; k <= kKoumokuRows; ++k, ++i)
            for (int c = kColName; c <= kColSpare; ++c)
                SetCell(k, c, i < buffer.size() ? buffer[i][c - kColName] : QString());
    };
    // Down: rows r to the last are copied, row r is emptied and the copies are written from r + 1.
    // The copy of the last row has no row left to go into.
    if (down) {
        if (r == kKoumokuRows)
            return;
        const QList<QStringList> buffer = takeRows(r);
        for (int c = kColName; c <= kColSpare; ++c)
            SetCell(r, c, QString());
        putRows(buffer, r + 1);
        ColorGrid->setRow(r + 1);
        OpenCellEditor(kColName, r + 1);
        return;
    }
    // Up: row 1 can't move, a row with neither name nor spec has nothing to move, and the row
    // above must be empty in every text column. Rows r on move up one, and the last row ends
    // empty.
    if (r == 1 || (Cell(r, kColName).isEmpty() && Cell(r, kColSiyou).isEmpty()))
        return;
    for (int c = kColName; c <= kColSpare; ++c)
        if (!Cell(r - 1, c).isEmpty()) {
            Msg(QStringLiteral("上の行が空白ではないので処理できません。"));
            return;
        }
    const QList<QStringList> buffer = takeRows(r);
    putRows(buffer, r - 1);
    ColorGrid->setRow(r - 1);
    OpenCellEditor(kColName, r - 1);
}

// ---- cell editing --------------------------------------------------------------------

Qt::Alignment KoumokuInputForm::GetCellAlignment(int col) const
{
    // Only the horizontal part of row 1's alignment is used; any value other than centre or right
    // gives left.
    const Qt::Alignment a = ColorGrid->cellAlignment(1, col) & Qt::AlignHorizontal_Mask;
    if (a == Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (a == Qt::AlignRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

void KoumokuInputForm::ShowInpTx()
{
    const int row = CurRow();
    const int col = CurCol();
    ColorGrid->showRow(row);
    QRect cell = ColorGrid->cellRect(row, col);
    // If the cell has no valid rectangle, the box falls back to the grid's corner and the column's
    // width.
    QPoint at = cell.isValid() ? ColorGrid->viewport()->mapTo(this, cell.topLeft()) : ColorGrid->pos();
    const int width = cell.isValid() ? cell.width() : TwipsToPixels(ColorGrid->colWidth(col));
    // The box is 20 twips lower than the row.
    InpTx->setGeometry(at.x(), at.y(), width, TwipsToPixels(ColorGrid->rowHeight(row) - 20));
    InpTx->setAlignment(GetCellAlignment(col) | Qt::AlignVCenter);
    // The input method is on only for the name and spec columns; the other columns take plain
    // keys.
    InpTx->setAttribute(Qt::WA_InputMethodEnabled, col == kColName || col == kColSiyou);
    InpTx->show();
    InpTx->raise();
    editRow_ = row;
    editCol_ = col;
    // This snapshot of the whole extra column is what DropRefusedNumber puts back if a typed
    // number is refused.
    extrasBefore_.clear();
    for (int r = 1; r <= kKoumokuRows; ++r)
        extrasBefore_.append(Cell(r, kColExtra));
    // The text is given while the box is shown, so the typing rules run for the cell.
    InpTx->setText(Cell(row, col));
    InpTx->setFocus();
}

void KoumokuInputForm::OpenPopup()
{
    SentakuForm popup(this);
    ExecDialog(&popup);
}

void KoumokuInputForm::OpenCellEditor(int col, int row)
{
    // A refused number keeps the editor where it is: no other cell opens until the value reads.
    if (!CommitNumberCell())
        return;
    HideInpTx();
    HideHinagata();
    // Out-of-range targets are ignored after the box has been hidden; this ends the chains where a
    // last row asks for row + 1.
    if (row < 1 || row > kKoumokuRows || col < 0 || col >= 12)
        return;
    ColorGrid->setRow(row);
    ColorGrid->setCol(col);
    switch (col) {
    case kColName:
    case kColSiyou:
        ShowInpTx();
        if (col == kColName && TipCh->isChecked())
            ShowHinagata();
        break;
    case kColKousyu:
        // Kousyu and tani are chosen only for named rows. After the popup, editing goes on to the
        // unit, the extra value or the next row's name, depending on the part.
        if (!HasName(row))
            break;
        ShowInpTx();
        OpenPopup();
        if (IsOneOf(part_, {7, 10, 11, 26, 28, 29}))
            OpenCellEditor(kColTani, row);
        else if (part_ == 14)
            OpenCellEditor(kColExtra, row);
        else if (row < kKoumokuRows)
            OpenCellEditor(kColName, row + 1);
        break;
    case kColTani:
        if (!HasName(row) || !ChoosesUnit(part_))
            break;
        ShowInpTx();
        OpenPopup();
        if (row < kKoumokuRows)
            OpenCellEditor(kColName, row + 1);
        break;
    case kColExtra:
        if (part_ == 14 || part_ == 15 || part_ == 17) {
            ShowInpTx();
        } else if (part_ == 19) {
            // Part 19 switches between "要" and "不要" on each click; an empty cell becomes "要".
            SetCell(row, col, Cell(row, col) == QStringLiteral("要") ? QStringLiteral("不要") : QStringLiteral("要"));
        }
        break;
    case kColKeijo:
        if (part_ == 15 || part_ == 17) {
            // The calculation type and the unit change together: the length type gives "m", and
            // the length-times-value type gives "m2". An empty cell isn't changed.
            if (Cell(row, col) == kKeijoLengthValue) {
                SetCell(row, col, kKeijoLength);
                SetCell(row, kColTani, QStringLiteral("m"));
            } else if (Cell(row, col) == kKeijoLength) {
                SetCell(row, col, kKeijoLengthValue);
                SetCell(row, kColTani, QStringLiteral("m2"));
            }
        } else if (!Cell(row, col).isEmpty()) {
            Msg(QStringLiteral("計上種類は変更できません。"));
        }
        break;
    default: break;
    }
}

void KoumokuInputForm::InpTx_Change()
{
    if (InpTx->isHidden())
        return;
    HideHinagata();
    const int row = CurRow();
    const int col = CurCol();
    if (row < 1 || row > kKoumokuRows)
        return;
    // A number cell takes what reads as a number of its range, as plain text; a text on
    // its way to one leaves the cells as they are.
    QString typed = InpTx->text();
    // For a number column the text that reads is stored in its plain form, and an empty read
    // empties the cell.
    if (col == kColExtra && ExtraRange()) {
        QString plain;
        switch (ReadNumberBox(typed, *ExtraRange(), nullptr, &plain)) {
        case NumberBoxRead::Refused: return;
        case NumberBoxRead::Empty: typed.clear(); break;
        case NumberBoxRead::Taken: typed = plain; break;
        }
    }
    // Kousyu and tani are never written from the box; they come only from the popup or the
    // candidate lists.
    if (col != kColKousyu && col != kColTani)
        SetCell(row, col, typed);
    if (!Cell(row, col).isEmpty()) {
        // A named row without a calculation type gets the part's type, and the unit when
        // GetKeijoType gives one. A row without a name loses its type and unit.
        if (HasName(row)) {
            if (Cell(row, kColKeijo).isEmpty()) {
                QString unit;
                SetCell(row, kColKeijo, GetKeijoType(part_, unit));
                if (!unit.isEmpty())
                    SetCell(row, kColTani, unit);
            }
            // For part 14 a later named row takes row 1's value.
            if (part_ == 14 && row > 1 && !Cell(1, kColExtra).isEmpty())
                SetCell(row, kColExtra, Cell(1, kColExtra));
        } else {
            SetCell(row, kColKeijo, QString());
            SetCell(row, kColTani, QString());
            if (part_ == 14)
                SetCell(row, kColExtra, QString());
        }
        // For part 14 a value typed in the extra column is written into every named row, so the
        // whole set shares it.
        if (part_ == 14 && col == kColExtra && !typed.isEmpty())
            for (int r = 1; r <= kKoumokuRows; ++r)
                if (HasName(r))
                    SetCell(r, kColExtra, typed);
        if (part_ == 19 && Cell(row, kColExtra).isEmpty())
            SetCell(row, kColExtra, QStringLiteral("要"));
    }
    UpdateSiyouLengths(0);
}

void KoumokuInputForm::InpTx_Click()
{
    if (TipCh->isChecked() && HinagataList->isHidden())
        HinagataList->show();
}

void KoumokuInputForm::HinagataList_Click(int index)
{
    if (index < 0 || index >= HinagataList->count())
        return;
    const QString entry = HinagataList->item(index)->text();
    // Entries without the separator 0xFF65, and clicks while the box is hidden, do nothing.
    if (entry.isEmpty() || InpTx->isHidden() || !entry.contains(QChar(0xFF65)))
        return;
    // The fields go to name, spec and kousyu in that order; a missing field gives an empty cell.
    const QStringList f = entry.split(QChar(0xFF65));
    const int row = CurRow();
    SetCell(row, kColName, f.value(0));
    SetCell(row, kColSiyou, f.value(1));
    SetCell(row, kColKousyu, f.value(2));
    QString unit;
    SetCell(row, kColKeijo, GetKeijoType(part_, unit));
    if (!unit.isEmpty())
        SetCell(row, kColTani, unit);
    UpdateSiyouLengths(0);
    // The list is still shown, so MoveNextCell goes on to the next row's name instead of the spec.
    MoveNextCell();
}

void KoumokuInputForm::UpdateSiyouLengths(int which)
{
    // 0 picks the editing grid; any other value picks the registered grid.
    Grid* g = which == 0 ? ColorGrid : KouhoGrid;
    for (int r = 1; r < g->rows(); ++r) {
        const QString siyou = g->textMatrix(r, kColSiyou);
        if (!siyou.isEmpty())
            g->setTextMatrix(r, kColLen, QString::number(siyou.size()));
    }
}

void KoumokuInputForm::MoveNextCell()
{
    if (!CommitNumberCell())
        return;
    const int row = CurRow();
    switch (CurCol()) {
    case kColName:
        if (!HinagataList->isHidden()) {
            // While the template list is open, Enter in the name column goes to the next row,
            // since a template fills the spec as well.
            if (row < kKoumokuRows)
                OpenCellEditor(kColName, row + 1);
        } else {
            OpenCellEditor(kColSiyou, row);
        }
        break;
    case kColSiyou:
        // On the last row the spec cell is the end of the chain; nothing opens.
        if (row < kKoumokuRows)
            OpenCellEditor(kColKousyu, row);
        break;
    case kColKousyu:
        // Only the parts that choose their unit stop at the unit cell; the others go on to the
        // next row's name.
        if (ChoosesUnit(part_))
            OpenCellEditor(kColTani, row);
        else if (row < kKoumokuRows)
            OpenCellEditor(kColName, row + 1);
        break;
    case kColTani:
        if (row < kKoumokuRows) {
            // The box is emptied before the move, while it still stands over the unit cell, which
            // InpTx_Change never writes.
            InpTx->setText(QString());
            OpenCellEditor(kColName, row + 1);
        }
        break;
    case kColExtra:
        if (row < kKoumokuRows)
            OpenCellEditor(kColName, row + 1);
        break;
    default: break;
    }
}

// ---- side panels ---------------------------------------------------------------------

void KoumokuInputForm::FillKouhoLists()
{
    QStringList first;
    QStringList others;
    // The kousyu candidates are split between lists 0 and 3, and both count as valid in Register.
    KousyuCandidates(ReadTuikaEntries(TuikaKousyuPath()), first, others);
    KouhoList[0]->clear();
    KouhoList[0]->addItems(first);
    KouhoList[3]->clear();
    KouhoList[3]->addItems(others);
    KouhoList[1]->clear();
    KouhoList[1]->addItems(TaniCandidates(ReadTuikaEntries(TuikaTaniPath())));

    KouhoList[2]->clear();
    const QString own = BuiName(part_);
    // Parts are listed in KouhoBuiOrder, leaving out this part.
    for (qint16 code : KouhoBuiOrder()) {
        const QString name = BuiName(code);
        if (name != own)
            KouhoList[2]->addItem(name);
    }

    HinagataList->clear();
    for (const KouhoRec& rec : KoumokuKouhoList) {
        // Only template lines recorded under this part's name, with a non-empty first field, are
        // listed.
        if (own.isEmpty() || rec.BuiName != own)
            continue;
        for (const QString& line : rec.Lines)
            if (!line.section(QChar(0xFF65), 0, 0).isEmpty())
                HinagataList->addItem(line);
    }
    const QFontMetrics fm(HinagataList->font());
    for (int i = 0; i < HinagataList->count(); ++i)
        HinagataList->item(i)->setSizeHint(QSize(TwipsToPixels(7500), fm.height()));
    // Height is one line more than the entries plus 2 pixels: 5 entries at a 16-pixel font give 6
    // × 16 + 2 = 98 pixels.
    HinagataList->resize(TwipsToPixels(7500), (HinagataList->count() + 1) * fm.height() + 2);
}

void KoumokuInputForm::FillKouhoGrid(qint16 part)
{
    KouhoGrid->setRedraw(false);
    // Shrinking to the heading row first drops every earlier line; the one blank row is then
    // cleared of its cell formats.
    KouhoGrid->setRows(1);
    KouhoGrid->setRows(2);
    for (int c = 0; c < 12; ++c)
        KouhoGrid->clearCellFormat(1, c);
    bool listed = false;
    for (const KoumokuDRec& set : KoumokuDList) {
        if (set.BuiCode != part)
            continue;
        std::optional<Colour> a;
        std::optional<Colour> b;
        // A set whose number is no line-colour type can't be shown in its colours: it is
        // left out rather than read outside the table.
        if (!LineTypeColours(set.SetNo, a, b))
            continue;
        // Each stored line can become several grid rows. Each one is written into the last row,
        // and then a blank row is added below it.
        for (const QString& line : set.Items) {
            for (const KoumokuLineRow& lr : KoumokuLineRows(line)) {
                const int r = KouhoGrid->rows() - 1;
                KouhoGrid->setCellBackColor(r, kColSwatch1, a.value_or(kWhite));
                KouhoGrid->setCellBackColor(r, kColSwatch2, b.value_or(kWhite));
                KouhoGrid->setTextMatrix(r, kColName, lr.name);
                KouhoGrid->setTextMatrix(r, kColSiyou, lr.siyou);
                for (int i = 0; i < lr.fields.size(); ++i)
                    KouhoGrid->setTextMatrix(r, kColKousyu + i, lr.fields[i]);
                KouhoGrid->setTextMatrix(r, kColSetNo, QString::number(set.SetNo));
                KouhoGrid->setTextMatrix(r, kColNo, QString::number(set.SetNo + 1));
                KouhoGrid->setRows(r + 2);
                listed = true;
            }
        }
    }
    // The extra blank row is removed only if something was listed; with no sets, one blank row is
    // left.
    if (listed)
        KouhoGrid->setRows(KouhoGrid->rows() - 1);
    // Every row goes back to white, which also removes the loaded-set highlight.
    for (int r = 1; r < KouhoGrid->rows(); ++r)
        for (int c = kColName; c <= kColSetNo; ++c)
            KouhoGrid->setCellBackColor(r, c, kWhite);
    KouhoGrid->setRedraw(true);
    UpdateSiyouLengths(1);
}

void KoumokuInputForm::KouhoGrid_MouseUp(int row, Qt::KeyboardModifiers modifiers)
{
    HideHinagata();
    // Meta is ignored; Shift or Alt, alone or combined, makes the click do nothing.
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (modifiers == Qt::NoModifier) {
        EmptyAndHideInpTx();
        if (row < 1 || row >= KouhoGrid->rows())
            return;
        const QString s = KouhoGrid->textMatrix(row, kColSetNo);
        if (s.isEmpty())
            return;
        // A plain click loads the whole set: every registered row with the same set number is
        // copied in order, until the editing rows are full.
        const int setNo = s.toInt();
        FillHighlight(setNo);
        ColorGrid->setRedraw(false);
        ClearItemRows(0, kColSetNo);
        for (int r = 1; r <= kKoumokuRows; ++r) {
            SetCell(r, kColSetNo, s);
            PaintSwatches(r, setNo);
        }
        int target = 1;
        for (int k = 1; k < KouhoGrid->rows() && target <= kKoumokuRows; ++k) {
            if (KouhoGrid->textMatrix(k, kColSetNo) != s)
                continue;
            for (int c = kColName; c <= kColSpare; ++c)
                SetCell(target, c, KouhoGrid->textMatrix(k, c));
            // The number column shows the set number plus one, as PrepareNewSet does.
            SetCell(target, kColNo, QString::number(setNo + 1));
            ++target;
        }
        ColorGrid->setRedraw(true);
        return;
    }
    if (modifiers != Qt::ControlModifier)
        return;
    if (InpTx->isHidden()) {
        Msg(QStringLiteral("入力欄の書き込む行位置を選択してください。"));
        return;
    }
    // A single row can only be copied into a grid that already has a set number.
    if (Cell(1, kColSetNo).isEmpty())
        return;
    if (row < 1 || row >= KouhoGrid->rows())
        return;
    // The row copied in replaces what was typed in it.
    DropRefusedNumber();
    // With editCol_ cleared, the OpenCellEditor below neither checks nor restores the box's old
    // text over the copied cells.
    editCol_ = -1;
    const int r = CurRow();
    for (int c = kColName; c <= kColSpare; ++c)
        SetCell(r, c, KouhoGrid->textMatrix(row, c));
    ColorGrid->setCol(kColName);
    // On the last row no next row opens, so the box is emptied and closed.
    if (r < kKoumokuRows) {
        OpenCellEditor(kColName, r + 1);
    } else {
        EmptyAndHideInpTx();
    }
}

void KoumokuInputForm::KouhoList_Click(int list, int index)
{
    HideHinagata();
    if (list < 0 || list > 3 || index < 0 || index >= KouhoList[list]->count())
        return;
    KouhoList[list]->setCurrentRow(index);
    const QString entry = KouhoList[list]->item(index)->text();
    // List 2 opens the other-part dialog in mode 0, whatever cell is current.
    if (list == 2) {
        HideInpTx();
        KoumokuSearchMode = 0;
        {
            AnotherKoumokuForm other(this);
            ExecDialog(&other);
        }
        UpdateSiyouLengths(0);
    } else if ((list == 0 || list == 3) && CurCol() == kColKousyu) {
        SetCell(CurRow(), kColKousyu, entry);
        EmptyAndHideInpTx();
        OpenCellEditor(kColTani, CurRow());
    } else if (list == 1 && CurCol() == kColTani) {
        SetCell(CurRow(), kColTani, entry);
        EmptyAndHideInpTx();
    }
}

void KoumokuInputForm::TipCh_Click()
{
    HideInpTx();
    // The choice is kept in HinagataUse, so the next window opens with the same setting.
    HinagataUse[0] = TipCh->isChecked() ? 1 : 0;
    HideHinagata();
}

void RunKoumokuInputForm(QWidget* traceEditor, QWidget* preFrame, qint16 part)
{
    // A part of -1 opens no window.
    if (part == -1)
        return;
    KoumokuInputForm form(traceEditor, preFrame, part);
    ExecDialog(&form);
}

} // namespace tv
