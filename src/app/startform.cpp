#include "app/startform.h"

#include "app/betunameform.h"
#include "app/fileopenform.h"
#include "app/newfordaform.h"
#include "app/menuwindows.h"
#include "app/project.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "platform/instance.h"
#include "platform/labelbutton.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/palette.h"
#include "store/parts.h"
#include "store/savetogether.h"
#include "store/zumen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>
#include <QUrl>

#include <future>

namespace tv {

std::function<void(const QString& path)> StartForm::OpenDocumentHook;

namespace {

constexpr Colour kWindowBack = MakeColour(232, 244, 233);
constexpr Colour kRuleColour = MakeColour(192, 192, 255);
constexpr Colour kNameGreen = MakeColour(0, 128, 0);
constexpr Colour kOrange = MakeColour(255, 128, 0);
constexpr Colour kDarkRed = MakeColour(128, 0, 0);
constexpr Colour kBlockBorder = MakeColour(190, 215, 228);
constexpr Colour kFillProject = MakeColour(245, 245, 255);
constexpr Colour kFillDrawing = MakeColour(255, 210, 174);
constexpr Colour kFillTotals = MakeColour(216, 229, 255);
constexpr Colour kFillOther = MakeColour(217, 214, 214);

// The window's client area and its place on the screen at start-up, in twips.
constexpr int kClientWidth = 7380;
constexpr int kClientHeight = 6435;
constexpr int kStartLeft = 5500;
constexpr int kStartTop = 3500;

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// How the fixed texts in the monospaced font are laid out (see buildControls).
constexpr auto kFixedMonoText = QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping);

const QString kGuideLoading = QStringLiteral("読み込み中････");
const QString kSaveQuestion = QStringLiteral("現在のデータを保存しますか？");
const QString kCancelled = QStringLiteral("キャンセルされました。");
const QString kNewTitle = QStringLiteral("新規作成");
const QString kSaveAsTitle = QStringLiteral("別名で保存");

struct BlockPlace {
    int left, top, width, height;  // twips inside the frame
    Colour fill;
};

// Blocks by their index.
constexpr BlockPlace kBlocks[StartForm::kBlockCount] = {
    {90, 690, 3000, 900, kFillDrawing},     // 0
    {3090, 690, 3000, 900, kFillDrawing},   // 1
    {90, 1590, 3000, 1890, kFillTotals},    // 2
    {3090, 1590, 3000, 1890, kFillTotals},  // 3
    {90, 165, 1485, 525, kFillProject},     // 4
    {3090, 3480, 3000, 1035, kFillOther},   // 5
    {90, 3480, 3000, 1035, kFillOther},     // 6
    {1575, 165, 1515, 525, kFillProject},   // 7
    {3090, 165, 1500, 525, kFillProject},   // 8
    {4590, 165, 1500, 525, kFillProject},   // 9
};

// Where a button stands in its block: centred in it, or from a left indent at a given top.
struct ButtonPlace {
    const char* caption;
    int block;
    bool centred;
    int left;  // twips from the block's left edge (when not centred)
    int top;   // twips from the frame's top (when not centred)
};

// Rows of the totals and fitting blocks, and of the two lower blocks, in twips from the
// frame's top.
constexpr int kRow1 = 1860, kRow2 = 2240, kRow3 = 2655, kRow4 = 3060;
constexpr int kLowRow1 = 3660, kLowRow2 = 4080;
constexpr int kIndent = 300;

constexpr ButtonPlace kButtons[StartForm::kButtonCount] = {
    {"項目インポート", 6, false, kIndent, kLowRow2},       // 0
    {"画像データ取り込み", 0, true, 0, 0},                 // 1
    {"ミルダ入力画面", 1, true, 0, 0},                     // 2
    {"部位別集計", 2, false, kIndent, kRow1},              // 3
    {"建具リスト登録", 3, false, kIndent, kRow1},          // 4
    {"項目雛形登録", 3, false, kIndent, kRow4},            // 5
    {"新規作成", 4, true, 0, 0},                           // 6
    {"開く", 7, true, 0, 0},                               // 7
    {"上書き保存", 8, true, 0, 0},                         // 8
    {"マニュアル", 5, false, kIndent, kLowRow2},           // 9
    {"建具積算初期設定", 3, false, kIndent, kRow2},        // 10
    {"工種別集計", 2, false, kIndent, kRow2},              // 11
    {"線色設定", 5, false, kIndent, kLowRow1},             // 12
    {"計算書印刷", 2, false, kIndent, kRow3},              // 13
    {"印刷設定", 5, false, 1650, kLowRow1},                // 14
    {"工種・単位追加登録", 3, false, kIndent, kRow3},      // 15
    {"建具積算", 2, false, kIndent, kRow4},                // 16
    {"別名で保存", 9, true, 0, 0},                         // 17
    {"集計数量比較", 6, false, kIndent, kLowRow1},         // 18
};

// The buttons that read or write the current project's data.
bool NeedsProject(int index)
{
    switch (index) {
    case 0: case 1: case 2: case 3: case 4: case 8: case 11: case 13: case 15: case 16:
    case 17: case 18:
        return true;
    default:
        return false;
    }
}

QFont MakeFont(const QString& family, double points, bool bold, bool underline = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

void SetTextColour(QWidget* w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    w->setPalette(pal);
}

void SetBackColour(QWidget* w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Gives a label that shows texts from outside the program (the project names) or changing
// ones (the guide) fallback families only while its text holds a character its own face
// lacks: a text the face holds comes out the same either way, and the fallback list costs
// a font look-up of its own.
void FitFallback(QLabel* label, const QString& text)
{
    QFont font = label->font();
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics own(font);
    for (const char32_t c : text.toUcs4()) {
        if (!own.inFontUcs4(c)) {
            font.setStyleStrategy(QFont::PreferDefault);
            break;
        }
    }
    if (font.styleStrategy() != label->font().styleStrategy())
        label->setFont(font);
}

// A label with its top-left corner at (left, top) twips; it takes its size from its text
// when the window lays out its texts.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  Colour colour, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    SetTextColour(l, colour);
    l->move(TwipsPoint(left, top));
    return l;
}

// The per-user settings the window's place is kept in.
const QString kWindowSettings = QStringLiteral("WupApp");

// The file the per-user settings of organization lie in, asked of Qt without opening it:
// the settings of a name no file has tell the folder and the ending.
QString UserSettingsFile(const QString& organization)
{
    const QString probe = organization + QStringLiteral("-where");
    const QFileInfo probeFile(
        QSettings(QSettings::NativeFormat, QSettings::UserScope, probe).fileName());
    return QDir(probeFile.path()).filePath(organization + probeFile.fileName().mid(probe.size()));
}

} // namespace

// --- StartForm -----------------------------------------------------------------------

StartForm::StartForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StartForm"));
    buildControls();
}

