// The main window: its layout, the label buttons' hover colour, every menu button, the
// project actions' questions and labels, closing, and the screen-size gate.
#include "app/betunameform.h"
#include "app/menuwindows.h"
#include "app/project.h"
#include "app/startform.h"
#include "app/startup.h"
#include "common/oddtargets.h"
#include "common/realevents.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/labelbutton.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::Click;
using tvtest::MoveOver;
using tvtest::SendMouse;
using tvtest::TestRoot;

namespace {

// Drives the start window through its public calls and simulated mouse events and checks layout,
// hover colour, menu buttons, project actions, closing and a small-screen refusal. The fixture
// points user settings at a temporary folder, routes document opens into opened_, and can write
// project P1 with a one-line main file made from this marker. MessageScript and DialogScriptGuard
// are created before each action so the messages and dialogs it produces can be answered and read
// afterwards. Globals such as BukkenName, BukkenPath, BukkenDlgMode, UndoList and ZumenList are
// set by dialog handlers to act as a dialog's outcome, then read back to check what the form did.
const QString kMarker = QStringLiteral("marker");

// The class name of a window the menu opened.
QString WindowName(QDialog* d)
{
    // The name comes from Qt's meta-object, so it names the dialog's most derived class; stripping
    // the namespace lets the checks compare against bare names.
    QString name = QString::fromLatin1(d->metaObject()->className());
    name.remove(QStringLiteral("tv::"));
    return name;
}

QStringList OpenedNames(const DialogScriptGuard& guard)
{
    QStringList out;
    // Each name is taken by value, so removing the prefix changes only the copy, not the list the
    // guard holds.
    for (QString n : guard.opened) {
        n.remove(QStringLiteral("tv::"));
        out.append(n);
    }
    return out;
}

class StartFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every QSettings in native format and user scope now resolves inside settingsDir_, so the
        // close tests read and delete the position file there without touching real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        // The lambda captures this, so opened_ gathers each path the form passes to the hook;
        // tests count document opens by its size.
        StartForm::OpenDocumentHook = [this](const QString& path) { opened_.append(path); };
    }
    // The hook must be cleared here because its lambda points at a fixture that is destroyed after
    // this test.
    void TearDown() override { StartForm::OpenDocumentHook = nullptr; }

    // Project P1 with its main file holding a marker line, current at start-up.
    void makeProject()
    {
        // makeProject must run before load(), because the form reads BukkenName.ini while loading
        // and P1 only becomes current if both the folder and this file exist then.
        QDir().mkpath(root_.path(QStringLiteral("Data/P1")));
        mainFile_ = root_.path(QStringLiteral("Data/P1/P1.qzw"));
        // mainFileUnchanged expects exactly the marker followed by CR LF, so any save that
        // rewrites the file makes it false.
        root_.writeLines(QStringLiteral("Data/P1/P1.qzw"), {kMarker});
        // The first line names the project and the second gives its main file; load() reads them
        // to make P1 the current project.
        root_.writeLines(QStringLiteral("set/BukkenName.ini"), {QStringLiteral("P1"), mainFile_});
    }

    void load()
    {
        form_ = std::make_unique<StartForm>();
        // Any message during loading fails the check below. The ASSERTs return only from this
        // helper, so a failed load leaves form_ set while the test carries on.
        MessageScript quiet;
        ASSERT_TRUE(form_->formLoad(root_.root()));
        ASSERT_TRUE(quiet.messages.isEmpty()) << quiet.texts().join(QLatin1Char('|')).toStdString();
    }

    bool mainFileUnchanged() const
    {
        // The comparison is byte for byte, so a save that writes the same text with other line
        // ends still counts as a change.
        return tvtest::ReadFile(mainFile_) == QByteArray("marker\r\n");
    }

    QString settingsValue(const QString& key) const
    {
        // Opened with the organisation name only, and scoped by the path set in SetUp, so it reads
        // the file the form writes on closing.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("WupApp"));
        return s.value(QStringLiteral("FormPos/") + key).toString();
    }
    // The Pos key is used as the sign that the close wrote its position group.
    bool settingsWritten() const { return !settingsValue(QStringLiteral("Pos")).isEmpty(); }

    TestRoot root_;
    QTemporaryDir settingsDir_;
    QString mainFile_;
    QStringList opened_;
    std::unique_ptr<StartForm> form_;
};

} // namespace

// --- Layout ---------------------------------------------------------------------------

