// Fitting totals by work type and the glass area class caption.
#include "examples_fixture.h"

#include "quantity/tategutotals.h"

namespace {

using namespace qtytest;

// One row as key, formula entry, unit, work type and total.
QString RowText(const tv::SuryoRowRec& row)
{
    return QStringList{row.Names.join(QChar(u'|')), row.Formulas.join(QChar(u'|')),
                       row.Tanis.join(QChar(u'|')), row.Kousyus.join(QChar(u'|')), row.Suryo}
        .join(QStringLiteral(" / "));
}

QStringList RowTexts(const tv::SuryoRec& r)
{
    QStringList rows;
    for (const tv::SuryoRowRec& row : r.Rows)
        rows.append(RowText(row));
    return rows;
}

TEST(TateguExamples, EveryKindOfTheWindow)
{
    tvtest::TestRoot root;
    LoadExamples(root);
    struct Case {
        const char* kind;
        QStringList rows;
    };
    const Case cases[] = {
        {"硝子", {"透明:FL5  2.18m2以下 / 0.75*1.85･2･2.78･+･-1･･ / m2 / 硝子 / 2.78"}},
        // The glass sealing is glazing work, the sealing round the fitting waterproofing.
        {"硝子ｼｰﾙ", {"硝子ｼｰﾘﾝｸﾞ:SSG / 5.20･1･5.20･+･-1･･ / m / 硝子 / 5.20",
                   "建具周囲ｼｰﾘﾝｸﾞ:変成シリコン  10*10 / 5.40･1･5.40･+･-1･･ / m / 防水 / 5.40"}},
        {"枠詰め", {"モルタル: / 5.40･1･5.40･+･-1･･ / m / 左官 / 5.40"}},
        {"塗装", {"額縁塗装:OP / 1.6*0.1･1･0.16･+･-1･･ / m2 / 塗装 / 0.16"}},
        {"木", {"額縁:木製 / 1.6*2+1.1*2･1･5.40･+･-1･･ / m / 木 / 5.40"}},
        {"内装", {}},
    };
    for (const Case& c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        const tv::SuryoRec r = tv::CalcTateguSuryo(QStringLiteral("AW-1"), kind);
        EXPECT_EQ(r.Label, QStringLiteral("All"));
        EXPECT_EQ(r.BuiCode, 100);
        EXPECT_EQ(RowTexts(r), c.rows) << c.kind;
        for (const tv::SuryoRowRec& row : r.Rows) {
            // Every fitting row is listed and has one empty detail.
            EXPECT_EQ(row.SetNo, 0);
            EXPECT_EQ(row.Details, QStringList{QString()});
        }
    }
    // A fitting without rows, and a key without a record.
    EXPECT_TRUE(tv::CalcTateguSuryo(QStringLiteral("AD-1"), QStringLiteral("硝子")).Rows.isEmpty());
    EXPECT_TRUE(tv::CalcTateguSuryo(QStringLiteral("ZZ-9"), QStringLiteral("硝子")).Rows.isEmpty());
}

TEST(TateguTotals, RowsAreTakenAsStoredInListOrderAndNeverMerged)
{
    ClearAll();
    tv::TateguRec rec;
    rec.Key = QStringLiteral("SW-1");
    rec.GarasuDt = {
        QStringLiteral("網入･PW6.8･一般･0.9*2.1･1.5･2･1.89･>4.0･abc"),
        QStringLiteral("網入･PW6.8･一般･0.9*2.1･1.5･2･1.89･>4.0･abc"),
        QStringLiteral("･････････"),  // a blank grid row
        QStringLiteral("名前だけ"),     // no cells at all
    };
    rec.GarasuSeelDt = {QStringLiteral("SSG･2･2･5.20･5.20"), QStringLiteral("無･････"),
                        QStringLiteral("PS･1･1･2.00･4.00")};
    rec.WakuSeelDt = {QStringLiteral("MS･10*10･2･2･1･6.00･6.00")};
    rec.MensekiDt = {QStringLiteral("飛散防止:フィルム･･0.9*2.1･1･2･m2･3.78･硝子")};
    rec.NagasaDt = {QStringLiteral("押縁:アルミ･･2.1*2･2･m･8.40･硝子")};
    tv::TateguDataList.append(rec);

    // Glass rows first, then the area and length items filed under the kind.
    EXPECT_EQ(RowTexts(tv::CalcTateguSuryo(QStringLiteral("SW-1"), QStringLiteral("硝子"))),
              (QStringList{"網入:PW6.8  4.0m2以上 / 0.9*2.1･3･abc･+･-1･･ / m2 / 硝子 / 0.00",
                           "網入:PW6.8  4.0m2以上 / 0.9*2.1･3･abc･+･-1･･ / m2 / 硝子 / 0.00",
                           "飛散防止:フィルム: / 0.9*2.1･1･3.78･+･-1･･ / m2 / 硝子 / 3.78",
                           "押縁:アルミ: / 2.1*2･1･8.40･+･-1･･ / m / 硝子 / 8.40"}));
    // Both glass sealings, then the fitting's perimeter sealing.
    EXPECT_EQ(RowTexts(tv::CalcTateguSuryo(QStringLiteral("SW-1"), QStringLiteral("硝子ｼｰﾙ"))),
              (QStringList{"硝子ｼｰﾘﾝｸﾞ:SSG / 5.20･1･5.20･+･-1･･ / m / 硝子 / 5.20",
                           "硝子ｼｰﾘﾝｸﾞ:PS / 2.00･1･4.00･+･-1･･ / m / 硝子 / 4.00",
                           "建具周囲ｼｰﾘﾝｸﾞ:MS  10*10 / 6.00･1･6.00･+･-1･･ / m / 防水 / 6.00"}));
    EXPECT_TRUE(tv::CalcTateguSuryo(QStringLiteral("SW-1"), QStringLiteral("左官")).Rows.isEmpty());
}

// A stored total is read as every quantity of the totals is: to hundredths, once, and
// left out beyond the bound; the formula entry keeps it as stored.
TEST(TateguTotals, StoredTotalsReadToHundredths)
{
    ClearAll();
    tv::TateguRec rec;
    rec.Key = QStringLiteral("SW-1");
    rec.MensekiDt = {QStringLiteral("塗装･EP･1.6*1.1･･･m2･1.5･塗装"),
                     QStringLiteral("下地･PB･1.6*1.1･･･m2･2.675･塗装"),
                     QStringLiteral("面木･A･1･･･m2･9.9999999e6･塗装"),
                     QStringLiteral("額縁･B･1･･･m2･9999999.991･塗装")};
    tv::TateguDataList.append(rec);
    const tv::SuryoRec r = tv::CalcTateguSuryo(QStringLiteral("SW-1"), QStringLiteral("塗装"));
    QStringList totals;
    for (const tv::SuryoRowRec& row : r.Rows)
        totals.append(row.Suryo);
    EXPECT_EQ(totals, (QStringList{"1.50", "2.68", "9999999.90", "0.00"}));
    EXPECT_EQ(r.Rows[1].Formulas[0].section(kSep, 2, 2), QStringLiteral("2.675"));
    EXPECT_EQ(r.LeftOut, QStringList{QStringLiteral("建具「SW-1」の塗装（額縁:B）")});
}

TEST(TateguTotals, AreaClassCaption)
{
    struct Case {
        const char* cls;
        const char* caption;
    };
    const Case cases[] = {
        {"<2.18", "2.18m2以下"}, {">6.81", "6.81m2以上"}, {">4.0", "4.0m2以上"},
        {"2.18", ""},            {"", ""},
        // Both marks: the second form wins and keeps its "<".
        {"<1>2", "<12m2以上"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::GetMensekiRangeText(QString::fromUtf8(c.cls)), QString::fromUtf8(c.caption)) << c.cls;
}

} // namespace
