// The comparison with a saved version: the difference in exact decimals, the matching of
// items, the versions the picker offers, and the window with its picker.
#include "common/testroot.h"
#include "platform/core/datatree.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/hikaku.h"
#include "totals/hikakusuryoform.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

SyukeiItemRec Item(const char* name, const char* siyou, const char* suryo, const char* unit = "m2")
{
    return SyukeiItemRec{S(name), S(siyou), S(suryo), S(unit), {}, {}, {}, {}};
}

QStringList Labels(const QList<HikakuVersion>& versions)
{
    QStringList out;
    for (const HikakuVersion& v : versions)
        out.append(v.label);
    return out;
}

QStringList RowTexts(const GridRows& rows)
{
    QStringList out;
    for (int r = 1; r < rows.size(); ++r) {
        QStringList cells = rows.at(r);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out.append(cells.join(QLatin1Char('|')));
    }
    return out;
}

TEST(Hikaku, DifferenceInExactHundredths)
{
    const struct {
        const char* open;
        const char* other;
        const char* zougen;
    } cases[] = {
        {"10.00", "8.50", "+1.50"}, {"8.50", "10.00", "-1.50"}, {"5.00", "5.00", "±0"},
        {"", "3.00", "-3.00"},      {"3.00", "", "+3.00"},      {"", "", "±0"},
        // Float subtraction would give 0.30000001 or -0.00 here.
        {"0.3", "0.1", "+0.20"},    {"1234567.89", "1234567.88", "+0.01"},
        {"0.001", "0", "±0"},       {"-0.004", "0", "±0"},      {"x", "2", "-2.00"},
        {"1,000", "1", "±0"},  // the leading number of the text
        // Every digit of the largest totals; a text beyond any total has no difference.
        {"999800009000199.99", "999800009000199.98", "+0.01"},
        {"3000000000000000000.00", "1000000000000.00", "+2999999000000000000.00"},
        {"0", "999800009000199.99", "-999800009000199.99"}, {"1e400", "1", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HikakuZougen(S(c.open), S(c.other)), S(c.zougen)) << c.open << " - " << c.other;
}

TEST(Hikaku, ItemsMatchByNameAndSpecificationInTheirGroup)
{
    const QStringList order{S("内装"), S("塗装"), S("木")};
    const QList<SyukeiKousyuRec> open{
        {S("内装"), {Item("ボード", "12.5", "10.00"), Item("クロス", "A", "5.00"), Item("零", "", "0.00"),
                     Item("単位無", "", "2.00", "")}},
        {S("塗装"), {Item("EP", "", "0")}},  // shown as its heading alone
    };
    GridRows rows = SyukeiKousyuRows(order, open);
    const QList<SyukeiKousyuRec> other{
        {S("木"), {Item("額縁", "", "9.00")}},          // no group in the open version
        {S("内装"), {Item("ボード", "12.5", "8.50"), Item("クロス", "B", "1.00"), Item("零", "", "4.00"),
                     Item("新", "", "3.00"), Item("空", "", "", "m"), Item("新", "", "3.50")}},
        {S("塗装"), {Item("EP", "", "2.00"), Item("OP", "", "1.00")}},
        {S("空工種"), {}},
    };
    CompareHikakuRows(rows, other);
    EXPECT_EQ(RowTexts(rows), (QStringList{
                                  S("1|内装工事|ボード|12.5|10.00|m2|||||8.50|+1.50"),
                                  // Another siyou is another item: the open row keeps no compared value.
                                  S("||クロス|A|5.00|m2||||||+5.00"),
                                  S("||単位無||2.00"),
                                  S(" ||クロス|B||m2|||||1.00|-1.00"),
                                  // A hidden open item is not matched: a row of its own.
                                  S(" ||零|||m2|||||4.00|-4.00"),
                                  // The second "新" overwrites the row the first one made.
                                  S(" ||新|||m2|||||3.50|-3.50"),
                                  S(" ||空|||m||||||±0"),
                                  S(""),
                                  // The heading-alone group takes the first item on its row.
                                  S("2|塗装工事|EP|||m2|||||2.00|-2.00"),
                                  S(" ||OP|||m2|||||1.00|-1.00"),
                                  S(""),
                                  S(""),
                              }));
}

TEST(Hikaku, StoreInsideAProjectFileAndTheVersionsOffered)
{
    const QStringList project{S("Kihon,x"), S("ZZ01,alive,1"), S("ZZ02,MainD,内装"),
                              S("ZZ02,KoumokuD,ボード,12.5,8.50,m2,,,,"), S("ZZ03,MainDt,AW-1"),
                              S("ZZ02x,KoumokuD,混入,,1,m,,,,")};
    const QList<SyukeiKousyuRec> store = HikakuStoreOfProject(project);
    ASSERT_EQ(store.size(), 1);
    // Lines starting "ZZ02" are read as store rows whatever follows the four characters.
    ASSERT_EQ(store[0].Items.size(), 2);
    EXPECT_EQ(store[0].Items[0].Suryo, S("8.50"));

    const QStringList files{S("A.qzw"), S("B.qzw"), S("P.qzw")};
    EXPECT_EQ(Labels(FileNameEntries(files, S("/r/Tollvane/Data/P/P.qzw"))), (QStringList{S("A"), S("B")}));
    EXPECT_EQ(Labels(FileNameEntries(files, S("/r/Tollvane/Data/P/A.qzw"))),
              (QStringList{S("B"), S("基本積算")}));
    // A main file named exactly is the main file; its case variant is a copy of its own.
    EXPECT_EQ(Labels(FileNameEntries({S("P.qzw"), S("p.qzw")}, S("/r/Tollvane/Data/P/x.qzw"))),
              (QStringList{S("基本積算"), S("p")}));
    EXPECT_EQ(Labels(FileNameEntries({S("A.QZW"), S("p.qzw")}, S("/r/Tollvane/Data/P/p.qzw"))),
              QStringList{S("A")});
}

// The open file among the files listed: the one spelt as its path is, else one spelt so
// letter case aside where the path finds a file (a disk that ignores case lists the file
// under its own spelling); where the path finds none, a file in another case is another
// file.
TEST(Hikaku, TheOpenFileLeftOutIsTheFileThePathFinds)
{
    tvtest::TestRoot root;
    root.writeLines(S("Data/P/P.qzw"), {S("ZZ01,x")});
    root.writeLines(S("Data/P/a.qzw"), {S("ZZ01,x")});
    const QString p = root.path(S("Data/P/P.qzw"));
    const QString a = root.path(S("Data/P/a.qzw"));
    const QString gone = root.path(S("Data/P/Q.qzw"));
    const struct {
        QStringList files;
        QString open;
        QStringList labels;
        QStringList offered;
    } cases[] = {
        {{S("p.qzw")}, p, {}, {}},
        {{S("A.QZW"), S("P.QZW")}, a, {S("基本積算")}, {S("P.QZW")}},
        {{S("P.qzw"), S("p.qzw")}, p, {S("p")}, {S("p.qzw")}},
        {{S("A.qzw"), S("q.qzw")}, gone, {S("A"), S("q")}, {S("A.qzw"), S("q.qzw")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.files.join(QLatin1Char(' ')) + S(" open ") + c.open).toStdString());
        const QList<HikakuVersion> entries = FileNameEntries(c.files, c.open);
        EXPECT_EQ(Labels(entries), c.labels);
        QStringList offered;
        for (const HikakuVersion& v : entries)
            offered.append(v.file);
        EXPECT_EQ(offered, c.offered);
    }
}

// A project "P" with its own file and the copy "A"; the copy holds other totals.
class HikakuWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        BukkenName = S("P");
        BukkenPath = root_.path(S("Data/P/P.qzw"));
        QDir().mkpath(root_.path(S("Data/P")));
        root_.writeLines(S("WorkData/KariSave-2.txt"),
                         {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,12.5,10.00,m2,,,,")});
        root_.writeLines(S("Data/P/P.qzw"), {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,12.5,9.00,m2,,,,")});
        root_.writeLines(S("Data/P/A.qzw"), {S("ZZ01,x"), S("ZZ02,MainD,内装"),
                                             S("ZZ02,KoumokuD,ボード,12.5,8.50,m2,,,,"),
                                             S("ZZ02,KoumokuD,クロス,,3.00,m2,,,,")});
    }
    void TearDown() override
    {
        BukkenName.clear();
        BukkenPath.clear();
    }
    // Answers the picker with the entry named name (or cancels when name is empty).
    static DialogScript Pick(const QString& name, QStringList* offered = nullptr)
    {
        return [name, offered](QDialog* d) {
            auto* picker = qobject_cast<FileNameForm*>(d);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(QDialog::Rejected);
            if (offered)
                for (int i = 0; i < picker->NameList->count(); ++i)
                    offered->append(picker->NameList->item(i)->text());
            if (name.isEmpty()) {
                picker->CmdGd_Click(0);
                return int(QDialog::Rejected);
            }
            const auto items = picker->NameList->findItems(name, Qt::MatchExactly);
            EXPECT_EQ(items.size(), 1);
            if (!items.isEmpty())
                picker->NameList->setCurrentItem(items.first());
            picker->CmdGd_Click(1);
            return int(QDialog::Accepted);
        };
    }
    tvtest::TestRoot root_;
};

TEST_F(HikakuWindow, ShowsTheOpenVersionAndComparesWithAChosenOne)
{
    MessageScript script;
    HikakuSuryoForm form;
    EXPECT_EQ(form.windowTitle(), S("集計数量比較"));
    EXPECT_EQ(form.HikakuFileList(), (QStringList{S("A.qzw"), S("P.qzw")}));
    EXPECT_EQ(form.HyojiGrid->textMatrix(0, 10), S("比較数量"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 2), S("ボード"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 10), QString());
    EXPECT_FALSE(form.InfoGd->isVisibleTo(&form));

    DialogScriptGuard guard;
    QStringList offered;
    guard.add(Pick(S("A"), &offered));
    form.CmdGd_Click(1);
    EXPECT_EQ(offered, QStringList{S("A")});
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(FileNameResult, S("A"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 10), S("8.50"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 11), S("+1.50"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(2, 2), S("クロス"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(2, 11), S("-3.00"));
    EXPECT_TRUE(form.InfoGd->isVisibleTo(&form));
    EXPECT_EQ(form.InfoGd->text(), S("比較対象データ名：A"));

    // A second comparison starts again from the open version's rows.
    BukkenPath = root_.path(S("Data/P/A.qzw"));
    guard.add(Pick(S("基本積算"), &offered));
    form.CmdGd_Click(1);
    EXPECT_EQ(offered.mid(1), (QStringList{S("基本積算")}));
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 10), S("9.00"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(2, 2), QString());
    EXPECT_EQ(offered.size(), 2);
}

TEST_F(HikakuWindow, OwnFileAsBaseVersionCancelAndTheLoneFile)
{
    // With the copy open, the project's own file is offered as "基本積算".
    BukkenPath = root_.path(S("Data/P/A.qzw"));
    MessageScript script;
    HikakuSuryoForm form;
    DialogScriptGuard guard;
    QStringList offered;
    guard.add(Pick(S("基本積算"), &offered));
    form.CmdGd_Click(1);
    EXPECT_EQ(offered, QStringList{S("基本積算")});
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 10), S("9.00"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 11), S("+1.00"));
    EXPECT_EQ(form.InfoGd->text(), S("比較対象データ名：基本積算"));

    // Cancelled: the message, and nothing changes.
    guard.add(Pick(QString()));
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{S("キャンセルされました。")});
    EXPECT_EQ(FileNameResult, QString());
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 10), S("9.00"));

    // A chosen file that has gone since it was listed: the read failure, nothing compared.
    guard.add([this](QDialog* d) {
        QFile::remove(root_.path(S("Data/P/P.qzw")));
        return Pick(S("基本積算"))(d);
    });
    script.clear();
    form.CmdGd_Click(1);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(S("ファイルを読み込めませんでした。")));
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 10), S("9.00"));

    // Only the open file in the folder: no picker.
    HikakuSuryoForm lone;
    script.clear();
    lone.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{S("比較する別名データが保存されていません。")});
    EXPECT_EQ(guard.opened.size(), 3);
}

