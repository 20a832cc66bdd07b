/*
 * The comparison window and its version picker. At construction HikakuSuryoForm lists the folder's
 * project files, loads the item data, builds the work-type order and loads the open version's
 * store, then shows the open version's rows in HyojiGrid under the comparison headings. Button 1
 * runs FileNameForm, which hands back its choice only through the shared FileNameMode,
 * FileNameResult and FileNameResultFile, so the form clears the results before the picker opens
 * and reads them after it closes. CompareHikakuData then rebuilds the grid from the chosen file,
 * and button 2 prints whatever HyojiGrid holds. Both dialogs ignore reject and close only through
 * their buttons or the title bar.
 */
#include "totals/hikakusuryoform.h"

#include "platform/blockshape.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "reports/printoutform.h"
#include "store/koumoku.h"
#include "store/text.h"
#include "store/totalsstore.h"
#include "totals/kousyureport.h"
#include "totals/syukeikousyuform.h"
#include "totals/syukeikousyugrid.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tv {

namespace {

constexpr int kWidth = 16490;
constexpr int kHeight = 14895;
// Columns 6 to 9 get a width of 1, so they take almost no room; the whole row is
// 350+1800+3500+7000+850+650+4+850+850 = 15854, and with the 250 added below the grid is 16104
// wide.
constexpr int kColWidths[kSyukeiCols] = {350, 1800, 3500, 7000, 850, 650, 1, 1, 1, 1, 850, 850};
// What 仕様 keeps at the least when the quantity columns widen for their figures.
constexpr int kMinSiyouWidth = 3000;
const Colour kFixedColor = MakeColour(220, 218, 196);

// Row 0 of SyukeiKousyuRows is replaced by these headings, with the two comparison columns
// renamed, both for the first display and after every comparison.
QStringList HikakuHeadings()
{
    QStringList h = SyukeiKousyuHeadings();
    h[ColHikaku] = QStringLiteral("比較数量");
    h[ColZougen] = QStringLiteral("増減");
    return h;
}

} // namespace

// --- HikakuSuryoForm --------------------------------------------------------------------

HikakuSuryoForm::HikakuSuryoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HikakuSuryoForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("集計数量比較"));
    setModal(true);
    SetBackColour(this, kSyukeiBackColor);
    setFixedSize(TwipsSize(kWidth, kHeight));
    move(TwipsPoint(350, 0));

    // The boxes behind "印刷" and "比較対象データ読込".
    const QRect boxes[2] = {TwipsRect(2640, 45, 870, 330), TwipsRect(165, 45, 2280, 330)};
    // Box i is drawn at boxes[i], so box 0 sits behind 印刷 (button at 2880) and box 1 behind
    // 比較対象データ読込 (button at 405).
    for (int i = 0; i < 2; ++i) {
        WakuSp[i] = new BlockShape(this);
        WakuSp[i]->setObjectName(QStringLiteral("WakuSp_%1").arg(i));
        WakuSp[i]->setFillColour(kSyukeiBoxColor);
        WakuSp[i]->setGeometry(boxes[i]);
    }
    MakeLine(this, 0, kWidth, 420);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 15630, 120, false);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("比較対象データ読込"), 405, 120, false);
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("印刷"), 2880, 120, false);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });
    InfoGd = MakeLabel(this, QStringLiteral("InfoGd"), QString(), 4275, 120, MakeColour(128, 128, 255));
    // Stays hidden until a comparison has been read, and is then given the chosen version's name.
    InfoGd->hide();

    HyojiGrid = new Grid(this);
    HyojiGrid->setObjectName(QStringLiteral("HyojiGrid"));
    HyojiGrid->setCols(kSyukeiCols);
    HyojiGrid->setRows(2);
    HyojiGrid->setFixedRows(1);
    HyojiGrid->setFixedCols(2);
    HyojiGrid->setDefaultRowHeight(270);
    HyojiGrid->setBackColorBkg(kSyukeiBackColor);
    HyojiGrid->setBackColorFixed(kFixedColor);
    HyojiGrid->setFrameShape(QFrame::NoFrame);
    // Starts at 250 beyond the column widths; at x 150 the grid then ends at 16254, inside the
    // form's 16490.
    int gridWidth = 250;
    for (int c = 0; c < kSyukeiCols; ++c) {
        HyojiGrid->setColWidth(c, kColWidths[c]);
        HyojiGrid->setFixedAlignment(c, Qt::AlignCenter);
        HyojiGrid->setColAlignment(c, Qt::AlignCenter);
        gridWidth += kColWidths[c];
    }
    HyojiGrid->setColAlignment(ColName, Qt::AlignLeft | Qt::AlignVCenter);
    HyojiGrid->setColAlignment(ColSiyou, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {int(ColSuryo), int(ColHikaku), int(ColZougen)})
        HyojiGrid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    HyojiGrid->setGeometry(TwipsRect(150, 495, gridWidth, 13895));

    // The file list must exist before button 1 is pressed, because that button refuses when it
    // holds a single file.
    files_ = HikakuFileNames();
    LoadKoumokuData(0);
    kousyuOrder_ = BuildSekisanKousyuList();
    LoadHikakuBase();
    // ShowHikakuBase builds its rows from kousyuOrder_ and SyukeiKousyuList, so it runs only after
    // the order is built and the store is loaded.
    ShowHikakuBase();

    ResetLabelButtonsOnMove(this, this);
}