TEST_F(StartFormTest, WindowIsLaidOutAsDesigned)
{
    load();
    StartForm& f = *form_;
    // 492 by 429 at 366, 233 are the size and position the close tests later find in the settings,
    // as 5490 = 15 × 366 and 3495 = 15 × 233.
    EXPECT_EQ(f.size(), QSize(492, 429));
    EXPECT_EQ(f.pos(), QPoint(366, 233));
    EXPECT_EQ(FromQColor(f.palette().color(QPalette::Window)), MakeColour(232, 244, 233));

    const struct {
        QLabel* label;
        const char* text;
        const char* family;
        double points;
        bool bold;
        Colour colour;
        QPoint pos;
    } labels[] = {
        {f.label2(), "【現在開いている物件名】", "ＭＳ Ｐゴシック", 9, false, 0, {10, 14}},
        {f.verGd(), "Ver1.08", "ＭＳ ゴシック", 11.25, true, MakeColour(128, 0, 0), {0, 13}},
        {f.bNameGd(), "-", "ＭＳ Ｐゴシック", 11.25, true, MakeColour(0, 128, 0), {0, 46}},
        {f.fNameGd(), "-", "ＭＳ Ｐゴシック", 9.75, true, MakeColour(0, 128, 0), {0, 75}},
        {f.guideGd(), "", "ＭＳ Ｐゴシック", 9.75, true, MakeColour(255, 128, 0), {165, 13}},
        {f.infoGd(), "処理中・・・", "ＭＳ Ｐゴシック", 9, true, MakeColour(255, 128, 0), {118, 177}},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.label->objectName().toStdString());
        EXPECT_EQ(l.label->text(), QString::fromUtf8(l.text));
        EXPECT_EQ(l.label->font().family(), QString::fromUtf8(l.family));
        EXPECT_DOUBLE_EQ(l.label->font().pointSizeF(), l.points);
        EXPECT_EQ(l.label->font().bold(), l.bold);
        EXPECT_EQ(FromQColor(l.label->palette().color(QPalette::WindowText)), l.colour);
        EXPECT_EQ(l.label->y(), l.pos.y());
        // An x of 0 in the table means the label is not checked here, because its x depends on
        // text width; the centre and right-edge checks below cover those labels.
        if (l.pos.x() != 0) {
            EXPECT_EQ(l.label->x(), l.pos.x());
        }
    }
    // The project labels stand centred on their design place; the version ends at its right edge.
    EXPECT_NEAR(f.bNameGd()->geometry().center().x(), 243, 6);
    EXPECT_NEAR(f.fNameGd()->geometry().center().x(), 244, 6);
    // QRect::right() is left + width - 1, so a box at x 394 that is 63 wide ends at pixel 456.
    EXPECT_EQ(f.verGd()->geometry().right(), 394 + 63 - 1);
    EXPECT_TRUE(f.verGd()->alignment() & Qt::AlignRight);
    EXPECT_TRUE(f.guideGd()->isVisibleTo(&f));
    EXPECT_FALSE(f.infoGd()->isVisibleTo(&f));

    // Lines are read by index, and index 1 is the top line at y 37, so the list is not in
    // top-to-bottom order.
    EXPECT_EQ(f.line1(1), QLine(8, 37, 490, 37));
    EXPECT_EQ(f.line1(0), QLine(8, 65, 490, 65));
    EXPECT_EQ(f.line1(2), QLine(9, 93, 491, 93));
    EXPECT_EQ(f.lineColour(), MakeColour(192, 192, 255));

    EXPECT_EQ(f.wakuFrame()->geometry(), QRect(45, 96, 410, 307));
    EXPECT_EQ(FromQColor(f.wakuFrame()->palette().color(QPalette::Window)), MakeColour(232, 244, 233));

    const struct {
        QRect rect;
        Colour fill;
        std::vector<int> buttons;  // top to bottom (side by side: left to right)
    } blocks[StartForm::kBlockCount] = {
        {{6, 46, 200, 60}, MakeColour(255, 210, 174), {1}},
        {{206, 46, 200, 60}, MakeColour(255, 210, 174), {2}},
        {{6, 106, 200, 126}, MakeColour(216, 229, 255), {3, 11, 13, 16}},
        {{206, 106, 200, 126}, MakeColour(216, 229, 255), {4, 10, 15, 5}},
        {{6, 11, 99, 35}, MakeColour(245, 245, 255), {6}},
        {{206, 232, 200, 69}, MakeColour(217, 214, 214), {12, 14, 9}},
        {{6, 232, 200, 69}, MakeColour(217, 214, 214), {18, 0}},
        {{105, 11, 101, 35}, MakeColour(245, 245, 255), {7}},
        {{206, 11, 100, 35}, MakeColour(245, 245, 255), {8}},
        {{306, 11, 100, 35}, MakeColour(245, 245, 255), {17}},
    };
    // Each button may be listed in only one block. The lists name 19 buttons, so the count matches
    // only when kButtonCount is also 19 and no button is skipped.
    int placed = 0;
    for (int b = 0; b < StartForm::kBlockCount; ++b) {
        SCOPED_TRACE(b);
        BlockShape* s = f.wakuSp(b);
        EXPECT_EQ(s->parentWidget(), f.wakuFrame());
        EXPECT_EQ(s->geometry(), blocks[b].rect);
        EXPECT_EQ(s->fillColour(), blocks[b].fill);
        EXPECT_EQ(s->borderColour(), MakeColour(190, 215, 228));
        EXPECT_EQ(s->borderWidth(), 2);
        int lastTop = -1;
        for (int i : blocks[b].buttons) {
            LabelButton* btn = f.cmdGd(i);
            EXPECT_TRUE(s->geometry().contains(btn->geometry())) << i;
            // Buttons 12 and 14 share a row in block 5, so 14 is not lower than 12; the
            // side-by-side checks after the loop cover it instead.
            if (!(b == 5 && i == 14)) {
                EXPECT_GT(btn->y(), lastTop) << i;
            }
            lastTop = btn->y();
            ++placed;
        }
    }
    EXPECT_EQ(placed, StartForm::kButtonCount);
    EXPECT_EQ(f.cmdGd(14)->y(), f.cmdGd(12)->y());
    EXPECT_GT(f.cmdGd(14)->x(), f.cmdGd(12)->geometry().right());

    const char* captions[StartForm::kButtonCount] = {
        "項目インポート", "画像データ取り込み", "ミルダ入力画面", "部位別集計", "建具リスト登録",
        "項目雛形登録", "新規作成", "開く", "上書き保存", "マニュアル", "建具積算初期設定",
        "工種別集計", "線色設定", "計算書印刷", "印刷設定", "工種・単位追加登録", "建具積算",
        "別名で保存", "集計数量比較"};
    for (int i = 0; i < StartForm::kButtonCount; ++i) {
        LabelButton* btn = f.cmdGd(i);
        EXPECT_EQ(btn->text(), QString::fromUtf8(captions[i])) << i;
        EXPECT_EQ(btn->index(), i);
        EXPECT_EQ(btn->font().family(), QStringLiteral("ＭＳ ゴシック")) << i;
        EXPECT_DOUBLE_EQ(btn->font().pointSizeF(), 9.75) << i;
        EXPECT_TRUE(btn->font().underline()) << i;
        EXPECT_EQ(btn->textColour(), 0) << i;
        EXPECT_FALSE(btn->autoFillBackground()) << i;
        // A button sized to its hint has a box that tracks its caption and font, so the
        // containment checks above depend on these fonts.
        EXPECT_EQ(btn->size(), btn->sizeHint()) << i;
    }
    // The rows of the totals and the fitting blocks stand at the same heights.
    const int left[] = {3, 11, 13, 16};
    const int right[] = {4, 10, 15, 5};
    // Row r of the left totals block {3, 11, 13, 16} pairs with row r of the right fitting block
    // {4, 10, 15, 5}, for example 3 with 4.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(f.cmdGd(left[r])->y(), f.cmdGd(right[r])->y()) << r;
    // The progress label stands right of "計算書印刷" on its row.
    EXPECT_GT(f.infoGd()->x(), f.cmdGd(13)->geometry().right());
    // Only the label's top-left point is tested, so the label may run past block 2.
    EXPECT_TRUE(f.wakuSp(2)->geometry().contains(f.infoGd()->pos()));
}

