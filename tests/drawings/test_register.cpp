// The drawing register window: opening, paste registration from the clipboard, registering
// the image on hand under another number, renaming, showing a slot and the preview keys.
#include "common/realevents.h"
#include "common/testroot.h"
#include "drawings/drawingimages.h"
#include "namedialog_fixture.h"
#include "drawings/pdfrenameform.h"
#include "drawings/pdftourokuform.h"
#include "drawings/pdftourokusubform.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using drawingstest::TypeName;
using tvtest::KeyPress;
using tvtest::TestRoot;

namespace {

const QString kTableRel = QStringLiteral("WorkData/ZumenName.ini");
const QRgb kWhite = qRgb(255, 255, 255);

QString Bmp(int n) { return QStringLiteral("Data/P1/P1_bmp_%1.bmp").arg(n); }

QImage Quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < w / 2 ? (y < h / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                         : (y < h / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    return img;
}

QImage ReadBmp(const QByteArray& bytes)
{
    QImage img;
    img.loadFromData(bytes, "BMP");
    return img.convertToFormat(QImage::Format_RGB32);
}

bool AllWhite(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kWhite)
                return false;
    return true;
}

MainDRec Rec(const char* zumen, const char* name)
{
    MainDRec r;
    r.Status = kStatusAlive;
    r.ZumenNo = QString::fromUtf8(zumen);
    r.Kind = kKindNaisou;
    r.Name = QString::fromUtf8(name);
    r.BuiCode = QStringLiteral("-1");
    return r;
}

// Answers the name dialog with "キャンセル".
DialogScript CancelName()
{
    return [](QDialog* d) {
        auto* f = qobject_cast<PdfReNameForm*>(d);
        EXPECT_NE(f, nullptr);
        if (f)
            f->CmdGd_Click(0);
        return int(QDialog::Rejected);
    };
}

// Answers the slot picker: a click on a row's name cell, the name typed, "登録実行".
DialogScript PickSlot(int row, const QString& name)
{
    return [row, name](QDialog* d) {
        auto* f = qobject_cast<PdfTourokuSubForm*>(d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return int(QDialog::Rejected);
        f->BeginNameEdit(1, row);
        f->InpTx->setText(name);
        f->CmdGd_Click(0);
        return f->result();
    };
}

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::make_unique<TestRoot>();
        BukkenName = QStringLiteral("P1");
        QDir().mkpath(root_->path(QStringLiteral("Data/P1")));
        MainDList.clear();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        form_.reset();
        QGuiApplication::clipboard()->clear();
        MainDList.clear();
    }

    void writeTable(const char* fixture)
    {
        root_->writeBytes(kTableRel, tvtest::Fixture(QString::fromUtf8(fixture)));
    }
    void open() { form_ = std::make_unique<PdfTourokuForm>(nullptr); }
    // A click on the name cell of a row.
    void clickRow(int row)
    {
        form_->KaiNameGrid->setRow(row);
        form_->KaiNameGrid->setCol(1);
        form_->KaiNameGrid_Click();
    }
    QString cell(int row, int col) const { return form_->KaiNameGrid->textMatrix(row, col); }
    QByteArray table() const { return root_->readBytes(kTableRel); }

    std::unique_ptr<TestRoot> root_;
    std::unique_ptr<PdfTourokuForm> form_;
};

} // namespace

// --- Opening -----------------------------------------------------------------------------

