// The trace editor window: its load, the state it starts in, and its close.
#include "editor/sininpform.h"
#include "editor/edit/commands.h"
#include "editor/edit/selection.h"
#include "editor/input/trackers.h"

#include "editor/display/mainpict.h"
#include "editor/edit/scale.h"
#include "platform/blockshape.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/tategu.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>

namespace tv {

namespace {

const Colour kHeaderCells = MakeColour(224, 221, 193);
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kYellowText = MakeColour(255, 255, 0);

QPointer<SinInpForm> g_form;

} // namespace

SinInpForm::SinInpForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SinInpForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    SetBackColour(this, FormBackColor);
    // The outer size less the frame; the client keeps the lowest labels of the input-assist
    // panel (補助(1), 補助(2)) whole.
    setFixedSize(TwipsSize(19165 - 90, 14850 - 450));
    move(0, 0);
    buildControls();
    setUpGrids();

    // The header row names no drawing: a click on it leaves the current row, and with it
    // the open drawing, as they are.
    connect(KaiNameGrid, &Grid::cellClicked, this, [this](int row, int col) {
        if (row < KaiNameGrid->fixedRows())
            return;
        // A click on a row's number chooses that row as a click on its name does.
        if (col < KaiNameGrid->fixedCols()) {
            KaiNameGrid->setRow(row);
            KaiNameGrid->setCol(1);
        }
        KaiNameGrid_Click();
    });
    for (int i = 0; i < kZoomChCount; ++i)
        connect(ZoomCh[i], &QCheckBox::clicked, this, [this, i]() { ZoomCh_Click(i); });
    MainPict->onMouseDown = [this](int b, int s, float x, float y) { MainPict_MouseDown(b, s, x, y); };
    MainPict->onGotFocus = [this]() { MainPict_GotFocus(); };
    MainPict->onLostFocus = [this]() { MainPict_LostFocus(); };
    for (QRadioButton* r : DegOp)
        connect(r, &QRadioButton::clicked, this, [this]() { MainPict->setFocus(); });

    // The pointer input and the command labels.
    RegisterPointerTools();
    RegisterCommands();
    Hooks.MainPictMouseMove = [this](int b, int s, float x, float y) { MainPict_MouseMove(b, s, x, y); };
    Hooks.MainPictMouseUp = [this](int b, int s, float x, float y) { MainPict_MouseUp(b, s, x, y); };
    Hooks.CmdGdClick = [this](int i) { CmdGd_Click(i); };
    connect(ColorGrid, &Grid::cellClicked, this, [this](int row, int) {
        // The clicked line, also through its colour cells or the header row, which the
        // grid's own selection passes over.
        ColorGrid->setRow(row);
        const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
        const int shift = (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) + (m & Qt::AltModifier ? 4 : 0);
        ColorGrid_MouseUp(*this, 1, shift);
    });
    // The labels of the panels are wired when their panel is made (wirePanel).
    for (int i = 0; i < kCmdGdCount; ++i)
        if (LabelButton* b = CmdGd.ifBuilt(std::size_t(i)))
            connect(b, &LabelButton::clicked, this, [this, i](int) { Hooks.CmdGdClick(i); });

    // Pointer moves over the window and its frames paint the label buttons black again.
    ResetLabelButtonsOnMove(this, this);
    for (QFrame* f : findChildren<QFrame*>()) {
        if (f == HojyoFrame || f == ColorFrame || f->objectName().startsWith(QLatin1String("SyoriFrame"))
            || f->objectName().startsWith(QLatin1String("EditFrame")))
            ResetLabelButtonsOnMove(f, this);
    }
    for (QFrame* f : {WakuFrame[0], WakuFrame[1], WakuFrame[2], WakuFrame[3], BunruiFrame[0], BunruiFrame[1], DegFrame}) {
        f->setMouseTracking(true);
        f->installEventFilter(this);
    }
    QGuiApplication* app = qGuiApp;
    if (app)
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (isVisible())
                CloseEditor();
        });
    connectModeControls();
    connectViewAndKeys();
    resetControls();
}