// A key as the window gets it: at the control that has the focus.
void SendKey(QDialog& d, QKeyEvent& key)
{
    QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
    QCoreApplication::sendEvent(target, &key);
}

TEST_F(HikakuWindow, PickerRefusesAnEmptyChoiceAndTakesItsKeys)
{
    MessageScript script;
    FileNameMode = 1;
    FileNameResult = S("stale");
    FileNameForm picker(nullptr, {S("A.qzw"), S("P.qzw"), S("B.qzw")});
    EXPECT_EQ(picker.windowTitle(), S("比較数量"));
    EXPECT_EQ(picker.CmdGd[1]->text(), S("読込"));
    EXPECT_FALSE(picker.WakuFrame[0]->isVisibleTo(&picker));
    ASSERT_EQ(picker.NameList->count(), 2);
    picker.show();
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    SendKey(picker, f12);
    EXPECT_EQ(script.texts(), QStringList{S("選択されていません。")});
    EXPECT_TRUE(picker.isVisible());
    picker.NameList->setCurrentRow(1);
    SendKey(picker, f12);
    EXPECT_EQ(FileNameResult, S("B"));
    EXPECT_EQ(FileNameResultFile, S("B.qzw"));
    EXPECT_FALSE(picker.isVisible());

    // Cancel after a selection (F9) leaves no result.
    FileNameForm again(nullptr, {S("A.qzw"), S("P.qzw")});
    again.show();
    again.NameList->setCurrentRow(0);
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    SendKey(again, f9);
    EXPECT_EQ(FileNameResult, QString());
    EXPECT_EQ(FileNameResultFile, QString());
    EXPECT_FALSE(again.isVisible());
}

