// The element store's work file: byte-exact round trips, what a save leaves out, and
// readers that survive malformed files.
#include "common/cores.h"
#include "common/testroot.h"
#include "platform/core/cores.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/tategu.h"
#include "store/zumen.h"
#include "store/totalsstore.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <new>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace tv;

namespace {

const QString kMainRel = QStringLiteral("WorkData/KariSave-1.txt");
const QChar kDot(0xFF65);

QString Tuple(const QString& code, const QString& setNo, int trailing = 4)
{
    QStringList f{code, setNo, QStringLiteral("0")};
    for (int i = 0; i < 10; ++i)
        f.append(QStringLiteral("::::"));
    for (int i = 0; i < trailing; ++i)
        f.append(QString());
    return f.join(kDot);
}

QStringList InfoRows(int n = 9)
{
    QStringList rows;
    for (int i = 0; i < n; ++i)
        rows.append(QStringLiteral("ZZ01,infoD,") + QString::number(i));
    return rows;
}

ElemRec LiveElem(const QString& bui)
{
    ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = bui;
    e.Coords = QStringLiteral("0･0･1･1");
    e.LabelPos = QStringLiteral("0:0");
    return e;
}

MainDRec AliveRec(const QString& name)
{
    MainDRec r;
    r.Status = QStringLiteral("alive");
    r.ZumenNo = QStringLiteral("1");
    r.Kind = QStringLiteral("内装");
    r.Name = name;
    r.BuiCode = QStringLiteral("-1");
    return r;
}

// While one is alive, reading its file fails (EIO) once the given number of its bytes
// have been read, as a disk that goes bad part way through it would.
class FailingReads {
public:
    FailingReads(const QString& path, qint64 bytesThatRead)
    {
        struct stat st {};
        if (stat(QFile::encodeName(path).constData(), &st) != 0)
            return;
        dev_ = st.st_dev;
        ino_ = st.st_ino;
        left_ = bytesThatRead;
        armed_ = this;
    }
    ~FailingReads() { armed_ = nullptr; }
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

    // Every read of this test program comes here first.
    static ssize_t Read(int fd, void* buf, size_t count)
    {
        FailingReads* const f = armed_.load();
        struct stat st {};
        if (!f || fstat(fd, &st) != 0 || st.st_dev != f->dev_ || st.st_ino != f->ino_)
            return ssize_t(syscall(SYS_read, fd, buf, count));
        if (f->left_.load() <= 0) {
            errno = EIO;
            return -1;
        }
        const ssize_t got = ssize_t(syscall(SYS_read, fd, buf, count));
        if (got > 0)
            f->left_ -= got;
        return got;
    }

private:
    static inline std::atomic<FailingReads*> armed_{nullptr};
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    std::atomic<qint64> left_{0};
};

} // namespace

// Stands before the C library's read, so that FailingReads sees the reads of Qt's files.
extern "C" ssize_t read(int fd, void* buf, size_t count)
{
    return FailingReads::Read(fd, buf, count);
}

TEST(MainData, FixtureRoundTripsByteForByte)
{
    tvtest::TestRoot root;
    const QByteArray fixture = tvtest::Fixture(QStringLiteral("store/main_roundtrip.txt"));
    ASSERT_FALSE(fixture.isEmpty());
    root.writeBytes(kMainRel, fixture);

    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), 6);
    const MainDRec& room = MainDList[0];
    EXPECT_EQ(room.Name, QStringLiteral("1:洋室Ａ"));
    EXPECT_EQ(room.BuiCode, QStringLiteral("-1"));
    EXPECT_EQ(room.Info[3], QStringLiteral("10･110･110･10"));
    EXPECT_EQ(room.Info[6], QStringLiteral("50"));
    EXPECT_EQ(room.Info[8], QString());
    ASSERT_EQ(room.Lines.size(), 3);
    EXPECT_TRUE(room.Lines[0].KoumokuList.isEmpty());
    ASSERT_EQ(room.Lines[1].KoumokuList.size(), 1);
    EXPECT_EQ(room.Lines[1].Value, QStringLiteral("2400"));
    ASSERT_EQ(room.Areas.size(), 1);
    const ElemRec& area = room.Areas[0];
    EXPECT_EQ(area.KoujyoSetNo, QStringLiteral("5"));
    EXPECT_EQ(area.Shape, QStringLiteral("0"));
    EXPECT_EQ(area.LabelPos, QStringLiteral("30:25"));
    EXPECT_EQ(area.Coef, QStringLiteral("1.5"));
    EXPECT_EQ(area.Kasyo, QStringLiteral("2"));
    EXPECT_TRUE(area.KoumokuList[0].contains(QStringLiteral("a:+:1.2*2:2.40:控除～追加")));
    ASSERT_EQ(room.Dots.size(), 1);
    EXPECT_EQ(room.Dots[0].Section, QStringLiteral("2"));
    const MainDRec& beam = MainDList[4];
    EXPECT_EQ(beam.Kasyo, QStringLiteral("3"));
    ASSERT_EQ(beam.Lines.size(), 1);
    EXPECT_EQ(beam.Lines[0].KoumokuList.size(), 2);
    EXPECT_EQ(beam.Lines[0].Section, QStringLiteral("H:300:150:6.5:9"));
    const MainDRec& empty = MainDList[5];
    EXPECT_TRUE(empty.Lines.isEmpty() && empty.Areas.isEmpty() && empty.Dots.isEmpty());

    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes(kMainRel), fixture);
}