TEST_F(RegisterTest, OpeningListsTheFiftySlotsAndChoosesNone)
{
    writeTable("drawings/ZumenName.ini");
    PreviewX = -150;
    PreviewZoom = 650;
    MessageScript script;
    open();
    EXPECT_TRUE(script.messages.isEmpty());
    Grid* g = form_->KaiNameGrid;
    ASSERT_EQ(g->rows(), 51);
    ASSERT_EQ(g->cols(), 5);
    EXPECT_EQ(cell(0, 0), QStringLiteral("No"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("名称"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("倍数"));
    for (int n = 1; n <= 50; ++n) {
        EXPECT_EQ(cell(n, 0), QString::number(n));
        if (n != 3 && n != 7) {
            EXPECT_TRUE(cell(n, 1).isEmpty()) << n;
        }
    }
    EXPECT_EQ(cell(3, 1), QStringLiteral("１階平面図"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("2"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("3"));
    EXPECT_EQ(cell(7, 4), QStringLiteral("予備"));
    EXPECT_EQ(g->row(), 0);
    EXPECT_EQ(g->col(), 1);
    EXPECT_EQ(g->colWidth(0) + g->colWidth(1) + g->colWidth(2) + 250, 2550);
    // No, name and multiplier each at its own width; the image number column all but hidden.
    EXPECT_EQ(g->colWidth(0), 350);
    EXPECT_EQ(g->colWidth(1), 1500);
    EXPECT_EQ(g->colWidth(2), 450);
    EXPECT_EQ(g->colWidth(3), 1);
    // The zoom starts afresh with every opening; the offset carries over.
    EXPECT_EQ(PreviewZoom, 200.0f);
    EXPECT_EQ(PreviewX, -150.0f);
    EXPECT_TRUE(form_->TorikomiImg().isNull());
    EXPECT_TRUE(AllWhite(form_->MainPict->surface()));
    PreviewX = 0;

    // Until a row is clicked, paste and rename ask for one.
    const struct {
        int button;
        const char* text;
    } asks[] = {
        {2, "登録するリストの番号位置を選択してください。"},
        {5, "変更する図面を選択してください。"},
    };
    for (const auto& a : asks) {
        script.clear();
        DialogScriptGuard guard;
        form_->CmdGd_Click(a.button);
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(a.text)});
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        EXPECT_TRUE(guard.opened.isEmpty());
    }
}

// Every multiplier a slot holds shows whole in the "倍数" column, the widest (9999) too, and
// the list keeps its width: the name column gives up the room, and takes it back when the
// refill after a paste leaves only narrow multipliers.
TEST_F(RegisterTest, TheListShowsEveryMultiplierWhole)
{
    root_->writeLines(kTableRel, {QStringLiteral("ZZKai,3,1F,3,9999,"), QStringLiteral("ZZKai,7,2F,7,1,")});
    open();
    Grid* g = form_->KaiNameGrid;
    ASSERT_EQ(cell(3, 2), QStringLiteral("9999"));
    EXPECT_GE(g->colWidth(2), g->widestTextTwips(2, 3, 3));
    EXPECT_EQ(g->cellLines(3, 2), QStringList{QStringLiteral("9999")});
    EXPECT_EQ(g->colWidth(0) + g->colWidth(1) + g->colWidth(2), 2300);

    // A paste onto slot 3 gives it the multiplier 1 again.
    QGuiApplication::clipboard()->setImage(Quadrants(20, 10));
    clickRow(3);
    MessageScript script;
    script.answer(MsgAnswer::Ok);
    DialogScriptGuard guard;
    guard.add(TypeName(QStringLiteral("1F")));
    form_->CmdGd_Click(2);
    ASSERT_EQ(script.texts().last(), QStringLiteral("登録しました。"));
    ASSERT_EQ(cell(3, 2), QStringLiteral("1"));
    EXPECT_EQ(g->colWidth(1), 1500);
    EXPECT_EQ(g->colWidth(2), 450);
}

// --- Paste registration --------------------------------------------------------------------

TEST_F(RegisterTest, PasteRegistersTheClipboardImageInTheChosenSlot)
{
    writeTable("drawings/ZumenName.ini");
    open();
    const QImage pasted = Quadrants(37, 23);
    QGuiApplication::clipboard()->setImage(pasted);
    clickRow(1);
    MessageScript script;
    DialogScriptGuard guard;
    guard.add(TypeName(QStringLiteral("1F,東")));
    form_->CmdGd_Click(2);

    EXPECT_EQ(guard.opened, QStringList{QStringLiteral("tv::PdfReNameForm")});
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("登録しました。")});
    EXPECT_EQ(script.messages[0].title, QStringLiteral("登録"));
    // The image on disk, pixel for pixel at the clipboard image's size.
    const QImage written = ReadBmp(root_->readBytes(Bmp(1)));
    ASSERT_EQ(written.size(), QSize(37, 23));
    for (const QPoint p : {QPoint(0, 0), QPoint(36, 0), QPoint(0, 22), QPoint(36, 22), QPoint(18, 11)})
        EXPECT_EQ(written.pixel(p), pasted.pixel(p)) << p.x() << "," << p.y();
    EXPECT_EQ(table(), tvtest::Fixture(QStringLiteral("drawings/ZumenName_paste1.ini")));
    const ZumenRec& slot = ZumenList[0];
    EXPECT_EQ(slot.Name, QStringLiteral("1F、東"));
    EXPECT_EQ(slot.ImageNo, QStringLiteral("1"));
    EXPECT_EQ(slot.Baisu, QStringLiteral("1"));
    // The grid is refilled and no slot stays chosen.
    EXPECT_EQ(cell(1, 1), QStringLiteral("1F、東"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("1"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("１階平面図"));
    EXPECT_EQ(form_->KaiNameGrid->row(), 0);
    EXPECT_EQ(form_->KaiNameGrid->cellBackColor(1, 1), MakeColour(255, 255, 255));
    // The clipboard is emptied; the image stays held and is shown whole.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_EQ(form_->TorikomiImg().size(), QSize(37, 23));
    EXPECT_EQ(form_->MainPict->surface().size(), QSize(37, 23));
    EXPECT_EQ(form_->MainPict->pos(), QPoint(0, 0));
    EXPECT_EQ(form_->MainPict->surface().pixel(2, 2), qRgb(255, 0, 0));

    // A following paste without a click asks for a row again.
    script.clear();
    QGuiApplication::clipboard()->setImage(pasted);
    form_->CmdGd_Click(2);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("登録するリストの番号位置を選択してください。")});
}

