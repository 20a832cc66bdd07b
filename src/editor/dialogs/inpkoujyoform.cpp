/*
 * Edits the additions-and-deductions rows stored inside the item tuples of the selected elements.
 * The constructor resolves the last usable pick to an element through KoujyoElemToRead. It fills
 * the read-only item grid with the item lines of that element's tuples for the part, and the entry
 * grid with the rows those tuples store, then sizes the window to what it laid out. One line
 * editor, InpTx, floats over the entry grid's current cell and copies each edit into that cell. OK
 * validates the rows in ok(), pushes an undo step and writes the same row texts into the tuples of
 * every usable pick through WriteKoujyoRows.
 */
#include "editor/dialogs/inpkoujyoform.h"

#include "editor/boxrules.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/exactformula.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/text.h"

#include <QLineEdit>

namespace tv {

namespace {

// Field separator inside an item tuple: fields 0 and 1 feed GetKoumokuSet, field 0 is compared
// with the part code, and fields from 3 on hold one entry row each.
const QString kTupleSep = QStringLiteral("･");
// Joins a row's five columns into the stored row text, in the entry grid's column order.
const QString kRowSep = QStringLiteral(":");
constexpr Colour kHeadingBack = MakeColour(224, 221, 193);
constexpr Colour kEditorBack = MakeColour(255, 255, 178);
constexpr int kLeft = 150;
constexpr int kRowHeight = 300;
// Both width sets add up to 8550 twips; kGridWidth is 60 wider.
constexpr int kItemWidths[5] = {450, 2600, 3400, 1200, 900};
constexpr int kEntryWidths[5] = {900, 600, 3300, 1300, 2450};
constexpr int kGridWidth = 8550 + 60;

enum EntryCol { ColTarget = 0, ColSign = 1, ColFormula = 2, ColSuryo = 3, ColComment = 4 };

// Only selSrc 1 counts as the symbol selection; every other value is treated as the line
// selection.
bool Symbols(quint8 selSrc) { return selSrc == 1; }

// A pick the dialog takes: an emptied entry is passed over.
bool UsablePick(const KoujyoPick& pick, quint8 selSrc)
{
    // A line pick needs only its record index; a symbol pick also needs an element index.
    return pick.MainIdx != -1 && (!Symbols(selSrc) || pick.ElemIdx != -1);
}

bool TupleOfPart(const QString& tuple, int buiCode)
{
    // Compares the tuple's first field with the part code as text: "25･…" matches part 25 only,
    // and a tuple with no separator is compared whole.
    return tuple.split(kTupleSep).value(0) == QString::number(buiCode);
}

void SetGridHeight(Grid* g)
{
    // The grid is sized to all its rows: 2 rows of 300 twips give 625 twips.
    g->resize(g->width(), TwipsToPixels(g->rowHeight(0) * g->rows() + 25));
}

Grid* MakeGrid(QWidget* parent, const QString& name, const char16_t* const headings[5],
               const int widths[5])
{
    // Starts with one fixed heading row and one blank row; the callers then set the real row
    // count.
    auto* g = new Grid(parent);
    g->setObjectName(name);
    g->setCols(5);
    g->setRows(2);
    g->setFixedRows(1);
    g->setDefaultRowHeight(kRowHeight);
    for (int c = 0; c < 5; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, QString::fromUtf16(headings[c]));
    }
    g->setBackColorFixed(kHeadingBack);
    g->setBackColorBkg(FormBackColor);
    g->setFrameShape(QFrame::NoFrame);
    g->setHighlight(false);
    g->resize(TwipsToPixels(kGridWidth), g->height());
    return g;
}

} // namespace

namespace {

// The element list of a record that a pick of selSrc under part buiCode names.
QList<ElemRec> MainDRec::*KoujyoList(quint8 selSrc, int buiCode)
{
    // Line picks read Lines except under part 25; symbol picks read Dots under parts 8 and 12;
    // everything else, part 25's line picks included, reads Areas.
    if (!Symbols(selSrc) && buiCode != 25)
        return &MainDRec::Lines;
    if (Symbols(selSrc) && (buiCode == 8 || buiCode == 12))
        return &MainDRec::Dots;
    return &MainDRec::Areas;
}

} // namespace