StartForm::~StartForm()
{
    if (loaded_)
        GuideTextHook = nullptr;
}

void StartForm::buildControls()
{
    setFixedSize(TwipsSize(kClientWidth, kClientHeight));

    // The fixed texts (this caption, the version, the buttons) are all in their fonts, so
    // those fonts are loaded without fallback families: looking them up is most of the cost
    // of a font at start-up. The project names and the guide take theirs only for a text
    // their face lacks (FitFallback); they start with "-" and nothing. The monospaced
    // texts (the version, the buttons) are laid out without the text shaper as well: their
    // glyphs stand on fixed advances with nothing to kern or substitute, so they come out
    // the same. The caption's proportional font kerns, so it keeps the shaper.
    QFont label2Font = MakeFont(kPGothic, 9, false);
    label2Font.setStyleStrategy(QFont::NoFontMerging);
    label2_ = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("【現在開いている物件名】"),
                        label2Font, 0, 150, 210);

    QFont bNameFont = MakeFont(kPGothic, 11.25, true);
    bNameFont.setStyleStrategy(QFont::NoFontMerging);
    bNameGd_ = MakeLabel(this, QStringLiteral("BNameGd"), kNoProjectLabel, bNameFont, kNameGreen,
                         3645, 690);
    bNameGd_->setAlignment(Qt::AlignCenter);

    QFont nameFont = MakeFont(kPGothic, 9.75, true);
    nameFont.setStyleStrategy(QFont::NoFontMerging);
    fNameGd_ = MakeLabel(this, QStringLiteral("FNameGd"), kNoProjectLabel, nameFont, kNameGreen,
                         3660, 1125);
    fNameGd_->setAlignment(Qt::AlignCenter);

    guideGd_ = MakeLabel(this, QStringLiteral("GuideGd"), QString(), nameFont, kOrange, 2475, 195);

    QFont verFont = MakeFont(kGothic, 11.25, true);
    verFont.setStyleStrategy(kFixedMonoText);
    verGd_ = new QLabel(QStringLiteral("Ver1.08"), this);
    verGd_->setObjectName(QStringLiteral("VerGd"));
    verGd_->setFont(verFont);
    SetTextColour(verGd_, kDarkRed);
    verGd_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lines_[1] = QLine(TwipsPoint(120, 555), TwipsPoint(7350, 555));
    lines_[0] = QLine(TwipsPoint(120, 975), TwipsPoint(7350, 975));
    lines_[2] = QLine(TwipsPoint(135, 1395), TwipsPoint(7365, 1395));

    wakuFrame_ = new QWidget(this);
    wakuFrame_->setObjectName(QStringLiteral("WakuFrame"));
    wakuFrame_->setGeometry(TwipsRect(675, 1440, 6150, 4605));

    for (int i = 0; i < kBlockCount; ++i) {
        const BlockPlace& b = kBlocks[i];
        auto* s = new BlockShape(wakuFrame_);
        s->setObjectName(QStringLiteral("WakuSp_%1").arg(i));
        s->setGeometry(TwipsRect(b.left, b.top, b.width, b.height));
        wakuSp_[i] = s;
    }

    QFont buttonFont = MakeFont(kGothic, 9.75, false, true);
    buttonFont.setStyleStrategy(kFixedMonoText);
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonPlace& p = kButtons[i];
        auto* b = new LabelButton(QString::fromUtf8(p.caption), wakuFrame_, i);
        b->setObjectName(QStringLiteral("CmdGd_%1").arg(i));
        b->setFont(buttonFont);
        connect(b, &LabelButton::clicked, this, &StartForm::cmdGdClick);
        cmdGd_[i] = b;
    }

    // Hidden until a calculation sheet is opened: it takes its size when first shown, so
    // that its font is not loaded before the first paint.
    infoGd_ = new QLabel(QStringLiteral("処理中・・・"), wakuFrame_);
    infoGd_->setObjectName(QStringLiteral("InfoGd"));
    infoGd_->setFont(MakeFont(kPGothic, 9, true));
    SetTextColour(infoGd_, kOrange);
    infoGd_->move(TwipsPoint(1770, 2655));
    infoGd_->hide();

    // A move over the window or the frame (blocks included) paints every button black.
    ResetLabelButtonsOnMove(this, wakuFrame_);
    ResetLabelButtonsOnMove(wakuFrame_, wakuFrame_);
}