TEST_F(RegisterTest, PasteOntoARegisteredSlotAsksAndKeepsTheDrawingsScale)
{
    writeTable("drawings/ZumenName.ini");
    MainDList = {Rec("3", "Scale"), Rec("3", "1:事務室")};
    open();
    const QImage pasted = Quadrants(20, 10);
    QGuiApplication::clipboard()->setImage(pasted);
    clickRow(3);
    const QByteArray before = table();
    {
        // Cancel: nothing happens, the clipboard keeps its image.
        MessageScript script;
        script.answer(MsgAnswer::Cancel);
        DialogScriptGuard guard;
        form_->CmdGd_Click(2);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("この番号位置は登録済です。上書きしますか？")});
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_TRUE(guard.opened.isEmpty());
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
        EXPECT_EQ(table(), before);
        EXPECT_FALSE(QFileInfo::exists(root_->path(Bmp(3))));
    }
    MessageScript script;
    script.answer(MsgAnswer::Ok);
    DialogScriptGuard guard;
    guard.add(TypeName(QStringLiteral("１階改")));
    form_->CmdGd_Click(2);
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("この番号位置は登録済です。上書きしますか？"),
                                           QStringLiteral("登録しました。")}));
    EXPECT_EQ(ReadBmp(root_->readBytes(Bmp(3))).size(), QSize(20, 10));
    EXPECT_EQ(ZumenList[2].Name, QStringLiteral("１階改"));
    EXPECT_EQ(ZumenList[2].Baisu, QStringLiteral("1"));  // was 2
    EXPECT_EQ(root_->readLines(kTableRel)[0], QStringLiteral("ZZKai,3,１階改,3,1,"));
    // A paste leaves the drawing's records, its scale included.
    EXPECT_EQ(MainDList[0].Status, kStatusAlive);
    EXPECT_EQ(MainDList[1].Status, kStatusAlive);
}

TEST_F(RegisterTest, PasteRefusalsLeaveTheSlotAlone)
{
    writeTable("drawings/ZumenName.ini");
    open();
    clickRow(2);
    const QByteArray before = table();
    {
        // An empty clipboard: the message carries the application's title.
        MessageScript script;
        DialogScriptGuard guard;
        form_->CmdGd_Click(2);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("クリップボード上に画像がありません。")});
        EXPECT_EQ(script.messages[0].title, kAppTitle);
        EXPECT_TRUE(guard.opened.isEmpty());
        EXPECT_TRUE(form_->TorikomiImg().isNull());
    }
    {
        // The name dialog cancelled: the clipboard is empty and the image is held.
        QGuiApplication::clipboard()->setImage(Quadrants(8, 6));
        MessageScript script;
        DialogScriptGuard guard;
        guard.add(CancelName());
        form_->CmdGd_Click(2);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("キャンセルされました。")});
        EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
        EXPECT_EQ(form_->TorikomiImg().size(), QSize(8, 6));
        EXPECT_TRUE(ZumenList[1].Name.isEmpty());
        EXPECT_TRUE(cell(2, 1).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(root_->path(Bmp(2))));
        EXPECT_EQ(table(), before);
    }
    {
        // A name of blanks comes back empty and counts as cancelled.
        QGuiApplication::clipboard()->setImage(Quadrants(8, 6));
        MessageScript script;
        DialogScriptGuard guard;
        guard.add(TypeName(QStringLiteral("   ")));
        form_->CmdGd_Click(2);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("キャンセルされました。")});
        EXPECT_FALSE(QFileInfo::exists(root_->path(Bmp(2))));
    }
}

