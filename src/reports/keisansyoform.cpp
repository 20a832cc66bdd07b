/*
 * Lists the calculation sheet entries for the chosen option and shows the clicked entry on an
 * 11-column grid. The grid's columns repeat as mark, text and spacer, giving four column groups of
 * 36 content rows under a title row on each screen page. RefreshKeisanSyo rebuilds the keys and
 * sheets and refills the list, and each list item carries its key index. ShowKeisanSyo maps the
 * current item back to a built entry through EntryOf, runs LayoutKeisanSyo and copies the
 * resulting cells and colours into the grid. LayoutKeisanSyo returns plain data, so the screen
 * layout can be computed without the window.
 */
#include "reports/keisansyoform.h"

#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/listchoice.h"
#include "platform/ui.h"
#include "reports/keisansyo.h"
#include "reports/keisansyoreport.h"
#include "reports/pagemodel.h"
#include "reports/printoutform.h"
#include "store/koumoku.h"

#include <QListWidget>
#include <QRadioButton>

namespace tv {

namespace {

const Colour kWindowBack = MakeColour(235, 255, 209);
const Colour kShapeFill = MakeColour(214, 241, 236);
const Colour kHeadingBack = MakeColour(224, 221, 193);
const Colour kTitleRowBack = MakeColour(230, 248, 255);
// A screen page is a title row plus kContentRows content rows. LayoutKeisanSyo and AddScreenPage
// both step page starts by this count, so page 2 begins at grid row 38, after the heading row and
// page 1's 37 rows.
constexpr int kPageRows = 37;
constexpr int kContentRows = 36;
// The wrap width in twips, a little narrower than the 3500-twip text column set in the
// constructor.
constexpr double kScreenWrapWidth = 3300;

// The built entry a list entry shows; -1 for none.
int EntryOf(const QListWidgetItem* item)
{
    return item ? KeisanSyoEntryAt(ItemId(item), item->text()) : -1;
}

} // namespace

QStringList WrapKeisanText(const QString& text, double width, const QString& mark)
{
    if (mark != kItemMark)
        return {text};
    return WrapRowText(text, width, ScreenTextWidth);
}

KeisanSyoScreen LayoutKeisanSyo(
    const KeisanSyoRec& entry,
    const std::function<QStringList(const QString&, double, const QString&)>& wrapFn)
{
    // A local copy, so an empty wrapFn can be replaced by the default without touching the
    // caller's function.
    std::function<QStringList(const QString&, double, const QString&)> wrap = wrapFn;
    if (!wrap)
        wrap = WrapKeisanText;
    KeisanSyoScreen s;
    // These are grid rows. Row 0 is the fixed heading, so page 1's title row is row 1. colOff is
    // the grid column of the current group's mark column and steps through 0, 3, 6 and 9.
    int baseRow = 1;
    int colOff = 0;
    int contentRow = 0;
    // Set once any row other than a subtotal has been placed. Until then, a later group starts in
    // the current column instead of taking the next one, writing over what was there.
    bool written = false;
    const KeisanSyoGroupRec* group = nullptr;

    auto writeTitle = [&] {
        // The title goes into both the mark and text columns, so the grid's merging of equal
        // neighbouring cells in title rows shows it once across both.
        s.cells[{baseRow, colOff}] = group->Title;
        s.cells[{baseRow, colOff + 1}] = group->Title;
        contentRow = 1;
    };
    // Moving past the fourth group (colOff 9) starts a new screen page. For example, the second
    // page gets baseRow 1 + 37 = 38, which matches the rows AddScreenPage appends.
    auto nextColumn = [&] {
        colOff += 3;
        if (colOff > 9) {
            ++s.pages;
            colOff = 0;
            baseRow = 1 + kPageRows * (s.pages - 1);
        }
    };
    auto advance = [&] {
        ++contentRow;
        // After row 36 the column is full, and the group goes on in the next column or page under
        // its repeated title.
        if (contentRow > kContentRows) {
            nextColumn();
            writeTitle();
        }
    };

    for (qsizetype gi = 0; gi < entry.Groups.size(); ++gi) {
        group = &entry.Groups[gi];
        contentRow = 0;
        // The first group is always laid out, so an entry shows at least its first title even when
        // it has no rows. Later empty groups take no column.
        if (gi > 0) {
            if (group->Texts.isEmpty())
                continue;
            if (written)
                nextColumn();
        }
        writeTitle();
        for (qsizetype k = 0; k < group->Texts.size(); ++k) {
            // Marks may be shorter than Texts; a row with no mark is treated as an ordinary term.
            const QString mark = k < group->Marks.size() ? group->Marks[k] : QString();
            // A subtotal row gets no mark in the mark column and does not count as written
            // content.
            if (mark != kSubtotalMark) {
                if (mark == kItemMark)
                    s.cells[{baseRow + contentRow, colOff}] = kItemMark;
                written = true;
            }
            const bool leftOut = group->IsLeftOut(k);
            // Each wrapped line takes its own row in the text column. Every line of a left-out
            // term is recorded so ShowKeisanSyo can colour it.
            for (const QString& line : wrap(KeisanSyoRowText(*group, k), kScreenWrapWidth, mark)) {
                s.cells[{baseRow + contentRow, colOff + 1}] = line;
                if (leftOut)
                    s.leftOut.insert({baseRow + contentRow, colOff + 1});
                advance();
            }
            // A subtotal leaves one blank row after its last line, and that row can itself move
            // the group into the next column.
            if (mark == kSubtotalMark)
                advance();
        }
    }
    return s;
}

KeisanSyoForm::KeisanSyoForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    RegisterKeisanSyoReport();