SinInpForm::~SinInpForm()
{
    // The parts still send events (focus, hide) while they are destroyed; neither the key
    // filter nor the picture's handlers may reach this window once its own members are gone.
    delete keyFilter_;
    MainPict->onMouseDown = nullptr;
    MainPict->onMouseMove = nullptr;
    MainPict->onMouseUp = nullptr;
    MainPict->onGotFocus = nullptr;
    MainPict->onLostFocus = nullptr;
    MainPict->onWheel = nullptr;
}

void SinInpForm::setUpGrids()
{
    // Each grid is laid out once, when its settings are all made.
    const RedrawOff offs[] = {RedrawOff(*KaiNameGrid), RedrawOff(*HyojiGrid), RedrawOff(*ColorGrid)};

    // The drawing list.
    Grid* g = KaiNameGrid;
    g->setCols(5);
    g->setRows(51);
    g->setFixedCols(1);
    g->setFixedRows(1);
    g->setBackColorBkg(FormBackColor);
    g->setBackColorFixed(kHeaderCells);
    g->setDefaultRowHeight(260);
    const int kaiWidths[5] = {350, kZumenNameTwips, kZumenBaisuTwips, 1, 1};
    for (int c = 0; c < 5; ++c)
        g->setColWidth(c, kaiWidths[c]);
    for (int c = 0; c < 3; ++c)
        g->setFixedAlignment(c, Qt::AlignCenter);
    g->setColAlignment(0, Qt::AlignCenter);
    g->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    g->setColAlignment(2, Qt::AlignCenter);
    g->setTextMatrix(0, 0, QStringLiteral("No"));
    g->setTextMatrix(0, 1, QStringLiteral("図面名"));
    g->setTextMatrix(0, 2, QStringLiteral("倍"));
    g->setMergeCol(0, true);
    g->setHighlight(false);
    g->setGeometry(TwipsRect(75, 425, 350 + 1500 + 350 + 250, 4575));

    // The formula panel's grid.
    Grid* h = HyojiGrid;
    h->setCols(11);
    h->setRows(2);
    h->setFixedCols(0);
    h->setFixedRows(1);
    h->setBackColorBkg(FormBackColor);
    h->setBackColorFixed(kHeaderCells);
    h->setHighlight(false);
    const struct {
        const char* header;
        int width;
        Qt::Alignment align;
    } hyoji[11] = {{"項目名", 4150, Qt::AlignLeft | Qt::AlignVCenter}, {"工種", 1000, Qt::AlignCenter},
                   {"加減", 500, Qt::AlignCenter}, {"計算式･数量", 2000, Qt::AlignRight | Qt::AlignVCenter},
                   {"", 500, Qt::AlignCenter}, {"数量", 750, Qt::AlignVCenter}, {"単位", 500, Qt::AlignCenter},
                   {"区画名", 1500, Qt::AlignLeft | Qt::AlignVCenter}, {"No.", 500, Qt::AlignCenter},
                   {"コメント", 1500, Qt::AlignVCenter}, {"*", 350, Qt::AlignVCenter}};
    int hw = 0;
    for (int c = 0; c < 11; ++c) {
        h->setColWidth(c, hyoji[c].width);
        h->setColAlignment(c, hyoji[c].align);
        h->setFixedAlignment(c, Qt::AlignCenter);
        h->setTextMatrix(0, c, QString::fromUtf8(hyoji[c].header));
        hw += hyoji[c].width;
    }
    h->setMergeRow(0, true);
    h->setMergeCells(true);
    h->setFrameShape(QFrame::NoFrame);
    h->setGeometry(TwipsRect(70, 85, hw + 270, 4325));

    // The item-colour grid.
    Grid* c = ColorGrid;
    c->setCols(10);
    c->setRows(2);
    c->setFixedCols(2);
    c->setFixedRows(1);
    c->setBackColorBkg(FormBackColor);
    c->setBackColorFixed(kHeaderCells);
    c->setHighlight(false);
    const struct {
        const char* header;
        int width;
        Qt::Alignment align;
    } colour[10] = {{"線色", 350, Qt::AlignCenter}, {"線色", 350, Qt::AlignCenter},
                    {"項目名称", 2800, Qt::AlignLeft | Qt::AlignVCenter}, {"仕様", 3500, Qt::AlignLeft | Qt::AlignVCenter},
                    {"工種", 1000, Qt::AlignCenter}, {"単位", 750, Qt::AlignCenter}, {"備考", 650, Qt::AlignCenter},
                    {"計上種類", 1500, Qt::AlignCenter}, {"", 1, Qt::AlignCenter}, {"", 1, Qt::AlignCenter}};
    int cw = 0;
    for (int k = 0; k < 10; ++k) {
        c->setColWidth(k, colour[k].width);
        c->setColAlignment(k, colour[k].align);
        c->setFixedAlignment(k, Qt::AlignCenter);
        c->setTextMatrix(0, k, QString::fromUtf8(colour[k].header));
        cw += colour[k].width;
    }
    c->setMergeRow(0, true);
    c->setMergeCells(true);
    c->setFrameShape(QFrame::NoFrame);
    c->setGeometry(TwipsRect(105, 500, cw + 300, 3810));
}