const ElemRec* KoujyoElemToRead(const KoujyoPick& pick, quint8 selSrc, int buiCode)
{
    // Both indexes are checked against the live lists, so a stale pick gives nullptr rather than
    // an element.
    if (pick.MainIdx < 0 || pick.MainIdx >= MainDList.size())
        return nullptr;
    const QList<ElemRec>& array = MainDList.at(pick.MainIdx).*KoujyoList(selSrc, buiCode);
    if (pick.ElemIdx < 0 || pick.ElemIdx >= array.size())
        return nullptr;
    return &array.at(pick.ElemIdx);
}

ElemRec* KoujyoElem(const KoujyoPick& pick, quint8 selSrc, int buiCode)
{
    if (!KoujyoElemToRead(pick, selSrc, buiCode))
        return nullptr;
    // Indexes the writable list only after the checked read has shown both indexes to be in range.
    return &(MainDList[pick.MainIdx].*KoujyoList(selSrc, buiCode))[pick.ElemIdx];
}

QList<int> KoujyoTuplePositions(const ElemRec& elem, const KoujyoPick& pick, quint8 selSrc,
                                int buiCode, bool forWrite)
{
    QList<int> positions;
    // Keeps a position only when it is in range and its tuple belongs to the part.
    auto one = [&](int k) {
        if (k >= 0 && k < elem.KoumokuList.size() && TupleOfPart(elem.KoumokuList[k], buiCode))
            positions.append(k);
    };
    // A line pick of edge 2 reads tuple 3, and a symbol pick reads tuple 0; either is still
    // dropped when that tuple is not the part's.
    if (buiCode == 25) {
        // An edge of a beam casing keeps its own tuple after the whole area's.
        one(Symbols(selSrc) ? 0 : pick.EdgeNo + 1);
    } else if (Symbols(selSrc) && forWrite && (buiCode == 8 || buiCode == 12)) {
        // Writing a symbol pick under part 8 or 12 touches only tuple 0, while reading it takes
        // every tuple of the part.
        one(0);
    } else {
        // Otherwise every tuple of the part counts, so one element can give several positions;
        // each is filled and written in turn.
        for (int k = 0; k < elem.KoumokuList.size(); ++k)
            one(k);
    }
    return positions;
}

QString KoujyoSuryo(const QString& formula, const QString& sign)
{
    // The value the quantity engine gives the same formula, to the last digit.
    QString v = ExactSiki(FormulaText(formula));
    // Every minus sign in the computed value is dropped, so the sign column alone decides: "-"
    // prefixes one, and any other sign leaves the value bare.
    v.remove(u'-');
    return sign == QStringLiteral("-") ? u'-' + v : v;
}

bool CheckTargetNo(const QString& text, const QStringList& itemNos)
{
    // Without a dot, the text must be "a" or a single item number. With dots, each non-empty piece
    // must be an item number: with items 1 to 3, "2.3" and "2..3" pass, "2.4" and "a.2" fail, and
    // a lone "." passes.
    if (!text.contains(u'.'))
        return text == QStringLiteral("a") || itemNos.contains(text);
    for (const QString& piece : text.split(u'.'))
        if (!piece.isEmpty() && !itemNos.contains(piece))
            return false;
    return true;
}

QString KoujyoRowText(const QString& target, const QString& sign, const QString& formula,
                      const QString& suryo, const QString& comment)
{
    // A row without a target is stored as kEmptyKoujyoRow whatever its other columns hold.
    if (target.isEmpty())
        return kEmptyKoujyoRow;
    return QStringList{target, sign, SanitizeText(FormulaText(formula)), suryo, SanitizeText(comment)}.join(kRowSep);
}

int WriteKoujyoRows(const QList<KoujyoPick>& picks, quint8 selSrc, int buiCode,
                    const QString& zumenNo, const QStringList& rows)
{
    int written = 0;
    // Each pick is checked again against the live list, the drawing number and the alive status,
    // so picks that went stale or belong to another drawing are skipped without a message.
    for (const KoujyoPick& pick : picks) {
        if (!UsablePick(pick, selSrc))
            continue;
        if (pick.MainIdx < 0 || pick.MainIdx >= MainDList.size())
            continue;
        const MainDRec& rec = MainDList.at(pick.MainIdx);
        if (rec.ZumenNo != zumenNo || rec.Status != kStatusAlive)
            continue;
        ElemRec* elem = KoujyoElem(pick, selSrc, buiCode);
        if (!elem)
            continue;
        for (int k : KoujyoTuplePositions(*elem, pick, selSrc, buiCode, true)) {
            QString tuple = elem->KoumokuList[k];
            // Row n goes to tuple field n+3. Fields 0 to 2 are kept, and when fewer rows than
            // kKoujyoRows are given, only those fields are set.
            for (int n = 0; n < kKoujyoRows && n < rows.size(); ++n)
                tuple = SetField(tuple, kTupleSep, qint16(n + 3), rows[n]);
            elem->KoumokuList[k] = tuple;
            ++written;
        }
    }
    // The count is of tuples written, not of picks; one element can add several.
    return written;
}

