// Drawings of large-format scans: registered from the clipboard, written and opened again
// by the register and by the trace editor; pictures beyond what a drawing may be are
// refused before anything is stored or decoded.
#include "common/testroot.h"
#include "drawings/drawingimages.h"
#include "namedialog_fixture.h"
#include "drawings/pdfrenameform.h"
#include "drawings/pdftourokuform.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using drawingstest::TypeName;
using tvtest::TestRoot;

namespace {

const QString kTableRel = QStringLiteral("WorkData/ZumenName.ini");
const QString kReadFailure = QStringLiteral("ファイルを読み込めませんでした。");

// A white sheet with a coloured block in three corners, so that a flipped or shifted
// picture shows.
QImage Scan(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, 20, 20, QColor(255, 0, 0));
    p.fillRect(w - 20, 0, 20, 20, QColor(0, 0, 255));
    p.fillRect(0, h - 20, 20, 20, QColor(0, 160, 0));
    return img;
}

// The headers of a 24-bit bitmap that states the given size and holds no pixels.
QByteArray BmpHeaderOnly(int w, int h)
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(w, b.data() + 18);
    qToLittleEndian<qint32>(h, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

class LargeDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::make_unique<TestRoot>();
        BukkenName = QStringLiteral("P1");
        QDir().mkpath(root_->path(QStringLiteral("Data/P1")));
        MainDList.clear();
        UndoList.clear();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        MainDList.clear();
        UndoList.clear();
    }
    // Pastes the clipboard's picture into slot row of a register window opened for it.
    QStringList pasteInto(int row, const QString& name)
    {
        PdfTourokuForm form(nullptr);
        form.KaiNameGrid->setRow(row);
        form.KaiNameGrid->setCol(1);
        form.KaiNameGrid_Click();
        MessageScript script;
        DialogScriptGuard guard;
        guard.add(TypeName(name));
        form.CmdGd_Click(2);
        return script.texts();
    }

    std::unique_ptr<TestRoot> root_;
};

} // namespace

TEST_F(LargeDrawingTest, AnA1ScanRegistersAndOpensInTheRegisterAndTheEditor)
{
    // An A1 plan at 300 dpi: about 280 MB as the picture the editor holds.
    const QSize size(10000, 7000);
    {
        const QImage scan = Scan(size.width(), size.height());
        QGuiApplication::clipboard()->setImage(scan);
    }
    EXPECT_EQ(pasteInto(1, QStringLiteral("1階平面図")), QStringList{QStringLiteral("登録しました。")});
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(QFileInfo(root_->path(QStringLiteral("Data/P1/P1_bmp_1.bmp"))).size(),
              54 + qint64(size.width()) * 3 * size.height());
    ASSERT_EQ(ZumenList[0].Name, QStringLiteral("1階平面図"));

    {
        // The register shows it again when its slot is clicked.
        PdfTourokuForm form(nullptr);
        MessageScript script;
        form.KaiNameGrid->setRow(1);
        form.KaiNameGrid->setCol(1);
        form.KaiNameGrid_Click();
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_EQ(form.TorikomiImg().size(), size);
    }

    // The trace editor opens the drawing with its picture.
    LoadSaveZumenName(0);
    auto editor = std::make_unique<SinInpForm>(nullptr);
    ASSERT_TRUE(editor->Form_Load());
    MessageScript script;
    editor->ClickZumenRow(1);
    // (It has no scale yet, which the editor says; the picture itself reads.)
    for (const QString& text : script.texts())
        EXPECT_FALSE(text.startsWith(kReadFailure)) << text.toStdString();
    EXPECT_EQ(CurZumenNo, QStringLiteral("1"));
    const QImage& shown = editor->Disp.LoadImg;
    ASSERT_EQ(shown.size(), size);
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(size.width() - 5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(5, size.height() - 5), qRgb(0, 160, 0));
    EXPECT_EQ(shown.pixel(size.width() - 5, size.height() - 5), qRgb(255, 255, 255));
    editor.reset();
    DropSinInpForm();
}

TEST_F(LargeDrawingTest, TheBoundIsTwoGibibytesHeldAndSidesOf32767Pixels)
{
    const struct {
        QSize size;
        bool fits;
    } cases[] = {
        {QSize(10000, 7000), true},
        {QSize(32767, 16384), true},   // the longest side, just under 2 GiB
        {QSize(23170, 23170), true},   // just under 2 GiB
        {QSize(23171, 23171), false},  // just over 2 GiB
        {QSize(32768, 1), false},      // a side too long
        {QSize(1, 32768), false},
        {QSize(0, 10), false},
        {QSize(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZumenImageFits(c.size), c.fits) << c.size.width() << "x" << c.size.height();
}

TEST_F(LargeDrawingTest, ABitmapStatingMoreThanTheBoundIsRefusedUndecoded)
{
    // Headers alone: a reader that went on to decode would find no pixels and fail
    // otherwise, and one that allocated first would take gigabytes.
    for (const QSize stated : {QSize(30000, 20000), QSize(40000, 100), QSize(100, 40000)}) {
        SCOPED_TRACE(stated.width());
        const QString rel = QStringLiteral("Data/P1/P1_bmp_1.bmp");
        root_->writeBytes(rel, BmpHeaderOnly(stated.width(), stated.height()));
        MessageScript script;
        QImage img(2, 2, QImage::Format_RGB32);
        EXPECT_FALSE(LoadZumenImage(root_->path(rel), img));
        EXPECT_TRUE(img.isNull());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, kReadFailure + QStringLiteral("\r\n") + root_->path(rel));
    }
}

TEST_F(LargeDrawingTest, APictureBeyondTheBoundIsNotRegistered)
{
    root_->writeBytes(kTableRel, tvtest::Fixture(QStringLiteral("drawings/ZumenName.ini")));
    const QByteArray tableBefore = root_->readBytes(kTableRel);
    const QString slotFile = root_->path(QStringLiteral("Data/P1/P1_bmp_1.bmp"));
    // 24,000 x 23,000 would take 2.2 GB as the held picture; as one bit a pixel it is
    // 69 MB, never touched.
    const QImage huge(24000, 23000, QImage::Format_Mono);
    ASSERT_FALSE(huge.isNull());

    // Pasted: refused before the name is asked; the clipboard keeps the picture.
    QGuiApplication::clipboard()->setImage(huge);
    {
        PdfTourokuForm form(nullptr);
        form.KaiNameGrid->setRow(1);
        form.KaiNameGrid->setCol(1);
        form.KaiNameGrid_Click();
        MessageScript script;
        DialogScriptGuard guard;
        form.CmdGd_Click(2);
        EXPECT_TRUE(guard.opened.isEmpty());
        EXPECT_EQ(script.texts(), QStringList{kReadFailure + QStringLiteral("\r\n") + slotFile});
        EXPECT_TRUE(form.TorikomiImg().isNull());
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), huge.size());
    }
    QGuiApplication::clipboard()->clear();

    // Registered directly, over a drawing whose scale was marked for dropping: nothing is
    // written and the scale is live again.
    LoadSaveZumenName(0);
    MainDRec scale;
    scale.Status = kStatusAlive;
    scale.ZumenNo = QStringLiteral("1");
    scale.Name = QStringLiteral("Scale");
    MainDList = {scale};
    const QList<qsizetype> dropped = DropZumenScale(QStringLiteral("1"));
    ASSERT_EQ(dropped.size(), 1);
    MessageScript script;
    EXPECT_FALSE(RegisterZumenImage(huge, 1, QStringLiteral("大判"), dropped));
    EXPECT_EQ(script.texts(), QStringList{kReadFailure + QStringLiteral("\r\n") + slotFile});
    EXPECT_EQ(MainDList[0].Status, kStatusAlive);
    EXPECT_FALSE(QFileInfo::exists(slotFile));
    EXPECT_FALSE(QFileInfo::exists(root_->path(QStringLiteral("WorkData/KariSave-1.txt"))));
    EXPECT_EQ(root_->readBytes(kTableRel), tableBefore);
    EXPECT_NE(ZumenList[0].Name, QStringLiteral("大判"));
}