// The project names and the guide draw every character that their font with its fallback
// families draws, whether or not their own face holds it.
TEST_F(StartFormTest, NamesAndGuideDrawWhatTheirFaceLacksFromFallbackFamilies)
{
    load();
    StartForm& f = *form_;
    // For each code point, the check compares whether the label's own font reports the character
    // with whether a copy of that font reports it under PreferDefault, which lets Qt merge
    // fallback fonts. Any disagreement returns false.
    const auto drawsLikeWithFallbacks = [](QLabel* label) {
        QFont withFallbacks = label->font();
        withFallbacks.setStyleStrategy(QFont::PreferDefault);
        const QFontMetrics own(label->font());
        const QFontMetrics fallback(withFallbacks);
        for (const char32_t c : label->text().toUcs4()) {
            if (own.inFontUcs4(c) != fallback.inFontUcs4(c))
                return false;
        }
        return true;
    };
    // Hebrew is in no Noto CJK face; the names can hold it before they are first saved.
    for (const QString& name : {QStringLiteral("工事\u05D0"), QStringLiteral("工事A"), QStringLiteral("-")}) {
        SCOPED_TRACE(name.toStdString());
        // BukkenName and BukkenPath are globals that showProjectLabels reads. The path adds a
        // Hebrew letter of its own, so the file label also holds a character outside CJK fonts.
        BukkenName = name;
        BukkenPath = root_.path(QStringLiteral("Data/P/") + name + QStringLiteral("\u05D1.qzw"));
        f.showProjectLabels();
        EXPECT_EQ(f.bNameGd()->text(), name);
        EXPECT_TRUE(drawsLikeWithFallbacks(f.bNameGd()));
        EXPECT_TRUE(drawsLikeWithFallbacks(f.fNameGd()));
        // GuideTextHook must be set during load; calling it puts the name into the guide label so
        // its font can be tested the same way.
        ASSERT_TRUE(GuideTextHook);
        GuideTextHook(name);
        EXPECT_TRUE(drawsLikeWithFallbacks(f.guideGd()));
    }
    // The globals are reset so later tests in the same process do not start with this project.
    BukkenName.clear();
    BukkenPath.clear();
}

TEST_F(StartFormTest, ButtonTurnsRedUnderThePointerAndBlackOverTheFrame)
{
    load();
    StartForm& f = *form_;
    // The window must be shown for hover and enter events to be delivered.
    f.show();
    LabelButton* open = f.cmdGd(7);
    LabelButton* neu = f.cmdGd(6);

    // Starting over the bare window puts the pointer on no button, so the first move onto a button
    // is a real arrival.
    MoveOver(&f, QPoint(3, 3));
    MoveOver(open);
    EXPECT_EQ(open->textColour(), 255);
    EXPECT_EQ(neu->textColour(), 0);

    // The empty part of a block belongs to the frame.
    const QRect block = f.wakuSp(4)->geometry();
    const QPoint inBlock(block.left() + 3, block.top() + 3);
    // The block shape does not catch the pointer at this point, which is why the move below counts
    // as the frame and resets the colour.
    EXPECT_EQ(f.wakuFrame()->childAt(inBlock), nullptr);
    MoveOver(f.wakuFrame(), inBlock);
    EXPECT_EQ(open->textColour(), 0);

    // Going straight from one button to the next leaves both red until the frame is met.
    MoveOver(neu);
    MoveOver(open);
    EXPECT_EQ(neu->textColour(), 255);
    EXPECT_EQ(open->textColour(), 255);
    // Both colours reset only when the pointer reaches the window or frame, not when it leaves a
    // button.
    MoveOver(&f, QPoint(3, 3));
    EXPECT_EQ(neu->textColour(), 0);
    EXPECT_EQ(open->textColour(), 0);

    // HoverColor is read when the pointer arrives.
    HoverColor = MakeColour(0, 0, 255);
    MoveOver(open);
    EXPECT_EQ(open->textColour(), MakeColour(0, 0, 255));
}

TEST_F(StartFormTest, PressAndReleaseOnAButtonClicksIt)
{
    load();
    LabelButton* manual = form_->cmdGd(9);
    MessageScript script;
    // Button 9 hands the manual to the document hook, so a real click shows up as one more entry
    // in opened_.
    Click(manual, QPoint(2, 2));
    EXPECT_EQ(opened_.size(), 1);
    // Released away from the button: no click.
    SendMouse(manual, QEvent::MouseButtonPress, QPoint(2, 2));
    // The press happens inside the button but the release happens 20 pixels to its left, so the
    // count must stay at 1.
    SendMouse(manual, QEvent::MouseButtonRelease, QPoint(-20, 2));
    EXPECT_EQ(opened_.size(), 1);
}

// --- Windows of the menu --------------------------------------------------------------