TEST(MainData, SaveLeavesOutDeletedRecordsOtherKindsAndDeadElements)
{
    tvtest::TestRoot root;
    root.writeBytes(kMainRel, tvtest::Fixture(QStringLiteral("store/main_deleted_in.txt")));
    ASSERT_TRUE(LoadMainData());
    // Everything in the file is loaded, whatever its status.
    ASSERT_EQ(MainDList.size(), 5);
    EXPECT_EQ(MainDList[1].Status, QStringLiteral("del"));
    EXPECT_EQ(MainDList[2].Status, QStringLiteral("dell"));
    EXPECT_EQ(MainDList[3].Kind, QStringLiteral("外装"));
    ASSERT_EQ(MainDList[0].Lines.size(), 3);
    EXPECT_EQ(MainDList[0].Lines[1].Status, QStringLiteral("0"));

    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes(kMainRel), tvtest::Fixture(QStringLiteral("store/main_deleted_out.txt")));
    // Until the next load they keep their places, so indexes held by the editor stay valid.
    ASSERT_EQ(MainDList.size(), 5);
    EXPECT_EQ(MainDList[0].Lines.size(), 3);
    EXPECT_EQ(MainDList[0].Areas.size(), 1);
    EXPECT_EQ(MainDList[4].Name, QStringLiteral("Wall"));

    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), 2);
    EXPECT_EQ(MainDList[0].Lines.size(), 2);
    EXPECT_TRUE(MainDList[0].Areas.isEmpty());
    EXPECT_EQ(MainDList[1].Name, QStringLiteral("Wall"));
}

TEST(MainData, EmptyStoreAndBareRecordsRoundTrip)
{
    tvtest::TestRoot root;
    MainDList.clear();
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_TRUE(root.readBytes(kMainRel).isEmpty());
    // No item sets were loaded: their file is left alone.
    EXPECT_FALSE(QFile::exists(root.path(QStringLiteral("List/KoumokuData.ini"))));
    ASSERT_TRUE(LoadMainData());
    EXPECT_TRUE(MainDList.isEmpty());

    // A record without elements, and an element without tuples.
    MainDRec bare = AliveRec(QStringLiteral("1:物入"));
    MainDRec group = AliveRec(QStringLiteral("Wall"));
    group.Dots.append(LiveElem(QStringLiteral("6")));
    MainDList = {bare, group};
    ASSERT_TRUE(SaveMainData(0));
    const QStringList rows = root.readLines(kMainRel);
    ASSERT_EQ(rows.size(), 10 + 10 + 1);
    EXPECT_TRUE(rows[20].startsWith(QStringLiteral("ZZ01,DotDM,1,6,")));
    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), 2);
    EXPECT_TRUE(MainDList[0].Lines.isEmpty() && MainDList[0].Areas.isEmpty() && MainDList[0].Dots.isEmpty());
    ASSERT_EQ(MainDList[1].Dots.size(), 1);
    EXPECT_TRUE(MainDList[1].Dots[0].KoumokuList.isEmpty());
}

TEST(MainData, LabelPosSeparatorsAndTextCleaning)
{
    tvtest::TestRoot root;
    QStringList rows{QStringLiteral("ZZ01,MainD,1,alive,内装,Wall,16,")};
    rows += InfoRows();
    rows += {QStringLiteral("ZZ01,LineADM,1,16,,,0･0･5･5,12.5･7,,,,"),
             QStringLiteral("ZZ01,LineADM,1,16,,,0･0･5･5,3:4,,,,"),
             QStringLiteral("ZZ01,AreaADM,1,3,,0,0･5:0･5,8･9,,,,")};
    root.writeLines(kMainRel, rows);
    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), 1);
    EXPECT_EQ(MainDList[0].Lines[0].LabelPos, QStringLiteral("12.5:7"));
    EXPECT_EQ(MainDList[0].Lines[1].LabelPos, QStringLiteral("3:4"));
    EXPECT_EQ(MainDList[0].Areas[0].LabelPos, QStringLiteral("8:9"));
    // Coordinates keep their own separators.
    EXPECT_EQ(MainDList[0].Areas[0].Coords, QStringLiteral("0･5:0･5"));
    // Equal texts of different elements are still each element's own.
    MainDList[0].Lines[0].BuiCode[1] = QLatin1Char('7');
    EXPECT_EQ(MainDList[0].Lines[1].BuiCode, QStringLiteral("16"));
    MainDList[0].Lines[0].BuiCode[1] = QLatin1Char('6');

    // Line breaks leave the stored text too; surrounding spaces only the file.
    MainDList[0].Info[2] = QStringLiteral("  1000\r\n ");
    MainDList[0].Lines[0].KoumokuList = {QStringLiteral(" 16･3･0･a:+:1\n.5:1.50:\r\n･::::  ")};
    CurInputKind = 1;
    PushUndo();
    CurInputKind = -1;
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(MainDList[0].Info[2], QStringLiteral("  1000 "));
    // An undo snapshot taken before is a copy of its own.
    EXPECT_EQ(UndoSnapshot(UndoList.size() - 1)[0].Info[2], QStringLiteral("  1000\r\n "));
    EXPECT_TRUE(UndoSnapshot(UndoList.size() - 1)[0].Lines[0].KoumokuList[0].contains(QLatin1Char('\n')));
    EXPECT_EQ(MainDList[0].Lines[0].KoumokuList[0], QStringLiteral(" 16･3･0･a:+:1.5:1.50:･::::  "));
    const QStringList saved = root.readLines(kMainRel);
    EXPECT_EQ(saved[3], QStringLiteral("ZZ01,infoD,1000"));
    EXPECT_EQ(saved[11], QStringLiteral("ZZ01,LineAD,16･3･0･a:+:1.5:1.50:･::::"));
    EXPECT_EQ(saved[10], QStringLiteral("ZZ01,LineADM,1,16,,,0･0･5･5,12.5:7,,,,"));
}

