// The drawing table: its file, damaged rows and the drawing queries.
#include "common/testroot.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tv;

namespace {
const QString kZumenRel = QStringLiteral("WorkData/ZumenName.ini");

// The scale query reads a record named "Scale" with its factor in Info[1]. Status, drawing and
// factor vary per case; the other fields are fixed.
MainDRec ScaleRec(const QString& zumenNo, const QString& status, const QString& factor)
{
    MainDRec r;
    r.Status = status;
    r.ZumenNo = zumenNo;
    r.Kind = QStringLiteral("内装");
    r.Name = QStringLiteral("Scale");
    r.BuiCode = QStringLiteral("12");
    r.Info[1] = factor;
    return r;
}
} // namespace

TEST(Zumen, FileRoundTripsAndFreeSlotsKeepTheirNumbers)
{
    tvtest::TestRoot root;
    const QByteArray fixture = tvtest::Fixture(QStringLiteral("store/zumen_roundtrip.ini"));
    root.writeBytes(kZumenRel, fixture);
    // Mode 0 loads the file into the table.
    ASSERT_TRUE(LoadSaveZumenName(0));
    // The table always has kZumenSlots slots, and each slot's No is its 1-based number, whether
    // named or free.
    ASSERT_EQ(ZumenList.size(), kZumenSlots);
    for (int i = 0; i < kZumenSlots; ++i) {
        EXPECT_EQ(ZumenList[i].No, QString::number(i + 1));
        if (i != 2 && i != 6) {
            EXPECT_TRUE(ZumenList[i].Name.isEmpty()) << i;
        }
    }
    EXPECT_EQ(ZumenList[2].Name, QStringLiteral("１階平面図"));
    EXPECT_EQ(ZumenList[6].Baisu, QStringLiteral("2"));
    EXPECT_EQ(ZumenList[6].Extra, QStringLiteral("予備"));
    ASSERT_TRUE(LoadSaveZumenName(1));
    // Mode 1 saves, and its output reproduces the loaded fixture byte for byte.
    EXPECT_EQ(root.readBytes(kZumenRel), fixture);
}

TEST(Zumen, SaveWritesNamedSlotsCleaned)
{
    tvtest::TestRoot root;
    // Every slot is emptied first, so only slot 12 has a name to write.
    ResetZumenList();
    ZumenList[11].Name = QStringLiteral(" 地階,機械室 ");
    ZumenList[11].ImageNo = QStringLiteral("12");
    ZumenList[11].Baisu = QStringLiteral("1");
    ASSERT_TRUE(LoadSaveZumenName(1));
    // Only named slots are written, as "ZZKai", No, name, ImageNo, Baisu and an empty last field.
    // The comma becomes "、" so the row keeps its shape, and the name is trimmed.
    EXPECT_EQ(root.readLines(kZumenRel), QStringList{QStringLiteral("ZZKai,12,地階、機械室,12,1,")});
    // The replacements stay in the table; the trim is the file's only.
    EXPECT_EQ(ZumenList[11].Name, QStringLiteral(" 地階、機械室 "));

    // Other modes touch nothing.
    ZumenList[0].Name = QStringLiteral("未保存");
    // Mode 2 still returns true, but neither writes the file nor reloads the table.
    EXPECT_TRUE(LoadSaveZumenName(2));
    EXPECT_EQ(root.readLines(kZumenRel).size(), 1);
    EXPECT_EQ(ZumenList[0].Name, QStringLiteral("未保存"));
}

TEST(Zumen, RowsOutsideTheTableAreSkipped)
{
    tvtest::TestRoot root;
    root.writeBytes(kZumenRel, tvtest::Fixture(QStringLiteral("store/zumen_malformed.ini")));
    ASSERT_TRUE(LoadSaveZumenName(0));
    ASSERT_EQ(ZumenList.size(), kZumenSlots);
    int named = 0;
    for (const ZumenRec& r : ZumenList)
        named += r.Name.isEmpty() ? 0 : 1;
    // Only two slots get names from the damaged file.
    EXPECT_EQ(named, 2);
    // A later row for the same slot overwrites an earlier one.
    EXPECT_EQ(ZumenList[8].Name, QStringLiteral("九階改"));
    EXPECT_EQ(ZumenList[8].Baisu, QStringLiteral("3"));
    EXPECT_EQ(ZumenList[49].Name, QStringLiteral("最上階"));
    EXPECT_EQ(ZumenList[3].Name, QString());

    // A missing file leaves every slot free.
    QFile::remove(root.path(kZumenRel));
    // A missing file loads as success and clears the slot named before.
    ASSERT_TRUE(LoadSaveZumenName(0));
    EXPECT_TRUE(ZumenList[8].Name.isEmpty());
}