TEST_F(RegisterTest, AnImageThatCannotBeWrittenRegistersNothing)
{
    writeTable("drawings/ZumenName.ini");
    open();
    // A folder stands where the image file should go.
    QDir().mkpath(root_->path(Bmp(1)));
    QGuiApplication::clipboard()->setImage(Quadrants(10, 10));
    clickRow(1);
    const QByteArray before = table();
    MessageScript script;
    DialogScriptGuard guard;
    guard.add(TypeName(QStringLiteral("1F")));
    form_->CmdGd_Click(2);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
    EXPECT_FALSE(script.texts().contains(QStringLiteral("登録しました。")));
    EXPECT_TRUE(ZumenList[0].Name.isEmpty());
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(table(), before);
}

// --- Registering under another number ------------------------------------------------------

TEST_F(RegisterTest, RegisteringAgainOverADrawingDropsOnlyItsScale)
{
    writeTable("drawings/ZumenName.ini");
    // Slot 7's picture lies under another letter case than the one written.
    root_->writeBytes(QStringLiteral("Data/P1/P1_Bmp_7.bmp"),
                      tvtest::Fixture(QStringLiteral("drawings/palette8.bmp")));
    MainDList = {Rec("3", "Scale"), Rec("3", "1:事務室"), Rec("3", "Scale"), Rec("7", "Scale")};
    ASSERT_TRUE(SaveMainData(0));
    // The project's item sets, which the main window does not load before the register.
    const QByteArray sets("ZZKD,KoumokuDM,13,0\r\nZZKD,KoumokuDD,floor\xA5\x93\xe0\x91\x95\xA5m2\xA5\xA5\r\n");
    root_->writeBytes(QStringLiteral("List/KoumokuData.ini"), sets);
    open();
    {
        // Nothing held yet.
        MessageScript script;
        DialogScriptGuard guard;
        form_->CmdGd_Click(4);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("画像がありません。")});
        EXPECT_TRUE(guard.opened.isEmpty());
    }
    clickRow(7);
    ASSERT_EQ(form_->TorikomiImg().size(), QSize(3, 2));
    // The picker closed without a choice registers nothing.
    {
        ZumenPickResult = {QStringLiteral("3"), QStringLiteral("old")};
        MessageScript script;
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            d->reject();
            return int(QDialog::Rejected);
        });
        form_->CmdGd_Click(4);
        EXPECT_EQ(guard.opened, QStringList{QStringLiteral("tv::PdfTourokuSubForm")});
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(root_->path(Bmp(3))));
        EXPECT_EQ(MainDList[0].Status, kStatusAlive);
    }
    MessageScript script;
    script.answer(MsgAnswer::Ok);
    DialogScriptGuard guard;
    guard.add(PickSlot(3, QStringLiteral("屋根,再")));
    form_->CmdGd_Click(4);
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("既に登録されています。上書きしますか?"),
                                           QStringLiteral("登録しました。")}));
    // Both live scale records of drawing 3 are gone, in memory and in the saved store.
    EXPECT_EQ(MainDList[0].Status, QStringLiteral("del"));
    EXPECT_EQ(MainDList[1].Status, kStatusAlive);
    EXPECT_EQ(MainDList[2].Status, QStringLiteral("del"));
    EXPECT_EQ(MainDList[3].Status, kStatusAlive);
    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), 2);
    EXPECT_EQ(MainDList[0].Name, QStringLiteral("1:事務室"));
    EXPECT_EQ(MainDList[1].ZumenNo, QStringLiteral("7"));
    // The held image is written as slot 3's picture; the name reaches the table cleaned.
    const QImage written = ReadBmp(root_->readBytes(Bmp(3)));
    ASSERT_EQ(written.size(), QSize(3, 2));
    EXPECT_EQ(written.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(root_->readLines(kTableRel)[0], QStringLiteral("ZZKai,3,屋根、再,3,1,"));
    // The slot and the list hold the name as the file does.
    EXPECT_EQ(ZumenList[2].Name, QStringLiteral("屋根、再"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("屋根、再"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("1"));
    // The preview stays blank.
    EXPECT_TRUE(AllWhite(form_->MainPict->surface()));
    // Saving the store left the item sets alone.
    EXPECT_EQ(root_->readBytes(QStringLiteral("List/KoumokuData.ini")), sets);
}

TEST_F(RegisterTest, RegisteringAgainKeepsTheOldDrawingUnlessEveryFileIsWritten)
{
    const QString storeRel = QStringLiteral("WorkData/KariSave-1.txt");
    // Something stands in the way of one of the three writes; a folder can't be replaced
    // by a file.
    const struct {
        const char* what;
        QString blocked;
    } cases[] = {
        {"picture", Bmp(3)},
        {"store", storeRel},
        {"table", kTableRel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form_.reset();
        root_ = std::make_unique<TestRoot>();
        BukkenName = QStringLiteral("P1");
        QDir().mkpath(root_->path(QStringLiteral("Data/P1")));
        writeTable("drawings/ZumenName.ini");
        root_->writeBytes(QStringLiteral("Data/P1/P1_Bmp_7.bmp"),
                          tvtest::Fixture(QStringLiteral("drawings/palette8.bmp")));
        MainDList = {Rec("3", "Scale"), Rec("3", "1:事務室"), Rec("7", "Scale")};
        ASSERT_TRUE(SaveMainData(0));
        const QByteArray storeBefore = root_->readBytes(storeRel);
        const QByteArray tableBefore = table();
        // Slot 3's old picture.
        root_->writeBytes(Bmp(3), tvtest::Fixture(QStringLiteral("drawings/palette8.bmp")));
        const QByteArray pictureBefore = root_->readBytes(Bmp(3));
        open();
        if (c.blocked != Bmp(3))
            QFile::remove(root_->path(c.blocked));
        else
            QFile::remove(root_->path(Bmp(3)));
        QDir().mkpath(root_->path(c.blocked));
        clickRow(7);

        MessageScript script;
        DialogScriptGuard guard;
        guard.add(PickSlot(3, QStringLiteral("新図")));
        form_->CmdGd_Click(4);
        // The question, then the write failure naming what was blocked; no success.
        ASSERT_EQ(script.messages.size(), 2);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("既に登録されています。上書きしますか?"));
        EXPECT_TRUE(script.messages[1].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
        EXPECT_TRUE(script.messages[1].text.contains(QFileInfo(c.blocked).fileName()));
        // The old drawing keeps its scale, in memory and in the store file, and its
        // picture; the slot is as it was, in memory, in the list and in the table file.
        for (const MainDRec& r : MainDList)
            EXPECT_EQ(r.Status, kStatusAlive);
        if (c.blocked != storeRel) {
            EXPECT_EQ(root_->readBytes(storeRel), storeBefore);
        }
        if (c.blocked != Bmp(3)) {
            EXPECT_EQ(root_->readBytes(Bmp(3)), pictureBefore);
        }
        if (c.blocked != kTableRel) {
            EXPECT_EQ(table(), tableBefore);
        }
        EXPECT_EQ(ZumenList[2].Name, QStringLiteral("１階平面図"));
        EXPECT_EQ(ZumenList[2].Baisu, QStringLiteral("2"));
        EXPECT_EQ(cell(3, 1), QStringLiteral("１階平面図"));

        // With the way clear the same registration goes through and the scale goes.
        QDir().rmdir(root_->path(c.blocked));
        if (c.blocked == storeRel)
            root_->writeBytes(storeRel, storeBefore);
        if (c.blocked == kTableRel)
            root_->writeBytes(kTableRel, tableBefore);
        script.clear();
        guard.add(PickSlot(3, QStringLiteral("新図")));
        form_->CmdGd_Click(4);
        EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("既に登録されています。上書きしますか?"),
                                               QStringLiteral("登録しました。")}));
        EXPECT_EQ(MainDList[0].Status, QStringLiteral("del"));
        EXPECT_EQ(ReadBmp(root_->readBytes(Bmp(3))).size(), QSize(3, 2));
        EXPECT_EQ(ZumenList[2].Name, QStringLiteral("新図"));
        ASSERT_TRUE(LoadMainData());
        ASSERT_EQ(MainDList.size(), 2);
        EXPECT_EQ(MainDList[0].Name, QStringLiteral("1:事務室"));
    }
}