Inp_KoujyoForm::Inp_KoujyoForm(QWidget* parent, const FrameTwips& frame,
                               const QList<KoujyoPick>& picks, int buiCode,
                               const QString& zumenNo)
    : EditorDialog(parent), picks_(picks), buiCode_(buiCode), zumenNo_(zumenNo)
{
    setObjectName(QStringLiteral("Inp_KoujyoForm"));
    setWindowTitle(QStringLiteral("控除等入力"));
    placeOnFrameCorner(frame);

    const Colour note = MakeColour(0, 0, 192);
    QLabel* itemHeading = MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("【項目情報】"), kLeft, 150, 0, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("OK"), 6900, 150, true);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("キャンセル"), 7600, 150, true);
    MakeLabel(this, QStringLiteral("Label1_6"), QStringLiteral("F12キーでOK"), 5300, 150, 0);
    MakeLine(this, 105, kLeft + kGridWidth, 420);

    const char16_t* const itemHeadings[5] = {u"No.", u"項目名", u"適用", u"工種", u"単位"};
    const char16_t* const entryHeadings[5] = {u"対象No", u"加減", u"計算式", u"数量", u"コメント"};
    DataGrid[0] = MakeGrid(this, QStringLiteral("DataGrid_0"), itemHeadings, kItemWidths);
    DataGrid[0]->setFixedCols(1);
    DataGrid[0]->move(TwipsPoint(kLeft, 500));

    // The element: the last usable entry of the selection.
    const quint8 selSrc = KoujyoSelSrc;
    const ElemRec* elem = nullptr;
    KoujyoPick pick;
    // The loop runs to the end, so the last usable pick wins. If its indexes fall outside the
    // lists, elem stays null even when an earlier pick resolved, and both grids stay without
    // content.
    for (const KoujyoPick& p : picks_) {
        if (UsablePick(p, selSrc)) {
            pick = p;
            elem = KoujyoElemToRead(p, selSrc, buiCode_);
        }
    }
    fillItems(elem, pick);
    SetGridHeight(DataGrid[0]);

    // The lower half follows the item grid's height.
    const int labelTop = PixelsToTwips(DataGrid[0]->geometry().bottom() + 1) + 150;
    QLabel* entryHeading = MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("【入力内容】"), kLeft, labelTop, 0, true);
    CmdGd[4] = MakeButton(this, 4, QStringLiteral("クリア"),
                          kLeft + PixelsToTwips(entryHeading->width()) + 50, labelTop, true);
    Q_UNUSED(itemHeading);
    for (int i : {0, 1, 4})
        connect(CmdGd[i], &LabelButton::clicked, this, [this](int k) { CmdGd_Click(k); });

    DataGrid[1] = MakeGrid(this, QStringLiteral("DataGrid_1"), entryHeadings, kEntryWidths);
    // One heading row plus kKoujyoRows entry rows, numbered 1 to kKoujyoRows.
    DataGrid[1]->setRows(kKoujyoRows + 1);
    DataGrid[1]->setFixedCols(0);
    const Qt::Alignment aligns[5] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter,
                                     Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter};
    for (int c = 0; c < 5; ++c)
        DataGrid[1]->setColAlignment(c, aligns[c]);
    DataGrid[1]->move(TwipsPoint(kLeft, labelTop + 250));
    SetGridHeight(DataGrid[1]);
    fillRows(elem, pick);

    int top = PixelsToTwips(DataGrid[1]->geometry().bottom() + 1) + 150;
    MakeLine(this, 105, kLeft + kGridWidth, top);
    top += 100;
    const char16_t* const notes[4] = {
        u"※加減欄はクリックごとに　+　-　が切り替わります。",
        u"※対象No欄に a を入力すれば、【項目情報】のすべてが対象になります。例えば項目情報のNo2とNo3のみ控除したい場合は加減欄を - にし、対象No.欄に2.3と入力します。(加減欄 + で該当数量を追加します)",
        u"※計算式には（）が使用できます。",
        u"※注意：要素を複数選択した場合は、OKすると入力内容が選択された要素すべてに反映されます。",
    };
    for (int k = 0; k < 4; ++k) {
        QLabel* l = MakeLabel(this, QStringLiteral("Label1_%1").arg(k + 2), QString::fromUtf16(notes[k]), kLeft,
                              top, k == 3 ? MakeColour(192, 0, 0) : note);
        l->setWordWrap(true);
        l->setFixedWidth(TwipsToPixels(kGridWidth));
        l->adjustSize();
        // The wrapped height of each note pushes the next one down; the final top sets the
        // window's height.
        top += PixelsToTwips(l->height()) + 60;
    }
    // Width 150 + 8610 + 200 = 8960 twips; the height is the running top plus 150.
    setFixedSize(TwipsSize(kLeft + kGridWidth + 200, top + 150));

    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    // The frameless box is shown only over the cell being edited and is hidden otherwise.
    InpTx->setFrame(false);
    InpTx->hide();
    // Every change is copied into the grid's current cell at once, so the grid always holds what
    // the box shows.
    connect(InpTx, &QLineEdit::textChanged, this, [this](const QString& t) { InpTx_Change(t); });
    connect(DataGrid[0], &Grid::cellClicked, this, [this](int, int) { DataGrid_Click(0); });
    // The heading row is no row: a click there would handle the cell clicked before
    // again, and turn its sign. Typing goes on in the open box.
    connect(DataGrid[1], &Grid::cellClicked, this, [this](int row, int) {
        if (row >= DataGrid[1]->fixedRows())
            DataGrid_Click(1);
        else if (InpTx->isVisible())
            InpTx->setFocus();
    });

    ResetLabelButtonsOnMove(this, this);
    // F12 runs OK from anywhere in the dialog; the dialog sees keys before its controls.
    installEventFilter(this);
    // Only the widgets that exist at this point get the filter; InpTx is among them.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // The editor starts on the entry grid's first cell.
    SetBackColour(InpTx, kEditorBack);
    // The first entry row's target cell is current, so the box opens there.
    DataGrid[1]->setRow(1);
    DataGrid[1]->setCol(ColTarget);
    OpenCellEditor(DataGrid[1]->col(), DataGrid[1]->row());
}