// The formula panel's input grid, made with its panel.
void SinInpForm::setUpFormulaGrid()
{
    Grid* s = SikiInpGrid;
    // Laid out once, when its settings are all made.
    const RedrawOff off(*s);
    s->setCols(3);
    s->setRows(11);
    s->setFixedCols(0);
    s->setFixedRows(1);
    s->setBackColorBkg(FormBackColor);
    s->setBackColorFixed(kHeaderCells);
    s->setHighlight(false);
    s->setRowHeight(0, 270);
    const struct {
        const char* header;
        int width;
        Qt::Alignment align;
    } siki[3] = {{"±", 350, Qt::AlignCenter}, {"計算式", 1450, Qt::AlignLeft | Qt::AlignVCenter},
                 {"値", 650, Qt::AlignRight | Qt::AlignVCenter}};
    // The border takes its width from the view inside: 計算式 gives it up, so that the
    // three columns fill the grid's width and 値 shows whole with no scroll bar across.
    const int border = PixelsToTwips(2 * s->frameWidth());
    for (int k = 0; k < 3; ++k) {
        s->setColWidth(k, k == 1 ? siki[k].width - border : siki[k].width);
        s->setColAlignment(k, siki[k].align);
        s->setFixedAlignment(k, Qt::AlignCenter);
        s->setTextMatrix(0, k, QString::fromUtf8(siki[k].header));
    }
    s->setGeometry(TwipsRect(0, 495, 350 + 1450 + 650, 3000));
}