TEST_F(RegisterTest, TheListShowsARegisteredNameAsTheTableFileHoldsIt)
{
    writeTable("drawings/ZumenName.ini");
    root_->writeBytes(QStringLiteral("Data/P1/P1_Bmp_7.bmp"),
                      tvtest::Fixture(QStringLiteral("drawings/palette8.bmp")));
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"屋根,再", "屋根、再"},
        {" 写し:2 ", "写し：2"},
        {"a'b･c　d", "a’b・c d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        clickRow(7);
        MessageScript script;
        DialogScriptGuard guard;
        guard.add(PickSlot(12, QString::fromUtf8(c.typed)));
        form_->CmdGd_Click(4);
        ASSERT_EQ(script.texts().last(), QStringLiteral("登録しました。"));
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(root_->readLines(kTableRel).last(), QStringLiteral("ZZKai,12,%1,12,1,").arg(stored));
        EXPECT_EQ(ZumenList[11].Name, stored);
        EXPECT_EQ(cell(12, 1), stored);
        // Opening the register again reads the same name back.
        open();
        EXPECT_EQ(cell(12, 1), stored);
    }
}

TEST_F(RegisterTest, RegisteringUnderAFreeNumberWritesThatSlotsFileOnly)
{
    writeTable("drawings/ZumenName.ini");
    root_->writeBytes(QStringLiteral("Data/P1/P1_Bmp_7.bmp"),
                      tvtest::Fixture(QStringLiteral("drawings/palette8.bmp")));
    open();
    clickRow(7);
    MessageScript script;
    DialogScriptGuard guard;
    guard.add(PickSlot(12, QStringLiteral("写し")));
    form_->CmdGd_Click(4);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("登録しました。")});
    EXPECT_EQ(ReadBmp(root_->readBytes(Bmp(12))).size(), QSize(3, 2));
    EXPECT_EQ(root_->readLines(kTableRel),
              (QStringList{QStringLiteral("ZZKai,3,１階平面図,3,2,"), QStringLiteral("ZZKai,7,屋根伏図,7,1,予備"),
                           QStringLiteral("ZZKai,12,写し,12,1,")}));
    // Slot 7 keeps its own file under its own spelling; no second copy appears.
    const QStringList files = QDir(root_->path(QStringLiteral("Data/P1"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("P1_Bmp_7.bmp"), QStringLiteral("P1_bmp_12.bmp")}));
}