void Inp_KoujyoForm::fillItems(const ElemRec* elem, const KoujyoPick& pick)
{
    Grid* g = DataGrid[0];
    g->setRows(2);
    if (elem) {
        for (int k : KoujyoTuplePositions(*elem, pick, KoujyoSelSrc, buiCode_, false)) {
            const QStringList fields = elem->KoumokuList[k].split(kTupleSep);
            QStringList kousyus, tanis, extras;
            QString keijo, extra;
            const QStringList names = GetKoumokuSet(fields.value(0).toInt(), fields.value(1).toInt(),
                                                    kousyus, tanis, extras, keijo, extra);
            for (int i = 0; i < names.size(); ++i) {
                const int r = g->rows() - 1;
                const qsizetype colon = names[i].indexOf(u':');
                g->setTextMatrix(r, 0, QString::number(i + 1));
                g->setTextMatrix(r, 1, colon < 0 ? names[i] : names[i].left(colon));
                g->setTextMatrix(r, 2, colon < 0 ? QString() : names[i].mid(colon + 1));
                g->setTextMatrix(r, 3, kousyus.value(i));
                g->setTextMatrix(r, 4, tanis.value(i));
                g->setRows(r + 2);
            }
        }
    }
    // The spare last row goes: the grid holds exactly the item lines found.
    g->setRows(g->rows() - 1);
}

void Inp_KoujyoForm::fillRows(const ElemRec* elem, const KoujyoPick& pick)
{
    if (!elem)
        return;
    // A later tuple of the part overwrites an earlier one. Stored texts are shown as
    // they are: nothing is evaluated here.
    for (int k : KoujyoTuplePositions(*elem, pick, KoujyoSelSrc, buiCode_, false)) {
        const QStringList fields = elem->KoumokuList[k].split(kTupleSep);
        for (int n = 0; n < kKoujyoRows; ++n) {
            const QStringList parts = fields.value(n + 3).split(kRowSep);
            for (int c = 0; c < 5; ++c)
                DataGrid[1]->setTextMatrix(n + 1, c, parts.value(c));
        }
    }
}