TEST(MainData, TuplesAndElementsBelongToTheRowsBeforeThem)
{
    tvtest::TestRoot root;
    QStringList rows{QStringLiteral("ZZ01,MainD,1,alive,内装,1:室,-1,")};
    rows += InfoRows();
    rows += {QStringLiteral("ZZ01,LineADM,1,14,,,0･0･5･5,0:0,,,,"),
             QStringLiteral("ZZ01,LineAD,") + Tuple(QStringLiteral("14"), QStringLiteral("1")),
             QStringLiteral("ZZ01,LineAD,") + Tuple(QStringLiteral("22"), QStringLiteral("2")),
             QStringLiteral("ZZ01,AreaADM,1,3,,0,0･5:0･5,1:1,,,,"),
             QStringLiteral("ZZ01,AreaAD,") + Tuple(QStringLiteral("3"), QStringLiteral("4")),
             // Only field 2 of a tuple row is taken.
             QStringLiteral("ZZ01,LineAD,") + Tuple(QStringLiteral("16"), QStringLiteral("5")) + QStringLiteral(",rest"),
             QStringLiteral("ZZ01,DotDM,1,6,,,1:1,1:1,2,,,")};
    root.writeLines(kMainRel, rows);
    ASSERT_TRUE(LoadMainData());
    const MainDRec& r = MainDList[0];
    ASSERT_EQ(r.Lines.size(), 1);
    ASSERT_EQ(r.Lines[0].KoumokuList.size(), 3);
    EXPECT_TRUE(r.Lines[0].KoumokuList[2].startsWith(QStringLiteral("16･5･")));
    EXPECT_FALSE(r.Lines[0].KoumokuList[2].contains(QStringLiteral("rest")));
    ASSERT_EQ(r.Areas.size(), 1);
    EXPECT_EQ(r.Areas[0].KoumokuList.size(), 1);
    EXPECT_EQ(r.Dots.size(), 1);
}

// Each case is a damaged file; the reader keeps what is well formed and never crashes.
TEST(MainData, MalformedFilesLoadWhatIsWellFormed)
{
    const QString mainD = QStringLiteral("ZZ01,MainD,1,alive,内装,1:室,-1,");
    const QString line = QStringLiteral("ZZ01,LineADM,1,14,,,0･0･5･5,0:0,,,,");
    const QString tuple = QStringLiteral("ZZ01,LineAD,") + Tuple(QStringLiteral("14"), QStringLiteral("1"));
    struct Case {
        const char* what;
        QStringList rows;
        int records;
        int lines;     // line elements of record 0
        int tuples;    // tuples of line element 0 of record 0
        QString info8; // Info 8 of record 0
    };
    const QList<Case> cases = {
        {"element and tuple rows before the first record",
         QStringList{line, tuple, QStringLiteral("ZZ01,infoD,x"), QStringLiteral("ZZ01,AreaAD,t"), mainD, line}, 1, 1, 0, {}},
        {"a tuple row before any element of its record",
         QStringList{mainD, tuple, QStringLiteral("ZZ01,DotD,x"), line, tuple}, 1, 1, 1, {}},
        {"a tenth info row is dropped",
         QStringList{mainD} + InfoRows(12) + QStringList{line}, 1, 1, 0, QStringLiteral("8")},
        {"truncated rows read missing fields as empty",
         QStringList{QStringLiteral("ZZ01,MainD,1,alive"), QStringLiteral("ZZ01,infoD"), QStringLiteral("ZZ01,LineADM,1"),
                     QStringLiteral("ZZ01,LineAD"), QStringLiteral("ZZ01"), QStringLiteral("ZZ01,MainD")},
         2, 1, 1, {}},
        {"rows go by their row tag; the file tag in field 0 is not looked at",
         QStringList{QStringLiteral("ZZ99,MainD,1,alive,内装,1:室,-1,"), QStringLiteral(",infoD,a"),
                     QStringLiteral("ZZ01,infoD,b"), QStringLiteral("x,LineADM,1,14,,,0･0･5･5,0:0,,,,"),
                     QStringLiteral(",LineAD,") + Tuple(QStringLiteral("14"), QStringLiteral("1"))},
         1, 1, 1, {}},
        {"unknown tags, blank lines and start",
         QStringList{QStringLiteral("start"), QString(), mainD, QStringLiteral("ZZ01,Foo,1,2"), QStringLiteral(",,,,"),
                     line, QStringLiteral("start"), tuple},
         1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tvtest::TestRoot root;
        root.writeLines(kMainRel, c.rows);
        ASSERT_TRUE(LoadMainData());
        ASSERT_EQ(MainDList.size(), c.records);
        ASSERT_EQ(MainDList[0].Lines.size(), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(MainDList[0].Lines[0].KoumokuList.size(), c.tuples);
        }
        EXPECT_EQ(MainDList[0].Info[8], c.info8);
        // What was kept saves and loads again.
        ASSERT_TRUE(SaveMainData(0));
        ASSERT_TRUE(LoadMainData());
        EXPECT_LE(MainDList.size(), c.records);
    }
    {
        SCOPED_TRACE("a truncated MainD row keeps its given fields");
        tvtest::TestRoot root;
        root.writeLines(kMainRel, {QStringLiteral("ZZ01,MainD,7,alive")});
        ASSERT_TRUE(LoadMainData());
        ASSERT_EQ(MainDList.size(), 1);
        EXPECT_EQ(MainDList[0].ZumenNo, QStringLiteral("7"));
        EXPECT_EQ(MainDList[0].Status, QStringLiteral("alive"));
        EXPECT_EQ(MainDList[0].Kind, QString());
    }
}

TEST(MainData, RandomBytesNeverCrashTheReaders)
{
    QRandomGenerator gen(20240611);
    const QStringList tags{"MainD", "infoD", "LineADM", "LineAD", "AreaADM", "AreaAD", "DotDM", "DotD", "X"};
    for (int round = 0; round < 20; ++round) {
        tvtest::TestRoot root;
        QByteArray junk;
        for (int i = 0; i < 400; ++i) {
            if (gen.bounded(3) == 0) {
                junk += "ZZ01,";
                junk += tags[gen.bounded(tags.size())].toLatin1();
            }
            const int n = gen.bounded(40);
            for (int j = 0; j < n; ++j) {
                const char pool[] = ",,,\r\n:\x81\x65\x82\xa0\xff\x00" "ab1-";
                junk += pool[gen.bounded(int(sizeof(pool) - 1))];
            }
            junk += "\r\n";
        }
        root.writeBytes(kMainRel, junk);
        root.writeBytes(QStringLiteral("List/KoumokuData.ini"), junk);
        root.writeBytes(QStringLiteral("WorkData/KariSave-3.txt"), junk);
        root.writeBytes(QStringLiteral("List/TateguSize.ini"), junk);
        root.writeBytes(QStringLiteral("List/KoumokuKouhoData.ini"), junk);
        EXPECT_TRUE(LoadMainData());
        EXPECT_TRUE(LoadKoumokuData(0));
        EXPECT_TRUE(SaveMainData(0));
    }
}

TEST(MainData, LoadEmptiesUndoAndWorkTypeTotals)
{
    tvtest::TestRoot root;
    root.writeBytes(kMainRel, tvtest::Fixture(QStringLiteral("store/main_roundtrip.txt")));
    ASSERT_TRUE(LoadMainData());
    CurInputKind = 3;
    PushUndo();
    PushUndo();
    SyukeiKousyuList = {SyukeiKousyuRec{QStringLiteral("内装"), {SyukeiItemRec{}}}};
    ASSERT_EQ(UndoList.size(), 2);
    ASSERT_TRUE(LoadMainData());
    EXPECT_TRUE(UndoList.isEmpty());
    EXPECT_TRUE(SyukeiKousyuList.isEmpty());
    EXPECT_EQ(MainDList.size(), 6);
}

TEST(MainData, MissingFileIsEmptyAndUnreadableFileIsReported)
{
    tvtest::TestRoot root;
    MainDList = {AliveRec(QStringLiteral("1:残り"))};
    MessageScript script;
    EXPECT_TRUE(LoadMainData());
    EXPECT_TRUE(MainDList.isEmpty());
    EXPECT_TRUE(script.messages.isEmpty());

    QDir().mkpath(root.path(kMainRel));  // a folder where the file should be
    MainDList = {AliveRec(QStringLiteral("1:残り"))};
    EXPECT_FALSE(LoadMainData());
    EXPECT_TRUE(MainDList.isEmpty());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。\r\n")));
}

TEST(MainData, AStoreWhoseFileCouldNotBeReadIsNeverWrittenOverIt)
{
    tvtest::TestRoot root;
    QStringList rows{QStringLiteral("ZZ01,MainD,1,alive,内装,1:室,-1,")};
    rows += InfoRows();
    root.writeLines(kMainRel, rows);
    const QByteArray before = root.readBytes(kMainRel);
    MessageScript script;
    {
        tvtest::UnreadableFile unreadable(root.path(kMainRel));
        EXPECT_FALSE(LoadMainData());
    }
    EXPECT_TRUE(MainDList.isEmpty());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("ファイルを読み込めませんでした。\r\n")
                                           + QDir::toNativeSeparators(root.path(kMainRel)));
    // What the editor's close would do next: nothing is written over the file.
    script.clear();
    EXPECT_FALSE(SaveMainData(1));
    EXPECT_EQ(root.readBytes(kMainRel), before);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。\r\n")));
    // Once it reads again, the store is the file's and saves as usual.
    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), 1);
    EXPECT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes(kMainRel), before);
}

