/*
 * Copies the open drawing's data into another drawing, and provides the dialog that chooses the
 * target. The constructor fills a grid with the editor's drawing list. A click marks a row once it
 * passes its checks. "実行" reads the current row's drawing number, refuses a target that already
 * has input, asks for confirmation, then runs CopyZumenData and closes accepted. Everything works
 * directly on the global MainDList and ZumenList; OpenZumenCopyForm reports whether the copy ran.
 */
#include "editor/dialogs/zumencopyform.h"

#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/queries.h"
#include "store/text.h"
#include "store/zumen.h"

#include <algorithm>

namespace tv {

namespace {

// The window's outer size, frame and title bar included.
constexpr int kWidth = 3045;
constexpr int kHeight = 12510;
// The grid never has fewer than this many rows (heading included), so a short list leaves empty
// rows below its data.
constexpr int kGridRows = 51;
// Background of the chosen row; every other data cell is set back to white.
constexpr Colour kMarked = MakeColour(202, 255, 192);
constexpr Colour kWhite = MakeColour(255, 255, 255);

// Exact, case-sensitive names of the auxiliary-line and scale records, which do not count as input
// and are replaced on copy.
bool IsGroupOfScale(const QString& name)
{
    return name == QStringLiteral("SubLine") || name == QStringLiteral("Scale");
}

} // namespace

bool ZumenHasInput(const QString& zumenNo)
{
    // Status and ZumenNo are checked again for each index, so only live records of exactly this
    // drawing count.
    for (int i : MainDList.OfDrawing(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status == kStatusAlive && r.ZumenNo == zumenNo && !IsGroupOfScale(r.Name))
            return true;
    }
    return false;
}

int CopyZumenData(const QString& source, const QString& target)
{
    // The source's live records are taken by value before anything is changed or appended; the
    // source itself is left untouched.
    QList<MainDRec> copies;
    for (int i : MainDList.OfDrawing(source)) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status == kStatusAlive && r.ZumenNo == source)
            copies.append(r);
    }
    // Marking these deleted before the append leaves the target with only the source's auxiliary
    // lines and scale, not two sets.
    for (int i : MainDList.OfDrawing(target)) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status == kStatusAlive && r.ZumenNo == target && IsGroupOfScale(r.Name))
            MainDList[i].Status = QStringLiteral("del");
    }
    // A compartment keeps its name unless a live compartment of the target holds it
    // already (two of one name in the source among them).
    QSet<QString> taken = LiveKukakuNames(target);
    for (MainDRec& r : copies) {
        r.ZumenNo = target;
        // Example: a source key "3:A" copied to drawing "5" is rewritten to the "5:" key, then
        // given a free name against taken; inserting it keeps a second "A" of the source from
        // getting the same name.
        if (r.Name.contains(u':')) {
            r.Name = FreeKukakuCopyName(taken, SetField(r.Name, QStringLiteral(":"), 0, target), true);
            taken.insert(r.Name);
        }
        MainDList.append(r);
    }
    // Counts every appended record, auxiliary-line and scale records included.
    return int(copies.size());
}