void StartForm::layoutTexts()
{
    if (textsLaidOut_)
        return;
    textsLaidOut_ = true;
    for (QLabel* l : {label2_, bNameGd_, fNameGd_, guideGd_})
        l->adjustSize();
    bNameCentre_ = bNameGd_->geometry().center().x();
    fNameCentre_ = fNameGd_->geometry().center().x();
    {
        // Its stated box, never narrower or lower than its text; the right edge stays.
        const QRect box = TwipsRect(5910, 195, 945, 225);
        const QSize hint = verGd_->sizeHint();
        const int w = std::max(box.width(), hint.width());
        const int h = std::max(box.height(), hint.height());
        verGd_->setGeometry(box.right() + 1 - w, box.top(), w, h);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonPlace& p = kButtons[i];
        LabelButton* b = cmdGd_[i];
        b->adjustSize();
        const QRect block = wakuSp_[p.block]->geometry();
        if (p.centred) {
            QRect r(QPoint(0, 0), b->size());
            r.moveCenter(block.center());
            b->move(r.topLeft());
        } else {
            b->move(block.left() + TwipsToPixels(p.left), TwipsToPixels(p.top));
        }
    }
}

void StartForm::dressWindow()
{
    SetBackColour(this, kWindowBack);
    SetBackColour(wakuFrame_, kWindowBack);
    for (int i = 0; i < kBlockCount; ++i) {
        wakuSp_[i]->setFillColour(kBlocks[i].fill);
        wakuSp_[i]->setBorderColour(kBlockBorder);
        wakuSp_[i]->setBorderWidth(2);
    }
    move(TwipsPoint(kStartLeft, kStartTop));
    setGuideText(QString());
}