TEST(MainData, ItemSetsAreWrittenOnlyWhileThoseOfTheProjectAreHeld)
{
    tvtest::TestRoot root;
    const QByteArray sets("ZZKD,KoumokuDM,13,0\r\nZZKD,KoumokuDD,\x8f\xb0\x81\x45\x93\xe0\x91\x95\x81\x45m2\x81\x45\x81\x45\r\n");
    root.writeBytes("List/KoumokuData.ini", sets);
    MainDList = {AliveRec(QStringLiteral("1:室"))};
    KoumokuDList.clear();
    // The sets were never loaded (as before the drawing register): the file stays.
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes("List/KoumokuData.ini"), sets);

    // Loaded, changed and saved with the store: written.
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_EQ(KoumokuDList.size(), 1);
    KoumokuDList[0].Items.append(QStringLiteral("巾木･内装･m･･周長･"));
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readLines("List/KoumokuData.ini").size(), 3);

    // The work files were replaced (another project opened): the sets in memory are not
    // that project's, and its file stays as it is.
    const QByteArray other("ZZKD,KoumokuDM,1,2\r\nZZKD,KoumokuDD,a\r\n");
    root.writeBytes("List/KoumokuData.ini", other);
    ForgetKoumokuData();
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes("List/KoumokuData.ini"), other);

    // A file that could not be read is no set of the project either.
    ASSERT_TRUE(LoadKoumokuData(0));
    {
        tvtest::UnreadableFile unreadable(root.path("List/KoumokuData.ini"));
        MessageScript script;
        EXPECT_FALSE(LoadKoumokuData(0));
    }
    EXPECT_TRUE(KoumokuDList.isEmpty());
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes("List/KoumokuData.ini"), other);
}

TEST(MainData, SaveMessageOnlyWhenAskedAndOnlyOnSuccess)
{
    tvtest::TestRoot root;
    MainDList = {AliveRec(QStringLiteral("1:室"))};
    {
        MessageScript script;
        ASSERT_TRUE(SaveMainData(0));
        EXPECT_TRUE(script.messages.isEmpty());
        ASSERT_TRUE(SaveMainData(1));
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("保存しました。"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::Ok);
    }
    {
        // The item-set file cannot be written: the element file is not written either
        // (the two are saved as one), the caller learns of the failure and no success
        // message follows.
        ASSERT_TRUE(LoadKoumokuData(0));
        KoumokuDList = {KoumokuDRec{1, 3, {QStringLiteral("床･内装･m2･･平面積･")}}};
        const QString setsPath = root.path(QStringLiteral("List/KoumokuData.ini"));
        QFile::remove(setsPath);
        QDir().mkpath(setsPath);
        MainDList.append(AliveRec(QStringLiteral("1:二室")));
        MessageScript script;
        EXPECT_FALSE(SaveMainData(1));
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。\r\n")));
        EXPECT_EQ(root.readLines(kMainRel).size(), 10);
        KoumokuDList.clear();
    }
}