ZumenCopyForm::ZumenCopyForm(QWidget* parent, const FrameTwips& frame,
                             const QList<ZumenListRow>& rows, int listWidthTwips,
                             const QString& zumenNo)
    : EditorDialog(parent), source_(zumenNo)
{
    setObjectName(QStringLiteral("ZumenCopyForm"));
    setWindowTitle(QStringLiteral("図面間データコピー"));
    // The constants are outer sizes, so the frame and title bar are taken off to get the client
    // size.
    setFixedSize(TwipsSize(kWidth - kFrameWidth, kHeight - kFrameHeight));
    placeOnFrameCorner(frame);

    // The index given to MakeButton is what clicked passes on, and CmdGd_Click acts on it.
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("実行"), 1300, 90, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 1950, 90, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 2900, 390);

    QString sourceName;
    // The last matching entry wins; without one the label stays empty. The click handler compares
    // rows against this label's text.
    for (const ZumenRec& z : ZumenList)
        if (z.No == source_)
            sourceName = z.Name;
    GdRabel[0] = MakeLabel(this, QStringLiteral("GdRabel_0"), QStringLiteral("【コピー元図面名】"), 240, 550, 0, true);
    GdRabel[1] = MakeLabel(this, QStringLiteral("GdRabel_1"), sourceName, 240, 850, 0);
    // A drawing name is shown as typed, never read as markup.
    GdRabel[1]->setTextFormat(Qt::PlainText);
    GdRabel[1]->adjustSize();
    GdRabel[2] = MakeLabel(this, QStringLiteral("GdRabel_2"), QStringLiteral("【コピー先図面選択】"), 240, 1400, 0, true);

    KaiNameGrid = new Grid(this);
    KaiNameGrid->setObjectName(QStringLiteral("KaiNameGrid"));
    KaiNameGrid->setCols(5);
    // One heading row plus one row per drawing, at least kGridRows in all.
    KaiNameGrid->setRows(std::max<int>(kGridRows, int(rows.size()) + 1));
    KaiNameGrid->setFixedRows(1);
    KaiNameGrid->setFixedCols(1);
    KaiNameGrid->setColWidth(0, 350);
    KaiNameGrid->setColWidth(1, 1850);
    // Columns 2 to 4 get a width of one twip and are practically hidden.
    for (int c = 2; c < 5; ++c)
        KaiNameGrid->setColWidth(c, 1);
    KaiNameGrid->setDefaultRowHeight(260);
    KaiNameGrid->setTextMatrix(0, 0, QStringLiteral("No"));
    KaiNameGrid->setTextMatrix(0, 1, QStringLiteral("図面名"));
    KaiNameGrid->setHighlight(false);
    KaiNameGrid->setGeometry(TwipsRect(240, 1710, listWidthTwips, 9500));
    for (int j = 0; j < rows.size(); ++j) {
        KaiNameGrid->setTextMatrix(j + 1, 0, rows[j].first);
        KaiNameGrid->setTextMatrix(j + 1, 1, rows[j].second);
    }
    // Without any click, "実行" works on data row 1.
    KaiNameGrid->setRow(1);
    KaiNameGrid->setCol(1);
    connect(KaiNameGrid, &Grid::cellClicked, this, [this](int row, int) {
        // The clicked drawing, also through its number, which the grid's own selection
        // passes over; the heading row is no drawing and leaves everything as it is.
        if (row < KaiNameGrid->fixedRows())
            return;
        KaiNameGrid->setRow(row);
        KaiNameGrid_Click();
    });
    ResetLabelButtonsOnMove(this, this);
}

void ZumenCopyForm::KaiNameGrid_Click()
{
    Grid* g = KaiNameGrid;
    const int r = g->row();
    const QString name = g->textMatrix(r, 1);
    // The comparison is by name, so any drawing named like the source is refused too.
    if (name == GdRabel[1]->text()) {
        Msg(QStringLiteral("コピー元と同じ図面は指定できません。"));
        return;
    }
    if (name.isEmpty()) {
        Msg(QStringLiteral("画像が登録されていない図面は指定できません。"));
        return;
    }
    const int col = g->col();
    // Redraw stays off while every data cell is recoloured, so the grid paints once. The current
    // row and column are set again afterwards.
    g->setRedraw(false);
    for (int j = g->fixedRows(); j < g->rows(); ++j)
        for (int c = g->fixedCols(); c < g->cols(); ++c)
            g->setCellBackColor(j, c, j == r ? kMarked : kWhite);
    g->setRow(r);
    g->setCol(col);
    g->setRedraw(true);
}

void ZumenCopyForm::CmdGd_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    if (index != 1)
        return;
    Grid* g = KaiNameGrid;
    // Column 0 holds the drawing number, which is what the store is keyed by.
    const QString target = g->textMatrix(g->row(), 0);
    if (target.isEmpty() || g->textMatrix(g->row(), 1).isEmpty()) {
        Msg(QStringLiteral("処理できません。"));
        return;
    }
    if (ZumenHasInput(target)) {
        Msg(QStringLiteral("コピー先に既に入力があります。コピーできません。"));
        return;
    }
    // The names are those the list shows in the rows of the two drawing numbers.
    auto nameOfRow = [g](const QString& no) {
        // The drawing number is read as a row index: drawing "3" gives row 3's name. A number
        // outside 1 to rows-1 gives an empty name.
        const int row = int(ReadNumber(no));
        return row >= 1 && row < g->rows() ? g->textMatrix(row, 1) : QString();
    };
    const QString text = QStringLiteral("「%1」の図面内データ全て(区画内・区画外)を\r\n「%2」にコピーします。")
                             .arg(nameOfRow(source_), nameOfRow(target));
    if (Msg(text, kConfirmTitle, MsgButtons::OkCancel) != MsgAnswer::Ok) {
        Msg(QStringLiteral("キャンセルされました。"));
        return;
    }
    // The count is not used. The target was checked above to have no input, so only its auxiliary
    // lines and scale are replaced.
    CopyZumenData(source_, target);
    Msg(QStringLiteral("コピーしました。"));
    accept();
}

bool OpenZumenCopyForm(QWidget* parent, const FrameTwips& frame, const QList<ZumenListRow>& rows,
                       int listWidthTwips, const QString& zumenNo)
{
    ZumenCopyForm form(parent, frame, rows, listWidthTwips, zumenNo);
    // True only through accept(), which follows a completed copy.
    return ExecDialog(&form) == QDialog::Accepted;
}

} // namespace tv