TEST_F(StartFormTest, EachButtonLoadsWhatItsWindowNeedsAndOpensIt)
{
    makeProject();
    load();
    const struct {
        int index;
        const char* window;
        bool loadsStore;  // the element store is read again first
        bool loadsItems;  // the item sets are read again first
    } cases[] = {
        {1, "PdfTourokuForm", true, false},   {2, "SinInpForm", false, false},
        {3, "SyukeiForm", true, false},       {4, "TateguSizeForm", false, false},
        {5, "KoumokuKouhoForm", false, true}, {10, "TateguSyokiForm", false, false},
        {11, "SyukeiKousyuForm", true, false}, {12, "ColorSetForm", false, false},
        {13, "KeisanSyoForm", true, false},   {14, "InsatuSetForm", false, false},
        {15, "TuikaForm", false, false},      {16, "TateguSekisanForm", true, true},
        {18, "HikakuSuryoForm", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Stand-ins that only a reload removes.
        UndoList = {UndoRec{}};
        KoumokuDList = {KoumokuDRec{}};
        bool storeLoaded = false;
        bool itemsLoaded = false;
        bool guideShown = false;
        bool infoShown = false;
        QString name;
        MessageScript script;
        DialogScriptGuard guard;
        guard.add([&](QDialog* d) {
            name = WindowName(d);
            // The project written by makeProject has no undo or item records, so a fresh read
            // leaves both lists empty.
            storeLoaded = UndoList.isEmpty();
            itemsLoaded = KoumokuDList.isEmpty();
            guideShown = form_->guideGd()->isVisibleTo(form_.get()) &&
                         form_->guideGd()->text() == QStringLiteral("読み込み中････");
            infoShown = form_->infoGd()->isVisibleTo(form_.get());
            // Every window is rejected at once, so nothing a dialog could change gets in the way
            // of the next round.
            return int(QDialog::Rejected);
        });
        form_->cmdGdClick(c.index);
        EXPECT_EQ(guard.opened.size(), 1);
        EXPECT_EQ(name, QString::fromLatin1(c.window));
        if (c.loadsStore) {
            EXPECT_TRUE(storeLoaded);
        }
        if (c.loadsItems) {
            EXPECT_TRUE(itemsLoaded);
        }
        // Only button 2 shows the loading text in the guide and only button 13 shows the progress
        // label while its window is open; no other button shows either.
        EXPECT_EQ(guideShown, c.index == 2);
        EXPECT_EQ(infoShown, c.index == 13);
        EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
        // Both progress labels are hidden again once the window has closed.
        EXPECT_FALSE(form_->infoGd()->isVisibleTo(form_.get()));
        if (c.index == 2) {
            EXPECT_FALSE(form_->guideGd()->isVisibleTo(form_.get()));
        }
    }
}

TEST_F(StartFormTest, WindowDoesNotOpenOverAnElementStoreThatCouldNotBeRead)
{
    makeProject();
    load();
    // Putting a folder where the main data work file was makes the next read of the element store
    // fail.
    QFile::remove(WorkPaths[SlotMainData]);
    QDir().mkpath(WorkPaths[SlotMainData]);
    // These are the buttons the table above marks as reading the store, plus button 2, which also
    // stops here.
    for (int index : {1, 2, 3, 11, 13, 16, 18}) {
        MessageScript script;
        DialogScriptGuard guard;
        form_->cmdGdClick(index);
        EXPECT_TRUE(guard.opened.isEmpty()) << index;
        ASSERT_EQ(script.messages.size(), 1) << index;
        // Only the start of the message is fixed; the rest can vary, for example with the failing
        // path.
        EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。")));
        EXPECT_FALSE(form_->infoGd()->isVisibleTo(form_.get()));
    }
}

TEST_F(StartFormTest, ManualAsksThePlatformToOpenTheShippedDocument)
{
    load();
    MessageScript script;
    form_->cmdGdClick(9);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("マニュアルを開きます。"));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    ASSERT_EQ(opened_.size(), 1);
    // Both sides are made absolute, so a relative or otherwise differently written path to the
    // same manual still matches.
    EXPECT_EQ(QFileInfo(opened_[0]).absoluteFilePath(),
              QFileInfo(root_.path(QStringLiteral("set/manual.pdf"))).absoluteFilePath());
}

TEST_F(StartFormTest, WithoutProjectEveryProjectActionShowsTheNoProjectMessage)
{
    load();
    // No makeProject call here, so start-up finds no project file and no project is current.
    ASSERT_FALSE(HasCurrentProject());
    // Buttons that stay usable without a project, and what they open.
    const QMap<int, QString> free = {
        {5, QStringLiteral("KoumokuKouhoForm")}, {6, QStringLiteral("NewFordaForm")},
        {7, QStringLiteral("FileOpenForm")},     {9, QString()},
        {10, QStringLiteral("TateguSyokiForm")}, {12, QStringLiteral("ColorSetForm")},
        {14, QStringLiteral("InsatuSetForm")},
    };
    for (int i = 0; i < StartForm::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        MessageScript script;
        DialogScriptGuard guard;
        QStringList names;
        guard.add([&names](QDialog* d) {
            names.append(WindowName(d));
            // BukkenDlgMode is left at -1 with a rejected result, the same outcome the other tests
            // use for a cancelled dialog.
            BukkenDlgMode = -1;
            return int(QDialog::Rejected);
        });
        // Cleared on each round so the check below counts only the manual opened by this click.
        opened_.clear();
        form_->cmdGdClick(i);
        if (!free.contains(i)) {
            EXPECT_TRUE(guard.opened.isEmpty());
            ASSERT_EQ(script.messages.size(), 1);
            EXPECT_EQ(script.messages[0].text,
                      QStringLiteral("物件が開かれていません。新規作成するか、開いてください。"));
            EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
            continue;
        }
        // New and open have nothing to save first: no question.
        EXPECT_FALSE(script.texts().contains(QStringLiteral("現在のデータを保存しますか？")));
        if (i == 9) {
            EXPECT_EQ(opened_.size(), 1);
        } else {
            EXPECT_EQ(names, QStringList{free.value(i)});
        }
    }
    // After every button has been tried, both project labels still show "-", meaning no project
    // got attached.
    EXPECT_EQ(form_->bNameGd()->text(), QStringLiteral("-"));
    EXPECT_EQ(form_->fNameGd()->text(), QStringLiteral("-"));
}

// --- Project actions ------------------------------------------------------------------