TEST(MainData, PushUndoTakesIndependentSnapshotsOnlyWithAnInputTool)
{
    tvtest::TestRoot root;
    MainDList = {AliveRec(QStringLiteral("1:室"))};
    UndoList.clear();
    CurInputKind = -1;
    PushUndo();
    EXPECT_TRUE(UndoList.isEmpty());

    CurInputKind = 0;
    PushUndo();
    MainDList[0].Lines.append(LiveElem(QStringLiteral("-1")));
    MainDList[0].Status = QStringLiteral("del");
    PushUndo();
    ASSERT_EQ(UndoList.size(), 2);
    EXPECT_EQ(UndoSnapshot(0)[0].Status, QStringLiteral("alive"));
    EXPECT_TRUE(UndoSnapshot(0)[0].Lines.isEmpty());
    EXPECT_EQ(UndoSnapshot(1)[0].Lines.size(), 1);
    MainDList[0].Lines[0].KoumokuList.append(QStringLiteral("x･y"));
    EXPECT_TRUE(UndoSnapshot(1)[0].Lines[0].KoumokuList.isEmpty());

    // References taken into the store after a push change only the store: the first write
    // copies the shared list it goes to.
    PushUndo();
    MainDRec& rec = MainDList[0];
    ElemRec& elem = MainDList[0].Lines[0];
    QStringList& tuples = MainDList[0].Lines[0].KoumokuList;
    rec.Name = QStringLiteral("1:改名");
    elem.Status = QStringLiteral("0");
    tuples[0] = QStringLiteral("z･w");
    EXPECT_EQ(MainDList[0].Name, QStringLiteral("1:改名"));
    EXPECT_EQ(MainDList[0].Lines[0].Status, QStringLiteral("0"));
    EXPECT_EQ(MainDList[0].Lines[0].KoumokuList[0], QStringLiteral("z･w"));
    const MainDRec snap = UndoSnapshot(UndoList.size() - 1)[0];
    EXPECT_EQ(snap.Name, QStringLiteral("1:室"));
    EXPECT_EQ(snap.Lines[0].Status, QStringLiteral("1"));
    EXPECT_EQ(snap.Lines[0].KoumokuList[0], QStringLiteral("x･y"));
    CurInputKind = -1;
}