// Project folders holding files whose names differ only in letter case. With each of
// them open, the versions offered are every other file, each labelled by its own name
// ("基本積算" for the main file alone), and each compares the file it was listed from.
TEST(HikakuVersions, EachComparesTheFileItListsAndNeverTheOpenOne)
{
    const struct {
        QStringList files;  // sorted by name
        const char* main;
    } cases[] = {
        {{S("Copy.qzw"), S("P1.QZW"), S("P1.qzw"), S("copy.QZW")}, "P1.qzw"},
        {{S("A.qzw"), S("a.qzw"), S("p1.QZW")}, "p1.QZW"},
        {{S("P1.Qzw"), S("p1.qzw")}, "P1.Qzw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.join(QLatin1Char(' ')).toStdString());
        tvtest::TestRoot root;
        root.writeLines(S("WorkData/KariSave-2.txt"),
                        {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,12.5,100.00,m2,,,,")});
        // Each file holds a quantity of its own: its place in the folder.
        auto quantity = [&](const QString& file) { return QString::number(c.files.indexOf(file) + 1) + S(".00"); };
        for (const QString& f : c.files)
            root.writeLines(S("Data/P1/") + f,
                            {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,12.5,") + quantity(f) + S(",m2,,,,")});
        BukkenName = S("P1");
        for (const QString& open : c.files) {
            SCOPED_TRACE(open.toStdString());
            BukkenPath = QDir::toNativeSeparators(root.path(S("Data/P1/") + open));
            QStringList others = c.files;
            others.removeAll(open);
            MessageScript script;
            HikakuSuryoForm form;
            DialogScriptGuard guard;
            for (qsizetype k = 0; k < others.size(); ++k) {
                const QString& file = others[k];
                QStringList offered;
                guard.add([k, &offered](QDialog* d) {
                    auto* picker = qobject_cast<FileNameForm*>(d);
                    EXPECT_NE(picker, nullptr);
                    if (!picker)
                        return int(QDialog::Rejected);
                    for (int i = 0; i < picker->NameList->count(); ++i)
                        offered.append(picker->NameList->item(i)->text());
                    picker->NameList->setCurrentRow(int(k));
                    picker->CmdGd_Click(1);
                    return int(QDialog::Accepted);
                });
                form.CmdGd_Click(1);
                const QString label = file == QLatin1String(c.main) ? S("基本積算") : ProjectFileStem(file);
                ASSERT_EQ(offered.size(), others.size());
                EXPECT_EQ(offered[k], label);
                EXPECT_EQ(FileNameResultFile, file);
                EXPECT_EQ(form.HyojiGrid->textMatrix(1, 10), quantity(file)) << file.toStdString();
                EXPECT_EQ(form.InfoGd->text(), S("比較対象データ名：") + label);
            }
            EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
        }
    }
    BukkenName.clear();
    BukkenPath.clear();
}

} // namespace
