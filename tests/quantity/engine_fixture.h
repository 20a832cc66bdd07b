#pragma once
// Small element stores for the engine tests: the sample project of tests/fixtures/quantity
// and in-memory records built element by element.
#include "common/testroot.h"
#include "quantity/engine.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qtytest {

inline const QString kSep = QStringLiteral("･");

// Copies the sample project's work files under the test root and loads them.
inline void LoadSample(const tvtest::TestRoot& root)
{
    for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("quantity/sample/") + QLatin1String(f)));
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"),
                    tvtest::Fixture(QStringLiteral("quantity/sample/KoumokuData.ini")));
    ASSERT_TRUE(tv::LoadMainData());
    ASSERT_TRUE(tv::LoadKoumokuData(0));
    ASSERT_TRUE(tv::LoadSaveZumenName(0));
}

// A tuple of part code with set setNo and up to ten adjustment rows ("::::" fills the rest).
inline QString Tuple(int code, int setNo, QStringList rows = {})
{
    while (rows.size() < 10)
        rows.append(QStringLiteral("::::"));
    QStringList f{QString::number(code), QString::number(setNo), QStringLiteral("0")};
    f += rows;
    f += QStringList{QString(), QString(), QString(), QString()};
    return f.join(kSep);
}

// A rectangle (shape "0") with its corner at (x, y), w by h drawing units.
inline tv::ElemRec RectArea(int code, float x, float y, float w, float h, int setNo)
{
    tv::ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = QString::number(code);
    e.Shape = QStringLiteral("0");
    e.Coords = QStringList{QString::number(x), QString::number(x + w), QString::number(x + w),
                           QString::number(x)}.join(kSep)
               + QChar(u':')
               + QStringList{QString::number(y), QString::number(y), QString::number(y + h),
                             QString::number(y + h)}.join(kSep);
    e.KoumokuList.append(Tuple(code, setNo));
    return e;
}

inline tv::ElemRec Point(int code, int setNo, const QString& value, const QString& section = {})
{
    tv::ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = QString::number(code);
    e.Coords = QStringLiteral("100:100");
    e.Value = value;
    e.Section = section;
    e.KoumokuList.append(Tuple(code, setNo));
    return e;
}

inline tv::MainDRec Record(const QString& zumenNo, const QString& name,
                           const QString& kasyo = {}, const QString& buiCode = "-1")
{
    tv::MainDRec r;
    r.Status = QStringLiteral("alive");
    r.ZumenNo = zumenNo;
    r.Kind = QStringLiteral("内装");
    r.Name = name;
    r.BuiCode = buiCode;
    r.Kasyo = kasyo;
    return r;
}

inline tv::MainDRec ScaleRecord(const QString& zumenNo, const QString& factor)
{
    tv::MainDRec r = Record(zumenNo, QStringLiteral("Scale"));
    r.Info[1] = factor;
    return r;
}

// An item line "name･work type･unit･extra･calculation type･".
inline QString ItemLine(const QString& name, const QString& kousyu, const QString& tani,
                        const QString& keijo, const QString& extra = {})
{
    return QStringList{name, kousyu, tani, extra, keijo, QString()}.join(kSep);
}

inline void AddSet(int part, int setNo, const QStringList& lines)
{
    tv::KoumokuDRec s;
    s.BuiCode = static_cast<qint16>(part);
    s.SetNo = static_cast<qint16>(setNo);
    s.Items = lines;
    tv::KoumokuDList.append(s);
}

// An empty store: no records, no sets, fifty free drawing slots.
inline void ClearStore()
{
    tv::MainDList.clear();
    tv::KoumokuDList.clear();
    tv::ResetZumenList();
}

inline void SetBaisu(int zumenNo, const QString& baisu)
{
    tv::ZumenList[zumenNo - 1].Baisu = baisu;
}

// A formula entry from its seven fields.
inline QString Entry(const QString& formula, const QString& kasyo, const QString& suryo,
                     const QString& sign, int elemNo, const QString& comment = {},
                     const QString& mark = {})
{
    return QStringList{formula, kasyo, suryo, sign, QString::number(elemNo), comment, mark}
        .join(kSep);
}

// Runs the engine over the given records.
inline tv::SuryoRec Calc(qint16 part, const QList<int>& recs, int elemIndex = -1,
                        quint8 withBaisu = 0)
{
    quint8 missing = 7;
    tv::SuryoRec r = tv::CalcBuiSuryo(part, recs, missing, elemIndex, withBaisu);
    EXPECT_EQ(missing, 0);
    return r;
}

} // namespace qtytest