// A file that cannot be replaced: each writer reports it, says so to its caller and
// leaves what stood there.
TEST(MainData, EveryWriterReportsAFailedWrite)
{
    struct Case {
        const char* rel;
        std::function<bool()> write;
    };
    const QList<Case> cases = {
        {"WorkData/KariSave-1.txt", [] { return SaveMainData(1); }},
        {"List/KoumokuData.ini", [] { return SaveMainData(1); }},
        {"WorkData/ZumenName.ini", [] { return LoadSaveZumenName(1); }},
        {"WorkData/KariSave-3.txt", [] { return SaveTateguData(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rel);
        tvtest::TestRoot root;
        MainDList = {AliveRec(QStringLiteral("1:室"))};
        ResetZumenList();
        ZumenList[0].Name = QStringLiteral("１階");
        TateguDataList = {TateguRec{QStringLiteral("A-1"), QStringLiteral("900"), QStringLiteral("2000"),
                                    QStringLiteral("1"), {}, {}, {}, {}, {}, {}}};
        ASSERT_TRUE(LoadKoumokuData(0));
        const QString rel = QString::fromUtf8(c.rel);
        QDir().mkpath(root.path(rel + QStringLiteral("/kept")));
        MessageScript script;
        EXPECT_FALSE(c.write());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text,
                  QStringLiteral("ファイルに書き込めませんでした。\r\n") + root.path(rel));
        EXPECT_TRUE(QDir(root.path(rel + QStringLiteral("/kept"))).exists());
    }
    MainDList.clear();
    TateguDataList.clear();
}

// The writer puts its bytes straight into one buffer and the reader cuts the decoded text
// in place: both must do what encoding the rows and splitting the lines does, for every
// kind of text a field can hold.
TEST(MainData, BytesAndTextFormsMatchTheRows)
{
    const QStringList texts{
        QString(), QStringLiteral("1"), QStringLiteral("内装"), QStringLiteral("1:事務室･A"),
        QStringLiteral("  spaced  "), QStringLiteral("a\r\nb"), QStringLiteral("tail\n"),
        QStringLiteral("\u301Cwave\u2212minus"), QStringLiteral("not cp932: \u1E01"),
        QString::fromUtf8("pair: \xF0\x9F\x98\x80 end"), QString(QChar(0xD800)) + QStringLiteral(" lone"),
        QStringLiteral("ｶﾀｶﾅ･･･"), QStringLiteral("1.5･2･3.25･4"), Tuple(QStringLiteral("16"), QStringLiteral("3")),
        QStringLiteral("  16･1･0･a:-:0.5*0.4:0.20:柱型･::::  "), QStringLiteral("16･1･0･::::･::::\n･::::･::::"),
        QStringLiteral("16･1･0･::::･::::･::::･:\r:::")};
    QRandomGenerator rng(77);
    QList<MainDRec> store;
    for (int r = 0; r < 60; ++r) {
        MainDRec rec = AliveRec(texts.at(rng.bounded(int(texts.size()))));
        if (r % 7 == 3)
            rec.Status = QStringLiteral("del");
        for (QString& info : rec.Info)
            info = texts.at(rng.bounded(int(texts.size())));
        for (QList<ElemRec>* list : {&rec.Lines, &rec.Areas, &rec.Dots}) {
            const int n = int(rng.bounded(4));
            for (int e = 0; e < n; ++e) {
                ElemRec el = LiveElem(QString::number(rng.bounded(40)));
                if (rng.bounded(5) == 0)
                    el.Status = QStringLiteral("0");
                for (QString* f : {&el.KoujyoSetNo, &el.Shape, &el.Coords, &el.LabelPos, &el.Value, &el.Section,
                                   &el.Coef, &el.Kasyo}) {
                    const QString t = texts.at(rng.bounded(int(texts.size())));
                    if (!t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')))
                        *f = t;
                }
                const int tuples = int(rng.bounded(3));
                for (int k = 0; k < tuples; ++k)
                    el.KoumokuList.append(texts.at(rng.bounded(int(texts.size()))));
                list->append(el);
            }
        }
        store.append(rec);
    }
    QList<MainDRec> byRows = store;
    QList<MainDRec> byBytes = store;
    const QByteArray fromRows = EncodeLines(MainDataLines(byRows));
    const QByteArray bytes = MainDataBytes(byBytes);
    ASSERT_EQ(bytes, fromRows);
    // Both took the line breaks out of the stored texts alike.
    ASSERT_EQ(EncodeLines(MainDataLines(byRows)), EncodeLines(MainDataLines(byBytes)));

    // Read back from the decoded text, with CR LF, with LF and a last line without its
    // end: the same store either way, which writes the same file again. (A label point
    // written with "･" reads back with ":", so the first file need not be the second.)
    const QString text = DecodeCp932(bytes);
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lf.chop(1);
    QList<MainDRec> fromCrLf = ParseMainData(text);
    QList<MainDRec> fromLf = ParseMainData(lf);
    qsizetype alive = 0;
    for (const MainDRec& r : std::as_const(store))
        alive += r.Status == QLatin1String("alive") ? 1 : 0;
    ASSERT_EQ(fromCrLf.size(), alive);
    const QByteArray again = MainDataBytes(fromCrLf);
    EXPECT_EQ(MainDataBytes(fromLf), again);
    QList<MainDRec> third = ParseMainData(DecodeCp932(again));
    EXPECT_EQ(MainDataBytes(third), again);
    // Blank lines and "start" lines are nothing; a row cut after twelve fields keeps them.
    const QList<MainDRec> odd = ParseMainData(
        QStringLiteral("start\r\n\r\nZZ01,MainD,1,alive,内装,1:A,-1,\r\n"
                       "ZZ01,LineADM,1,16,,,0･0･1･1,0･0,2400,,,3,extra,more\r\nZZ01,LineAD,t,lost\r"));
    ASSERT_EQ(odd.size(), 1);
    ASSERT_EQ(odd[0].Lines.size(), 1);
    EXPECT_EQ(odd[0].Lines[0].Kasyo, QStringLiteral("3"));
    EXPECT_EQ(odd[0].Lines[0].LabelPos, QStringLiteral("0:0"));
    EXPECT_EQ(odd[0].Lines[0].KoumokuList, QStringList{QStringLiteral("t")});
}

// The reader makes one text for each short whole number and hands it to every field that
// holds it: a text that only looks like such a number (a sign, a leading zero, blanks, one
// digit too many) reads back exactly as it was written, whichever came first.
TEST(MainData, NumberLikeFieldsReadBackAsWritten)
{
    const QStringList texts{
        QStringLiteral("7"),    QStringLiteral("007"),   QStringLiteral("07"),    QStringLiteral("-0"),
        QStringLiteral("0"),    QStringLiteral("-7"),    QStringLiteral("-07"),   QStringLiteral("9999"),
        QStringLiteral("10000"), QStringLiteral("99999"), QStringLiteral("-999"),  QStringLiteral("-1000"),
        QStringLiteral("+7"),   QStringLiteral(" 7"),    QStringLiteral("7 "),    QStringLiteral("7.0"),
        QStringLiteral("-"),    QStringLiteral("--7"),   QStringLiteral("1e3"),   QStringLiteral("0007"),
        QStringLiteral("1"),    QStringLiteral("-1"),    QStringLiteral("１")};
    MainDRec rec = AliveRec(QStringLiteral("1:室"));
    // Each text in every field the reader shares texts for, in both orders.
    QStringList order = texts;
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& t : std::as_const(order)) {
            ElemRec e = LiveElem(t);
            e.KoujyoSetNo = t;
            e.Shape = t;
            e.Value = t;
            e.Section = t;
            e.Coef = t;
            e.Kasyo = t;
            rec.Lines.append(e);
        }
        std::reverse(order.begin(), order.end());
    }
    QList<MainDRec> store{rec};
    const QList<MainDRec> back = ParseMainData(DecodeCp932(MainDataBytes(store)));
    ASSERT_EQ(back.size(), 1);
    ASSERT_EQ(back[0].Lines.size(), rec.Lines.size());
    for (qsizetype i = 0; i < rec.Lines.size(); ++i) {
        const ElemRec& e = back[0].Lines[i];
        const QString& t = rec.Lines[i].BuiCode;
        SCOPED_TRACE(t.toStdString());
        for (const QString* f : {&e.BuiCode, &e.KoujyoSetNo, &e.Shape, &e.Value, &e.Section, &e.Coef, &e.Kasyo})
            EXPECT_EQ(*f, t);
    }
}

// Bytes CP932 can't read, in a name, an info row and a tuple: a load and save keeps every
// byte. A lead byte alone that an edit puts before a "･" is written as "?", never taking
// the separator with it into one character.
TEST(MainData, BytesThatAreNoCharacterAreKeptAndNeverTakeASeparator)
{
    tvtest::TestRoot root;
    // "集成" and a lead byte without its pair; a byte that is no character; a lead byte
    // before a "･" it makes no character with.
    QByteArray bytes("ZZ01,MainD,1,alive,\x93\xe0\x91\x95,1:\x8F\x57\x90\xAC\x8D,-1,\r\n");
    for (int i = 0; i < 9; ++i)
        bytes += i == 4 ? QByteArray("ZZ01,infoD,10\xA5\x80\xFF\r\n") : QByteArray("ZZ01,infoD,\r\n");
    bytes += "ZZ01,LineADM,1,14,,,0\xA5" "0\xA5" "1\xA5" "1,0:0,2400,,,\r\n";
    bytes += "ZZ01,LineAD,14\xA5" "2\xA5" "0\xA5" "a:+:1::\x85\xA5::::\xA5\xA5\r\n";
    root.writeBytes(kMainRel, bytes);
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes(kMainRel), bytes);

    QString& tuple = MainDList[0].Lines[0].KoumokuList[0];
    const qsizetype fields = tuple.split(kDot).size();
    // 0x82 0xA5 would read as "ぇ".
    tuple.replace(QStringLiteral("14･2･"),
                  QStringLiteral("14･2") + QChar(kCarriedBase + 0x82) + QStringLiteral("･"));
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_TRUE(root.readBytes(kMainRel).contains("ZZ01,LineAD,14\xA5" "2?\xA5" "0\xA5"));
    ASSERT_TRUE(LoadMainData());
    EXPECT_EQ(MainDList[0].Lines[0].KoumokuList[0].split(kDot).size(), fields);
    MainDList.clear();
}