    setObjectName(QStringLiteral("KeisanSyoForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("計算書"));
    SetBackColour(this, kWindowBack);
    setFixedSize(TwipsSize(18765, 14850 - 390));
    move(0, 0);

    bFrame = new QFrame(this);
    bFrame->setObjectName(QStringLiteral("bFrame"));
    bFrame->setFrameShape(QFrame::NoFrame);
    SetBackColour(bFrame, kWindowBack);
    bFrame->setGeometry(TwipsRect(0, 0, 2800, 14400));
    // The frame is put below its siblings, because the other widgets are children of the dialog
    // rather than of the frame.
    bFrame->lower();

    auto* waku = new QFrame(this);
    waku->setObjectName(QStringLiteral("WakuSp"));
    waku->setFrameShape(QFrame::Box);
    SetBackColour(waku, kShapeFill);
    waku->setGeometry(TwipsRect(75, 60, 2700, 300));
    const char16_t* options[] = {u"区画内計上", u"区画外計上"};
    for (int i = 0; i < 2; ++i) {
        InputBunruiOp[i] = new QRadioButton(QString::fromUtf16(options[i]), this);
        InputBunruiOp[i]->setObjectName(QStringLiteral("InputBunruiOp_%1").arg(i));
        InputBunruiOp[i]->setFont(MakeFont(9, false, false));
        SetBackColour(InputBunruiOp[i], kShapeFill);
        InputBunruiOp[i]->setGeometry(TwipsRect(120 + 1320 * i, 90, 1260, 240));
    }
    // The first option, which sets mode 0 in RefreshKeisanSyo, is the starting choice.
    InputBunruiOp[0]->setChecked(true);

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 2865, 150, true);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("選択"), 3900, 150, true);
    // Button 1 stays hidden, and CmdGd_Click does nothing for its index.
    CmdGd[1]->hide();
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("印刷"), 4900, 150, true);
    // Each button reports its own index, which CmdGd_Click dispatches on.
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("【選択一覧】"), 75, 600, 0, true);
    KukakuNameList = new QListWidget(this);
    KukakuNameList->setObjectName(QStringLiteral("KukakuNameList"));
    KukakuNameList->setGeometry(TwipsRect(75, 865, 2700, 13325));
    connect(KukakuNameList, &QListWidget::itemClicked, this, [this] { ShowKeisanSyo(); });
    // An entry chosen with the arrow keys is shown as a clicked one is.
    OnKeyChoice(KukakuNameList, [this] { ShowKeisanSyo(); });

    InfoGd = MakeLabel(this, QStringLiteral("InfoGd"), QStringLiteral("処理中・・・・・"), 6500, 150, 255, true);
    // Shown only while RefreshKeisanSyo builds the sheets.
    InfoGd->hide();

    HyojiGrid = new Grid(this);
    HyojiGrid->setObjectName(QStringLiteral("HyojiGrid"));
    HyojiGrid->setCols(11);
    HyojiGrid->setFixedRows(1);
    HyojiGrid->setFixedCols(0);
    HyojiGrid->setDefaultRowHeight(280);
    // One heading row plus one screen page of 37 rows.
    HyojiGrid->setRows(38);
    int width = 350;
    // The 11 columns run mark, text, spacer four times, with the last group lacking its spacer.
    // With the starting 350, the grid is 350 + 4×350 + 4×3500 + 3×15 = 15795 twips wide.
    for (int c = 0; c < 11; ++c) {
        const int kind = c % 3;  // 0 mark, 1 text, 2 spacer
        const int w = kind == 0 ? 350 : kind == 1 ? 3500 : 15;
        HyojiGrid->setColWidth(c, w);
        width += w;
        HyojiGrid->setFixedAlignment(c, Qt::AlignCenter);
        HyojiGrid->setColAlignment(c, kind == 0 ? Qt::Alignment(Qt::AlignCenter)
                                                : Qt::AlignRight | Qt::AlignVCenter);
        // A placeholder heading until ShowKeisanSyo writes the entry name.
        HyojiGrid->setTextMatrix(0, c, QStringLiteral("*"));
    }
    // The grid shows its texts in the font the row wrap measures with.
    HyojiGrid->setFont(MakeFont(9, false, false));
    HyojiGrid->setHighlight(false);
    HyojiGrid->setBackColorFixed(kHeadingBack);
    HyojiGrid->setBackColorBkg(kWindowBack);
    HyojiGrid->setFrameShape(QFrame::NoFrame);
    HyojiGrid->setGeometry(TwipsRect(2865, 615, width, 13575));
    // Merging joins equal neighbouring cells in the heading and title rows, so a name or title
    // written to several columns shows once.
    HyojiGrid->setMergeCells(true);
    HyojiGrid->setMergeRow(0, true);
    HyojiGrid->setMergeRow(1, true);
    for (int c = 0; c < 11; ++c)
        HyojiGrid->setCellBackColor(1, c, kTitleRowBack);

    // Switching the option rebuilds the keys, sheets and list for the other mode.
    for (QRadioButton* op : InputBunruiOp)
        connect(op, &QRadioButton::clicked, this, [this] { RefreshKeisanSyo(); });
    ResetLabelButtonsOnMove(this, this);
    ResetLabelButtonsOnMove(bFrame, this);

    // Data is loaded before the first refresh. That refresh runs while the dialog is still hidden,
    // so InfoGd is not repainted.
    LoadKoumokuData(0);
    RefreshKeisanSyo();
}

