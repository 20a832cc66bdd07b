// The new-project, open and save-as dialogs, driven without a modal loop: their
// refusals and messages, the list of project files newest first, and what they hand
// to the project-file operations.
#include "app/betunameform.h"
#include "app/fileopenform.h"
#include "app/newfordaform.h"
#include "app/project.h"
#include "app/startup.h"
#include "common/realevents.h"
#include "common/testroot.h"
#include "platform/core/datatree.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using tvtest::KeyPress;
using tvtest::TestRoot;

namespace {

const QString kBadName = QStringLiteral("使用できない文字が含まれています。( %1 )は保存できません。");

// A project folder as the system leaves it: "info.ini" with the date and project files.
void MakeProject(const TestRoot& root, const QString& name, const QString& date,
                 const QStringList& files)
{
    if (!date.isNull())
        root.writeLines(QStringLiteral("Data/") + name + QStringLiteral("/info.ini"), {date});
    QDir().mkpath(root.path(QStringLiteral("Data/") + name));
    for (const QString& f : files)
        root.writeLines(QStringLiteral("Data/") + name + QLatin1Char('/') + f + QStringLiteral(".qzw"),
                        {QStringLiteral("ZZ01,") + f});
}

QStringList GridRow(const tv::Grid* g, int row)
{
    QStringList out;
    for (int c = 0; c < g->cols(); ++c)
        out.append(g->textMatrix(row, c));
    return out;
}

QStringList DataEntries(const QString& root)
{
    return QDir(QDir(root).filePath(QStringLiteral("Tollvane/Data"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

// ---- new project --------------------------------------------------------------------

TEST(NewFordaForm, RefusesNamesAndStaysOpenWithNothingWritten)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("既存"), QStringLiteral("2024/01/10"), {QStringLiteral("既存")});
    MakeProject(root, QStringLiteral("Site"), QStringLiteral("2024/01/11"), {QStringLiteral("Site")});
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("物件名を入力してください。")},
        {QStringLiteral("　 \t "), QStringLiteral("物件名を入力してください。")},
        {QStringLiteral("案."), kBadName.arg(QStringLiteral("末尾の."))},
        {QStringLiteral(".案"), kBadName.arg(QStringLiteral("先頭の."))},
        {QStringLiteral("."), kBadName.arg(QStringLiteral("末尾の."))},
        {QStringLiteral(".."), kBadName.arg(QStringLiteral("末尾の."))},
        {QStringLiteral("a/b?c"), kBadName.arg(QStringLiteral("?"))},
        {QStringLiteral("a\\b"), kBadName.arg(QStringLiteral("\\"))},
        // A character the text files can't hold would not read back from "BukkenName.ini".
        {QStringLiteral("現場\U0001F600"), kBadName.arg(QStringLiteral("\U0001F600"))},
        {QStringLiteral(" 既存 "), QStringLiteral("同じ名称の物件がありますので登録できません。")},
        // On a disk that ignores letter case these are the folder "Site".
        {QStringLiteral("SITE"), QStringLiteral("同じ名称の物件がありますので登録できません。")},
        {QStringLiteral("site"), QStringLiteral("同じ名称の物件がありますので登録できません。")},
        // "<name>_bmp_50.bmp" would pass the file system's 255 bytes of a name: 245 + 11,
        // and 82 characters of three bytes each + 11.
        {QString(245, QLatin1Char('a')), tv::kNameTooLongMessage},
        {QString(82, QChar(0x73FE)), tv::kNameTooLongMessage},
    };
    tv::BukkenName = QStringLiteral("今の現場");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        tv::MessageScript msgs;
        tv::BukkenDlgMode = 0;
        tv::NewFordaForm form(nullptr);
        form.show();
        form.InpText->setText(c.typed);
        form.CmdGd_Click(1);
        EXPECT_EQ(msgs.texts(), QStringList({c.message}));
        EXPECT_EQ(msgs.messages.first().title, QStringLiteral("確認"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.InpText->text(), c.typed);
        EXPECT_EQ(tv::BukkenDlgMode, 0);
        EXPECT_EQ(tv::BukkenName, QStringLiteral("今の現場"));
        EXPECT_EQ(DataEntries(root.root()), QStringList({QStringLiteral("Site"), QStringLiteral("既存")}));
        EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("set/BukkenName.ini"))));
    }
}

TEST(NewFordaForm, TheLongestNameThatFitsMakesEveryFile)
{
    TestRoot root;
    QString name;
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::CheckNewBukkenName(QString(244, QLatin1Char('a')), {}, name));
    ASSERT_TRUE(tv::CreateBukken(name));
    const QString image = root.path(QStringLiteral("Data/") + name + QLatin1Char('/') + name
                                    + QStringLiteral("_bmp_50.bmp"));
    EXPECT_TRUE(tv::SafeWrite(image, QByteArray("BM")));
    EXPECT_TRUE(msgs.messages.isEmpty());
    QString copy;
    EXPECT_TRUE(tv::CheckCopyName(QString(251, QLatin1Char('b')), {}, copy));
}

