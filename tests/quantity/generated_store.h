#pragma once
// A generated element store that reaches every rule of the engine at once: several
// drawings with and without a scale (two scale records, a deleted one, one that is no
// number), drawing multipliers, rooms with walls, banded walls, skirtings, dado walls,
// openings crossing them (from the size list, outside it, deleted, without a line),
// every length, area, beam, count, column and formula part with coefficients, counts,
// deduction targets and adjustment rows, object groups, and partition records carrying
// all six partition parts. The choices are drawn from a fixed seed, so every run builds
// the same store. Each draw is a statement of its own (never two draws in the arguments
// of one call, whose order a compiler is free to choose), so every compiler builds the
// same store too.
#include "examples_fixture.h"

#include "store/parts.h"

#include <QPointF>
#include <QRandomGenerator>

namespace qtytest {

struct GeneratedStore {
    QStringList drawings;  // the drawing numbers used
};

namespace generated {

// A tuple of part code with set setNo, adjustment rows and, at field 14, option.
inline QString OptionTuple(int code, int setNo, QStringList rows, const QString& option)
{
    while (rows.size() < 10)
        rows.append(QStringLiteral("::::"));
    QStringList f{QString::number(code), QString::number(setNo), QStringLiteral("0")};
    f += rows;
    f += QStringList{QString(), option, QString(), QString()};
    return f.join(kSep);
}

// Item sets 0 to 2 of every part that has a group, with the part's calculation type and
// unit; set 3 of every part has no lines; set 4 of part 13 repeats the lines of set 0.
inline void AddItemSets()
{
    for (int part = 0; part <= 39; ++part) {
        QString unit;
        QString type = tv::GetKeijoType(static_cast<qint16>(part), unit);
        if (type == QLatin1String("?"))
            type = QStringLiteral("平面積");
        for (int set = 0; set <= 2; ++set) {
            QStringList lines;
            const int count = 1 + (part + set) % 3;
            for (int k = 0; k < count; ++k) {
                QString tani = unit.isEmpty() ? QStringLiteral("m") : unit;
                QString extra;
                if (part == 15 || part == 17) {
                    tani = k == 0 ? QStringLiteral("m2") : k == 1 ? QStringLiteral("m") : QStringLiteral("個");
                    extra = QStringLiteral("450");
                }
                if (part == 14 && k == count - 1)
                    extra = set == 2 ? QString() : QStringLiteral("60");
                if (part == 19 && k == count - 1 && set != 2)
                    extra = QStringLiteral("要");
                const QString name = part == 19 && set == 1 && k == 0
                                         ? QStringLiteral("軽鉄下地")  // no 仕様 line
                                         : QStringLiteral("P%1S%2L%3:siyou%3").arg(part).arg(set).arg(k);
                lines.append(ItemLine(name, k == 1 ? QStringLiteral("塗装") : QStringLiteral("内装"),
                                      tani, type, extra));
            }
            AddSet(part, set, lines);
        }
        AddSet(part, 3, {});
    }
    for (const tv::KoumokuDRec& s : std::as_const(tv::KoumokuDList)) {
        if (s.BuiCode == 13 && s.SetNo == 0) {
            tv::KoumokuDRec same = s;
            same.SetNo = 4;
            tv::KoumokuDList.append(same);
            break;
        }
    }
}

inline QString Num(double v) { return QString::number(v); }

// Corners (x, y) of an area as "x･x･…:y･y･…".
inline QString AreaCoords(const QList<QPointF>& pts)
{
    QStringList xs, ys;
    for (const QPointF& p : pts) {
        xs.append(Num(p.x()));
        ys.append(Num(p.y()));
    }
    return xs.join(kSep) + QChar(u':') + ys.join(kSep);
}

} // namespace generated

inline GeneratedStore GenerateStore(quint32 seed = 20240611)
{
    using namespace generated;
    ClearAll();
    AddItemSets();
    AddSize(QStringLiteral("AD-1"), 800, 2000);
    AddSize(QStringLiteral("AW-1"), 1600, 1100, 900);
    AddSize(QStringLiteral("SD-2"), 5200, 2600);  // wider than some walls
    QRandomGenerator rng(seed);
    const auto pick = [&rng](const QStringList& from) { return from.at(rng.bounded(int(from.size()))); };
    const QStringList adjustments{
        QStringLiteral("a:-:0.5*2:1.00:補修"), QStringLiteral("1.3:+:0.45::"),
        QStringLiteral("2:-:(1+2)*0.5::"),     QStringLiteral(":+:1::"),
        QStringLiteral("x:+:2::"),             QStringLiteral("0:+:1::"),
        QStringLiteral("1..2:+:1/0::"),        QStringLiteral("3")};
    const auto someRows = [&]() {
        QStringList rows;
        const int n = rng.bounded(4) == 0 ? 1 + rng.bounded(3) : 0;
        for (int i = 0; i < n; ++i)
            rows.append(pick(adjustments));
        return rows;
    };
    const QStringList coefs{QString(), QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("0"),
                            QStringLiteral("0.75")};
    const QStringList kasyos{QString(), QString(), QStringLiteral("3"), QStringLiteral("1")};

    GeneratedStore g;
    const QStringList baisus{QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
    for (int z = 1; z <= 4; ++z) {
        const QString zn = QString::number(z);
        g.drawings.append(zn);
        SetBaisu(z, baisus.at(z - 1));

        // Scales: 10 mm per unit; drawing 2 has a later record that wins and a deleted
        // one after it; drawing 3 has none; drawing 4 one that is no number.
        if (z == 1 || z == 2)
            tv::MainDList.append(ScaleRecord(zn, z == 2 ? QStringLiteral("5") : QStringLiteral("10")));
        if (z == 2) {
            tv::MainDList.append(ScaleRecord(zn, QStringLiteral("10")));
            tv::MainDList.append(ScaleRecord(zn, QStringLiteral("99")));
            tv::MainDList.last().Status = QStringLiteral("del");
        }
        if (z == 4)
            tv::MainDList.append(ScaleRecord(zn, QStringLiteral("abc")));

        for (int r = 0; r < 5; ++r) {
            const float x0 = 600.0f * r;
            const float y0 = 0.0f;
            const float x1 = x0 + 400.0f;
            const float y1 = y0 + 300.0f;
            tv::MainDRec room = Record(zn, zn + QStringLiteral(":室") + QString::number(r),
                                       r % 3 == 0 ? QStringLiteral("2") : QString());
            // The outline edges carry no tuple.
            room.Lines.append(Line(-1, x0, y0, x1, y0, {}, {}));
            room.Lines.last().BuiCode = QStringLiteral("-1");
            // A wall along the bottom edge with its skirting, and a dado wall on the top.
            const QStringList wallValues{QStringLiteral("2400"), QStringLiteral("900-2400"), QString(),
                                         QStringLiteral("2000"), QStringLiteral("+2400")};
            tv::ElemRec wall = Line(16, x0, y0, x1, y0, wallValues.at(r), {Tuple(16, r % 3, someRows())});
            if (r == 2)
                wall.KoujyoSetNo = QStringLiteral("1");
            if (r == 3)
                wall.KoumokuList.append(Tuple(16, 3));
            room.Lines.append(wall);
            tv::ElemRec skirting = Line(14, x0, y0, r == 4 ? x0 + 50 : x1, y0,
                                        QString::number(r % 3), {Tuple(14, r % 3, someRows())});
            room.Lines.append(skirting);
            room.Lines.append(Line(22, x0, y1, x1, y1, r % 2 ? QStringLiteral("900") : QStringLiteral("1000-2000"),
                                   {Tuple(22, (r + 1) % 3, someRows())}));
            room.Lines.append(Line(16, x0, y1, x1, y1, QStringLiteral("2400"), {Tuple(16, 0)}));
            room.Lines.append(Line(14, x0 + 100, y1, x0 + 300, y1, QStringLiteral("2"), {Tuple(14, 1)}));
            // A deleted wall and a wall whose only tuple has no set but a target.
            room.Lines.append(Line(16, x0, y0, x0, y1, QStringLiteral("2400"), {Tuple(16, 0)}));
            room.Lines.last().Status = QStringLiteral("0");
            room.Lines.append(Line(16, x1, y0, x1, y1, QStringLiteral("2400"), {Tuple(16, -1)}));
            room.Lines.last().KoujyoSetNo = QStringLiteral("2");
            // Every other length part along the left edge or a diagonal.
            for (int part : {1, 3, 4, 6, 15, 17, 18, 20, 21, 23, 30, 19}) {
                const bool diagonal = rng.bounded(2) == 0;
                const QString value = pick({QStringLiteral("2400"), QString(), QStringLiteral("abc"),
                                            QStringLiteral("600")});
                const int setNo = rng.bounded(4);
                const QStringList rows = someRows();
                tv::ElemRec e = Line(part, x0, y0, diagonal ? x1 : x0, y1, value, {Tuple(part, setNo, rows)});
                e.Coef = pick(coefs);
                e.Kasyo = pick(kasyos);
                e.Section = pick({QStringLiteral("250*125*6*9:1:20"), QStringLiteral("300*150:7"),
                                  QStringLiteral("500:1"), QStringLiteral("1*2*3:1"), QString()});
                if (rng.bounded(3) == 0)
                    e.KoujyoSetNo = QString::number(rng.bounded(3));
                if (rng.bounded(4) == 0)
                    e.KoumokuList.append(Tuple(part, -1));
                if (rng.bounded(4) == 0)
                    e.KoumokuList.append(Tuple(part + 1, 0));  // a tuple of another part
                room.Lines.append(e);
            }
            // Areas: every area part, in the three measured shapes and one that is not.
            for (int part : {0, 2, 9, 13, 24, 31, 39}) {
                tv::ElemRec e = RectArea(part, x0 + 10, y0 + 10, 380, 280, rng.bounded(5));
                e.Shape = pick({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("5"), QStringLiteral("0")});
                if (e.Shape == QLatin1String("1"))
                    e.Coords = AreaCoords({{x0, y0}, {x0 + 400, y0}, {x0 + 100, y0 + 300}});
                e.Value = pick({QStringLiteral("2400"), QString(), QStringLiteral("x")});
                e.Coef = pick(coefs);
                e.Kasyo = pick(kasyos);
                const int setNo = pick({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1"),
                                        QStringLiteral("3"), QStringLiteral("4")}).toInt();
                const QStringList rows = someRows();
                e.KoumokuList = {Tuple(part, setNo, rows)};
                if (rng.bounded(3) == 0)
                    e.KoujyoSetNo = QString::number(rng.bounded(3));
                if (rng.bounded(3) == 0)
                    e.KoumokuList.append(Tuple(part, rng.bounded(3)));
                room.Areas.append(e);
            }
            // A beam casing: the underside and four faces, on a trapezoid now and then.
            {
                tv::ElemRec beam;
                beam.Status = QStringLiteral("1");
                beam.BuiCode = QStringLiteral("25");
                beam.Coords = AreaCoords({{x0, y0}, {x0 + 300, y0}, {x0 + 300, y0 + 30},
                                          {r % 2 ? x0 + 50 : x0, y0 + 30}});
                beam.Value = QStringLiteral("300･600");
                beam.Coef = pick(coefs);
                for (int face = 0; face < (r == 4 ? 6 : 5); ++face) {
                    const int setNo = face == 2 ? -1 : rng.bounded(3);
                    const QStringList rows = someRows();
                    beam.KoumokuList.append(Tuple(25, setNo, rows));
                }
                room.Areas.append(beam);
            }
            // Points: counts, columns and formula points.
            for (int part : {7, 11, 26, 29}) {
                const int setNo = rng.bounded(5) - 1;
                const QString value = pick({QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("abc")});
                tv::ElemRec e = Point(part, setNo, value);
                if (rng.bounded(3) == 0)
                    e.KoumokuList.append(Tuple(part, rng.bounded(3)));
                room.Dots.append(e);
            }
            for (int part : {8, 12}) {
                const int pointSet = rng.bounded(3);
                const QString value = pick({QStringLiteral("3000"), QString()});
                const QString section = pick({QStringLiteral("角:500*500:14:20"), QStringLiteral("H:250*125*6*9:1:20"),
                                              QStringLiteral("丸:300:14:20"), QStringLiteral("角:500:3")});
                tv::ElemRec e = Point(part, pointSet, value, section);
                const int setNo = rng.bounded(3);
                const QStringList rows = someRows();
                e.KoumokuList = {Tuple(part, setNo, rows)};
                room.Dots.append(e);
            }
            for (int part : {10, 27, 28})
                room.Dots.append([&] {
                    tv::ElemRec e = Point(part, rng.bounded(3), {});
                    e.KoumokuList = {Tuple(part, rng.bounded(3),
                                           {QStringLiteral(":+:2.5*4:10.00:"), QStringLiteral("::::"),
                                            QStringLiteral(":-:1.2:-1.20:"), QStringLiteral(":+::5.00:")})};
                    return e;
                }());
            tv::MainDList.append(room);

            // Openings on the bottom wall: a door, a window, a fitting outside the size
            // list with its own size, and one outside the list without any.
            tv::MainDList.append(OpeningAt(zn, QStringLiteral("AD-1"), x0 + 100, QStringLiteral("0")));
            tv::MainDList.last().Lines[0].Coords = LineCoords(x0 + 100, y0 - 5, x0 + 100, y0 + 5);
            tv::MainDList.append(Opening(zn, QStringLiteral("AW-1"), x0 + 250, y0 - 5, x0 + 250, y0 + 5,
                                         r % 2 ? QStringLiteral("900") : QStringLiteral("+1500")));
            if (r == 1)
                tv::MainDList.append(Opening(zn, QStringLiteral("ZZ-9"), x0 + 320, y0 - 5, x0 + 320, y0 + 5,
                                             QStringLiteral("0"), QStringLiteral("700"), QStringLiteral("1800")));
            if (r == 2)
                tv::MainDList.append(Opening(zn, QStringLiteral("ZZ-8"), x0 + 330, y0 - 5, x0 + 330, y0 + 5,
                                             QStringLiteral("0")));
            if (r == 3) {
                // A door on the dado wall, and one on the top wall that was deleted.
                tv::MainDList.append(Opening(zn, QStringLiteral("SD-2"), x0 + 200, y1 - 5, x0 + 200, y1 + 5,
                                             QStringLiteral("0")));
                tv::MainDList.append(Opening(zn, QStringLiteral("AD-1"), x0 + 150, y1 - 5, x0 + 150, y1 + 5,
                                             QStringLiteral("0")));
                tv::MainDList.last().Status = QStringLiteral("del");
            }
            if (r == 4)
                tv::MainDList.append(Record(zn, QStringLiteral("Kaiko"), {}, QStringLiteral("5")));  // no line
        }

        // Partitions: two live records (and a deleted one), lines carrying all six parts.
        for (int p = 0; p < 3; ++p) {
            tv::MainDRec rec = Record(zn, QStringLiteral("Partition"), {}, QStringLiteral("19"));
            if (p == 2)
                rec.Status = QStringLiteral("del");
            for (int li = 0; li < 3; ++li) {
                const float y = 400.0f + 50.0f * li + 200.0f * p;
                QStringList tuples;
                for (int part : {19, 34, 35, 36, 37, 38}) {
                    const int drawn = rng.bounded(5) - 1;
                    // The first line's body always has a set that reinforces its openings.
                    const int setNo = part == 19 && li == 0 ? 0 : drawn;
                    const QStringList rows = someRows();
                    const QString option = pick({QStringLiteral("1"), QStringLiteral("2"), QString()});
                    tuples.append(OptionTuple(part, setNo, rows, option));
                }
                if (li == 1)
                    tuples.append(OptionTuple(19, 0, {}, {}));  // a second tuple of the body
                const QString drawnHeight = pick({QStringLiteral("2700"), QStringLiteral("0"), QString()});
                tv::ElemRec e = Line(19, 0, y, 2000, y, li == 0 ? QStringLiteral("2700") : drawnHeight, tuples);
                e.Kasyo = pick(kasyos);
                if (li == 2 && p == 1)
                    e.Status = QStringLiteral("0");
                rec.Lines.append(e);
            }
            tv::MainDList.append(rec);
        }
        // Openings across the partitions.
        tv::MainDList.append(Opening(zn, QStringLiteral("AD-1"), 300, 390, 300, 460, QStringLiteral("0")));
        tv::MainDList.append(Opening(zn, QStringLiteral("AD-1"), 900, 390, 900, 460, QStringLiteral("0")));
        tv::MainDList.append(Opening(zn, QStringLiteral("AW-1"), 1500, 440, 1500, 510, QStringLiteral("900")));

        // Object groups per drawing and part.
        for (int part : {0, 2, 6, 8, 12, 18, 20, 21, 27, 39}) {
            tv::MainDRec rec = Record(zn, QString::number(part), {}, QString::number(part));
            const bool area = part == 0 || part == 2 || part == 39;
            const bool line = part == 6 || part == 18 || part == 20 || part == 21;
            switch (area ? 'A' : line ? 'L' : 'D') {
            case 'A':
                rec.Areas.append(RectArea(part, 0, 1000, 100 + 10 * part, 200, rng.bounded(3)));
                break;
            case 'L': {
                const int setNo = rng.bounded(3);
                const QStringList rows = someRows();
                rec.Lines.append(Line(part, 0, 1000, 300 + 10 * part, 1000, QStringLiteral("2400"),
                                      {Tuple(part, setNo, rows)}));
                rec.Lines.last().Section = QStringLiteral("250*125*6*9:2:20");
                break;
            }
            default:
                rec.Dots.append(Point(part, rng.bounded(3), QStringLiteral("3000"),
                                      QStringLiteral("角:400*400:14:20")));
                rec.Dots.last().KoumokuList = {Tuple(part, rng.bounded(3),
                                                     {QStringLiteral(":+:2*3:5.00:")})};
                break;
            }
            tv::MainDList.append(rec);
        }
    }
    return g;
}

} // namespace qtytest

namespace qtytest {

// What GenerateTotalsStore seeds beyond the figures every store of it holds.
struct TotalsSeeds {
    // A deleted compartment before a live one of its name, with a count of its own.
    bool deadNamesake = false;
    // A second live compartment of that name, with its own count.
    bool liveNamesakes = false;
    // A compartment count and a drawing multiplier written "2*3", as a file may hold them.
    bool joinedCounts = false;
    // What only a file edited by hand holds: an object record of part 39, which no window
    // traces, on every drawing; an element of object part 0 inside a compartment record; a
    // fitting row filed under the work type "カーテン" (kStrayKousyu), which only the fitting
    // settings list.
    bool strayRecords = false;
    // The area elements and partition lines counted, in turn, as a file may hold their
    // counts: ones that multiply, count once, or that the totals can't multiply by.
    bool elementCounts = false;
};

inline const QString kStrayKousyu = QStringLiteral("カーテン");

// The quantity texts a file may hold where the engine takes a quantity as stored (a count
// point's value, a typed formula's quantity, a partition's adjustment row, a fitting's
// total): more than two places, at and just beyond the bound, in exponent form, negative,
// no number, a formula, beyond any number, and plain ones.
inline const QStringList kStoredFigures{
    QStringLiteral("1.005"),       QStringLiteral("2.675"),        QStringLiteral("12"),
    QStringLiteral("9999999.99"),  QStringLiteral("9999999.991"),  QStringLiteral("-9999999.991"),
    QStringLiteral("9.9999999e6"), QStringLiteral("1.5"),          QStringLiteral("-1.5"),
    QStringLiteral("0.004"),       QStringLiteral("0.005"),        QStringLiteral("abc"),
    QStringLiteral("2*3"),         QStringLiteral("1e400"),        QStringLiteral("1.0049999"),
    QStringLiteral("3")};

// A store for the two totals windows: five named drawings (multipliers none, 2, 3, 9999 and
// 1), each with rooms counted none, 1, 3, 10 and 9999 times holding the parts the totals by
// part list per compartment, object records of the parts they list per drawing, partitions
// and a fitting estimate, every stored quantity drawn from kStoredFigures; each figure the
// totals once read two ways (1.005 in a room counted 10, 9999999.991 on the drawing
// multiplied 3, 9.9999999e6 on the one multiplied 2, fitting totals 1.5 and 2.675) is placed
// for sure. Every length element has its height, so no run stops for a missing one.
inline void GenerateTotalsStore(quint32 seed, const TotalsSeeds& seeds = {})
{
    using namespace generated;
    ClearAll();
    AddItemSets();
    QRandomGenerator rng(seed);
    const auto pick = [&rng](const QStringList& from) { return from.at(rng.bounded(int(from.size()))); };
    const auto figure = [&]() { return pick(kStoredFigures); };
    const QStringList counts{QString(), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"),
                             QStringLiteral("9999")};
    const QStringList baisus{QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9999"),
                             QStringLiteral("1")};
    const auto formulaRows = [&](int n) {
        QStringList rows;
        for (int i = 0; i < n; ++i) {
            const QString sign = rng.bounded(3) == 0 ? QStringLiteral("-") : QStringLiteral("+");
            const QString quantity = figure();
            rows.append(QStringLiteral(":") + sign + QStringLiteral(":f") + QString::number(i)
                        + QStringLiteral(":") + quantity + QStringLiteral(":"));
        }
        return rows;
    };
    for (int z = 1; z <= 5; ++z) {
        const QString zn = QString::number(z);
        SetBaisu(z, seeds.joinedCounts && z == 5 ? QStringLiteral("2*3") : baisus.at(z - 1));
        tv::ZumenList[z - 1].Name = QStringLiteral("F") + zn;
        tv::MainDList.append(ScaleRecord(zn, QStringLiteral("10")));

        for (int r = 0; r < 5; ++r) {
            const float x0 = 600.0f * r;
            const float x1 = x0 + 400.0f;
            const float y1 = 300.0f;
            QString count = counts.at(r);
            if (seeds.joinedCounts && z == 1 && r == 2)
                count = QStringLiteral("2*3");
            tv::MainDRec room = Record(zn, zn + QStringLiteral(":室") + QString::number(r), count);
            for (int part : {13, 24, 31, 9}) {
                tv::ElemRec e = RectArea(part, x0 + 10, 10, 380, 280, rng.bounded(3));
                const int rows = rng.bounded(3);
                e.KoumokuList = {Tuple(part, rng.bounded(3),
                                       rows == 0 ? QStringList{} : QStringList{QStringLiteral("a:-:0.5*2:1.00:"),
                                                                               QStringLiteral("1:+:2.675::")}.mid(0, rows))};
                room.Areas.append(e);
            }
            room.Lines.append(Line(16, x0, 0, x1, 0, QStringLiteral("2400"), {Tuple(16, rng.bounded(3))}));
            room.Lines.append(Line(14, x0, 0, x1, 0, QStringLiteral("1"), {Tuple(14, rng.bounded(3))}));
            room.Lines.append(Line(22, x0, y1, x1, y1, QStringLiteral("900"), {Tuple(22, rng.bounded(3))}));
            for (int part : {7, 11, 26, 29}) {
                QString value = figure();
                // The figures the totals read two ways, each where it did.
                if (part == 7 && r == 3 && z == 1)
                    value = QStringLiteral("1.005");
                if (part == 7 && r == 0 && z == 3)
                    value = QStringLiteral("9999999.991");
                room.Dots.append(Point(part, rng.bounded(3), value));
            }
            for (int part : {10, 28}) {
                tv::ElemRec e = Point(part, 0, {});
                QStringList rows = formulaRows(1 + rng.bounded(3));
                if (part == 10 && r == 0 && z == 2)
                    rows.append(QStringLiteral(":+:9.9999999e6:9.9999999e6:"));
                e.KoumokuList = {Tuple(part, rng.bounded(3), rows)};
                room.Dots.append(e);
            }
            if (seeds.strayRecords && r == 1)
                room.Areas.append(RectArea(0, x0 + 20, 20, 100, 100, rng.bounded(3)));
            tv::MainDList.append(room);
        }

        // A partition whose lines carry all six partition parts, with stored adjustment rows.
        tv::MainDRec partition = Record(zn, QStringLiteral("Partition"), {}, QStringLiteral("19"));
        for (int li = 0; li < 2; ++li) {
            QStringList tuples;
            for (int part : {19, 34, 35, 36, 37, 38}) {
                QStringList rows;
                if (rng.bounded(2) == 0)
                    rows.append(QStringLiteral("a:+:g:") + figure() + QStringLiteral(":"));
                tuples.append(OptionTuple(part, rng.bounded(3), rows, QStringLiteral("1")));
            }
            const float y = 400.0f + 100.0f * li;
            partition.Lines.append(Line(19, 0, y, 2000, y, QStringLiteral("2700"), tuples));
        }
        tv::MainDList.append(partition);

        // Object records of the parts listed per drawing.
        for (int part : {0, 2, 6, 18, 20, 21, 8, 12, 27}) {
            tv::MainDRec rec = Record(zn, QString::number(part), {}, QString::number(part));
            if (part == 0 || part == 2) {
                rec.Areas.append(RectArea(part, 0, 1000, 100 + 10 * part, 200, rng.bounded(3)));
            } else if (part == 8 || part == 12) {
                rec.Dots.append(Point(part, rng.bounded(3), QStringLiteral("3000"), QStringLiteral("角:400*400:14:20")));
            } else if (part == 27) {
                tv::ElemRec e = Point(part, 0, {});
                e.KoumokuList = {Tuple(part, rng.bounded(3), formulaRows(2))};
                rec.Dots.append(e);
            } else {
                rec.Lines.append(Line(part, 0, 1000, 300 + 10 * part, 1000, QStringLiteral("2400"),
                                      {Tuple(part, rng.bounded(3))}));
                rec.Lines.last().Section = QStringLiteral("250*125*6*9:2:20");
            }
            tv::MainDList.append(rec);
        }
        if (seeds.strayRecords) {
            tv::MainDRec rec = Record(zn, QStringLiteral("39"), {}, QStringLiteral("39"));
            rec.Areas.append(RectArea(39, 0, 1200, 150, 120, rng.bounded(3)));
            tv::MainDList.append(rec);
        }
    }

    // Drawing 1's room 室1 once more: alive and counted 3, or deleted (before it) and
    // counted 7.
    int first = -1;
    for (int i = 0; i < tv::MainDList.size() && first < 0; ++i)
        if (tv::MainDList.at(i).Name == QStringLiteral("1:室1"))
            first = i;
    tv::MainDRec twin = tv::MainDList.at(first);
    if (seeds.liveNamesakes) {
        twin.Kasyo = QStringLiteral("3");
        tv::MainDList.append(twin);
    }
    if (seeds.deadNamesake) {
        twin.Status = QStringLiteral("del");
        twin.Kasyo = QStringLiteral("7");
        tv::MainDList.insert(first, twin);
    }

    // The fitting estimate: two fittings with glass, area and length rows of items of their
    // own (filed under the work type 硝子) whose totals are stored figures; AW-1 holds 1.5
    // and 2.675 for sure.
    for (const QString& key : {QStringLiteral("AW-1"), QStringLiteral("SD-2")}) {
        tv::TateguRec t;
        t.Key = key;
        t.W = QStringLiteral("1600");
        t.H = QStringLiteral("1100");
        t.Kasyo = key == QStringLiteral("AW-1") ? QStringLiteral("3") : QStringLiteral("9999");
        const bool sure = key == QStringLiteral("AW-1");
        const QString glass = sure ? QStringLiteral("1.5") : figure();
        const QString area = sure ? QStringLiteral("2.675") : figure();
        const QString length = figure();
        const QString mark = sure ? QString() : QStringLiteral("2");  // items of their own
        t.GarasuDt = {QStringList{QStringLiteral("FL5") + mark, QStringLiteral("透明"), QString(), QStringLiteral("1.2*0.9"),
                                  QStringLiteral("2"), QStringLiteral("1"), QString(), QStringLiteral("<2.18"), glass}
                          .join(kSep)};
        t.MensekiDt = {QStringList{QStringLiteral("塗装") + mark, QStringLiteral("EP"), QStringLiteral("1.6*1.1"), QString(),
                                   QString(), QStringLiteral("m2"), area, QStringLiteral("硝子")}
                           .join(kSep)};
        t.NagasaDt = {QStringList{QStringLiteral("額縁") + mark, QStringLiteral("木"), QStringLiteral("5.4"), QString(),
                                  QStringLiteral("m"), length, QStringLiteral("硝子")}
                          .join(kSep)};
        if (seeds.strayRecords)
            t.MensekiDt.append(QStringList{QStringLiteral("ｶｰﾃﾝ") + mark, QStringLiteral("ﾄﾞﾚｰﾌﾟ"), QStringLiteral("1.6*1.1"),
                                           QString(), QString(), QStringLiteral("m2"), sure ? QStringLiteral("4.25") : figure(), kStrayKousyu}
                                   .join(kSep));
        tv::TateguDataList.append(t);
    }

    if (seeds.elementCounts) {
        const QStringList stored{QString(), QStringLiteral("3"), QStringLiteral("-5"), QStringLiteral("0.5"),
                                 QStringLiteral("1e-400"), QStringLiteral("10000"), QStringLiteral("abc"),
                                 QStringLiteral("2"), QStringLiteral("1e400"), QStringLiteral("0")};
        qsizetype k = 0;
        for (tv::MainDRec& rec : tv::MainDList.allForWriting()) {
            for (tv::ElemRec& e : rec.Areas)
                e.Kasyo = stored.at(k++ % stored.size());
            if (rec.BuiCode == QStringLiteral("19"))
                for (tv::ElemRec& e : rec.Lines)
                    e.Kasyo = stored.at(k++ % stored.size());
        }
    }
}

} // namespace qtytest
