#pragma once
// The example project of tests/fixtures/quantity2 and small builders for line elements,
// openings and fitting sizes, shared by the opening, length, beam, partition and fitting
// total tests.
//
// The example project (scale 1000 mm per drawing unit on every drawing):
//   drawing 1: room 1:居室 with a 5.40 m wall (part 16, set 3, 2400 high) and a skirting
//              along it (part 14, set 1, wall option 1, covers 60 mm); the door AD-1
//              (800 x 2000, sill 0) and the window AW-1 (1600 x 1100, sill 900) cross it.
//   drawing 2: a 3.60 m partition, 2700 high, carrying parts 19 and 34 to 38, with AD-1.
//   drawing 3: room 3:事務室 with a trapezoid beam casing (300 wide, 600 deep).
//   fittings:  AW-1 with glass, sealing, filling, area and length rows.
#include "engine_fixture.h"

#include "store/tategu.h"

namespace qtytest {

inline void LoadExamples(const tvtest::TestRoot& root)
{
    const auto copy = [&](const QString& folder, const QString& file) {
        root.writeBytes(folder + QChar(u'/') + file,
                        tvtest::Fixture(QStringLiteral("quantity2/") + file));
    };
    copy(QStringLiteral("WorkData"), QStringLiteral("KariSave-1.txt"));
    copy(QStringLiteral("WorkData"), QStringLiteral("KariSave-3.txt"));
    copy(QStringLiteral("WorkData"), QStringLiteral("ZumenName.ini"));
    copy(QStringLiteral("List"), QStringLiteral("KoumokuData.ini"));
    copy(QStringLiteral("List"), QStringLiteral("TateguSize.ini"));
    ASSERT_TRUE(tv::LoadMainData());
    ASSERT_TRUE(tv::LoadKoumokuData(0));
    ASSERT_TRUE(tv::LoadSaveZumenName(0));
}

// Index of the first live record of the drawing with the given name.
inline int RecordIndex(const QString& zumenNo, const QString& name)
{
    for (int i = 0; i < tv::MainDList.size(); ++i) {
        const tv::MainDRec& r = tv::MainDList.at(i);
        if (r.Status == QLatin1String("alive") && r.ZumenNo == zumenNo && r.Name == name)
            return i;
    }
    return -1;
}

inline QString LineCoords(float x1, float y1, float x2, float y2)
{
    return QStringList{QString::number(x1), QString::number(y1), QString::number(x2),
                       QString::number(y2)}
        .join(kSep);
}

// A live line element of part code with the given tuples.
inline tv::ElemRec Line(int code, float x1, float y1, float x2, float y2, const QString& value,
                        const QStringList& tuples)
{
    tv::ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = QString::number(code);
    e.Coords = LineCoords(x1, y1, x2, y2);
    e.LabelPos = QStringLiteral("0:0");
    e.Value = value;
    e.KoumokuList = tuples;
    return e;
}

// A placed fitting: an opening record whose line runs from (x1, y1) to (x2, y2).
inline tv::MainDRec Opening(const QString& zumenNo, const QString& key, float x1, float y1,
                            float x2, float y2, const QString& sill, const QString& w = {},
                            const QString& h = {})
{
    tv::MainDRec r = Record(zumenNo, QStringLiteral("Kaiko"), {}, QStringLiteral("5"));
    r.Info[2] = key;
    r.Info[3] = w;
    r.Info[4] = h;
    tv::ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = QStringLiteral("5");
    e.Coords = LineCoords(x1, y1, x2, y2);
    e.Value = sill;
    r.Lines.append(e);
    return r;
}

// A vertical opening line across a horizontal wall at x.
inline tv::MainDRec OpeningAt(const QString& zumenNo, const QString& key, float x,
                              const QString& sill)
{
    return Opening(zumenNo, key, x, -0.1f, x, 0.1f, sill);
}

inline void AddSize(const QString& key, float w, float h, float sill = 0)
{
    tv::TateguSizeRec s;
    s.Key = key;
    s.Fugo = key.section(QChar(u'-'), 0, 0);
    s.No = key.section(QChar(u'-'), 1);
    s.W = w;
    s.H = h;
    s.SillH = sill;
    tv::TateguSizeList.append(s);
}

// An empty store, item sets, drawing table and fitting lists.
inline void ClearAll()
{
    ClearStore();
    tv::TateguSizeList.clear();
    tv::TateguUnreadSizeKeys.clear();
    tv::TateguDataList.clear();
}

// The row whose first item key is name; nullptr when none.
inline const tv::SuryoRowRec* RowNamed(const tv::SuryoRec& r, const QString& name)
{
    for (const tv::SuryoRowRec& row : r.Rows)
        if (!row.Names.isEmpty() && row.Names.at(0) == name)
            return &row;
    return nullptr;
}

} // namespace qtytest