TEST(NewFordaForm, CreatesTheCleanedNameThroughF12)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("abc"), QStringLiteral("2024/01/10"), {QStringLiteral("abc")});
    tv::MessageScript msgs;
    tv::DialogScriptGuard dialogs;
    dialogs.add([](QDialog* d) {
        auto* form = qobject_cast<tv::NewFordaForm*>(d);
        // Letter case counts: "abc" exists, "ABC" is new. "," and the wave dash are cleaned.
        form->InpText->setText(QStringLiteral(" ABC,1〜2 "));
        KeyPress(form->InpText, Qt::Key_F12);
        return form->result();
    });
    tv::BukkenDlgMode = 0;
    tv::NewFordaForm form(nullptr);
    EXPECT_EQ(form.FordaNameList, QStringList({QStringLiteral("abc")}));
    EXPECT_EQ(tv::ExecDialog(&form), int(QDialog::Accepted));

    const QString name = QStringLiteral("ABC、1～2");
    EXPECT_EQ(tv::BukkenDlgMode, 0);
    EXPECT_EQ(tv::BukkenName, name);
    EXPECT_EQ(tv::BukkenPath, tv::BukkenFilePath(name, name));
    EXPECT_TRUE(QFileInfo(tv::BukkenPath).isFile());
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("入力を開始できます。")}));
    EXPECT_EQ(root.readLines(QStringLiteral("set/BukkenName.ini")), QStringList({name, tv::BukkenPath}));
    EXPECT_EQ(tv::FileLabelText(tv::BukkenPath, tv::BukkenName), QStringLiteral("基本積算"));
}

TEST(NewFordaForm, GoingBackWritesNothing)
{
    TestRoot root;
    tv::BukkenName = QStringLiteral("今の現場");
    tv::BukkenPath = QStringLiteral("/somewhere/今の現場.qzw");
    for (bool byKey : {false, true}) {
        tv::MessageScript msgs;
        tv::BukkenDlgMode = 0;
        tv::NewFordaForm form(nullptr);
        EXPECT_TRUE(form.FordaNameList.isEmpty());
        form.show();
        form.InpText->setText(QStringLiteral("新現場"));
        // Escape does not leave the dialog.
        KeyPress(form.InpText, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        if (byKey)
            KeyPress(form.InpText, Qt::Key_F9);
        else
            form.CmdGd[0]->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(tv::BukkenDlgMode, -1);
        EXPECT_TRUE(msgs.texts().isEmpty());
    }
    EXPECT_EQ(tv::BukkenName, QStringLiteral("今の現場"));
    EXPECT_EQ(tv::BukkenPath, QStringLiteral("/somewhere/今の現場.qzw"));
    EXPECT_TRUE(DataEntries(root.root()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tv::WorkPaths[tv::SlotMainData]));
}

TEST(ProjectDialogs, PlaceThemselvesByTheMainWindow)
{
    TestRoot root;
    QWidget main;
    main.move(300, 200);
    main.resize(492, 429);
    main.show();
    const QRect frame = main.frameGeometry();
    tv::NewFordaForm newForm(&main);
    EXPECT_EQ(newForm.pos(), QPoint(frame.left(), tv::TwipsToPixels(1000)));
    EXPECT_EQ(newForm.windowTitle(), QStringLiteral("新規物件作成"));
    tv::BetuNameForm asForm(&main);
    EXPECT_EQ(asForm.pos(), QPoint(frame.left(), frame.top() + tv::TwipsToPixels(500)));
    EXPECT_EQ(asForm.windowTitle(), QStringLiteral("別名で保存"));
    tv::FileOpenForm openForm(&main);
    EXPECT_EQ(openForm.pos(), QPoint(tv::TwipsToPixels(500), tv::TwipsToPixels(500)));
    EXPECT_EQ(openForm.windowTitle(), QStringLiteral("開く"));
    for (QDialog* d : std::initializer_list<QDialog*>{&newForm, &asForm, &openForm})
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
}

// Every text of the three dialogs can be read whole inside its control and window.
TEST(ProjectDialogs, TextsFitTheirControls)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("現場"), QStringLiteral("2024/05/05"), {QStringLiteral("現場")});
    tv::BukkenName = QStringLiteral("現場");
    tv::NewFordaForm newForm(nullptr);
    tv::BetuNameForm asForm(nullptr);
    tv::FileOpenForm openForm(nullptr);
    for (QDialog* d : std::initializer_list<QDialog*>{&newForm, &asForm, &openForm}) {
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(d))
                continue;
            SCOPED_TRACE((d->objectName() + QLatin1Char(' ') + l->text()).toStdString());
            const QRect inWindow(l->mapTo(d, QPoint(0, 0)), l->size());
            EXPECT_TRUE(d->rect().contains(inWindow));
            if (l->wordWrap()) {
                EXPECT_LE(l->heightForWidth(l->width()), l->height());
            } else {
                EXPECT_LE(l->sizeHint().width(), l->width());
            }
        }
    }
}

// ---- open -------------------------------------------------------------------------