// --- Showing a slot --------------------------------------------------------------------------

TEST_F(RegisterTest, ClickingASlotShowsItsPicture)
{
    writeTable("drawings/ZumenName.ini");
    const QImage slot3 = Quadrants(30, 20);
    root_->writeBytes(Bmp(3), EncodeBmp24(slot3));
    open();
    MessageScript script;
    clickRow(3);
    EXPECT_TRUE(script.messages.isEmpty());
    Grid* g = form_->KaiNameGrid;
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(g->cellBackColor(n, 1), n == 3 ? MakeColour(255, 255, 216) : MakeColour(255, 255, 255)) << n;
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 1);
    EXPECT_EQ(form_->TorikomiImg().size(), QSize(30, 20));
    EXPECT_EQ(form_->TorikomiImg().format(), QImage::Format_RGB32);
    // The box takes the picture's natural size and shows its top-left corner.
    EXPECT_EQ(form_->MainPict->surface().size(), QSize(30, 20));
    EXPECT_EQ(form_->MainPict->surface().pixel(1, 1), qRgb(255, 0, 0));

    // An empty row clears the preview but keeps the image on hand.
    clickRow(5);
    EXPECT_TRUE(AllWhite(form_->MainPict->surface()));
    EXPECT_EQ(form_->TorikomiImg().size(), QSize(30, 20));
    EXPECT_EQ(g->cellBackColor(5, 1), MakeColour(255, 255, 216));
    EXPECT_EQ(g->cellBackColor(3, 1), MakeColour(255, 255, 255));
    EXPECT_TRUE(script.messages.isEmpty());

    // The whole view shows it again.
    form_->CmdGd_Click(3);
    EXPECT_EQ(form_->MainPict->surface().pixel(1, 1), qRgb(255, 0, 0));
}

TEST_F(RegisterTest, ASlotWithoutAReadablePictureShowsNothing)
{
    writeTable("drawings/ZumenName_bad.ini");
    open();
    const struct {
        int row;
        bool reported;
    } cases[] = {
        {4, true},   // its file is missing
        {2, false},  // its name would lead out of the project folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Something held before.
        QGuiApplication::clipboard()->setImage(Quadrants(6, 6));
        {
            MessageScript s;
            DialogScriptGuard guard;
            guard.add(CancelName());
            clickRow(9);  // free slot, so the paste asks nothing
            form_->CmdGd_Click(2);
        }
        ASSERT_FALSE(form_->TorikomiImg().isNull());
        MessageScript script;
        clickRow(c.row);
        EXPECT_EQ(script.messages.size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。")));
        }
        EXPECT_TRUE(form_->TorikomiImg().isNull());
        EXPECT_TRUE(AllWhite(form_->MainPict->surface()));
        // Nothing to register again, and the keys draw nothing.
        form_->Form_KeyDown(Qt::Key_Right);
        EXPECT_TRUE(AllWhite(form_->MainPict->surface()));
        script.clear();
        form_->CmdGd_Click(4);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("画像がありません。")});
    }
    PreviewX = 0;
}

// --- Preview keys -----------------------------------------------------------------------------