// Rows outside 1..kKoujyoRows and columns outside 0..4 are ignored. Every valid cell first hides
// the box, so a click on a sign or quantity cell closes an open editor. Target and formula open
// with the input method off, comment with it on; the sign flips without opening, and the quantity
// does nothing more.
void Inp_KoujyoForm::OpenCellEditor(int col, int row)
{
    Grid* g = DataGrid[1];
    if (row < 1 || row > kKoujyoRows || col < 0 || col > 4)
        return;
    InpTx->hide();
    g->setRow(row);
    g->setCol(col);
    switch (col) {
    case ColTarget:
    case ColFormula: InpTx->setAttribute(Qt::WA_InputMethodEnabled, false); break;
    case ColComment: InpTx->setAttribute(Qt::WA_InputMethodEnabled, true); break;
    case ColSign: {
        const QString sign = g->textMatrix(row, ColSign);
        // The sign flips: empty or "-" becomes "+", anything else becomes "-", so a blank sign
        // turns "+" on its first click.
        const QString next = sign.isEmpty() || sign == QStringLiteral("-") ? QStringLiteral("+") : QStringLiteral("-");
        g->setTextMatrix(row, ColSign, next);
        // A quantity already shown is computed again so it carries the new sign; an empty quantity
        // stays empty.
        if (!g->textMatrix(row, ColSuryo).isEmpty())
            g->setTextMatrix(row, ColSuryo, KoujyoSuryo(g->textMatrix(row, ColFormula), next));
        return;
    }
    default: return;
    }
    g->showRow(row);
    const QRect cell = g->cellRect(row, col);
    const QPoint at = g->viewport()->mapTo(this, cell.topLeft());
    // The cell rectangle is in viewport pixels, so it is mapped into dialog coordinates; the box
    // is 20 twips shorter than the row.
    InpTx->setGeometry(at.x(), at.y(), cell.width(),
                       TwipsToPixels(g->rowHeight(row) - 20));
    InpTx->show();
    // setText fires textChanged only when the text differs from the box's last text; InpTx_Change
    // then writes it into this same cell, and in the formula column it may also fill the sign and
    // quantity.
    InpTx->setText(g->textMatrix(row, col));
    InpTx->selectAll();
    // The box is not visible while the dialog itself is hidden, as when the constructor opens the
    // first cell, so it takes no focus then.
    if (InpTx->isVisible())
        InpTx->setFocus();
}

// Writes into the current cell. A formula edit sets an empty sign to "-" and recomputes the
// quantity on each change, so the first keystroke in a blank row gives a quantity with a leading
// minus.
void Inp_KoujyoForm::InpTx_Change(const QString& text)
{
    Grid* g = DataGrid[1];
    const int row = g->row();
    const int col = g->col();
    // Row 0 is the heading row, and an edit there is dropped.
    if (row < 1)
        return;
    g->setTextMatrix(row, col, text);
    if (col != ColFormula)
        return;
    if (g->textMatrix(row, ColSign).isEmpty())
        g->setTextMatrix(row, ColSign, QStringLiteral("-"));
    g->setTextMatrix(row, ColSuryo, KoujyoSuryo(text, g->textMatrix(row, ColSign)));
}

// Enter moves from the target to the same row's formula, and from the formula or the comment to
// the next row's target. On the last row the box just closes; the comment is reached only by
// clicking.
void Inp_KoujyoForm::InpTx_Enter()
{
    InpTx->hide();
    const int row = DataGrid[1]->row();
    switch (DataGrid[1]->col()) {
    case ColTarget: OpenCellEditor(ColFormula, row); break;
    case ColFormula:
    case ColComment:
        if (row < kKoujyoRows)
            OpenCellEditor(ColTarget, row + 1);
        break;
    default: break;
    }
}

void Inp_KoujyoForm::DataGrid_Click(int index)
{
    // The item grid is read-only; a click there only shows a message.
    if (index == 0) {
        Msg(QStringLiteral("項目情報は変更できません。"));
        return;
    }
    if (index == 1)
        OpenCellEditor(DataGrid[1]->col(), DataGrid[1]->row());
}