TEST(FileOpenForm, ListsEveryProjectFileNewestFirst)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("旧現場"), QStringLiteral("2023/10/05"),
                {QStringLiteral("旧現場"), QStringLiteral("第1案"), QStringLiteral("第2案")});
    MakeProject(root, QStringLiteral("九月"), QStringLiteral("2024/9/01"), {QStringLiteral("九月")});
    MakeProject(root, QStringLiteral("十月"), QStringLiteral("2024/10/01"), {QStringLiteral("十月")});
    MakeProject(root, QStringLiteral("空"), QStringLiteral("2025/01/01"), {});
    MakeProject(root, QStringLiteral("日付なし"), QString(), {QStringLiteral("日付なし")});
    root.writeBytes(QStringLiteral("Data/十月/メモ.txt"), "not a project file\r\n");

    tv::BukkenDlgMode = 1;
    tv::FileOpenForm form(nullptr);
    const tv::Grid* g = form.FileGrid;
    ASSERT_EQ(g->rows(), 7);
    EXPECT_EQ(g->fixedRows(), 1);
    EXPECT_EQ(g->fixedCols(), 4);
    const QStringList expected[] = {
        {"No", "年", "月", "日", "部件名", "基本積算又は別名"},
        // Month 10 before month 9: dates compare as numbers, not as text.
        {"1", "2024", "10", "01", "十月", "基本積算"},
        {"2", "2024", "9", "01", "九月", "基本積算"},
        // One project's files by their labels, descending.
        {"3", "2023", "10", "05", "旧現場", "第2案"},
        {"4", "2023", "10", "05", "旧現場", "第1案"},
        {"5", "2023", "10", "05", "旧現場", "基本積算"},
        // A project without "info.ini" is listed with blank dates.
        {"6", "", "", "", "日付なし", "基本積算"},
    };
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(GridRow(g, r), expected[r]) << "row " << r;
    const int widths[] = {400, 500, 350, 350, 6000, 5000};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g->colWidth(c), widths[c]);
    EXPECT_EQ(g->width(), tv::TwipsToPixels(12600 + 250));
    EXPECT_EQ(g->rowHeight(0), 450);
    EXPECT_EQ(g->rowHeight(1), 320);
    EXPECT_EQ(g->cellBackColor(1, 0), tv::MakeColour(224, 221, 193));
    EXPECT_EQ(form.selectedRow(), -1);
}

TEST(FileOpenForm, OneFileOneRowAndNoFileOnlyTheHeader)
{
    TestRoot root;
    {
        tv::FileOpenForm form(nullptr);
        EXPECT_EQ(form.FileGrid->rows(), 1);
        tv::MessageScript msgs;
        form.show();
        tv::BukkenDlgMode = 1;
        form.CmdGd_Click(1);
        EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("選択してください。")}));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(tv::BukkenDlgMode, 1);
        // A click on the heading chooses nothing.
        form.FileGrid_Click(0);
        form.CmdGd_Click(1);
        EXPECT_EQ(msgs.texts().size(), 2);
    }
    MakeProject(root, QStringLiteral("唯一"), QStringLiteral("2024/05/05"), {QStringLiteral("唯一")});
    tv::FileOpenForm form(nullptr);
    EXPECT_EQ(form.FileGrid->rows(), 2);
}

TEST(FileOpenForm, ClickColoursTheChosenRow)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("現場"), QStringLiteral("2024/05/05"),
                {QStringLiteral("現場"), QStringLiteral("案1"), QStringLiteral("案2")});
    tv::FileOpenForm form(nullptr);
    form.FileGrid_Click(2);
    form.FileGrid_Click(3);
    EXPECT_EQ(form.selectedRow(), 3);
    const tv::Colour chosen = tv::MakeColour(255, 255, 216);
    const tv::Colour white = tv::MakeColour(255, 255, 255);
    for (int r = 1; r <= 3; ++r) {
        for (int c : {4, 5})
            EXPECT_EQ(form.FileGrid->cellBackColor(r, c), r == 3 ? chosen : white) << r << "," << c;
    }
}

TEST(FileOpenForm, ChoosingAFileHandsItOnByMode)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("現場"), QStringLiteral("2024/05/05"),
                {QStringLiteral("現場"), QStringLiteral("第2案")});
    const QString copy = tv::BukkenFilePath(QStringLiteral("現場"), QStringLiteral("第2案"));
    const QString main = tv::BukkenFilePath(QStringLiteral("現場"), QStringLiteral("現場"));

    // Open: the copy becomes the current project file; its label is the copy's name.
    tv::BukkenName = QStringLiteral("前");
    tv::BukkenPath = QStringLiteral("/前/前.qzw");
    tv::BukkenDlgMode = 1;
    {
        tv::FileOpenForm form(nullptr);
        ASSERT_EQ(form.FileGrid->textMatrix(1, 5), QStringLiteral("第2案"));
        form.FileGrid_Click(1);
        form.CmdGd_Click(1);
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(tv::BukkenDlgMode, 1);
    EXPECT_EQ(tv::BukkenName, QStringLiteral("現場"));
    EXPECT_EQ(tv::BukkenPath, copy);
    EXPECT_EQ(tv::FileLabelText(tv::BukkenPath, tv::BukkenName), QStringLiteral("第2案"));

    // Item import: only the import path is set.
    tv::ImportPath.clear();
    tv::BukkenDlgMode = 2;
    {
        tv::FileOpenForm form(nullptr);
        form.FileGrid_Click(2);
        form.CmdGd_Click(1);
    }
    EXPECT_EQ(tv::BukkenDlgMode, 2);
    EXPECT_EQ(tv::ImportPath, main);
    EXPECT_EQ(tv::BukkenPath, copy);

    // Cancel.
    tv::ImportPath.clear();
    {
        tv::FileOpenForm form(nullptr);
        form.FileGrid_Click(2);
        form.CmdGd[0]->click();
    }
    EXPECT_EQ(tv::BukkenDlgMode, -1);
    EXPECT_TRUE(tv::ImportPath.isEmpty());
    EXPECT_EQ(tv::BukkenPath, copy);
}