TEST_F(RegisterTest, KeysPanAndZoomTheShownPictureAndTheOffsetOutlivesTheWindow)
{
    writeTable("drawings/ZumenName.ini");
    // 40 px wide: drawn 838 px wide at zoom 200 once the box takes its size.
    const QImage big = Quadrants(40, 40);
    root_->writeBytes(Bmp(3), EncodeBmp24(big));
    PreviewX = 0;
    PreviewY = 0;
    open();
    clickRow(3);
    QImage& s = form_->MainPict->surface();
    ASSERT_EQ(s.size(), QSize(40, 40));
    // At the start only the red quadrant shows in the 40 px box.
    EXPECT_EQ(s.pixel(39, 39), qRgb(255, 0, 0));

    // Page Down twice: 50 — the whole image fits, a quarter of the width of 838 px.
    form_->Form_KeyDown(Qt::Key_PageDown);
    EXPECT_EQ(PreviewZoom, 50.0f);
    EXPECT_EQ(s.pixel(39, 39), qRgb(255, 0, 0));
    form_->Form_KeyDown(Qt::Key_PageDown);
    EXPECT_EQ(PreviewZoom, 200.0f);
    // Right arrow 30 times: the picture moves 1500 twips (100 px) left, so pixel 39 now shows
    // what lay at 139 px: still red at zoom 200 (red runs to 419 px).
    for (int i = 0; i < 30; ++i)
        form_->Form_KeyDown(Qt::Key_Right);
    EXPECT_EQ(PreviewX, -1500.0f);
    EXPECT_EQ(s.pixel(39, 39), qRgb(255, 0, 0));
    // F1 goes back to the start.
    form_->Form_KeyDown(Qt::Key_F1);
    EXPECT_EQ(PreviewX, 0.0f);
    // A key the preview doesn't know draws nothing.
    s.fill(Qt::black);
    form_->Form_KeyDown(Qt::Key_Q);
    EXPECT_EQ(s.pixel(0, 0), qRgb(0, 0, 0));

    // The slot list keeps its own use of the arrows: both follow a key sent to it.
    form_->KaiNameGrid->setFocus();
    clickRow(3);
    KeyPress(form_->KaiNameGrid, Qt::Key_Down);
    EXPECT_EQ(PreviewY, -50.0f);
    EXPECT_EQ(form_->KaiNameGrid->row(), 4);
    // The highlighted row and the held picture stay; a rename now acts on row 4, which is free.
    EXPECT_EQ(form_->KaiNameGrid->cellBackColor(3, 1), MakeColour(255, 255, 216));
    EXPECT_EQ(form_->TorikomiImg().size(), QSize(40, 40));
    // F1 is not used by the list; it reaches the window once.
    KeyPress(form_->KaiNameGrid, Qt::Key_PageUp);
    EXPECT_EQ(PreviewZoom, 350.0f);
    form_->Form_KeyDown(Qt::Key_Right);
    KeyPress(form_->KaiNameGrid, Qt::Key_F1);
    EXPECT_EQ(PreviewX, 0.0f);
    EXPECT_EQ(PreviewZoom, 200.0f);

    // Closing after panning and zooming: the next opening keeps the offset, not the zoom.
    form_->Form_KeyDown(Qt::Key_Left);
    form_->Form_KeyDown(Qt::Key_PageUp);
    form_->CmdGd_Click(1);
    open();
    EXPECT_EQ(PreviewX, 50.0f);
    EXPECT_EQ(PreviewZoom, 200.0f);
    clickRow(3);
    form_->Form_KeyDown(Qt::Key_Left);
    EXPECT_EQ(PreviewX, 100.0f);
    EXPECT_EQ(PreviewZoom, 200.0f);
    // The picture now starts 100 twips right: the box's first column stays white.
    EXPECT_EQ(form_->MainPict->surface().pixel(0, 20), kWhite);
    EXPECT_EQ(form_->MainPict->surface().pixel(10, 20), qRgb(255, 0, 0));
    PreviewX = 0;
    PreviewY = 0;
}

TEST_F(RegisterTest, OnlyTheBackButtonClosesTheWindow)
{
    writeTable("drawings/ZumenName.ini");
    open();
    form_->show();
    KeyPress(form_.get(), Qt::Key_Escape);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(form_->isVisible());
    form_->CmdGd[1]->click();
    EXPECT_FALSE(form_->isVisible());
}

// --- Renaming -------------------------------------------------------------------------------