namespace {

// A store of records records of elements elements each, every element with a tuple.
QList<MainDRec> ManyRowsStore(int records, int elements)
{
    QList<MainDRec> store;
    for (int r = 0; r < records; ++r) {
        MainDRec rec = AliveRec(QStringLiteral("1:事務室") + QString::number(r));
        for (QString& info : rec.Info)
            info = QStringLiteral("10･110･110･10･10");
        for (int e = 0; e < elements; ++e) {
            ElemRec el = LiveElem(QString::number(e % 40));
            el.Value = QString::number(r * elements + e);
            el.KoumokuList.append(Tuple(QString::number(e % 40), QString::number(e % 12)));
            (e % 3 == 0 ? rec.Lines : e % 3 == 1 ? rec.Areas : rec.Dots).append(el);
        }
        store.append(rec);
    }
    return store;
}

} // namespace

TEST(MainData, AStoreLargerThanOneReadPieceLoadsAsTheWholeTextAndSavesAsItsBytes)
{
    tvtest::TestRoot root;
    // Records of many rows each, so that the file's read pieces end inside records.
    QList<MainDRec> store = ManyRowsStore(3000, 40);
    const QByteArray bytes = MainDataBytes(store);
    ASSERT_GT(bytes.size(), 3 * (4 << 20));
    ASSERT_TRUE(SafeWrite(root.path(kMainRel), bytes));

    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), store.size());
    EXPECT_EQ(MainDataBytes(MainDList), bytes);
    // The save hands the file over in pieces, which end inside records as well.
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(tvtest::ReadFile(root.path(kMainRel)), bytes);
    MainDList.clear();
}

// A large store is written in pieces made side by side: the file holds the bytes a writer
// making them in turn gives, and texts whose line breaks the file leaves out lose them in
// the store too, in pieces written early and late alike.
TEST(MainData, ASaveMadeSideBySideWritesAndCleansAsOneMadeInTurn)
{
    tvtest::TestRoot root;
    QList<MainDRec> store = ManyRowsStore(2000, 30);
    for (qsizetype r = 7; r < store.size(); r += 450) {
        store[r].Info[2] = QStringLiteral("  1000\r\n ");
        store[r].Lines[1].KoumokuList = {QStringLiteral(" 16･3･0･a:+:1\n.5:1.50:\r\n･::::  ")};
    }
    QList<MainDRec> inTurn = store;
    const QByteArray bytes = MainDataBytes(inTurn);
    ASSERT_GT(bytes.size(), 6 * (1 << 20));
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("ZZ01,infoD,  ")));

    MainDList = store;
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(tvtest::ReadFile(root.path(kMainRel)), bytes);
    ASSERT_EQ(MainDList.size(), inTurn.size());
    int cleaned = 0;
    for (qsizetype r = 0; r < MainDList.size(); ++r) {
        EXPECT_EQ(MainDList[r].Info, inTurn[r].Info) << r;
        EXPECT_EQ(MainDList[r].Lines[1].KoumokuList, inTurn[r].Lines[1].KoumokuList) << r;
        cleaned += MainDList[r].Info[2] == QStringLiteral("  1000 ") ? 1 : 0;
    }
    EXPECT_EQ(cleaned, 5);
    // The store the save was handed keeps its own texts.
    EXPECT_EQ(store[7].Info[2], QStringLiteral("  1000\r\n "));
    MainDList.clear();
}

// The first save of a session meets characters never written before on several threads
// at once: the code table they are looked up in is filled by whichever thread meets each
// first, and the file holds the bytes one thread writing in turn gives. The characters
// here are written by no other test.
TEST(MainData, CharactersFirstWrittenBySeveralSaveThreadsAtOnceWriteAsInTurn)
{
    tvtest::TestRoot root;
    const QString fresh = QStringLiteral("纊褜鍈銈蓜俉炻昱棈鋹曻彅丨仡仼伀伃伹佖侒侊侚侔俍偀倢俿倞偆偰偂傔僴僘兊兤冝冾凬"
                                         "刕劜劦勀勛匀匇匤卲厓厲叝咜咊咩哿喆坙坥垬埈埇塚增墲夋奓奛奝奣妤妺孖寀甯");
    QList<MainDRec> store;
    for (int r = 0; r < 1500; ++r) {
        MainDRec rec = AliveRec(QStringLiteral("1:") + fresh.mid(r % fresh.size(), 3));
        rec.Info[0] = fresh;
        for (int e = 0; e < 30; ++e) {
            ElemRec el = LiveElem(QString::number(e % 40));
            el.Value = QString::number(r * 30 + e);
            el.KoumokuList.append(Tuple(QString::number(e % 40), QString::number(e % 12)) + fresh.at((r + e) % fresh.size()));
            (e % 3 == 0 ? rec.Lines : e % 3 == 1 ? rec.Areas : rec.Dots).append(el);
        }
        store.append(rec);
    }
    MainDList = store;
    ASSERT_TRUE(SaveMainData(0));
    const QByteArray saved = tvtest::ReadFile(root.path(kMainRel));
    ASSERT_GT(saved.size(), 4 * (1 << 20));
    EXPECT_EQ(saved, MainDataBytes(store));
    EXPECT_EQ(DecodeCp932(EncodeCp932(fresh)), fresh);
    MainDList.clear();
}