TEST(FileOpenForm, AnOpenThatFailsPutsTheFormerProjectBack)
{
    TestRoot root;
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::CreateBukken(QStringLiteral("今")));
    const QString name = tv::BukkenName;
    const QString path = tv::BukkenPath;
    MakeProject(root, QStringLiteral("壊れ"), QStringLiteral("2030/01/01"), {});
    QDir().mkpath(root.path(QStringLiteral("Data/壊れ/壊れ.qzw")));  // a folder, not a file
    MakeProject(root, QStringLiteral("壊れ2"), QStringLiteral("2030/01/01"), {QStringLiteral("壊れ2")});

    tv::BukkenDlgMode = 1;
    {
        tv::FileOpenForm form(nullptr);
        ASSERT_EQ(form.FileGrid->textMatrix(1, 4), QStringLiteral("壊れ2"));
        form.FileGrid_Click(1);
        form.CmdGd_Click(1);
    }
    ASSERT_EQ(tv::BukkenName, QStringLiteral("壊れ2"));
    // The file goes away between the choice and the open.
    QFile::remove(tv::BukkenPath);
    msgs.clear();
    EXPECT_FALSE(tv::LoadSaveBukken(1));
    EXPECT_EQ(tv::BukkenName, name);
    EXPECT_EQ(tv::BukkenPath, path);
    EXPECT_EQ(root.readLines(QStringLiteral("set/BukkenName.ini")), QStringList({name, path}));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(QStringLiteral("ファイルを読み込めませんでした。")));
}

// ---- save as ----------------------------------------------------------------------

TEST(BetuNameForm, ListsTheCopiesAndRefusesNames)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("現場"), QStringLiteral("2024/05/05"),
                {QStringLiteral("現場"), QStringLiteral("b案"), QStringLiteral("a案")});
    tv::BukkenName = QStringLiteral("現場");
    tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("現場"), QStringLiteral("現場"));
    const QString path = tv::BukkenPath;
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QStringLiteral("  "), QStringLiteral("登録する名称を入力してください｡ ")},
        {QStringLiteral(" 基本積算 "), QStringLiteral("その名称は使用できません。 ")},
        {QStringLiteral("a案"), QStringLiteral("登録済と同じ名前は使用できません。 ")},
        {QStringLiteral("A案"), QStringLiteral("登録済と同じ名前は使用できません。 ")},
        {QStringLiteral("案*"), kBadName.arg(QStringLiteral("*"))},
        {QStringLiteral("案."), kBadName.arg(QStringLiteral("末尾の."))},
        {QStringLiteral("../案"), kBadName.arg(QStringLiteral("/"))},
        // The character that carries a byte CP932 can't read is no character of a name.
        {QStringLiteral("案") + QChar(tv::kCarriedBase + 0x82), kBadName.arg(QChar(tv::kCarriedBase + 0x82))},
        // "<copy>.qzw" would pass the file system's 255 bytes of a name.
        {QString(252, QLatin1Char('b')), tv::kNameTooLongMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        tv::MessageScript msgs;
        tv::BetuNameForm form(nullptr);
        QStringList listed;
        for (int i = 0; i < form.KouhoList->count(); ++i)
            listed.append(form.KouhoList->item(i)->text());
        EXPECT_EQ(listed, QStringList({QStringLiteral("a案"), QStringLiteral("b案")}));
        form.show();
        tv::BukkenDlgMode = 7;
        form.InpTx->setText(c.typed);
        KeyPress(form.InpTx, Qt::Key_F12);
        EXPECT_EQ(msgs.texts(), QStringList({c.message}));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.InpTx->text(), c.typed);
        EXPECT_EQ(tv::BukkenDlgMode, 7);
        EXPECT_EQ(tv::BukkenPath, path);
    }
}