HikakuSuryoForm::~HikakuSuryoForm() = default;

// Left empty, so Escape and any other reject path do not close the comparison; only 戻る and the
// title bar's close do.
void HikakuSuryoForm::reject() {}

void HikakuSuryoForm::closeEvent(QCloseEvent* event)
{
    // Because reject does nothing, closing from the title bar ends the dialog as Rejected here.
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void HikakuSuryoForm::LoadHikakuBase() { LoadSyukeiKousyu(); }

void HikakuSuryoForm::ShowHikakuBase()
{
    GridRows rows = SyukeiKousyuRows(kousyuOrder_, SyukeiKousyuList);
    rows[0] = HikakuHeadings();
    SetGridRows(HyojiGrid, rows);
    // Runs after the rows are set, so the quantity columns fit the figures now shown.
    FitColumns();
}

void HikakuSuryoForm::FitColumns()
{
    FitColumnsToText(*HyojiGrid,
                     {{ColSuryo, kColWidths[ColSuryo]}, {ColHikaku, kColWidths[ColHikaku]},
                      {ColZougen, kColWidths[ColZougen]}},
                     {ColSiyou, kColWidths[ColSiyou]}, kMinSiyouWidth);
}

bool HikakuSuryoForm::CompareHikakuData()
{
    // The chosen file was listed a moment ago: one that has gone or cannot be read is a
    // failure, not an empty version.
    const QString path = HikakuFilePath(FileNameResultFile);
    QStringList lines;
    // Returns before the grid is touched, so the grid and the InfoGd label still show the earlier
    // comparison or the open version.
    if (ReadTextLines(path, lines) != ReadStatus::Ok) {
        ReportReadFailure(path);
        return false;
    }
    // Every comparison starts from the open version's rows, so that nothing of an
    // earlier comparison stays beside the version now named.
    GridRows rows = SyukeiKousyuRows(kousyuOrder_, SyukeiKousyuList);
    rows[0] = HikakuHeadings();
    // Fills column 10 with the other version's quantities and column 11 with the difference,
    // adding rows at the end of a group for items only that version has.
    CompareHikakuRows(rows, HikakuStoreOfProject(lines));
    SetGridRows(HyojiGrid, rows);
    FitColumns();
    return true;
}

void HikakuSuryoForm::CmdGd_Click(int index)
{
    switch (index) {
    case 0:
        QDialog::done(QDialog::Rejected);
        break;
    case 1: {
        // A folder with a single project file offers no other version, so the picker is not
        // opened.
        if (files_.size() == 1) {
            Msg(QStringLiteral("比較する別名データが保存されていません。"), kConfirmTitle, MsgButtons::Ok);
            return;
        }
        // Mode 1 makes the picker show only the list and rename its confirm button to 読込.
        FileNameMode = 1;
        // A picker closed without its buttons leaves no earlier choice behind.
        FileNameResult.clear();
        FileNameResultFile.clear();
        FileNameForm picker(this, files_);
        ExecDialog(&picker);
        // An empty name means the picker was cancelled or closed without a confirmed choice.
        if (FileNameResult.isEmpty()) {
            Msg(QStringLiteral("キャンセルされました。"), kConfirmTitle, MsgButtons::Ok);
            return;
        }
        // The failure has already been reported, and InfoGd keeps naming the previously compared
        // version.
        if (!CompareHikakuData())
            return;
        InfoGd->setText(QStringLiteral("比較対象データ名：") + FileNameResult);
        InfoGd->adjustSize();
        InfoGd->show();
        break;
    }
    case 2:
        Print();
        break;
    default:
        break;
    }
}

void HikakuSuryoForm::Print()
{
    // Both report kinds are registered before the print dialog opens on the comparison kind, whose
    // report reads this window's HyojiGrid; the print therefore shows the comparison columns only
    // after one has been read.
    RegisterKousyuReports();
    OpenPrintOutForm(this, PrintKindHikakuSuryo);
}

void RunHikakuSuryoForm(QWidget* mainWindow)
{
    // The form lives on the stack until ExecDialog returns.
    HikakuSuryoForm form(mainWindow);
    ExecDialog(&form);
}

// --- FileNameForm -----------------------------------------------------------------------

FileNameForm::FileNameForm(QWidget* opener, const QStringList& files) : QDialog(opener)
{
    setObjectName(QStringLiteral("FileNameForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("比較数量"));
    setModal(true);
    SetBackColour(this, FormBackColor);
    setFixedSize(TwipsSize(4740, 4965));
    // Centres the picker on the opener; an opener 1000 pixels wide and a picker 300 wide put the
    // picker's left edge at the opener's left plus 350.
    if (opener) {
        const QRect o = opener->geometry();
        move(o.left() + (o.width() - width()) / 2, o.top() + (o.height() - height()) / 2);
    }

    // Index 1 confirms and 0 cancels, whatever order the buttons are created in.
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("保存"), 300, 120, false);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 3300, 120, false);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });

    const Colour heading = MakeColour(128, 128, 255);
    WakuFrame[0] = new QFrame(this);
    WakuFrame[0]->setObjectName(QStringLiteral("WakuFrame_0"));
    WakuFrame[0]->setFrameShape(QFrame::NoFrame);
    SetBackColour(WakuFrame[0], FormBackColor);
    WakuFrame[0]->setGeometry(TwipsRect(150, 450, 4400, 800));
    MakeLabel(WakuFrame[0], QStringLiteral("TitleLabel_0"), QStringLiteral("[新規保存名]"), 0, 0, heading, true);
    // The name field is used only in the save layout; mode 1 hides its frame.
    InpText = new QLineEdit(WakuFrame[0]);
    InpText->setObjectName(QStringLiteral("InpText"));
    InpText->setGeometry(TwipsRect(0, 270, 4300, 330));

    WakuFrame[1] = new QFrame(this);
    WakuFrame[1]->setObjectName(QStringLiteral("WakuFrame_1"));
    WakuFrame[1]->setFrameShape(QFrame::NoFrame);
    SetBackColour(WakuFrame[1], FormBackColor);
    WakuFrame[1]->setGeometry(TwipsRect(150, 1300, 4400, 3400));
    MakeLabel(WakuFrame[1], QStringLiteral("TitleLabel_1"), QStringLiteral("[保存済別名データ一覧]"), 0, 0,
              heading, true);
    NameList = new QListWidget(WakuFrame[1]);
    NameList->setObjectName(QStringLiteral("NameList"));
    NameList->setFont(MakeFont(9, false, false));
    NameList->setGeometry(TwipsRect(0, 270, 4300, 3100));
    // Each entry keeps the file it was listed from: labels of two files may be equal
    // letter case aside, and one may be the project's name.
    for (const HikakuVersion& v : FileNameEntries(files, BukkenPath)) {
        auto* item = new QListWidgetItem(v.label, NameList);
        item->setData(Qt::UserRole, v.file);
    }
    // A click also copies the entry into the name field of the save layout.
    connect(NameList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { InpText->setText(item->text()); });

    // In the read layout the list frame moves up to 450 twips, where the hidden name frame stood.
    if (FileNameMode == 1) {
        WakuFrame[1]->move(WakuFrame[1]->x(), TwipsToPixels(450));
        WakuFrame[0]->hide();
        CmdGd[1]->setText(QStringLiteral("読込"));
        CmdGd[1]->adjustSize();
    }

    ResetLabelButtonsOnMove(this, this);
    // The filter is put on the dialog and on every child that exists at this point, so key presses
    // reach eventFilter wherever the focus sits.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

FileNameForm::~FileNameForm() = default;

void FileNameForm::reject() {}

void FileNameForm::closeEvent(QCloseEvent* event)
{
    QDialog::done(QDialog::Rejected);
    event->accept();
}

bool FileNameForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The key is handled only where it is aimed: at the focused child, or at the dialog itself
        // when the focus is outside it. This way a press seen by several filtered objects acts
        // once.
        QWidget* first = focusWidget();
        if (!first || !isAncestorOf(first))
            first = this;
        // HandleDialogKey receives confirm (button 1) and cancel (button 0) as its two actions;
        // when it takes the key, the event stops here.
        if (watched == first && HandleDialogKey(event, [this] { CmdGd_Click(1); }, [this] { CmdGd_Click(0); }))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FileNameForm::CmdGd_Click(int index)
{
    // Clearing both results lets the opener read an empty FileNameResult as a cancel.
    if (index == 0) {
        FileNameResult.clear();
        FileNameResultFile.clear();
        QDialog::done(QDialog::Rejected);
        return;
    }
    // Only the read layout (mode 1) has a confirm action; in any other mode button 1 does nothing.
    if (index != 1 || FileNameMode != 1)
        return;
    const QListWidgetItem* item = NameList->currentItem();
    // A current entry that is not selected counts as no choice.
    const QString text = item && item->isSelected() ? item->text() : QString();
    if (text.isEmpty()) {
        Msg(QStringLiteral("選択されていません。"), kConfirmTitle, MsgButtons::Ok);
        return;
    }
    FileNameResult = TrimSpaces(text);
    // The file comes from the entry's own data rather than from its label, so two entries with
    // equal labels still lead to their own files.
    FileNameResultFile = item->data(Qt::UserRole).toString();
    QDialog::done(QDialog::Accepted);
}

} // namespace tv