// Checks run in order and stop at the first failure: there must be item lines, every target must
// name existing numbers, target and formula must be set together, parts 15 and 17 refuse "a", and
// every targeted formula must pass FormulaTaken. Only then are an undo step pushed and the rows
// written.
bool Inp_KoujyoForm::ok()
{
    Grid* items = DataGrid[0];
    Grid* g = DataGrid[1];
    // A row count of 1 means the grid has only its heading, so no item lines were found.
    if (items->rows() <= 1) {
        Msg(QStringLiteral("[項目情報]がないので保存できません。"));
        return false;
    }
    QStringList itemNos;
    for (int r = 1; r < items->rows(); ++r)
        itemNos.append(items->textMatrix(r, 0));
    for (int r = 1; r <= kKoujyoRows; ++r) {
        const QString target = g->textMatrix(r, ColTarget);
        if (!target.isEmpty() && !CheckTargetNo(target, itemNos)) {
            Msg(QStringLiteral("対象No.に使用できない文字、数値が含まれています。\r\n※使用できる文字：a 又は　1～12の数値と .(ドット)"));
            return false;
        }
    }
    for (int r = 1; r <= kKoujyoRows; ++r) {
        const bool hasTarget = !g->textMatrix(r, ColTarget).isEmpty();
        const bool hasFormula = !g->textMatrix(r, ColFormula).isEmpty();
        if (hasTarget && !hasFormula) {
            Msg(QStringLiteral("計算式または数値が入力されていません。"));
            return false;
        }
        if (hasFormula && !hasTarget) {
            Msg(QStringLiteral("対象No.が入力されていません。"));
            return false;
        }
    }
    if (buiCode_ == 15 || buiCode_ == 17) {
        bool refused = false;
        // Every row is checked, so a message is shown for each row with an "a" before the refusal.
        for (int r = 1; r <= kKoujyoRows; ++r) {
            if (g->textMatrix(r, ColTarget).contains(u'a')) {
                Msg(QStringLiteral("この部位では、a は使用できません。"));
                refused = true;
            }
        }
        if (refused)
            return false;
    }
    // A row's formula is its quantity: one that can't be computed, or that no total
    // carries, is refused, and the editor opens on it.
    for (int r = 1; r <= kKoujyoRows; ++r) {
        // Rows without a target were already shown to have no formula, so they are skipped.
        if (g->textMatrix(r, ColTarget).isEmpty() || FormulaTaken(g->textMatrix(r, ColFormula)))
            continue;
        Msg(FormulaRefusal());
        OpenCellEditor(ColFormula, r);
        return false;
    }
    PushUndo();
    QStringList rows;
    for (int r = 1; r <= kKoujyoRows; ++r)
        rows.append(KoujyoRowText(g->textMatrix(r, ColTarget), g->textMatrix(r, ColSign),
                                  g->textMatrix(r, ColFormula), g->textMatrix(r, ColSuryo),
                                  g->textMatrix(r, ColComment)));
    // The returned count is not checked: picks that no longer resolve are simply passed over.
    WriteKoujyoRows(picks_, KoujyoSelSrc, buiCode_, zumenNo_, rows);
    return true;
}

void Inp_KoujyoForm::CmdGd_Click(int index)
{
    switch (index) {
    case 0:
        if (ok())
            accept();
        break;
    case 1: reject(); break;
    // Clear empties every entry cell; the line editor is neither hidden nor emptied here.
    case 4:
        for (int r = 1; r <= kKoujyoRows; ++r)
            for (int c = 0; c < 5; ++c)
                DataGrid[1]->setTextMatrix(r, c, QString());
        break;
    default: break;
    }
}

bool Inp_KoujyoForm::eventFilter(QObject* watched, QEvent* event)
{
    // HandleDialogKey sees every filtered event first, with OK as its action; after it, Enter is
    // taken only from InpTx.
    if (HandleDialogKey(event, [this] { CmdGd_Click(0); }, {}))
        return true;
    if (watched == InpTx && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InpTx_Enter();
            return true;
        }
    }
    return EditorDialog::eventFilter(watched, event);
}

// True only when ok() passed and the rows were written; cancel and the close box leave the
// elements untouched.
bool OpenInpKoujyoForm(QWidget* parent, const FrameTwips& frame, const QList<KoujyoPick>& picks,
                       int buiCode, const QString& zumenNo)
{
    Inp_KoujyoForm form(parent, frame, picks, buiCode, zumenNo);
    return ExecDialog(&form) == QDialog::Accepted;
}

} // namespace tv