// Files named in another letter case, as a disk that ignores case shows them: the list
// holds the copies by their names, and a name that equals the main file's or a copy's
// letter case aside is the same file, refused; the main file's own name is its file.
TEST(BetuNameForm, ANameInAnotherLetterCaseIsTheSameFile)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("Site"), QStringLiteral("2024/05/05"), {});
    for (const char* f : {"SITE.QZW", "Copy.Qzw"})
        root.writeLines(QStringLiteral("Data/Site/") + QLatin1String(f), {QStringLiteral("ZZ01,x")});
    tv::BukkenName = QStringLiteral("Site");
    const QString main = tv::BukkenFilePath(QStringLiteral("Site"), QStringLiteral("Site"));
    EXPECT_EQ(main, QDir::toNativeSeparators(root.path(QStringLiteral("Data/Site/SITE.QZW"))));
    const QStringList before = QDir(root.path(QStringLiteral("Data/Site"))).entryList(QDir::Files);
    const struct {
        QString typed;
        QString message;  // empty: accepted
        QString file;
    } cases[] = {
        {QStringLiteral("copy"), QStringLiteral("登録済と同じ名前は使用できません。 "), {}},
        {QStringLiteral("COPY"), QStringLiteral("登録済と同じ名前は使用できません。 "), {}},
        {QStringLiteral("site"), QStringLiteral("登録済と同じ名前は使用できません。 "), {}},
        {QStringLiteral("SITE"), QStringLiteral("登録済と同じ名前は使用できません。 "), {}},
        {QStringLiteral("Site"), QString(), QStringLiteral("SITE.QZW")},
        {QStringLiteral("Other"), QString(), QStringLiteral("Other.qzw")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        tv::MessageScript msgs;
        tv::BukkenPath = main;
        tv::BukkenDlgMode = -1;
        tv::BetuNameForm form(nullptr);
        EXPECT_EQ(form.KouhoList->count(), 1);
        EXPECT_EQ(form.KouhoList->item(0)->text(), QStringLiteral("Copy"));
        form.InpTx->setText(c.typed);
        form.CmdGd[1]->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.texts().isEmpty());
            EXPECT_EQ(tv::BukkenDlgMode, 1);
            EXPECT_EQ(tv::BukkenPath, QDir::toNativeSeparators(root.path(QStringLiteral("Data/Site/") + c.file)));
        } else {
            EXPECT_EQ(msgs.texts(), QStringList{c.message});
            EXPECT_EQ(tv::BukkenDlgMode, -1);
            EXPECT_EQ(tv::BukkenPath, main);
        }
        EXPECT_EQ(QDir(root.path(QStringLiteral("Data/Site"))).entryList(QDir::Files), before);
    }
}

// Project folders holding files whose names differ only in letter case, as a tree written
// by an older program on a disk that tells case apart leaves them. Every row of the open
// dialog opens a file of its own, reads it and saves into it, and every file is opened by
// a row; a row's label is its own file's name. The one row "基本積算" is the file the main
// window's label, the save-as to the project's name and the save-as list take for the
// main file.
TEST(FileOpenForm, EveryRowOpensTheFileItListsThoughNamesDifferOnlyInLetterCase)
{
    const struct {
        const char* project;
        QStringList files;  // sorted by name
        const char* main;   // nullptr: none
    } cases[] = {
        {"P1", {"Copy.qzw", "P1.QZW", "P1.qzw", "copy.QZW"}, "P1.qzw"},
        {"P1", {"p1.QZW"}, "p1.QZW"},
        {"P1", {"P1.Qzw", "p1.qzw"}, "P1.Qzw"},
        // The ending in another case: the first by name of those named as the project.
        {"P1", {"P1.QZW", "P1.Qzw", "p1.qzw"}, "P1.QZW"},
        {"p1", {"P1.qzw", "p1.QZW"}, "p1.QZW"},
        {"P1", {"A.qzw", "a.QZW", "a.qzw"}, nullptr},
    };
    const QString kihon = QStringLiteral("基本積算");
    for (const auto& c : cases) {
        const QString project = QString::fromUtf8(c.project);
        const QString main = c.main ? QString::fromUtf8(c.main) : QString();
        SCOPED_TRACE((project + QLatin1Char(' ') + c.files.join(QLatin1Char(' '))).toStdString());
        TestRoot root;
        MakeProject(root, project, QStringLiteral("2024/05/05"), {});
        auto record = [](const QString& file) { return QStringLiteral("1:") + file; };
        for (const QString& f : c.files)
            root.writeLines(QStringLiteral("Data/") + project + QLatin1Char('/') + f,
                            {QStringLiteral("ZZ01,MainD,1,alive,内装,") + record(f) + QStringLiteral(",-1,1")});
        const QDir folder(root.path(QStringLiteral("Data/") + project));
        auto pathOf = [&](const QString& f) { return QDir::toNativeSeparators(folder.filePath(f)); };

        tv::MessageScript msgs;
        tv::BukkenDlgMode = 1;
        tv::FileOpenForm form(nullptr);
        tv::BukkenDlgMode = 2;
        tv::FileOpenForm importForm(nullptr);
        ASSERT_EQ(form.FileGrid->rows(), 1 + c.files.size());
        QStringList opened;
        QStringList mains;
        for (int r = 1; r < form.FileGrid->rows(); ++r) {
            SCOPED_TRACE(r);
            tv::BukkenDlgMode = 1;
            form.FileGrid_Click(r);
            form.CmdGd_Click(1);
            EXPECT_EQ(tv::BukkenName, project);
            const QString file = QFileInfo(tv::BukkenPath).fileName();
            opened.append(file);
            ASSERT_EQ(tv::BukkenPath, pathOf(file));
            const QString label = form.FileGrid->textMatrix(r, 5);
            EXPECT_EQ(label, file == main ? kihon : tv::ProjectFileStem(file));
            if (label == kihon)
                mains.append(file);
            // The main window labels the file so.
            EXPECT_EQ(tv::FileLabelText(tv::BukkenPath, tv::BukkenName), label);
            // The item import takes the same file.
            tv::BukkenDlgMode = 2;
            importForm.FileGrid_Click(r);
            importForm.CmdGd_Click(1);
            EXPECT_EQ(tv::ImportPath, tv::BukkenPath);
            EXPECT_EQ(QFileInfo(tv::BukkenPath).fileName(), file);

            // Opened, its own records are read, and a save writes into it alone.
            ASSERT_TRUE(tv::LoadSaveBukken(1));
            ASSERT_TRUE(tv::LoadMainData());
            ASSERT_EQ(tv::MainDList.size(), 1);
            EXPECT_EQ(tv::MainDList[0].Name, record(file));
            tv::MainDList[0].Name = record(file) + QStringLiteral("済");
            ASSERT_TRUE(tv::SaveMainData(0));
            ASSERT_TRUE(tv::LoadSaveBukken(2));
            for (const QString& f : c.files) {
                const QString held = root.readLines(QStringLiteral("Data/") + project + QLatin1Char('/') + f).join(
                    QLatin1Char('|'));
                EXPECT_EQ(held.contains(record(f) + QStringLiteral("済")), opened.contains(f)) << f.toStdString();
            }
        }
        std::sort(opened.begin(), opened.end());
        EXPECT_EQ(opened, c.files);
        EXPECT_EQ(mains, main.isEmpty() ? QStringList() : QStringList{main});
        for (const QString& m : msgs.texts())
            EXPECT_TRUE(m == QStringLiteral("読込みました。") || m == QStringLiteral("現在作業中のデータを保存しました。"))
                << m.toStdString();

        // Save as: the project's own name is its main file, the list holds every other.
        QStringList copies;
        for (const QString& f : c.files)
            if (f != main)
                copies.append(tv::ProjectFileStem(f));
        EXPECT_EQ(tv::ListCopyNames(project), copies);
        if (!main.isEmpty()) {
            EXPECT_EQ(tv::BukkenFilePath(project, project), pathOf(main));
        }
        tv::MainDList.clear();
    }
}