// The file is read in pieces on a thread of its own while the pieces before are parsed:
// a read that fails part way through a large store leaves the store empty with the one message, as a failure at the
// first byte does, and nothing is written over the file.
TEST(MainData, AReadThatFailsPartWayThroughALargeStoreLoadsNothing)
{
    tvtest::TestRoot root;
    QList<MainDRec> store;
    for (int r = 0; r < 2000; ++r) {
        MainDRec rec = AliveRec(QStringLiteral("1:室") + QString::number(r));
        for (int e = 0; e < 40; ++e) {
            ElemRec el = LiveElem(QString::number(e % 40));
            el.Value = QString::number(r * 40 + e);
            el.KoumokuList.append(Tuple(QString::number(e % 40), QString::number(e % 12)));
            rec.Lines.append(el);
        }
        store.append(rec);
    }
    const QByteArray bytes = MainDataBytes(store);
    ASSERT_GT(bytes.size(), 8 * (1 << 20));
    ASSERT_TRUE(SafeWrite(root.path(kMainRel), bytes));
    const QString expected = QStringLiteral("ファイルを読み込めませんでした。\r\n")
                             + QDir::toNativeSeparators(root.path(kMainRel));
    // Failing a little after the first piece, and only at the very end of the file, when
    // every piece but the last has been parsed.
    for (const qint64 good : {qint64(1 << 20) + 100, qint64(bytes.size()) - 1000}) {
        SCOPED_TRACE(good);
        MainDList = {AliveRec(QStringLiteral("1:残り"))};
        MessageScript script;
        {
            FailingReads failing(root.path(kMainRel), good);
            EXPECT_FALSE(LoadMainData());
        }
        EXPECT_TRUE(MainDList.isEmpty());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, expected);
        script.clear();
        EXPECT_FALSE(SaveMainData(0));
        EXPECT_EQ(tvtest::ReadFile(root.path(kMainRel)), bytes);
    }
    // Read again whole, it loads.
    ASSERT_TRUE(LoadMainData());
    EXPECT_EQ(MainDList.size(), store.size());
    MainDList.clear();
}

// Memory that runs out while a large store is read, on the thread that reads ahead or on
// the calling thread (which reads itself on one core), fails the read as a file that
// can't be read does: the one message, the store empty, no thread left, and nothing
// written over the file.
TEST(MainData, MemoryThatRunsOutWhileALargeStoreIsReadLoadsNothing)
{
    tvtest::TestRoot root;
    QList<MainDRec> store;
    for (int r = 0; r < 20000; ++r) {
        MainDRec rec = AliveRec(QStringLiteral("1:室") + QString::number(r));
        rec.Info[0] = QString::number(r);
        store.append(rec);
    }
    const QByteArray bytes = MainDataBytes(store);
    ASSERT_GT(bytes.size(), 3 * (1 << 20));
    ASSERT_TRUE(SafeWrite(root.path(kMainRel), bytes));
    const QString expected = QStringLiteral("ファイルを読み込めませんでした。\r\n")
                             + QDir::toNativeSeparators(root.path(kMainRel));
    const std::thread::id caller = std::this_thread::get_id();
    const int cores = UsableCores();
    const struct {
        const char* what;
        int cores;         // the cores the read may run on
        bool onCaller;     // memory runs out on the calling thread, else on another
        int piece;         // at the piece read there
    } cases[] = {
        {"the reading thread, its first piece", 2, false, 1},
        {"the reading thread, a later piece", 2, false, 3},
        {"the calling thread on one core", 1, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cores > cores) {
            std::fprintf(stderr, "skipped: %s (this machine gives %d cores)\n", c.what, cores);
            continue;
        }
        const tvtest::NarrowedCores narrowed(c.cores);
        ASSERT_TRUE(narrowed.narrowed());
        // Under ThreadSanitizer the tool's own threads come and go beside the read's:
        // the count says nothing there.
        const int threadsBefore = tvtest::kThreadSanitizer ? 0 : tvtest::ThreadsOfThisProcess();
        MainDList = {AliveRec(QStringLiteral("1:残り"))};
        MessageScript script;
        int pieces = 0;
        bool ranOut = false;
        PieceReadHook = [&] {
            if ((std::this_thread::get_id() == caller) == c.onCaller && ++pieces == c.piece) {
                ranOut = true;
                throw std::bad_alloc();
            }
        };
        bool loaded = true;
        EXPECT_NO_THROW(loaded = LoadMainData());
        PieceReadHook = nullptr;
        ASSERT_TRUE(ranOut);
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(MainDList.isEmpty());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, expected);
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        if (!tvtest::kThreadSanitizer) {
            EXPECT_LE(tvtest::ThreadsOfThisProcessOnceSettled(threadsBefore), threadsBefore);
        }
        script.clear();
        EXPECT_FALSE(SaveMainData(0));
        EXPECT_EQ(tvtest::ReadFile(root.path(kMainRel)), bytes);
    }
    // With memory to spare, it loads.
    ASSERT_TRUE(LoadMainData());
    EXPECT_EQ(MainDList.size(), store.size());
    MainDList.clear();
}

TEST(MainData, ARecordThatRunsOverManyReadPiecesLoadsWhole)
{
    tvtest::TestRoot root;
    // A small record, one of some 5 MB (five read pieces and more), and a small one.
    QList<MainDRec> store{AliveRec(QStringLiteral("1:A")), AliveRec(QStringLiteral("1:B")),
                          AliveRec(QStringLiteral("1:C"))};
    for (int e = 0; e < 50000; ++e) {
        ElemRec el = LiveElem(QStringLiteral("14"));
        el.Value = QString::number(e);
        el.KoumokuList.append(Tuple(QStringLiteral("14"), QStringLiteral("2")));
        store[1].Lines.append(el);
    }
    store[2].Dots.append(LiveElem(QStringLiteral("8")));
    const QByteArray bytes = MainDataBytes(store);
    ASSERT_GT(bytes.size(), 5 * (1 << 20));
    ASSERT_TRUE(SafeWrite(root.path(kMainRel), bytes));

    ASSERT_TRUE(LoadMainData());
    ASSERT_EQ(MainDList.size(), 3);
    ASSERT_EQ(MainDList[1].Lines.size(), 50000);
    EXPECT_EQ(MainDList[1].Lines.last().Value, QStringLiteral("49999"));
    EXPECT_EQ(MainDList[2].Dots.size(), 1);
    EXPECT_EQ(MainDataBytes(MainDList), bytes);
    MainDList.clear();
}