// The controls as the window design leaves them; the load then sets its own values. The
// panels not made yet come up so when they are made; what waits for them is dropped.
void SinInpForm::resetControls()
{
    setWindowTitle(BukkenName);
    SetBackColour(this, FormBackColor);
    paintFramesBack(this);
    // Visible at load: left column, tab bar, drawing area, guide bar, item-colour panel and
    // layer 1 of the input-assist panel.
    for (QFrame* f : SyoriFrame)
        f->hide();
    EditFrame[0]->hide();
    BaseFrame[0]->show();
    BaseFrame[1]->hide();
    ColorFrame->show();
    WakuFrame[2]->show();
    WakuFrame[2]->raise();
    HojyoFrame->hide();
    InputBunruiFrame->hide();
    for (QFrame* f : BunruiFrame)
        f->hide();
    for (int i = 0; i < kCmdGdCount; ++i)
        if (CmdGdPanel(std::size_t(i)) < 0 && CmdGd.ifBuilt(std::size_t(i)))
            CmdGd[i]->show();
    for (int i : {29, 58, 76, 7})
        CmdGd[i]->hide();
    ZoomCh[0]->hide();
    LineCh[0]->hide();
    LineCh[1]->hide();
    for (int i = 0; i < kCmdGdCount; ++i)
        if (CmdGdPanel(std::size_t(i)) < 0 && CmdGd.ifBuilt(std::size_t(i)))
            CmdGd[i]->showNormal();
    for (LabelButton* b : ViewCmdGd)
        b->showNormal();

    // Values of the design.
    DegOp[1]->setChecked(true);
    MouseOp[0]->setChecked(true);
    InputBunruiOp[0]->setChecked(true);
    for (int i = 0; i < kZoomChCount; ++i)
        ZoomCh[i]->setChecked(i == ZoomChInfoText || i == ZoomChFugo);
    for (QLineEdit* e : {DegTx, ZoomTx, infoSizeTx, LenHyojiTx, GuideTxt, Text1})
        e->clear();
    for (QRadioButton* r : DegOp)
        r->setEnabled(true);
    DegTx->setEnabled(true);
    // The grids start empty, their headings as designed.
    HyojiGrid->setRows(2);
    for (int c = 0; c < HyojiGrid->cols(); ++c) {
        HyojiGrid->setTextMatrix(1, c, QString());
        HyojiGrid->clearCellFormat(1, c);
    }
    ColorGrid->setTextMatrix(0, 6, QStringLiteral("備考"));
    Text1->hide();
    KukakuNameList->clear();

    for (int p = 0; p < kSyoriFrameCount; ++p) {
        if (panelBuilt_[p])
            resetPanel(p);
        else
            panelPending_[p].clear();
    }

    // Tabs and part labels: plain, none chosen.
    for (QLabel* t : BunruiTx) {
        QFont f = t->font();
        f.setBold(false);
        t->setFont(f);
        SetBackColour(t, kWhite);
        SetTextColour(t, 0);
    }
    for (int i = 0; i < kBuiLabelCount; ++i) {
        QFont f = BuiTx[i]->font();
        f.setBold(false);
        BuiTx[i]->setFont(f);
        SetBackColour(BuiTx[i], kWhite);
        SetTextColour(BuiTx[i], 0);
        BuiTx[i]->setText(BuiName(qint16(i)));
        BuiSp[i]->hide();
    }
    MainPict->setMousePointer(2);
    MainPict->drawMode = DrawMode::CopyPen;
    MainPict->DrawWidth = 1;
    MainPict->Cls();
    Kept.Forget();
    KaiNameGrid->clearTexts();
    for (int r = 1; r < KaiNameGrid->rows(); ++r)
        for (int c = 1; c < KaiNameGrid->cols(); ++c)
            KaiNameGrid->clearCellFormat(r, c);
    KaiNameGrid->setTextMatrix(0, 0, QStringLiteral("No"));
    KaiNameGrid->setTextMatrix(0, 1, QStringLiteral("図面名"));
    KaiNameGrid->setTextMatrix(0, 2, QStringLiteral("倍"));
    KaiNameGrid->setRow(0);
    KaiNameGrid->setCol(1);
    KaiNameGrid->setTopRow(1);
}

void SinInpForm::paintFramesBack(QWidget* scope)
{
    for (QFrame* f : scope->findChildren<QFrame*>()) {
        if (f == TekkotuFrame.ifBuilt() || f->objectName().startsWith(QLatin1String("WakuSp"))
            || f->objectName().startsWith(QLatin1String("BorderLine")) || f->objectName().startsWith(QLatin1String("Line"))
            || f->inherits("QAbstractScrollArea") || f->inherits("QLabel"))
            continue;
        if (f->objectName().endsWith(QLatin1String("Frame")) || f->objectName().contains(QLatin1String("Frame_")))
            SetBackColour(f, FormBackColor);
    }
}

void SinInpForm::resetPanel(int p)
{
    const auto on = [p](auto& controls, std::size_t i) { return controls.panelOf(i) == p; };
    for (std::size_t i = 0; i < SubFrame.size(); ++i)
        if (on(SubFrame, i))
            SubFrame[i]->hide();
    WakuSp[std::size_t(p)]->hide();
    for (std::size_t i = 0; i < CmdGd.size(); ++i)
        if (on(CmdGd, i) && CmdGd[i])
            CmdGd[i]->show();
    for (std::size_t i : {53, 59, 75})
        if (on(CmdGd, i))
            CmdGd[i]->hide();
    for (std::size_t i : {21, 22, 41, 50})
        if (on(SentakuImg, i))
            SentakuImg[i]->hide();
    for (std::size_t i = 0; i < HariKiokuList.size(); ++i) {
        if (on(HariKiokuList, i)) {
            HariKiokuList[i]->clear();
            HariKiokuList[i]->hide();
        }
    }
    if (p == 6) {
        CmdFrame[3]->hide();
        CmdFrame[4]->hide();
    }
    for (std::size_t i = 0; i < CmdGd.size(); ++i)
        if (on(CmdGd, i) && CmdGd[i])
            CmdGd[i]->showNormal();

    // Values of the design.
    if (p == 5)
        RensenOp[0]->setChecked(true);
    if (p == 7)
        TekkotuOp[0]->setChecked(true);
    for (std::size_t i = 0; i < HaitiSetCh.size(); ++i)
        if (on(HaitiSetCh, i))
            HaitiSetCh[i]->setChecked(false);
    for (std::size_t i = 0; i < InpTx.size(); ++i) {
        if (on(InpTx, i)) {
            InpTx[i]->clear();
            InpTx[i]->setEnabled(true);
        }
    }
    if (p == 13) {
        SikiInpTx->clear();
        SikiInpTx->hide();
        // The grid starts empty, its headings as designed.
        for (int r = 1; r < SikiInpGrid->rows(); ++r)
            for (int c = 0; c < SikiInpGrid->cols(); ++c)
                SikiInpGrid->setTextMatrix(r, c, QString());
    }
    if (p == 1)
        for (QListWidget* l : TateguList)
            l->clear();
    if (p == 7)
        TekkotuImg[1]->hide();
    if (p == 9)
        TekkotuImg[3]->hide();
}

void SinInpForm::buildPanel(int p)
{
    panelBuilt_[p] = true;
    QFrame* panel = SyoriFrame[p];
    // Controls made on a panel already on screen stay hidden until shown.
    const bool onScreen = panel->isVisible();
    buildPanelControls(p);
    // Headings and field labels lie over the boxes beside them.
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->testAttribute(Qt::WA_TransparentForMouseEvents))
            l->raise();
    wirePanel(p);
    paintFramesBack(panel);
    resetPanel(p);
    // What the window did to the panel while it was not there.
    for (std::size_t i = 0; i < CmdFrame.size(); ++i) {
        if (CmdFrame.panelOf(i) == p && cmdFrameHidden_[i]) {
            CmdFrame[i]->hide();
            cmdFrameHidden_[i] = false;
        }
    }
    const std::vector<std::function<void()>> pending = std::move(panelPending_[p]);
    panelPending_[p].clear();
    for (const std::function<void()>& action : pending)
        action();
    if (onScreen)
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
}

void SinInpForm::wirePanel(int p)
{
    for (int i = 0; i < kCmdGdCount; ++i)
        if (CmdGdPanel(std::size_t(i)) == p)
            if (LabelButton* b = CmdGd.ifBuilt(std::size_t(i)))
                connect(b, &LabelButton::clicked, this, [this, i](int) { Hooks.CmdGdClick(i); });
    // Pointer moves over the panel's containers paint the label buttons black again.
    for (QFrame* f : SyoriFrame[p]->findChildren<QFrame*>())
        if (f->objectName().startsWith(QLatin1String("CmdFrame")) || f->objectName().startsWith(QLatin1String("SubFrame")))
            ResetLabelButtonsOnMove(f, this);
    wirePanelModeControls(p);
    wirePanelKeys(p);
}

void SinInpForm::whenPanelBuilt(int p, std::function<void()> action)
{
    if (panelBuilt_[p])
        action();
    else
        panelPending_[p].push_back(std::move(action));
}

void SinInpForm::hideCmdFrames()
{
    for (std::size_t i = 0; i < CmdFrame.size(); ++i) {
        if (QFrame* f = CmdFrame.ifBuilt(i))
            f->hide();
        else
            cmdFrameHidden_[i] = true;
    }
}