TEST_F(RegisterTest, RenameChangesTheNameAndWritesTheTable)
{
    writeTable("drawings/ZumenName.ini");
    root_->writeBytes(Bmp(3), EncodeBmp24(Quadrants(4, 4)));
    open();
    const QByteArray image = root_->readBytes(Bmp(3));
    clickRow(3);
    {
        // Cancelled: nothing changes, no message.
        MessageScript script;
        DialogScriptGuard guard;
        guard.add(CancelName());
        const QByteArray before = table();
        form_->CmdGd_Click(5);
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_EQ(table(), before);
        EXPECT_EQ(cell(3, 1), QStringLiteral("１階平面図"));
    }
    MessageScript script;
    DialogScriptGuard guard;
    guard.add(TypeName(QStringLiteral("２階:平面,図")));
    form_->CmdGd_Click(5);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(cell(3, 1), QStringLiteral("２階：平面、図"));
    EXPECT_EQ(ZumenList[2].Name, QStringLiteral("２階：平面、図"));
    EXPECT_EQ(root_->readLines(kTableRel),
              (QStringList{QStringLiteral("ZZKai,3,２階：平面、図,3,2,"), QStringLiteral("ZZKai,7,屋根伏図,7,1,予備")}));
    // The picture stays where it was.
    EXPECT_EQ(root_->readBytes(Bmp(3)), image);

    // A free slot has no drawing to rename.
    script.clear();
    DialogScriptGuard none;
    clickRow(10);
    form_->CmdGd_Click(5);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("変更する図面を選択してください。")});
    EXPECT_TRUE(none.opened.isEmpty());
    EXPECT_TRUE(ZumenList[9].Name.isEmpty());
}

// A slot with a name and no image number (a table written elsewhere) finds its picture by
// its name. Renamed, it finds the picture of the name the table holds, at once and once the
// table is read again; a name the table can't give back as typed is refused and changes
// nothing.
TEST_F(RegisterTest, ASlotWithoutAnImageNumberFindsItsPictureByTheNameTheTableGivesBack)
{
    root_->writeLines(kTableRel, {QStringLiteral("ZZKai,4,旧,,1,")});
    root_->writeBytes(QStringLiteral("Data/P1/P1_新～名_4.bmp"), EncodeBmp24(Quadrants(30, 20)));
    open();
    clickRow(4);
    MessageScript script;
    {
        DialogScriptGuard guard;
        guard.add(TypeName(QStringLiteral("新〜名")));
        form_->CmdGd_Click(5);
    }
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(ZumenList[3].Name, QStringLiteral("新～名"));
    EXPECT_EQ(root_->readLines(kTableRel), QStringList{QStringLiteral("ZZKai,4,新～名,,1,")});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1)
            open();
        clickRow(4);
        EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(u'|').toStdString();
        EXPECT_EQ(cell(4, 1), QStringLiteral("新～名"));
        EXPECT_EQ(form_->TorikomiImg().size(), QSize(30, 20));
    }

    const QByteArray before = table();
    {
        DialogScriptGuard guard;
        guard.add(TypeName(QStringLiteral("新\U0001F600名")));
        form_->CmdGd_Click(5);
    }
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("使用できない文字が含まれています。( \U0001F600 )は保存できません。")});
    EXPECT_EQ(table(), before);
    EXPECT_EQ(cell(4, 1), QStringLiteral("新～名"));
    EXPECT_EQ(ZumenList[3].Name, QStringLiteral("新～名"));
}

// A rename whose table write is refused: the grid and the table in memory keep the name
// the file holds, so the next write of the table does not carry the refused name.
TEST_F(RegisterTest, ARenameThatCannotBeWrittenKeepsTheOldName)
{
    writeTable("drawings/ZumenName.ini");
    for (int n : {3, 7})
        root_->writeBytes(Bmp(n), EncodeBmp24(Quadrants(4, 4)));
    open();
    const QByteArray before = table();
    clickRow(3);
    MessageScript script;
    DialogScriptGuard guard;
    guard.add(TypeName(QStringLiteral("２階平面図")));
    {
        tvtest::ImmutableFile fixed(root_->path(kTableRel));
        if (!fixed.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        form_->CmdGd_Click(5);
    }
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ファイルに書き込めませんでした。\r\n")
                                          + QDir::toNativeSeparators(root_->path(kTableRel))});
    EXPECT_EQ(table(), before);
    EXPECT_EQ(cell(3, 1), QStringLiteral("１階平面図"));
    EXPECT_EQ(ZumenList[2].Name, QStringLiteral("１階平面図"));

    // Another drawing renamed: the table holds that change alone.
    script.clear();
    guard.add(TypeName(QStringLiteral("屋根伏図B")));
    clickRow(7);
    form_->CmdGd_Click(5);
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_EQ(root_->readLines(kTableRel),
              (QStringList{QStringLiteral("ZZKai,3,１階平面図,3,2,"), QStringLiteral("ZZKai,7,屋根伏図B,7,1,予備")}));
}