TEST_F(StartFormTest, SaveQuestionOfNewAndOpen)
{
    const struct {
        int index;
        MsgAnswer answer;
        bool saved;
        bool dialog;
    } cases[] = {
        {6, MsgAnswer::Yes, true, true},  {6, MsgAnswer::No, false, true},
        {6, MsgAnswer::Cancel, false, false}, {7, MsgAnswer::Yes, true, true},
        {7, MsgAnswer::No, false, true},  {7, MsgAnswer::Cancel, false, false},
    };
    makeProject();
    load();
    for (const auto& c : cases) {
        // Each row pairs a button with an answer to the save question. For example, {7, No} means
        // open without saving: the dialog appears, the file stays as it was.
        SCOPED_TRACE(testing::Message() << c.index << " answer " << int(c.answer));
        // The marker is rewritten each round because a Yes round overwrites the file, and
        // mainFileUnchanged must start from the marker.
        root_.writeLines(QStringLiteral("Data/P1/P1.qzw"), {kMarker});
        MessageScript script;
        script.answer(c.answer);
        DialogScriptGuard guard;
        guard.add([](QDialog*) {
            BukkenDlgMode = -1;
            return int(QDialog::Rejected);
        });
        form_->cmdGdClick(c.index);
        ASSERT_GE(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("現在のデータを保存しますか？"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::YesNoCancel);
        // The file changes only when the answer is Yes.
        EXPECT_EQ(mainFileUnchanged(), !c.saved);
        // Cancel stops before any dialog opens; Yes and No both go on to one dialog.
        EXPECT_EQ(guard.opened.size(), c.dialog ? 1 : 0);
        if (c.dialog) {
            EXPECT_EQ(OpenedNames(guard)[0],
                      c.index == 6 ? QStringLiteral("NewFordaForm") : QStringLiteral("FileOpenForm"));
            // The dialog was cancelled: the message, and the labels stay.
            EXPECT_EQ(script.messages.last().text, QStringLiteral("キャンセルされました。"));
            EXPECT_EQ(script.messages.last().title, QStringLiteral("新規作成"));
        } else {
            EXPECT_EQ(script.messages.size(), 1);
        }
        EXPECT_EQ(form_->bNameGd()->text(), QStringLiteral("P1"));
        // The rejected dialog changed nothing, so P1 stays current with its main-file label.
        EXPECT_EQ(form_->fNameGd()->text(), QStringLiteral("基本積算"));
    }
}

// When the offered save fails, the project is not left: no dialog, no cancel message,
// labels and current project as they were.
TEST_F(StartFormTest, NewAndOpenStopWhenTheOfferedSaveFails)
{
    makeProject();
    load();
    // The project file's place is a folder: the save cannot be written.
    QFile::remove(mainFile_);
    // A folder at the main file's path makes writing the file fail.
    QDir().mkpath(mainFile_);
    for (int index : {6, 7}) {
        SCOPED_TRACE(index);
        // Emptied before each click so the check at the end can show that the open did not reload
        // the drawing table.
        ZumenList.clear();
        MessageScript script;
        script.answer(MsgAnswer::Yes);
        DialogScriptGuard guard;
        form_->cmdGdClick(index);
        EXPECT_TRUE(guard.opened.isEmpty());
        // The save question comes first and the write error second; a third message or a dialog
        // would mean the action went on after the failure.
        ASSERT_EQ(script.messages.size(), 2) << script.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(script.messages[1].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
        EXPECT_EQ(BukkenName, QStringLiteral("P1"));
        EXPECT_EQ(BukkenPath, mainFile_);
        EXPECT_EQ(form_->bNameGd()->text(), QStringLiteral("P1"));
        EXPECT_EQ(form_->fNameGd()->text(), QStringLiteral("基本積算"));
        // The open's drawing-table reload belongs to an open that went on.
        EXPECT_TRUE(ZumenList.isEmpty());
    }
}

// "BukkenName.ini" brought over from another root (here as Windows wrote it): the save
// goes into the project's file of this tree, not to a file named after the old path.
TEST_F(StartFormTest, SaveAfterStartUpWritesIntoThisTree)
{
    makeProject();
    // The path written here belongs to another root, so the form must not use it as it stands.
    root_.writeLines(QStringLiteral("set/BukkenName.ini"),
                     {QStringLiteral("P1"), QStringLiteral("C:\\Tollvane\\Data\\P1\\P1.qzw")});
    // This work line ends up in the main file, which is how the check at the end proves the save
    // went into this tree's P1.qzw.
    root_.writeLines(QStringLiteral("WorkData/KariSave-4.txt"), {QStringLiteral("ZZ04,today")});
    QTemporaryDir elsewhere;
    MessageScript script;
    {
        // Another working folder for the start-up and the save; put back by the guard,
        // also when a check fails.
        struct WorkingFolderGuard {
            // The destructor restores the former working folder when the block ends, even if a
            // check inside has failed.
            explicit WorkingFolderGuard(const QString& dir) : before(QDir::currentPath()) { QDir::setCurrent(dir); }
            ~WorkingFolderGuard() { QDir::setCurrent(before); }
            QString before;
        } cwd(elsewhere.path());
        load();
        EXPECT_EQ(form_->fNameGd()->text(), QStringLiteral("基本積算"));
        script.answer(MsgAnswer::Ok);
        form_->cmdGdClick(8);
    }
    EXPECT_TRUE(script.texts().contains(QStringLiteral("現在作業中のデータを保存しました。")));
    EXPECT_TRUE(tvtest::ReadFile(mainFile_).contains("ZZ04,today"));
    // An empty working folder shows that no file was made from the foreign path taken relative to
    // it.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(StartFormTest, NewProjectShowsItsNameAndTheMainFileLabel)
{
    makeProject();
    load();
    MessageScript script;
    script.answer(MsgAnswer::No);
    DialogScriptGuard guard;
    // Returning Accepted with BukkenDlgMode 0 is the outcome this test pairs with creating a
    // project.
    guard.add([this](QDialog*) {
        // What the dialog leaves after creating project P2.
        BukkenName = QStringLiteral("P2");
        BukkenPath = root_.path(QStringLiteral("Data/P2/P2.qzw"));
        BukkenDlgMode = 0;
        return int(QDialog::Accepted);
    });
    form_->cmdGdClick(6);
    EXPECT_EQ(form_->bNameGd()->text(), QStringLiteral("P2"));
    EXPECT_EQ(form_->fNameGd()->text(), QStringLiteral("基本積算"));
    // The only message is the save question answered No; a successful new project adds none.
    EXPECT_EQ(script.messages.size(), 1);
}

TEST_F(StartFormTest, OpeningACopyShowsItsNameAndTheMainFileTheBasicLabel)
{
    makeProject();
    const QString copy = root_.path(QStringLiteral("Data/P1/P1-2回目.qzw"));
    root_.writeLines(QStringLiteral("Data/P1/P1-2回目.qzw"),
                     {QStringLiteral("ZZKai,1,copy図面,1,1,")});
    root_.writeLines(QStringLiteral("Data/P1/P1.qzw"), {QStringLiteral("ZZKai,2,main図面,2,1,")});
    load();
    const struct {
        QString file;
        const char* label;
        int slot;
        const char* drawing;
    } cases[] = {
        {copy, "P1-2回目", 0, "copy図面"},
        {mainFile_, "基本積算", 1, "main図面"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MessageScript script;
        script.answer(MsgAnswer::No);
        DialogScriptGuard guard;
        guard.add([&](QDialog*) {
            BukkenName = QStringLiteral("P1");
            BukkenPath = c.file;
            BukkenDlgMode = 1;
            return int(QDialog::Accepted);
        });
        // After every open, the drawing table is read again, so the slot gets the name from the
        // file chosen in that round.
        form_->cmdGdClick(7);
        EXPECT_EQ(form_->bNameGd()->text(), QStringLiteral("P1"));
        EXPECT_EQ(form_->fNameGd()->text(), QString::fromUtf8(c.label));
        EXPECT_TRUE(script.texts().contains(QStringLiteral("読込みました。")))
            << script.texts().join(QLatin1Char('|')).toStdString();
        // The drawing table is read again from the work file the open filled.
        ASSERT_GT(ZumenList.size(), c.slot);
        EXPECT_EQ(ZumenList[c.slot].Name, QString::fromUtf8(c.drawing));
    }
}

TEST_F(StartFormTest, CancelledOpenStillReloadsTheDrawingTable)
{
    makeProject();
    load();
    // Written after loading, so only a reload done by the open itself can bring this entry into
    // ZumenList; slot 5 lands at index 4.
    root_.writeLines(QStringLiteral("WorkData/ZumenName.ini"),
                     {QStringLiteral("ZZKai,5,後から,5,1,")});
    MessageScript script;
    script.answer(MsgAnswer::No);
    DialogScriptGuard guard;
    guard.add([](QDialog*) {
        // The dialog is cancelled, yet the check below expects the reload to have happened anyway.
        BukkenDlgMode = -1;
        return int(QDialog::Rejected);
    });
    form_->cmdGdClick(7);
    ASSERT_GT(ZumenList.size(), 4);
    EXPECT_EQ(ZumenList[4].Name, QStringLiteral("後から"));
}

TEST_F(StartFormTest, SaveAsksFirstAndSaveAsShowsTheCopysOwnName)
{
    makeProject();
    load();
    {
        MessageScript script;
        // Cancelling the confirmation must leave the main file untouched and show nothing else.
        script.answer(MsgAnswer::Cancel);
        form_->cmdGdClick(8);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("現在のデータを保存します。"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("上書保存"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_TRUE(mainFileUnchanged());
    }
    {
        MessageScript script;
        script.answer(MsgAnswer::Ok);
        form_->cmdGdClick(8);
        EXPECT_FALSE(mainFileUnchanged());
        EXPECT_TRUE(script.texts().contains(QStringLiteral("現在作業中のデータを保存しました。")));
    }
    {
        MessageScript script;
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            // The dialog is rejected both on the object and through the return value, so the form
            // sees a cancel either way.
            d->reject();
            BukkenDlgMode = -1;
            return int(QDialog::Rejected);
        });
        form_->cmdGdClick(17);
        EXPECT_EQ(OpenedNames(guard), QStringList{QStringLiteral("BetuNameForm")});
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("キャンセルされました。"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("別名で保存"));
        EXPECT_EQ(form_->fNameGd()->text(), QStringLiteral("基本積算"));
    }
    // A copy, then the project's own name: the label shows the name as written.
    for (const QString& name : {QStringLiteral("P1別名"), QStringLiteral("P1")}) {
        MessageScript script;
        DialogScriptGuard guard;
        // The second name, P1, makes this path the main file itself; even then the label shows the
        // name as written, not the main-file label.
        const QString path = root_.path(QStringLiteral("Data/P1/") + name + QStringLiteral(".qzw"));
        guard.add([&](QDialog*) {
            BukkenPath = path;
            BukkenDlgMode = 1;
            return int(QDialog::Accepted);
        });
        form_->cmdGdClick(17);
        EXPECT_EQ(form_->fNameGd()->text(), name);
        EXPECT_EQ(form_->bNameGd()->text(), QStringLiteral("P1"));
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(script.texts().contains(QStringLiteral("現在作業中のデータを別名で保存しました。")))
            << script.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(StartFormTest, ASaveAsThatFailsPutsTheFormerFileBack)
{
    makeProject();
    load();
    const QString before = BukkenPath;
    ASSERT_FALSE(before.isEmpty());
    // A folder stands where the copy would be written.
    QDir().mkpath(root_.path(QStringLiteral("Data/P1/写し.qzw")));
    MessageScript script;
    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = qobject_cast<BetuNameForm*>(d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return int(QDialog::Rejected);
        // The new name is typed and the dialog's button at index 1 is pressed through the dialog's
        // own code, so the form receives whatever result that code sets.
        f->InpTx->setText(QStringLiteral("写し"));
        f->CmdGd_Click(1);
        return f->result();
    });
    form_->cmdGdClick(17);
    EXPECT_EQ(OpenedNames(guard), QStringList{QStringLiteral("BetuNameForm")});
    // After the failure, BukkenPath points at the former file again, so later actions are not
    // aimed at the copy that was never written.
    EXPECT_EQ(BukkenPath, before);
    EXPECT_EQ(form_->fNameGd()->text(), QStringLiteral("基本積算"));
    EXPECT_FALSE(script.texts().contains(QStringLiteral("現在作業中のデータを別名で保存しました。")));
    // The next save writes the project's own file.
    EXPECT_TRUE(mainFileUnchanged());
    script.answer(MsgAnswer::Ok);
    form_->cmdGdClick(8);
    EXPECT_FALSE(mainFileUnchanged());
}

TEST_F(StartFormTest, ItemImportRefusedWhileItemSetsExist)
{
    makeProject();
    // A KoumokuDM record means the project already has item sets, which is what makes the form
    // refuse the import.
    root_.writeLines(QStringLiteral("List/KoumokuData.ini"),
                     {QStringLiteral("ZZKD,KoumokuDM,3,0"),
                      QStringLiteral("ZZKD,KoumokuDD,床材:仕様･内装･m2･･A･")});
    load();
    MessageScript script;
    DialogScriptGuard guard;
    form_->cmdGdClick(0);
    EXPECT_TRUE(guard.opened.isEmpty());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("既に項目の入力がある場合はインポートできません 。\r\n(新規作成時のみ有効)"));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
}

TEST_F(StartFormTest, ItemImportRunsOnTheChosenFileOrReportsCancel)
{
    makeProject();
    // A file with no item records lets the import go ahead to the file dialog.
    root_.writeLines(QStringLiteral("List/KoumokuData.ini"), {QStringLiteral("start")});
    const QString other = root_.path(QStringLiteral("Data/P1/source.qzw"));
    root_.writeLines(QStringLiteral("Data/P1/source.qzw"),
                     {QStringLiteral("ZZ01,x"), QStringLiteral("ZZKD,KoumokuDM,3,0")});
    load();
    {
        MessageScript script;
        DialogScriptGuard guard;
        int modeSeen = 99;
        guard.add([&](QDialog*) {
            modeSeen = BukkenDlgMode;
            BukkenDlgMode = -1;
            return int(QDialog::Rejected);
        });
        form_->cmdGdClick(0);
        // The import opens the same file dialog as open, but with BukkenDlgMode 2, which the
        // handler records before overwriting it.
        EXPECT_EQ(modeSeen, 2);
        EXPECT_EQ(OpenedNames(guard), QStringList{QStringLiteral("FileOpenForm")});
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("キャンセルされました。"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("新規作成"));
    }
    {
        MessageScript script;
        DialogScriptGuard guard;
        guard.add([&](QDialog*) {
            // Setting ImportPath with Accepted plays the part of the chosen file. From its two
            // lines, only the ZZKD record is kept, and it replaces the former "start" content.
            ImportPath = other;
            return int(QDialog::Accepted);
        });
        form_->cmdGdClick(0);
        EXPECT_EQ(root_.readLines(QStringLiteral("List/KoumokuData.ini")),
                  QStringList{QStringLiteral("ZZKD,KoumokuDM,3,0")});
        EXPECT_TRUE(script.texts().contains(QStringLiteral("読み込みました。")));
    }
}

// --- Closing --------------------------------------------------------------------------

TEST_F(StartFormTest, ClosingAsksAndWritesTheWindowPosition)
{
    const struct {
        MsgAnswer answer;
        bool closes;
        bool saved;
    } cases[] = {
        {MsgAnswer::Cancel, false, false},
        {MsgAnswer::No, true, false},
        {MsgAnswer::Yes, true, true},
    };
    makeProject();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The settings file is deleted each round so that settingsWritten reports only this
        // round's close.
        QFile::remove(QDir(settingsDir_.path()).filePath(QStringLiteral("WupApp.conf")));
        root_.writeLines(QStringLiteral("Data/P1/P1.qzw"), {kMarker});
        load();
        form_->show();
        MessageScript script;
        script.answer(c.answer);
        // QWidget::close() returns false when the close event is ignored, which is how a cancelled
        // question shows.
        EXPECT_EQ(form_->close(), c.closes);
        ASSERT_GE(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("現在のデータを保存しますか？"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(form_->isVisible(), !c.closes);
        EXPECT_EQ(mainFileUnchanged(), !c.saved);
        EXPECT_EQ(settingsWritten(), c.closes);
        if (c.closes) {
            EXPECT_EQ(settingsValue(QStringLiteral("Left")), QStringLiteral("5490"));
            EXPECT_EQ(settingsValue(QStringLiteral("Top")), QStringLiteral("3495"));
            EXPECT_EQ(settingsValue(QStringLiteral("Pos")), QStringLiteral("1"));
        }
        // The form is destroyed so the next round loads a fresh window from the restored file.
        form_.reset();
    }
}

TEST_F(StartFormTest, ClosingStaysOpenWhenTheSaveFails)
{
    makeProject();
    load();
    // The project file's folder is a plain file: the save cannot be written.
    root_.writeLines(QStringLiteral("Data/P1/blocker"), {kMarker});
    // The path runs through a plain file, so no folder can be made there and the save must fail.
    BukkenPath = root_.path(QStringLiteral("Data/P1/blocker/P1.qzw"));
    form_->show();
    MessageScript script;
    script.answer(MsgAnswer::Yes);
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(settingsWritten());
    // At least the save question and a write error are shown; the window position is not written
    // because the close did not go through.
    EXPECT_GE(script.messages.size(), 2);
}

// The window-settings file (or its lock) is no plain file, links followed: the close never
// waits on it and never replaces it; the window's place is not kept, told as a write that
// failed, and the window closes. A link to a plain file is written through.
TEST_F(StartFormTest, ClosingLeavesASettingsFileThatIsNoPlainFileAsItWas)
{
    const QString file = QDir(settingsDir_.path()).filePath(QStringLiteral("WupApp.conf"));
    QTemporaryDir aside;
    // The argument is not used. The lambda loads, closes, and requires the close to show no
    // message at all, then returns whether the window closed.
    const auto closing = [this](const QString&) {
        load();
        form_->show();
        MessageScript script;
        const bool closed = form_->close();
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'|').toStdString();
        form_.reset();
        return closed;
    };
    for (const tvtest::OddCase& odd : tvtest::kOddTargets) {
        SCOPED_TRACE(odd.what);
        for (const QString& path : {file, file + QStringLiteral(".lock")}) {
            SCOPED_TRACE(path.toStdString());
            // The callback returns false because the window did close but its place was not
            // written.
            tvtest::CheckRefusedAt(odd, path, aside.path(), [this](const QString&) {
                load();
                form_->show();
                EXPECT_TRUE(form_->close());
                EXPECT_FALSE(form_->isVisible());
                form_.reset();
                // The window closed; its place was not written.
                return false;
            });
            // The odd target is removed before the next path so the two paths are tested one at a
            // time.
            tvtest::RemoveOdd(path);
        }
    }
    // A link to a plain file: written through, the link kept.
    const QString kept = QDir(aside.path()).filePath(QStringLiteral("kept.conf"));
    // An empty file is enough for a link target; the close writes the position group into it.
    QFile(kept).open(QIODevice::WriteOnly);
    // QFile::link makes the settings path a symbolic link to kept.
    ASSERT_TRUE(QFile::link(kept, file));
    EXPECT_TRUE(closing(file));
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    EXPECT_EQ(settingsValue(QStringLiteral("Pos")), QStringLiteral("1"));
    // The position is found in the link's target, while the settings path is still a link.
    EXPECT_TRUE(tvtest::ReadFile(kept).contains("Pos=1"));
}

TEST_F(StartFormTest, ClosingWithoutProjectHasNothingToAsk)
{
    load();
    form_->show();
    MessageScript script;
    // With no project, the close asks nothing and still writes the position.
    EXPECT_TRUE(form_->close());
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(settingsValue(QStringLiteral("Pos")), QStringLiteral("1"));
}

// --- Screen-size gate -----------------------------------------------------------------

namespace {
// Set only in the environment of the child process, so each of the two tests below can tell which
// process it is running in.
const char* kGateChild = "TV_SCREEN_GATE_CHILD";
}

// Runs in a program of its own started on the 1024 x 768 screen (the screen is fixed
// when the application starts).
TEST(StartFormScreenChild, EveryButtonRefusesOnASmallScreen)
{
    // In a normal run this test skips; the parent test below starts a child process where it runs.
    if (!qEnvironmentVariableIsSet(kGateChild))
        GTEST_SKIP() << "runs only inside the small-screen program";
    // Checked first, because a wrong screen size would make every refusal below mean nothing.
    ASSERT_EQ(PrimaryScreenPixels(), QSize(1024, 768));
    TestRoot root;
    QDir().mkpath(root.path(QStringLiteral("Data/P1")));
    root.writeLines(QStringLiteral("set/BukkenName.ini"),
                    {QStringLiteral("P1"), root.path(QStringLiteral("Data/P1/P1.qzw"))});
    StartForm form;
    {
        MessageScript quiet;
        ASSERT_TRUE(form.formLoad(root.root()));
    }
    form.show();
    QStringList opened;
    struct OpenHookGuard {
        explicit OpenHookGuard(QStringList& opened)
        {
            StartForm::OpenDocumentHook = [&opened](const QString& p) { opened.append(p); };
        }
        ~OpenHookGuard() { StartForm::OpenDocumentHook = nullptr; }
    };
    // The guard lives in an optional so it can be cleared at a chosen point before the close, and
    // still clears the hook if an ASSERT leaves the test early.
    std::optional<OpenHookGuard> hook(std::in_place, opened);
    for (int i = 0; i < StartForm::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        // A single record here shows, through the size check below, that the refused click did not
        // read the store again.
        UndoList = {UndoRec{}};
        MessageScript script;
        DialogScriptGuard guard;
        form.cmdGdClick(i);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text,
                  QStringLiteral("このソフトは解像度が1280×1024以上でないと使用できません。(1024*768)"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("Mox【ミルダ】Lite"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::Ok);
        EXPECT_TRUE(guard.opened.isEmpty());
        EXPECT_EQ(UndoList.size(), 1);
    }
    EXPECT_TRUE(opened.isEmpty());
    hook.reset();
    // The window itself still opens and closes.
    MessageScript script;
    script.answer(MsgAnswer::No);
    // Answering No to the save question lets the close go through.
    EXPECT_TRUE(form.close());
}

TEST(StartFormScreen, SmallScreenBlocksEveryButton)
{
    if (qEnvironmentVariableIsSet(kGateChild))
        GTEST_SKIP() << "inside the small-screen program";
    // TV_SMALL_SCREEN can set the platform string; otherwise the offscreen platform is used with a
    // screen file that sits one folder above the fixtures folder.
    QString platform = qEnvironmentVariable("TV_SMALL_SCREEN");
    if (platform.isEmpty())
        platform = QStringLiteral("offscreen:configfile=") +
                   QFileInfo(tvtest::FixturePath(QString())).dir().filePath(QStringLiteral("../screen-small.json"));
    QTemporaryDir settings;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QString::fromLatin1(kGateChild), QStringLiteral("1"));
    // A temporary XDG_CONFIG_HOME keeps anything the child writes to settings out of the user's
    // own configuration.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The test binary is run again with only the child test selected, so the screen size is fixed
    // from the start of that process.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=StartFormScreenChild.*")});
    // The wait is 120 seconds; a child that takes longer fails this test.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // Requiring exactly one passed test and no SKIPPED line catches a child that got no
    // environment flag or no screen file and so skipped the test.
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("SKIPPED"))) << out.toStdString();
}