// Project folders made outside the program whose names hold what the cleaning of typed
// names changes, each beside the folder the cleaned name makes, and folders whose names
// "set/BukkenName.ini" can't hold: a row opens the file it lists in its own folder, or, where
// the folder's name can't be the project's, is refused with the folder named, nothing
// opened or written. An item import takes the row's own file whatever its folder's name.
TEST(FileOpenForm, ARowOpensOnlyTheFolderItListsOrIsRefused)
{
    const struct {
        const char16_t* folder;
        bool opens;
    } cases[] = {
        {u"X,Y", false},   {u"X、Y", true}, {u"X'Y", true},     {u"X’Y", true},  {u"X:Y", true},
        {u"X：Y", true},   {u"X･Y", true},  {u"X・Y", true},    {u"X\tY", true}, {u"XY", true},
        {u"X\u3000Y", true}, {u"X Y", true}, {u" XZ ", true},   {u"XZ", true},   {u"W\nV", false},
        {u"WV", true},     {u"X\U0001F600Y", false}, {u"X\u301CY", false}, {u"X\uFF5EY", true},
    };
    TestRoot root;
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::CreateBukken(QStringLiteral("今")));
    const QString beforeName = tv::BukkenName;
    const QString beforePath = tv::BukkenPath;
    auto record = [](const QString& folder) { return QStringLiteral("1:") + QString(folder).replace(u'\n', u'|'); };
    QMap<QString, bool> opens;
    for (const auto& c : cases) {
        const QString folder = QString::fromUtf16(c.folder);
        opens[folder] = c.opens;
        MakeProject(root, folder, QStringLiteral("2024/05/05"), {});
        root.writeLines(QStringLiteral("Data/") + folder + QStringLiteral("/Other.qzw"),
                        {QStringLiteral("ZZ01,MainD,1,alive,内装,") + record(folder) + QStringLiteral(",-1,1")});
    }
    const QDir data(tv::DataDir());
    auto fileOf = [&](const QString& folder) {
        return QDir::toNativeSeparators(QDir(data.filePath(folder)).filePath(QStringLiteral("Other.qzw")));
    };
    QMap<QString, QByteArray> held;
    for (const auto& c : cases)
        held[QString::fromUtf16(c.folder)] = root.readBytes(QStringLiteral("Data/") + QString::fromUtf16(c.folder) + QStringLiteral("/Other.qzw"));

    tv::BukkenDlgMode = 1;
    tv::FileOpenForm form(nullptr);
    tv::BukkenDlgMode = 2;
    tv::FileOpenForm importForm(nullptr);
    QStringList opened;
    for (int r = 1; r < form.FileGrid->rows(); ++r) {
        if (form.FileGrid->textMatrix(r, 5) != QStringLiteral("Other"))
            continue;
        const QString folder = form.FileGrid->textMatrix(r, 4);
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(opens.contains(folder));

        // The import reads the row's own file.
        tv::BukkenDlgMode = 2;
        importForm.FileGrid_Click(r);
        importForm.CmdGd_Click(1);
        EXPECT_EQ(tv::ImportPath, fileOf(folder));

        tv::BukkenDlgMode = 1;
        const QString name = tv::BukkenName;
        const QString path = tv::BukkenPath;
        const QByteArray current = root.readBytes(QStringLiteral("set/BukkenName.ini"));
        msgs.clear();
        form.FileGrid_Click(r);
        form.CmdGd_Click(1);
        if (!opens[folder]) {
            EXPECT_EQ(msgs.texts(), QStringList{tv::kUnusableFolderMessage + QStringLiteral("\r\n")
                                                + QDir::toNativeSeparators(data.filePath(folder))});
            EXPECT_EQ(tv::BukkenName, name);
            EXPECT_EQ(tv::BukkenPath, path);
            EXPECT_EQ(root.readBytes(QStringLiteral("set/BukkenName.ini")), current);
            continue;
        }
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
        EXPECT_EQ(tv::BukkenName, folder);
        ASSERT_EQ(tv::BukkenPath, fileOf(folder));
        opened.append(tv::BukkenPath);

        // Opened, its own record is read; saved, its file alone takes the change; and the
        // next start finds it again.
        ASSERT_TRUE(tv::LoadSaveBukken(1));
        ASSERT_TRUE(tv::LoadMainData());
        ASSERT_EQ(tv::MainDList.size(), 1);
        EXPECT_EQ(tv::MainDList[0].Name, record(folder));
        tv::MainDList[0].Name = record(folder) + QStringLiteral("済");
        ASSERT_TRUE(tv::SaveMainData(0));
        ASSERT_TRUE(tv::LoadSaveBukken(2));
        held[folder] = root.readBytes(QStringLiteral("Data/") + folder + QStringLiteral("/Other.qzw"));
        EXPECT_TRUE(held[folder].contains(tv::EncodeCp932(record(folder) + QStringLiteral("済"))));
        QString readName;
        QString readPath;
        tv::ReadCurrentProject(readName, readPath);
        EXPECT_EQ(readName, folder);
        EXPECT_EQ(readPath, fileOf(folder));
        tv::MainDList.clear();
    }
    // Every file that opens was opened once, by its own row, and every file holds what its
    // own open and save left in it (the rest as they were).
    QStringList expected;
    for (const auto& c : cases)
        if (c.opens)
            expected.append(fileOf(QString::fromUtf16(c.folder)));
    std::sort(expected.begin(), expected.end());
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, expected);
    for (const auto& c : cases) {
        const QString folder = QString::fromUtf16(c.folder);
        EXPECT_EQ(root.readBytes(QStringLiteral("Data/") + folder + QStringLiteral("/Other.qzw")), held[folder])
            << folder.toStdString();
    }
    EXPECT_FALSE(beforeName.isEmpty());
    EXPECT_FALSE(beforePath.isEmpty());
}

// Project files named outside the program with characters "set/BukkenName.ini" can't hold
// as they stand, each beside the file the record would name instead: a row whose file's
// name the record can't hold is refused with the file named and changes nothing; every
// other row, opened and saved, leaves a record whose reading at the next start names
// exactly the file that was opened, and the look-alikes keep their bytes.
TEST(FileOpenForm, ARowWhoseFileTheRecordCantHoldIsRefusedElseTheRecordNamesIt)
{
    const struct {
        const char16_t* file;
        bool opens;
    } cases[] = {
        {u"A\u301CB", false}, {u"A\uFF5EB", true},          // a wave dash, as stored: a full-width tilde
        {u"E\u2014F", false}, {u"E\u2015F", true},          // an em dash, and the bar CP932 holds
        {u"C\U0001F600D", false}, {u"C?D", true},            // an emoji, and what it is written as
        {u"G\\H", false}, {u"H", true},                     // a level of a Windows path
        {u"I,J", true},                                       // no field's end in the path's line
    };
    TestRoot root;
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::CreateBukken(QStringLiteral("今")));
    const QString project = QStringLiteral("物件");
    MakeProject(root, project, QStringLiteral("2024/05/05"), {});
    const QDir folder(QDir(tv::DataDir()).filePath(project));
    QMap<QString, QString> fileOfLabel;
    QMap<QString, bool> opens;
    QMap<QString, QByteArray> held;
    int n = 0;
    for (const auto& c : cases) {
        const QString stem = QString::fromUtf16(c.file);
        const QString file = stem + QStringLiteral(".qzw");
        const QString record = QStringLiteral("r%1").arg(++n);
        root.writeLines(QStringLiteral("Data/") + project + QLatin1Char('/') + file,
                        {QStringLiteral("ZZ01,MainD,1,alive,内装,") + record + QStringLiteral(",-1,1")});
        fileOfLabel[stem] = file;
        opens[file] = c.opens;
        held[file] = root.readBytes(QStringLiteral("Data/") + project + QLatin1Char('/') + file);
    }
    auto pathOf = [&](const QString& file) { return QDir::toNativeSeparators(folder.filePath(file)); };

    tv::BukkenDlgMode = 1;
    tv::FileOpenForm form(nullptr);
    QStringList seen;
    for (int r = 1; r < form.FileGrid->rows(); ++r) {
        if (form.FileGrid->textMatrix(r, 4) != project)
            continue;
        const QString file = fileOfLabel.value(form.FileGrid->textMatrix(r, 5));
        SCOPED_TRACE(file.toStdString());
        ASSERT_FALSE(file.isEmpty());
        seen.append(file);
        const QString name = tv::BukkenName;
        const QString path = tv::BukkenPath;
        const QMap<QString, QByteArray> before = tvtest::FolderContents(root.root());
        msgs.clear();
        form.FileGrid_Click(r);
        form.CmdGd_Click(1);
        if (!opens[file]) {
            EXPECT_EQ(msgs.texts(), QStringList{tv::kUnusableFileMessage + QStringLiteral("\r\n") + pathOf(file)});
            EXPECT_EQ(tv::BukkenName, name);
            EXPECT_EQ(tv::BukkenPath, path);
            EXPECT_EQ(tvtest::FolderContents(root.root()), before);
            continue;
        }
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
        ASSERT_EQ(tv::BukkenPath, pathOf(file));
        ASSERT_TRUE(tv::LoadSaveBukken(1));
        ASSERT_TRUE(tv::LoadMainData());
        ASSERT_EQ(tv::MainDList.size(), 1);
        const QString record = tv::MainDList[0].Name;
        tv::MainDList[0].Name = record + QStringLiteral("済");
        ASSERT_TRUE(tv::SaveMainData(0));

        // The next start reads the record as the file opened, and its save goes there.
        QString readName;
        QString readPath;
        ASSERT_EQ(tv::ReadCurrentProject(readName, readPath), tv::ReadStatus::Ok);
        EXPECT_EQ(readName, project);
        EXPECT_EQ(readPath, pathOf(file));
        tv::BukkenName = readName;
        tv::BukkenPath = readPath;
        ASSERT_TRUE(tv::LoadSaveBukken(2));
        const QByteArray now = root.readBytes(QStringLiteral("Data/") + project + QLatin1Char('/') + file);
        EXPECT_TRUE(now.contains(tv::EncodeCp932(record + QStringLiteral("済"))));
        held[file] = now;
        tv::MainDList.clear();
    }
    EXPECT_EQ(seen.size(), int(std::size(cases)));
    // Each file holds what its own open and save left in it; the refused ones and the
    // look-alikes beside them nothing else.
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        EXPECT_EQ(root.readBytes(QStringLiteral("Data/") + project + QLatin1Char('/') + it.key()), it.value())
            << it.key().toStdString();
}