void KeisanSyoForm::ResetGrid()
{
    HyojiGrid->setRedraw(false);
    // Shrinking to two rows first drops any pages AddScreenPage added, before the grid grows back
    // to one page.
    HyojiGrid->setRows(2);
    HyojiGrid->setRows(38);
    for (int r = 1; r < 38; ++r)
        HyojiGrid->setRowHeight(r, 280);
    for (int c = 0; c < 11; ++c)
        HyojiGrid->setTextMatrix(1, c, QString());
    // Cell formats set by ShowKeisanSyo, such as the left-out text colour, are cleared on the
    // content rows. Row 1 keeps the title background set by the constructor.
    for (int r = 2; r < 38; ++r)
        for (int c = 0; c < 11; ++c)
            HyojiGrid->clearCellFormat(r, c);
    HyojiGrid->setRedraw(true);
}

void KeisanSyoForm::AddScreenPage()
{
    // New pages start at the current row count, so the first one added begins at row 38, where
    // LayoutKeisanSyo puts page 2's title.
    const int first = HyojiGrid->rows();
    HyojiGrid->setRows(first + kPageRows);
    for (int r = first; r < first + kPageRows; ++r)
        HyojiGrid->setRowHeight(r, 280);
    for (int c = 0; c < 11; ++c)
        HyojiGrid->setCellBackColor(first, c, kTitleRowBack);
    HyojiGrid->setMergeRow(first, true);
}