// The item-colour grid before a part is chosen: one row per line-colour type but the
// last, its two palette colours in the first two cells.
void SinInpForm::fillColourRows()
{
    Grid* g = ColorGrid;
    // Laid out once, when its rows are all there.
    const RedrawOff off(*g);
    g->setRows(2);
    for (int c = 0; c < g->cols(); ++c) {
        g->setTextMatrix(1, c, QString());
        g->clearCellFormat(1, c);
    }
    const int n = int(LineTypes.size());
    // The rows below the emptied first one are added at once.
    if (n > 1)
        g->setRows(2 + (n - 1));
    for (int i = 1; i <= n - 1; ++i) {
        const QStringList nums = LineTypes[i - 1].split(QLatin1Char(','));
        for (int k = 0; k < 2; ++k) {
            // A palette number outside the palette gives the cell no colour.
            bool ok = false;
            const int pal = k < nums.size() ? nums[k].trimmed().toInt(&ok) : -1;
            if (ok && pal >= 0 && pal < PaletteColors.size())
                g->setCellBackColor(i, k, PaletteColors[pal]);
        }
    }
}

bool SinInpForm::Form_Load()
{
    CurBuiCode = -1;
    CurKind = kKindNaisou;
    resetControls();
    Win.SelLabelColor = MakeColour(130, 170, 169);
    FillZumenGrids();
    fillColourRows();
    Edit.SelMarkList.clear();
    Edit.SelLineList.clear();
    Edit.PrevSelMarkList.clear();
    Edit.PrevSelLineList.clear();
    Disp.SubLineX1.clear();
    Disp.SubLineY1.clear();
    Disp.SubLineX2.clear();
    Disp.SubLineY2.clear();
    Inp.HitPickIdx = -1;
    CurInputKind = -1;
    Inp.AxisGuideColor = MakeColour(166, 90, 255);

    // The fitting loader fills the sign list of the fitting panel and clears its entries.
    TateguListHook = [this](const QStringList& fugos) {
        whenPanelBuilt(1, [this, fugos]() {
            TateguList[0]->clear();
            TateguList[0]->addItems(fugos);
            TateguList[1]->clear();
        });
    };
    const bool mainOk = LoadMainData();
    const bool setsOk = mainOk && LoadKoumokuData(1);
    TateguListHook = nullptr;
    if (!mainOk || !setsOk)
        return false;
    CompleteScaleFactors();

    ZoomTx->setText(QStringLiteral("16"));
    infoSizeTx->setText(QStringLiteral("5"));
    Win.CurCategory = CategoryNone;
    MouseOp[0]->setChecked(true);
    CurZumenNo.clear();
    whenPanelBuilt(11, [this]() { InpTx[24]->setText(QStringLiteral("1")); });
    Win.MenuLastBui = {13, 5};
    InputBunruiOp[0]->setChecked(true);
    // The picture from the last opening is gone with the old controls.
    Disp.LoadImg = QImage();
    return true;
}

bool SinInpForm::Form_QueryUnload() { return SaveMainData(0); }

void SinInpForm::Form_Unload()
{
    // The wheel hook is Qt's own wheel event on the picture: nothing to remove.
}

bool SinInpForm::CloseEditor()
{
    if (!Form_QueryUnload())
        return false;
    Form_Unload();
    QDialog::done(QDialog::Rejected);
    return true;
}

void SinInpForm::Command5_MouseUp(int button, int shift)
{
    Q_UNUSED(button);
    if (shift != 0)
        return;
    SaveMainData(1);
}

void SinInpForm::Command2_Click()
{
    if (!SaveMainData(0))
        return;
    Msg(QStringLiteral("OK"), QString(), MsgButtons::Ok);
    MainPict->setFocus();
}

void SinInpForm::reject() { CloseEditor(); }

void SinInpForm::closeEvent(QCloseEvent* event)
{
    if (CloseEditor())
        event->accept();
    else
        event->ignore();
}