TEST(BetuNameForm, AcceptsANewNameOrTheProjectsOwnAndCancelChangesNothing)
{
    TestRoot root;
    MakeProject(root, QStringLiteral("現場"), QStringLiteral("2024/05/05"), {QStringLiteral("現場")});
    tv::BukkenName = QStringLiteral("現場");
    const QString main = tv::BukkenFilePath(QStringLiteral("現場"), QStringLiteral("現場"));
    const struct {
        QString typed;
        QString file;
    } cases[] = {
        {QStringLiteral(" 第3案 "), QStringLiteral("第3案")},
        {QStringLiteral("現場"), QStringLiteral("現場")},
    };
    for (const auto& c : cases) {
        tv::MessageScript msgs;
        tv::BukkenPath = main;
        tv::BukkenDlgMode = -1;
        tv::BetuNameForm form(nullptr);
        form.InpTx->setText(c.typed);
        form.CmdGd[1]->click();
        EXPECT_TRUE(msgs.texts().isEmpty());
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        EXPECT_EQ(tv::BukkenDlgMode, 1);
        EXPECT_EQ(tv::BukkenPath, tv::BukkenFilePath(QStringLiteral("現場"), c.file));
        EXPECT_EQ(tv::BukkenName, QStringLiteral("現場"));
    }

    tv::BukkenPath = main;
    tv::BukkenDlgMode = 1;
    tv::BetuNameForm form(nullptr);
    form.show();
    form.InpTx->setText(QStringLiteral("第4案"));
    KeyPress(form.InpTx, Qt::Key_F9);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(tv::BukkenDlgMode, -1);
    EXPECT_EQ(tv::BukkenPath, main);
}

TEST(ProjectDialogs, LookAlikesTakeTheirStoredFormBeforeTheCheck)
{
    // A wave dash or a minus sign as typed is no character the text files refuse: the name
    // takes the form they store.
    TestRoot root;
    tv::MessageScript msgs;
    QString name;
    ASSERT_TRUE(tv::CheckCopyName(QStringLiteral("案〜２−３"), {}, name));
    EXPECT_EQ(name, QStringLiteral("案～２－３"));
    ASSERT_TRUE(tv::CheckNewBukkenName(QStringLiteral("現場〜"), {}, name));
    EXPECT_EQ(name, QStringLiteral("現場～"));
    EXPECT_TRUE(msgs.messages.isEmpty());
}

TEST(BetuNameForm, ASaveAsThatFailsKeepsTheFormerFileCurrent)
{
    TestRoot root;
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::CreateBukken(QStringLiteral("現場")));
    const QString main = tv::BukkenPath;
    QDir().mkpath(tv::BukkenFilePath(QStringLiteral("現場"), QStringLiteral("写し")));  // blocks the copy

    tv::BetuNameForm form(nullptr);
    form.InpTx->setText(QStringLiteral("写し"));
    form.CmdGd_Click(1);
    ASSERT_EQ(tv::BukkenDlgMode, 1);
    msgs.clear();
    EXPECT_FALSE(tv::LoadSaveBukken(3));
    EXPECT_EQ(tv::BukkenPath, main);
    EXPECT_EQ(root.readLines(QStringLiteral("set/BukkenName.ini")), QStringList({QStringLiteral("現場"), main}));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
}