TEST(Zumen, FindZumenNoReadsTheFileNotTheTable)
{
    tvtest::TestRoot root;
    root.writeLines(kZumenRel, {QStringLiteral("ZZKai,3,１階,3,1,"), QStringLiteral("ZZKai,8,２階,8,1,"),
                                QStringLiteral("ZZKai,9,２階,9,1,"), QStringLiteral("start")});
    ResetZumenList();
    ZumenList[0].Name = QStringLiteral("１階");
    // The answer comes from the file's rows: slot 0 carries "１階" in the table, but the file says
    // 3.
    EXPECT_EQ(FindZumenNo(QStringLiteral("１階")), QStringLiteral("3"));
    // Two rows share the name, and the later row's number wins.
    EXPECT_EQ(FindZumenNo(QStringLiteral("２階")), QStringLiteral("9"));
    EXPECT_EQ(FindZumenNo(QStringLiteral("３階")), QString());
    EXPECT_EQ(FindZumenNo(QString()), QString());
}

TEST(Zumen, BaisuDefaultsToOne)
{
    // Slots are addressed by their 1-based number, so "2" reads ZumenList[1].
    ResetZumenList();
    ZumenList[1].Baisu = QStringLiteral("3");
    ZumenList[2].Baisu = QString();
    EXPECT_EQ(GetZumenBaisu(QStringLiteral("2")), QStringLiteral("3"));
    // An empty multiplier, a number outside the table and an empty number all read as "1".
    EXPECT_EQ(GetZumenBaisu(QStringLiteral("3")), QStringLiteral("1"));
    EXPECT_EQ(GetZumenBaisu(QStringLiteral("51")), QStringLiteral("1"));
    EXPECT_EQ(GetZumenBaisu(QString()), QStringLiteral("1"));
}

TEST(Zumen, ScaleComesFromTheLastLiveScaleRecord)
{
    // Drawing 1 takes 12.5 from its later live record, and the "dell" record with 99 does not
    // count. A text that is not a number, or that is too large for a float, gives 0. So does a
    // drawing whose only live record is named otherwise.
    MainDList = {ScaleRec("1", "alive", "10"), ScaleRec("2", "alive", "7.5"), ScaleRec("1", "alive", "12.5"),
                 ScaleRec("1", "dell", "99"), ScaleRec("3", "del", "4"), ScaleRec("4", "alive", "abc"),
                 ScaleRec("5", "alive", "1e300")};
    MainDRec notScale = ScaleRec("3", "alive", "8");
    notScale.Name = QStringLiteral("Kaiko");
    MainDList.append(notScale);
    EXPECT_EQ(GetZumenScale(QStringLiteral("1")), 12.5f);
    EXPECT_EQ(GetZumenScale(QStringLiteral("2")), 7.5f);
    EXPECT_EQ(GetZumenScale(QStringLiteral("3")), 0.0f);
    EXPECT_EQ(GetZumenScale(QStringLiteral("4")), 0.0f);
    EXPECT_EQ(GetZumenScale(QStringLiteral("5")), 0.0f);
    EXPECT_EQ(GetZumenScale(QStringLiteral("9")), 0.0f);
    // The list is global, so it is cleared for the tests that follow.
    MainDList.clear();
}

TEST(Zumen, ImagePathsLieInTheProjectFolder)
{
    tvtest::TestRoot root;
    // The project name picks the folder Data/<name> and starts every image name.
    BukkenName = QStringLiteral("P1");
    const QString folder = root.path(QStringLiteral("Data/P1"));
    // A non-empty third argument gives the "bmp" form of the name and leaves out the first two;
    // otherwise the first and second are joined into it.
    EXPECT_EQ(GetZumenBmpPath(QStringLiteral("1F"), QStringLiteral("4"), QStringLiteral("4")),
              QDir(folder).filePath(QStringLiteral("P1_bmp_4.bmp")));
    EXPECT_EQ(GetZumenBmpPath(QStringLiteral("1F"), QStringLiteral("2"), QString()),
              QDir(folder).filePath(QStringLiteral("P1_1F_2.bmp")));
    // A file written in another letter case is found.
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(QStringLiteral("P1_Bmp_7.bmp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The name found on disk in another letter case is returned as it stands.
    EXPECT_EQ(GetZumenBmpPath(QString(), QStringLiteral("7"), QStringLiteral("7")), f.fileName());
    // A name that would leave the folder names no image.
    EXPECT_EQ(GetZumenBmpPath(QStringLiteral("../x"), QStringLiteral("2"), QString()), QString());
    EXPECT_EQ(GetZumenBmpPath(QString(), QStringLiteral("2"), QStringLiteral("a/b")), QString());
    BukkenName.clear();
    // Without a project name no image path is formed.
    EXPECT_EQ(GetZumenBmpPath(QStringLiteral("1F"), QStringLiteral("2"), QStringLiteral("2")), QString());
}