Colour StartForm::lineColour() const { return kRuleColour; }

void StartForm::setCentredLabel(QLabel* label, int centreX, const QString& text)
{
    FitFallback(label, text);
    label->setText(text);
    label->adjustSize();
    label->move(std::max(0, centreX - label->width() / 2), label->y());
}

void StartForm::setGuideText(const QString& text)
{
    FitFallback(guideGd_, text);
    guideGd_->setText(text);
    guideGd_->adjustSize();
    guideGd_->show();
}

void StartForm::repaintNow()
{
    repaint();
    // Pending paints only: a click let in here would start another action before this
    // one has opened its window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StartForm::showProjectLabels()
{
    if (!HasCurrentProject()) {
        setCentredLabel(bNameGd_, bNameCentre_, kNoProjectLabel);
        setCentredLabel(fNameGd_, fNameCentre_, kNoProjectLabel);
        return;
    }
    setCentredLabel(bNameGd_, bNameCentre_, BukkenName);
    setCentredLabel(fNameGd_, fNameCentre_, FileLabelText(BukkenPath, BukkenName));
}

bool StartForm::formLoad(const QString& root)
{
    NoWheelHook = 1;

    // A tree whose own folders stand in two spellings, letter case aside, can't be used:
    // neither can be taken for the other, and anything made now would go into one of
    // them. The start names them and stops, having read and written nothing there.
    const QList<QStringList> doubled = DoubledTreeFolders(root);
    if (!doubled.isEmpty()) {
        Msg(DoubledTreeFoldersMessage(doubled), kConfirmTitle);
        return false;
    }
    // One program per data root. The lock lives in the tree's settings folder, so that a
    // second program meets it before it reads or writes anything. Taking it waits for the
    // disk (the lock file is synced to it), so it is taken on a thread of its own while the
    // window lays out its texts, which need nothing from the tree.
    const QString setDir = ResolveCase(QDir(root).filePath(QStringLiteral("Tollvane/set")));
    instance_ = std::make_unique<InstanceLock>(setDir);
    std::future<InstanceLock::Result> locking =
        std::async([lock = instance_.get()] { return lock->tryLock(); });
    layoutTexts();
    switch (locking.get()) {
    case InstanceLock::Result::HeldByOther:
    case InstanceLock::Result::NotAFile: {
        // Held by another program, or whether another runs can't be told: the start is
        // refused, naming the lock that stands in the way and whoever it names as its holder.
        const QString message = SecondInstanceMessage(instance_->path(), instance_->holder());
        instance_.reset();
        Msg(message, kAppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    case InstanceLock::Result::Failed:
        // The tree cannot be written here; the program still opens to show the project.
        ReportWriteFailure(instance_->path());
        break;
    case InstanceLock::Result::Acquired:
        break;
    }

    // A save of the element store the last run did not finish is settled first, so that
    // nothing saves a mix of two saves' work files; one that can't be is told, its files
    // neither read nor written until it is. Then whatever the tree lacks of what ships with
    // the program is laid, so that the settings files read below exist: the files of an
    // unsettled save stay as the save left them.
    SetRootDir(root);
    const bool saveSettled = CompleteUnfinishedSave();
    LayShippedTree(root, saveSettled ? QStringList() : JournaledSaveFiles());

    SetStartupDefaults();
    dressWindow();
    FillFixedTables();
    if (!saveSettled)
        TellUnfinishedSave();
    // An open or a new project the last run did not finish is finished next; then the
    // temporary files of writes it was stopped in go.
    const bool settled = CompleteUnfinishedOpen();
    RemoveLeftoverTemporaries();
    ReadBukkenName();
    if (!settled) {
        BukkenName.clear();
        BukkenPath.clear();
    }
    showProjectLabels();
    LoadPalette();
    LoadLineTypes();
    LoadSaveZumenName(0);
    setWindowTitle(kMainCaption);

    GuideTextHook = [this](const QString& text) { setGuideText(text); };
    loaded_ = true;
    return true;
}

// --- The menu ------------------------------------------------------------------------

void StartForm::cmdGdClick(int index)
{
    if (index < 0 || index >= kButtonCount)
        return;
    const QSize screen = PrimaryScreenPixels();
    if (!ScreenLargeEnough(screen)) {
        Msg(QStringLiteral("このソフトは解像度が1280×1024以上でないと使用できません。") +
                QStringLiteral("(") + QString::number(screen.width()) + QStringLiteral("*") +
                QString::number(screen.height()) + QStringLiteral(")"),
            kAppTitle);
        return;
    }
    if (NeedsProject(index) && !RequireCurrentProject())
        return;

    switch (index) {
    case 0: itemImport(); break;
    case 1:
        if (loadMainBeforeWindow())
            RunMenuWindow(MenuWindow::PdfTourokuForm, this);
        break;
    case 2: trace(); break;
    case 3:
        if (loadMainBeforeWindow())
            RunMenuWindow(MenuWindow::SyukeiForm, this);
        break;
    case 4: RunMenuWindow(MenuWindow::TateguSizeForm, this); break;
    case 5:
        if (LoadKoumokuData(0))
            RunMenuWindow(MenuWindow::KoumokuKouhoForm, this);
        break;
    case 6: newProject(); break;
    case 7: openProject(); break;
    case 8: saveProject(); break;
    case 9: openManual(); break;
    case 10: RunMenuWindow(MenuWindow::TateguSyokiForm, this); break;
    case 11:
        if (loadMainBeforeWindow())
            RunMenuWindow(MenuWindow::SyukeiKousyuForm, this);
        break;
    case 12: RunMenuWindow(MenuWindow::ColorSetForm, this); break;
    case 13: calculationSheet(); break;
    case 14: RunMenuWindow(MenuWindow::InsatuSetForm, this); break;
    case 15: RunMenuWindow(MenuWindow::TuikaForm, this); break;
    case 16:
        if (loadMainBeforeWindow() && LoadKoumokuData(0))
            RunMenuWindow(MenuWindow::TateguSekisanForm, this);
        break;
    case 17: saveProjectAs(); break;
    case 18:
        if (loadMainBeforeWindow())
            RunMenuWindow(MenuWindow::HikakuSuryoForm, this);
        break;
    }
}

// A window that works on the element store opens only over a store that could be read:
// opened over an empty store after a failed read, it could save that emptiness.
bool StartForm::loadMainBeforeWindow() { return LoadMainData(); }

void StartForm::trace()
{
    setGuideText(kGuideLoading);
    repaintNow();
    RunMenuWindow(MenuWindow::SinInpForm, this);
    guideGd_->hide();
}

void StartForm::showInfo()
{
    if (!infoSized_) {
        // Its stated box, never narrower or lower than its text.
        const QRect box = TwipsRect(1770, 2655, 900, 180);
        const QSize hint = infoGd_->sizeHint();
        infoGd_->setGeometry(box.left(), box.top(), std::max(box.width(), hint.width()),
                             std::max(box.height(), hint.height()));
        infoSized_ = true;
    }
    infoGd_->show();
}

void StartForm::calculationSheet()
{
    showInfo();
    repaintNow();
    if (loadMainBeforeWindow())
        RunMenuWindow(MenuWindow::KeisanSyoForm, this);
    infoGd_->hide();
}

bool StartForm::askSaveFirst(bool repaintAfterSave)
{
    // Without a current project there is nothing to save.
    if (!HasCurrentProject())
        return true;
    switch (Msg(kSaveQuestion, kConfirmTitle, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Cancel:
        return false;
    case MsgAnswer::Yes:
        if (!LoadSaveBukken(2))
            return false;
        if (repaintAfterSave)
            repaintNow();
        return true;
    default:
        return true;
    }
}

void StartForm::itemImport()
{
    if (!LoadKoumokuData(0))
        return;
    if (!KoumokuDList.isEmpty()) {
        Msg(QStringLiteral("既に項目の入力がある場合はインポートできません 。\r\n(新規作成時のみ有効)"),
            kConfirmTitle);
        return;
    }
    ImportPath.clear();
    BukkenDlgMode = 2;
    {
        FileOpenForm dialog(this);
        ExecDialog(&dialog);
    }
    if (!ImportPath.isEmpty() && BukkenDlgMode != -1)
        ImportKoumokuData(ImportPath);
    else
        Msg(kCancelled, kNewTitle);
}

void StartForm::newProject()
{
    if (!askSaveFirst(false))
        return;
    BukkenDlgMode = 0;
    {
        NewFordaForm dialog(this);
        ExecDialog(&dialog);
    }
    if (BukkenDlgMode != -1) {
        setCentredLabel(bNameGd_, bNameCentre_, BukkenName);
        setCentredLabel(fNameGd_, fNameCentre_, kMainFileLabel);
    } else {
        Msg(kCancelled, kNewTitle);
    }
}

void StartForm::openProject()
{
    if (!askSaveFirst(true))
        return;
    BukkenDlgMode = 1;
    {
        FileOpenForm dialog(this);
        ExecDialog(&dialog);
    }
    if (BukkenDlgMode == -1) {
        Msg(kCancelled, kNewTitle);
    } else {
        showProjectLabels();
        // A failed open puts the former project back; the labels follow it.
        if (!LoadSaveBukken(1))
            showProjectLabels();
    }
    LoadSaveZumenName(0);
}

void StartForm::saveProject()
{
    if (Msg(QStringLiteral("現在のデータを保存します。"), QStringLiteral("上書保存"),
            MsgButtons::OkCancel) == MsgAnswer::Ok)
        LoadSaveBukken(2);
}

void StartForm::saveProjectAs()
{
    // The dialog's two buttons set the mode; a dialog closed any other way is cancelled.
    BukkenDlgMode = -1;
    {
        BetuNameForm dialog(this);
        ExecDialog(&dialog);
    }
    if (BukkenDlgMode == -1) {
        Msg(kCancelled, kSaveAsTitle);
        return;
    }
    const QString before = fNameGd_->text();
    // The copy's own name, even when it is the project's name.
    setCentredLabel(fNameGd_, fNameCentre_, ProjectFileTitle(BukkenPath));
    if (!LoadSaveBukken(3))
        setCentredLabel(fNameGd_, fNameCentre_, before);
}

void StartForm::openManual()
{
    Msg(QStringLiteral("マニュアルを開きます。"), kConfirmTitle);
    const QString path = TreePath({QStringLiteral("set"), QStringLiteral("manual.pdf")});
    if (OpenDocumentHook)
        OpenDocumentHook(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// --- Closing -------------------------------------------------------------------------

bool StartForm::formUnload()
{
    if (HasCurrentProject()) {
        switch (Msg(kSaveQuestion, kConfirmTitle, MsgButtons::YesNoCancel)) {
        case MsgAnswer::Cancel:
            return false;
        case MsgAnswer::Yes:
            // A failed save keeps the window open, so that the work is not lost.
            if (!LoadSaveBukken(2))
                return false;
            break;
        default:
            break;
        }
    }
    writeWindowSettings();
    return true;
}

void StartForm::writeWindowSettings()
{
    // The settings file and its lock are read before they are written: anything but a plain
    // file there (a FIFO would keep the close waiting for ever, a link to a device would be
    // replaced) stays as it is, and the window's place is not kept.
    const QString file = UserSettingsFile(kWindowSettings);
    for (const QString& path : {file, file + QStringLiteral(".lock")}) {
        if (!PlainFileOrNothing(path)) {
            ReportWriteFailure(path);
            return;
        }
    }
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kWindowSettings);
    settings.beginGroup(QStringLiteral("FormPos"));
    settings.setValue(QStringLiteral("Left"), QString::number(PixelsToTwips(pos().x())));
    settings.setValue(QStringLiteral("Top"), QString::number(PixelsToTwips(pos().y())));
    settings.setValue(QStringLiteral("Pos"), QStringLiteral("1"));
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        ReportWriteFailure(settings.fileName());
}

void StartForm::closeEvent(QCloseEvent* event)
{
    if (!loaded_ || formUnload())
        event->accept();
    else
        event->ignore();
}

void StartForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(ToQColor(kRuleColour), 1));
    for (const QLine& l : lines_)
        p.drawLine(l);
}

} // namespace tv
