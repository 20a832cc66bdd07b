// Fitting sizes and fitting records: files, the sign list hook and the size query.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/tategu.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {
const QString kSizeRel = QStringLiteral("List/TateguSize.ini");
const QString kDataRel = QStringLiteral("WorkData/KariSave-3.txt");

// Installs a recording hook for the editor's sign list for the scope.
struct HookRecorder {
    HookRecorder()
    {
        TateguListHook = [this](const QStringList& fugos) {
            calls++;
            last = fugos;
        };
    }
    ~HookRecorder() { TateguListHook = nullptr; }
    int calls = 0;
    QStringList last;
};
} // namespace

TEST(Tategu, SizesFillTheSignListOnlyWhenAsked)
{
    tvtest::TestRoot root;
    root.writeLines(kSizeRel, {QStringLiteral("ZZTS,TateguSize,A-1,A,1,900,2000,,,"),
                               QStringLiteral("ZZTS,TateguSize,A-2,A,2,800,2000,,,"),
                               QStringLiteral("ZZTS,TateguSize,B-1,B,1,1200,900,850,,")});
    HookRecorder hook;
    ASSERT_TRUE(LoadTateguData(0));
    EXPECT_EQ(hook.calls, 0);
    ASSERT_TRUE(LoadTateguData(1));
    EXPECT_EQ(hook.calls, 1);
    EXPECT_EQ(hook.last, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    ASSERT_EQ(TateguSizeList.size(), 3);
    EXPECT_EQ(TateguSizeList[2].SillH, 850.0f);
    EXPECT_EQ(TateguSizeList[0].SillH, 0.0f);

    // Without records in the work file each size gets one, and a save writes just them.
    ASSERT_EQ(TateguDataList.size(), 3);
    EXPECT_EQ(TateguDataList[1].Key, QStringLiteral("A-2"));
    EXPECT_EQ(TateguDataList[1].W, QStringLiteral("800"));
    EXPECT_EQ(TateguDataList[1].H, QStringLiteral("2000"));
    EXPECT_EQ(TateguDataList[1].Kasyo, QStringLiteral("1"));
    ASSERT_TRUE(SaveTateguData());
    EXPECT_EQ(root.readLines(kDataRel),
              (QStringList{QStringLiteral("ZZ03,MainDt,A-1,900,2000,1"), QStringLiteral("ZZ03,MainDt,A-2,800,2000,1"),
                           QStringLiteral("ZZ03,MainDt,B-1,1200,900,1")}));
}

TEST(Tategu, RecordsRoundTripAndKeepKeysWithoutSize)
{
    tvtest::TestRoot root;
    root.writeBytes(kSizeRel, tvtest::Fixture(QStringLiteral("store/tategu_size.ini")));
    const QByteArray fixture = tvtest::Fixture(QStringLiteral("store/tategu_roundtrip.txt"));
    root.writeBytes(kDataRel, fixture);
    ASSERT_TRUE(LoadTateguData(0));
    ASSERT_EQ(TateguDataList.size(), 4);
    const TateguRec& aw = TateguDataList[0];
    EXPECT_EQ(aw.Kasyo, QStringLiteral("2"));
    EXPECT_EQ(aw.GarasuDt.size(), 2);
    EXPECT_EQ(aw.GarasuSeelDt.size(), 2);
    EXPECT_EQ(aw.WakuSeelDt.size(), 1);
    EXPECT_EQ(aw.WakuTumeDt.size(), 1);
    EXPECT_EQ(aw.MensekiDt.size(), 1);
    EXPECT_EQ(aw.NagasaDt.size(), 1);
    // Each row tag fills its own list: the fitting totals read the lists by meaning, and a
    // mix-up shared by reader and writer would still round-trip byte for byte.
    const QList<std::pair<const QStringList*, QString>> heads = {
        {&aw.GarasuDt, QStringLiteral("フロート板ガラス･")},
        {&aw.GarasuSeelDt, QStringLiteral("無･")},
        {&aw.WakuSeelDt, QStringLiteral("変成シリコーン･")},
        {&aw.WakuTumeDt, QStringLiteral("モルタル･")},
        {&aw.MensekiDt, QStringLiteral("ＳＯＰ･")},
        {&aw.NagasaDt, QStringLiteral("額縁･")},
    };
    for (const auto& [list, head] : heads)
        EXPECT_TRUE(!list->isEmpty() && list->first().startsWith(head)) << head.toStdString();
    EXPECT_EQ(aw.W, QStringLiteral("1805"));
    EXPECT_EQ(aw.H, QStringLiteral("2000"));
    EXPECT_EQ(TateguDataList[2].Key, QStringLiteral("XX-9"));
    EXPECT_EQ(TateguDataList[2].MensekiDt.size(), 1);
    // AW-2 had no record: it is added after the file's records, its W as written.
    EXPECT_EQ(TateguDataList[3].Key, QStringLiteral("AW-2"));
    EXPECT_EQ(TateguDataList[3].W, QStringLiteral("900.5"));
    EXPECT_EQ(TateguDataList[3].Kasyo, QStringLiteral("1"));

    TateguDataList.removeLast();
    ASSERT_TRUE(SaveTateguData());
    EXPECT_EQ(root.readBytes(kDataRel), fixture);
}

TEST(Tategu, DamagedRowsAreSkipped)
{
    tvtest::TestRoot root;
    root.writeLines(kSizeRel, {
        QStringLiteral("ZZTS,TateguSize,A-1,A,1,900,2000,abc,,"),  // sill height no number: 0
        QStringLiteral("ZZTS,TateguSize,A-2,A,2,,2000,,,"),        // no W: no size
        QStringLiteral("ZZTS,TateguSize,A-3,A,3,900,x,,,"),        // H no number: no size
        QStringLiteral("ZZTS,TateguSize,A-4,A,4"),                 // short
        QStringLiteral("ZZTS,TateguSize,,C,1,700,700,,,"),         // empty key: a size, never a record
        QStringLiteral("ZZTS,TateguSize,A-5,A,5,1e60,700,,,"),     // no single holds W
        QStringLiteral("ZZTS,TateguSize,A-6,A,6,3e38,-5,1e38,,"),  // absurd but a single holds it
        QStringLiteral("garbage"),
    });
    root.writeLines(kDataRel, {
        QStringLiteral("ZZ03,GarasuDt,持ち主のない行"),
        QStringLiteral("ZZ03,MainDt,A-1"),
        QStringLiteral("ZZ03,NagasaDt"),
        QStringLiteral("ZZ03,Unknown,x"),
        QStringLiteral("no comma at all"),
        QStringLiteral("ZZ03"),
    });
    ASSERT_TRUE(LoadTateguData(0));
    ASSERT_EQ(TateguSizeList.size(), 3);
    // The rows that name a fitting without a size are known, for its openings to be named.
    EXPECT_EQ(TateguUnreadSizeKeys, (QStringList{QStringLiteral("A-2"), QStringLiteral("A-3"),
                                                 QStringLiteral("A-4"), QStringLiteral("A-5")}));
    EXPECT_TRUE(IsUnreadTateguSize(QStringLiteral("A-5")));
    EXPECT_FALSE(IsUnreadTateguSize(QStringLiteral("A-6")));
    EXPECT_EQ(TateguSizeList[0].SillH, 0.0f);
    EXPECT_EQ(TateguSizeList[1].Fugo, QStringLiteral("C"));
    // The size query still answers for it, in metres, without failing.
    float w = 0, h = 0, sill = 0;
    QString text;
    GetTateguSize(QStringLiteral("A-6"), w, h, text, sill);
    EXPECT_FLOAT_EQ(w, 3e35f);
    EXPECT_FLOAT_EQ(h, -0.005f);
    EXPECT_FLOAT_EQ(sill, 1e35f);
    EXPECT_TRUE(text.endsWith(QStringLiteral("×-5"))) << text.toStdString();
    // The size without a record gets one after the file's record; the keyless size none.
    ASSERT_EQ(TateguDataList.size(), 2);
    EXPECT_EQ(TateguDataList[0].W, QString());
    EXPECT_EQ(TateguDataList[0].NagasaDt, QStringList{QString()});
    EXPECT_TRUE(TateguDataList[0].GarasuDt.isEmpty());
    EXPECT_EQ(TateguDataList[1].Key, QStringLiteral("A-6"));
    EXPECT_EQ(TateguDataList[1].H, QStringLiteral("-5"));
}

TEST(Tategu, SizeQueryGivesMetresAndSizeText)
{
    TateguSizeList = {
        TateguSizeRec{QStringLiteral("AW-1"), QStringLiteral("AW"), QStringLiteral("1"), 1805, 2000, 900, {}, {}},
        TateguSizeRec{QStringLiteral("SD-1"), QStringLiteral("SD"), QStringLiteral("1"), 800, 2100, 0, {}, {}},
        TateguSizeRec{QStringLiteral("SD-1"), QStringLiteral("SD"), QStringLiteral("1"), 850.5f, 2100, 12, {}, {}},
    };
    struct Case {
        QString key;
        float w, h, sill;
        QString text;
    };
    const QList<Case> cases = {
        {QStringLiteral("AW-1"), 1.805f, 2.0f, 0.9f, QStringLiteral("1805×2000")},
        // The last size of a key wins; metres have at most three decimals.
        {QStringLiteral("SD-1"), 0.851f, 2.1f, 0.012f, QStringLiteral("850.5×2100")},
        {QStringLiteral("ZZ-1"), 0.0f, 0.0f, -7.0f, QStringLiteral("前")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        float w = 5, h = 5, sill = -7;
        QString text = QStringLiteral("前");
        GetTateguSize(c.key, w, h, text, sill);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(sill, c.sill);
        EXPECT_EQ(text, c.text);
    }
    TateguSizeList.clear();
}

TEST(Tategu, SizeTextIsTheShortestDecimalForm)
{
    const QList<std::pair<float, QString>> cases = {
        {900.0f, "900"}, {900.5f, "900.5"}, {0.0f, "0"}, {1805.25f, "1805.25"}, {0.1f, "0.1"},
        {1234567.0f, "1234567"}, {12345678.0f, "12345680"}, {0.0005f, "0.0005"}, {-30.0f, "-30"},
        {1.0f / 3.0f, "0.3333333"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(TateguSizeText(v), text) << v;
}

TEST(Tategu, AKeyCp932CannotKeepFindsItsRecordAgainAfterEverySave)
{
    // Pairs of bytes that are no CP932 character, inside the sign of a size key.
    for (const QByteArray& odd : {QByteArray("\x98\x7A"), QByteArray("\x85\x40")}) {
        SCOPED_TRACE(odd.toHex().constData());
        tvtest::TestRoot root;
        root.writeBytes(kSizeRel, "ZZTS,TateguSize,A" + odd + "-1,A" + odd + ",1,900,2000,,,\r\n"
                                  "ZZTS,TateguSize,B-1,B,1,800,2000,,,\r\n");
        QByteArray first;
        for (int cycle = 0; cycle < 5; ++cycle) {
            ASSERT_TRUE(LoadTateguData(0));
            EXPECT_EQ(TateguDataList.size(), 2) << cycle;
            ASSERT_TRUE(SaveTateguData());
            if (cycle == 0)
                first = root.readBytes(kDataRel);
            else
                EXPECT_EQ(root.readBytes(kDataRel), first) << cycle;
        }
        EXPECT_EQ(first, "ZZ03,MainDt,A" + odd + "-1,900,2000,1\r\nZZ03,MainDt,B-1,800,2000,1\r\n");
    }
}

TEST(Tategu, RecordsWhoseFileCouldNotBeReadAreNeverWrittenOverIt)
{
    tvtest::TestRoot root;
    root.writeBytes(kDataRel, "ZZ03,MainDt,A-1,900,2000,3\r\nZZ03,GarasuDt,x\r\n");
    const QByteArray before = root.readBytes(kDataRel);
    MessageScript script;
    {
        tvtest::UnreadableFile unreadable(root.path(kDataRel));
        EXPECT_FALSE(LoadTateguData(0));
    }
    EXPECT_FALSE(SaveTateguData());
    EXPECT_EQ(root.readBytes(kDataRel), before);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_TRUE(script.messages[1].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。\r\n")));
    ASSERT_TRUE(LoadTateguData(0));
    ASSERT_EQ(TateguDataList.size(), 1);
    EXPECT_TRUE(SaveTateguData());
    EXPECT_EQ(root.readBytes(kDataRel), before);
}