void SinInpForm::keyPressEvent(QKeyEvent* event)
{
    // Escape belongs to the input (it drops the input in progress), never to closing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- Hover convention --------------------------------------------------------------------

void SinInpForm::paintPartLabelsByBack()
{
    for (QLabel* b : BuiTx) {
        const QColor back = b->palette().color(QPalette::Window);
        SetTextColour(b, back == ToQColor(kWhite) ? 0 : kYellowText);
    }
}

void SinInpForm::BunruiTx_MouseMove(int index)
{
    for (int i = 0; i < 3; ++i)
        if (!BunruiTx[i]->font().bold())
            SetTextColour(BunruiTx[i], i == index ? HoverColor : 0);
    paintPartLabelsByBack();
}

void SinInpForm::BuiTx_MouseMove(int index)
{
    for (int i = 0; i < kBuiLabelCount; ++i)
        if (!BuiTx[i]->font().bold())
            SetTextColour(BuiTx[i], i == index ? HoverColor : 0);
    for (QLabel* t : BunruiTx)
        SetTextColour(t, 0);
}

void SinInpForm::WakuFrame_MouseMove()
{
    ResetLabelButtons(this);
    paintPartLabelsByBack();
    for (QLabel* t : BunruiTx)
        SetTextColour(t, 0);
}

void SinInpForm::EditFrame_MouseMove()
{
    ResetLabelButtons(this);
    for (QLabel* b : BuiTx)
        if (!b->font().bold())
            SetTextColour(b, 0);
}

void SinInpForm::BunruiFrame_MouseMove()
{
    for (QLabel* t : BunruiTx)
        SetTextColour(t, 0);
}

void SinInpForm::SyoriFrame_MouseMove(int index)
{
    ResetLabelButtons(this);
    const int list = index == 3 ? 0 : index == 7 ? 2 : index == 9 ? 1 : -1;
    if (list >= 0 && HariKiokuList[list]->isVisible())
        HariKiokuList[list]->hide();
}

bool SinInpForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        // A move over a tab or a part label is that label's own: it goes no further to the
        // frame behind, whose reset would paint the label black again at once.
        for (int i = 0; i < 3; ++i)
            if (watched == BunruiTx[i]) {
                BunruiTx_MouseMove(i);
                return true;
            }
        for (int i = 0; i < kBuiLabelCount; ++i)
            if (watched == BuiTx[i]) {
                BuiTx_MouseMove(i);
                return true;
            }
        for (QFrame* f : WakuFrame)
            if (watched == f)
                WakuFrame_MouseMove();
        if (watched == EditFrame[0])
            EditFrame_MouseMove();
        if (watched == BunruiFrame[0] || watched == BunruiFrame[1])
            BunruiFrame_MouseMove();
        if (watched == DegFrame)
            CmdGd[64]->showNormal();
        for (int i = 0; i < kSyoriFrameCount; ++i)
            if (watched == SyoriFrame[i])
                SyoriFrame_MouseMove(i);
    } else if (event->type() == QEvent::Show) {
        // A panel shown other than through showPanel gets its controls now.
        for (int i = 0; i < kSyoriFrameCount; ++i)
            if (watched == SyoriFrame[i])
                BuildPanel(i);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == GdRabel[101]) {
            auto* me = static_cast<QMouseEvent*>(event);
            GdRabel_MouseUp(101, MouseButtonValue(me->button()), ShiftValue(me->modifiers()));
        }
        // The keys act while the picture has the focus: tabs and part labels give it back.
        for (QLabel* l : BunruiTx)
            if (watched == l)
                MainPict->setFocus();
        for (QLabel* l : BuiTx)
            if (watched == l)
                MainPict->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// --- The one window of the run -----------------------------------------------------------

SinInpForm* TheSinInpForm() { return g_form.data(); }

void DropSinInpForm() { delete g_form.data(); }

void RunSinInpForm(QWidget* mainWindow)
{
    if (!g_form)
        g_form = new SinInpForm(mainWindow);
    if (!g_form->Form_Load())
        return;
    ExecDialog(g_form.data());
}

} // namespace tv