void KeisanSyoForm::RefreshKeisanSyo()
{
    ResetGrid();
    KukakuNameList->clear();
    // The radio choice becomes the mode used for making keys, building sheets and ordering the
    // list.
    KeisanSyoMode = InputBunruiOp[0]->isChecked() ? 0 : 1;
    MakeKeisanSyoKeys(KeisanSyoMode);
    // With no keys, the list and grid stay empty and nothing is built.
    if (KeisanSyoKeys.isEmpty())
        return;
    InfoGd->show();
    // Repainted only when the dialog is visible; the constructor's call comes before the dialog
    // appears.
    if (isVisible())
        InfoGd->repaint();
    BuildKeisanSyo(KeisanSyoMode);
    // Each entry keeps the index of its sheet: two compartments of one name are two
    // entries of the same text, each showing its own.
    for (int i : KeisanSyoListOrder(KeisanSyoMode, KeisanSyoKeys))
        AddIdItem(KukakuNameList, KeisanSyoKeys[i], i);
    // No entry is current after a refill, so no sheet shows until the user picks one.
    KukakuNameList->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    KukakuNameList->clearSelection();
    InfoGd->hide();
}

void KeisanSyoForm::ShowKeisanSyo()
{
    const int index = EntryOf(KukakuNameList->currentItem());
    // An entry that was not built shows an empty sheet.
    const KeisanSyoRec entry = index >= 0 ? KeisanSyoList[index] : KeisanSyoRec();

    ResetGrid();
    HyojiGrid->setRedraw(false);
    for (int c = 0; c < 11; ++c)
        HyojiGrid->setTextMatrix(0, c, entry.Name);
    // An empty name, for no entry or an unnamed one, leaves the sheet blank after the reset.
    if (entry.Name.isEmpty()) {
        HyojiGrid->setRedraw(true);
        return;
    }
    const KeisanSyoScreen screen = LayoutKeisanSyo(entry);
    // Page 1 uses the grid's own rows. Each further page is appended before any cell beyond row 37
    // is written.
    for (int p = 1; p < screen.pages; ++p)
        AddScreenPage();
    for (auto it = screen.cells.cbegin(); it != screen.cells.cend(); ++it)
        HyojiGrid->setTextMatrix(it.key().first, it.key().second, it.value());
    for (const QPair<int, int>& cell : screen.leftOut)
        HyojiGrid->setCellForeColor(cell.first, cell.second, kLeftOutTextColour);
    HyojiGrid->setRedraw(true);
}

void KeisanSyoForm::CmdGd_Click(int index)
{
    if (index == 0) {
        accept();
        return;
    }
    if (index != 2)
        return;
    // Every listed entry is handed to the print dialog in list order, whatever the selection,
    // together with its built index (-1 when it was not built).
    if (KukakuNameList->count() == 0) {
        Msg(QStringLiteral("選択されていません。"));
        return;
    }
    QStringList names;
    QList<int> entries;
    for (int i = 0; i < KukakuNameList->count(); ++i) {
        names.append(KukakuNameList->item(i)->text());
        entries.append(EntryOf(KukakuNameList->item(i)));
    }
    OpenPrintOutForm(this, PrintKindKeisanSyo, names, entries);
}

void RunKeisanSyoForm(QWidget* mainWindow)
{
    KeisanSyoForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv
