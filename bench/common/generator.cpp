/*
 * Generates a synthetic project as lists of text lines, one list per work file, from a
 * ProjectShape, and writes them where the program reads them. A Builder draws every varying choice
 * from one generator seeded by the shape, so the same seed repeats the same choices. build writes
 * the Kihon lines and the drawing table, then the fitting size list (whose keys the openings pick
 * from), then the item sets, and finally, for each drawing, its compartments followed by its
 * drawing-wide groups. Each element is written as a row (ElemRow) followed by one or more item
 * tuples (Tuple).
 */
#include "common/generator.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/parts.h"

#include <QPointF>
#include <QRandomGenerator>

#include <array>

namespace tvbench {

namespace {

// This is the separator between sub-fields inside one comma-separated field; Tuple, LineCoords,
// RectCoords and the outline lists all join with it.
const QChar kDot(0xFF65);

// Formats with seven significant digits, so 1234.5678 prints as 1234.568.
QString Num(double v) { return QString::number(v, 'g', 7); }

// An item tuple of one part: ten adjustment rows, the first ones given, and four (or two)
// empty trailing fields; option goes to field 14.
QString Tuple(int part, int setNo, const QStringList& rows = {}, const QString& option = {}, int trailing = 4)
{
    // Fields 0 to 2 are the part, the set number and a fixed 0. Rows fill fields 3 to 12, padded
    // with "::::". The trailing fields follow, giving 17 fields, or 15 when trailing is 2.
    QStringList f{QString::number(part), QString::number(setNo), QStringLiteral("0")};
    for (int i = 0; i < 10; ++i)
        f.append(i < rows.size() ? rows.at(i) : QStringLiteral("::::"));
    for (int i = 0; i < trailing; ++i)
        f.append(i == 1 ? option : QString());
    return f.join(kDot);
}

void InfoRows(QStringList& out, const QStringList& info)
{
    // Always writes nine info rows, the given values first and the rest empty, so every group
    // header is followed by the same number of lines.
    for (int i = 0; i < 9; ++i)
        out.append(QStringLiteral("ZZ01,infoD,") + (i < info.size() ? info[i] : QString()));
}

// Holds the values of one element row, in the column order ElemRow writes after its three fixed
// columns; members left empty become empty columns.
struct Elem {
    QString bui;
    QString koujyo;
    QString shape;
    QString coords;
    QString label;
    QString value;
    QString section;
    QString coef;
    QString kasyo;
};

void ElemRow(QStringList& out, const QString& tag, const Elem& e)
{
    // Writes twelve columns: a fixed prefix, the tag, a constant 1, then the nine Elem fields in
    // declaration order.
    out.append(QStringList{QStringLiteral("ZZ01"), tag, QStringLiteral("1"), e.bui, e.koujyo, e.shape, e.coords,
                           e.label, e.value, e.section, e.coef, e.kasyo}
                   .join(QLatin1Char(',')));
}

QString LineCoords(QPointF a, QPointF b)
{
    return QStringList{Num(a.x()), Num(a.y()), Num(b.x()), Num(b.y())}.join(kDot);
}

// Formats a point as "x:y"; point elements also use this text as their coordinates.
QString Label(QPointF p) { return Num(p.x()) + QLatin1Char(':') + Num(p.y()); }

QString RectCoords(double x, double y, double w, double h)
{
    // Writes the four x values, a colon, then the four y values, with corners in the order (x,y),
    // (x+w,y), (x+w,y+h), (x,y+h). For example, RectCoords(0,0,300,200) gives x values 0,300,300,0
    // and y values 0,0,200,200.
    return QStringList{Num(x), Num(x + w), Num(x + w), Num(x)}.join(kDot) + QLatin1Char(':')
           + QStringList{Num(y), Num(y), Num(y + h), Num(y + h)}.join(kDot);
}

// The parts each outline edge is copied for, in the order the compartment command stores
// them.
constexpr int kEdgeParts[] = {14, 22, 16, 23, 1, 3, 4, 17, 15, 30};

// Adjustment rows a user types now and then.
const char* const kAdjustRows[] = {"a:-:0.5*0.4:0.20:柱型", "1:+:1.2*0.3::補修", "a:+:0.9*2.1::開口補正",
                                   "2:-:0.45*2::", "1.2:+:3.5*0.6::点検口"};

// Appends the project's lines to a GeneratedProject. Every choice comes from the same random
// stream, so adding or moving a draw call shifts every later value and changes the generated
// project.
class Builder {
public:
    Builder(const ProjectShape& shape, GeneratedProject& p) : shape_(shape), p_(p), rng_(shape.seed) {}

    void build();

private:
    // Returns a uniform integer in [0, n); n must be at least 1.
    int draw(int n) { return int(rng_.bounded(n)); }
    // Returns a set number in [0, setsPerPart), matching the sets itemSets writes for each part.
    int set() { return draw(shape_.setsPerPart); }
    // Adjustment rows for one tuple in about one of every k.
    QStringList rows(int k)
    {
        // There is a 1-in-k chance of any rows at all; when there are, one or two rows are drawn
        // from kAdjustRows, and repeats are allowed.
        if (draw(k) != 0)
            return {};
        const int n = 1 + draw(2);
        QStringList r;
        for (int i = 0; i < n; ++i) {
            const int which = draw(int(std::size(kAdjustRows)));
            r.append(QString::fromUtf8(kAdjustRows[which]));
        }
        return r;
    }

    void compartment(const QString& zn, int c);
    void drawingGroups(const QString& zn, int compartments);
    void itemSets();
    void fittings();

    const ProjectShape& shape_;
    GeneratedProject& p_;
    QRandomGenerator rng_;
    // Filled by fittings(); compartment and drawingGroups pick opening keys from it, so fittings
    // must run before them.
    QStringList keys_;  // fitting keys of the size list
};

void Builder::compartment(const QString& zn, int c)
{
    QStringList& m = p_.mainData;
    // Rooms sit in a 10-column grid of 1000 by 800 cells, and a room is at most 900 by 670, so it
    // stays inside its cell. For c = 14: x0 = 4000.5, y0 = 801, x1 = 4740.5, y1 = 1391; since 14 %
    // 3 == 2 the room is L-shaped, with its notch corner at xm = 4370.5, ym = 1096.
    const double x0 = (c % 10) * 1000.0 + 0.25 * (c % 4);
    const double y0 = (c / 10) * 800.0 + 0.5 * (c % 3);
    const double x1 = x0 + 600.0 + 10.0 * (c % 31);
    const double y1 = y0 + 450.0 + 10.0 * (c % 23);
    // Every third room is L-shaped.
    const bool lShape = c % 3 == 2;
    const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    QList<QPointF> corners;
    if (lShape)
        corners = {{x0, y0}, {x1, y0}, {x1, ym}, {xm, ym}, {xm, y1}, {x0, y1}};
    else
        corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    QStringList xs, ys;
    for (const QPointF& pt : corners) {
        xs.append(Num(pt.x()));
        ys.append(Num(pt.y()));
    }
    // kasyo is 0 about one time in 12, and only then does the header's last field get 2.
    const int kasyo = draw(12);
    // The header carries the drawing number, a name built from the drawing and c + 101 (c = 14
    // gives 115), and -1.
    m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,%1:%2号室,-1,%3")
                 .arg(zn)
                 .arg(c + 101)
                 .arg(kasyo == 0 ? QStringLiteral("2") : QString()));
    // The info rows carry the outline's x and y lists and a label point 40 in from the first
    // corner.
    InfoRows(m, {QStringLiteral("200"), QStringLiteral("0"), QString(), xs.join(kDot), ys.join(kDot),
                 Num(x0 + 40), Num(y0 + 40)});

    // The outline: each edge, then its copies. Walls, skirtings and mouldings carry the
    // room's finishes; the other copies keep the set the command gave them.
    const int wallSet = set();
    // The three finish sets are drawn once per room, so the copies of parts 16, 14 and 1 on every
    // edge share them.
    const int skirtSet = set();
    const int mouldSet = set();
    // The skirting option is 0, 1 or 2, and it is the same on every edge of the room.
    const QString skirtOption = QString::number(draw(3));
    for (int i = 0; i < corners.size(); ++i) {
        const QPointF a = corners.at(i);
        // The index wraps to corner 0, so a room with n corners gets n edges and its outline
        // closes.
        const QPointF b = corners.at((i + 1) % corners.size());
        Elem e;
        e.bui = QStringLiteral("-1");
        e.coords = LineCoords(a, b);
        e.label = Label((a + b) / 2);
        // The edge row itself uses part -1. Ten copies follow, one per kEdgeParts entry, each with
        // its tuple right after its row, so each edge writes 21 lines: 84 for a rectangular room,
        // 126 for an L-shaped one.
        ElemRow(m, QStringLiteral("LineADM"), e);
        for (int part : kEdgeParts) {
            Elem copy = e;
            copy.bui = QString::number(part);
            // A setNo of -1 leaves the copy without a set for every part except 16, 14 and 1.
            int setNo = -1;
            QStringList adjust;
            if (part == 16) {
                setNo = wallSet;
                // About one wall in ten gets a banded height, and adjustment rows come one tuple
                // in eight. Separately, one wall in ten points koujyo at the next set, wrapping
                // around: with setsPerPart 5, wallSet 4 gives 0.
                const int banded = draw(10);
                copy.value = banded == 0 ? QStringLiteral("900-2400") : QStringLiteral("2400");
                adjust = rows(8);
                const int target = draw(10);
                if (target == 0)
                    copy.koujyo = QString::number((wallSet + 1) % shape_.setsPerPart);
            } else if (part == 14) {
                setNo = skirtSet;
                copy.value = skirtOption;
            } else if (part == 1) {
                setNo = mouldSet;
            }
            ElemRow(m, QStringLiteral("LineADM"), copy);
            m.append(QStringLiteral("ZZ01,LineAD,") + Tuple(part, setNo, adjust));
        }
    }
    // Dado and hanging walls and board strips traced along some edges.
    const int extras = draw(4);
    // Adds zero to three extra lines along consecutive edges. The part is chosen evenly among 22,
    // 23, 17 and 15, and each gets its fixed value where it has one.
    for (int k = 0; k < extras; ++k) {
        const int which = draw(4);
        const int part = which == 0 ? 22 : which == 1 ? 23 : which == 2 ? 17 : 15;
        const QPointF a = corners.at(k % corners.size());
        const QPointF b = corners.at((k + 1) % corners.size());
        Elem e;
        e.bui = QString::number(part);
        e.coords = LineCoords(a, b);
        e.label = Label((a + b) / 2);
        e.value = part == 22 ? QStringLiteral("900") : part == 23 ? QStringLiteral("600") : QString();
        if (part == 15)
            e.value = QStringLiteral("300");
        ElemRow(m, QStringLiteral("LineADM"), e);
        const int setNo = set();
        m.append(QStringLiteral("ZZ01,LineAD,") + Tuple(part, setNo, rows(6)));
    }

    // Floors and ceilings: one rectangle, two for an L-shaped room.
    QList<std::array<double, 4>> rects;
    // An L-shaped room splits into the full-width lower strip up to ym and the left block above it
    // up to xm, which together cover its six-corner outline.
    if (lShape)
        rects = {{x0, y0, x1 - x0, ym - y0}, {x0, ym, xm - x0, y1 - ym}};
    else
        rects = {{x0, y0, x1 - x0, y1 - y0}};
    // One set is drawn per part for the whole room, so both rectangles of an L-shaped room share
    // it. One room in eight redirects koujyo to set (setNo + 3) modulo setsPerPart.
    for (int part : {13, 24}) {
        const int setNo = set();
        const int target = draw(8);
        for (const auto& r : rects) {
            Elem e;
            e.bui = QString::number(part);
            if (target == 0)
                e.koujyo = QString::number((setNo + 3) % shape_.setsPerPart);
            e.shape = QStringLiteral("0");
            e.coords = RectCoords(r[0], r[1], r[2], r[3]);
            e.label = Label({r[0] + 30, r[1] + 30});
            ElemRow(m, QStringLiteral("AreaADM"), e);
            m.append(QStringLiteral("ZZ01,AreaAD,") + Tuple(part, setNo, rows(10)));
        }
    }
    // A floor strip, a slab under a value, and a beam casing in some rooms.
    if (draw(4) == 0) {
        Elem e;
        e.bui = QStringLiteral("31");
        e.shape = QStringLiteral("0");
        e.coords = RectCoords(x0 + 20, y0 + 20, 180, 90);
        e.label = Label({x0 + 25, y0 + 25});
        ElemRow(m, QStringLiteral("AreaADM"), e);
        const int setNo = set();
        m.append(QStringLiteral("ZZ01,AreaAD,") + Tuple(31, setNo));
    }
    if (draw(8) == 0) {
        Elem e;
        e.bui = QStringLiteral("9");
        e.shape = QStringLiteral("2");
        e.coords = RectCoords(x0 + 200, y0 + 20, 150, 120);
        e.label = Label({x0 + 205, y0 + 25});
        e.value = QStringLiteral("150");
        ElemRow(m, QStringLiteral("AreaADM"), e);
        const int setNo = set();
        m.append(QStringLiteral("ZZ01,AreaAD,") + Tuple(9, setNo));
    }
    if (draw(6) == 0) {
        Elem e;
        e.bui = QStringLiteral("25");
        e.coords = RectCoords(x0, y0 + 200, x1 - x0, 30);
        e.label = Label({x0 + 10, y0 + 205});
        e.value = QStringLiteral("300･600");
        ElemRow(m, QStringLiteral("AreaADM"), e);
        // The casing row is followed by five tuples; the middle one, face 2, has no set.
        for (int face = 0; face < 5; ++face) {
            const int setNo = face == 2 ? -1 : set();
            m.append(QStringLiteral("ZZ01,AreaAD,") + Tuple(25, setNo));
        }
    }

    // Counts and formulas.
    const int points = draw(3);
    // Writes zero to two point elements, 40 apart. Part 10 takes two fixed formula rows; the other
    // parts take a count from 1 to 4 in their value.
    for (int k = 0; k < points; ++k) {
        const int which = draw(4);
        const int part = which == 0 ? 7 : which == 1 ? 11 : which == 2 ? 10 : 26;
        Elem e;
        e.bui = QString::number(part);
        e.coords = Label({x0 + 50 + 40 * k, y0 + 60});
        e.label = e.coords;
        const int setNo = set();
        if (part == 10) {
            ElemRow(m, QStringLiteral("DotDM"), e);
            m.append(QStringLiteral("ZZ01,DotD,")
                     + Tuple(part, setNo, {QStringLiteral(":+:2.5*4:10.00:"), QStringLiteral(":-:1.2*0.5:0.60:")},
                             {}, 2));
        } else {
            const int count = 1 + draw(4);
            e.value = QString::number(count);
            ElemRow(m, QStringLiteral("DotDM"), e);
            m.append(QStringLiteral("ZZ01,DotD,") + Tuple(part, setNo, {}, {}, 2));
        }
    }

    // Openings across the bottom wall: doors from the size list, now and then a window
    // or a fitting outside the list with its own size.
    const int openings = 1 + draw(2);
    // Writes one or two openings, 150 apart along the bottom wall. Each opening is its own group,
    // with a header, info rows and a short vertical mark across the wall at y0.
    for (int k = 0; k < openings; ++k) {
        const double x = x0 + 80 + 150 * k;
        const int kind = draw(10);
        QString key;
        QString w, h;
        QString sill = QStringLiteral("0");
        // One opening in ten uses an X-n key that is not in the size list (n from 1 to 7, set by
        // c) and gives its own 800 by 2000 size. The others draw a key from keys_, and AW keys get
        // a 900 sill, the same sill fittings writes for them.
        if (kind == 0) {
            key = QStringLiteral("X-%1").arg(c % 7 + 1);
            w = QStringLiteral("800");
            h = QStringLiteral("2000");
        } else {
            const int which = draw(int(keys_.size()));
            key = keys_.at(which);
            if (key.startsWith(QLatin1String("AW")))
                sill = QStringLiteral("900");
        }
        m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,Kaiko,5,").arg(zn));
        InfoRows(m, {QStringLiteral("200"), QString(), key, w, h, Num(x), Num(y0 - 20)});
        Elem e;
        e.bui = QStringLiteral("5");
        e.coords = LineCoords({x, y0 - 5}, {x, y0 + 5});
        e.label = Label({x, y0 - 20});
        e.value = sill;
        ElemRow(m, QStringLiteral("LineADM"), e);
    }
}

void Builder::drawingGroups(const QString& zn, int compartments)
{
    QStringList& m = p_.mainData;
    // The width spans the ten grid columns, and the height covers the room rows plus 1000: 82
    // compartments give 9 rows and a height of 8200.
    const double width = 10 * 1000.0, height = ((compartments + 9) / 10) * 800.0 + 1000;

    m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,SubLine,-2,").arg(zn));
    InfoRows(m, {});
    for (int e = 0; e < 20; ++e) {
        Elem sub;
        sub.bui = QStringLiteral("SubLine");
        sub.coords = LineCoords({0, 400.0 * e}, {width, 400.0 * e});
        sub.label = QStringLiteral("0:0");
        ElemRow(m, QStringLiteral("LineADM"), sub);
        m.append(QStringLiteral("ZZ01,LineAD,") + Tuple(-1, -1));
    }

    m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,Scale,13,").arg(zn));
    InfoRows(m, {QStringLiteral("200"), QStringLiteral("10"), QStringLiteral("10000"), QStringLiteral("0･1000"),
                 QStringLiteral("0･0"), QStringLiteral("500"), QStringLiteral("10")});
    {
        Elem s;
        s.bui = QStringLiteral("13");
        s.coords = QStringLiteral("0･0･1000･0");
        s.label = QStringLiteral("500:10");
        ElemRow(m, QStringLiteral("LineADM"), s);
    }

    // Partitions below the rooms, each line carrying all six partition parts; doors
    // across some of them.
    const double py = height - 900;
    // For 82 compartments, py is 7300 and there are 20 partition lines in one row, 200 apart (up
    // to 40 fit in a row), then 6 doors on every third line.
    const int partitionLines = std::max(2, compartments / 4);
    m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,Partition,19,").arg(zn));
    InfoRows(m, {});
    for (int li = 0; li < partitionLines; ++li) {
        const double x = 200.0 * (li % 40);
        const double y = py + 20.0 * (li / 40);
        Elem e;
        e.bui = QStringLiteral("19");
        e.coords = LineCoords({x, y}, {x + 180, y});
        e.label = Label({x + 90, y});
        e.value = QStringLiteral("2700");
        ElemRow(m, QStringLiteral("LineADM"), e);
        // Each line gets six tuples, one per partition part, each with its own set and, one time
        // in three, option 1.
        for (int part : {19, 34, 35, 36, 37, 38}) {
            const int setNo = set();
            const int side = draw(3);
            m.append(QStringLiteral("ZZ01,LineAD,")
                     + Tuple(part, setNo, {}, side == 0 ? QStringLiteral("1") : QString()));
        }
    }
    for (int k = 0; k < partitionLines / 3; ++k) {
        const double x = 200.0 * (3 * k % 40) + 60;
        const double y = py + 20.0 * (3 * k / 40);
        m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,Kaiko,5,").arg(zn));
        // Door keys alternate between the first two fitting keys, so fittings must produce at
        // least two.
        InfoRows(m, {QStringLiteral("200"), QString(), keys_.at(k % 2), QString(), QString(), Num(x), Num(y)});
        Elem e;
        e.bui = QStringLiteral("5");
        e.coords = LineCoords({x, y - 5}, {x, y + 5});
        e.label = Label({x, y});
        e.value = QStringLiteral("0");
        ElemRow(m, QStringLiteral("LineADM"), e);
    }

    // Beams, columns and the other objects outside the rooms, one group per part.
    const int objects = std::max(2, compartments / 5);
    for (int part : {21, 18, 20, 6}) {
        m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,%2,%2,").arg(zn).arg(part));
        InfoRows(m, {});
        for (int k = 0; k < objects; ++k) {
            Elem e;
            e.bui = QString::number(part);
            const double x = 250.0 * (k % 40);
            e.coords = LineCoords({x, 50}, {x, 750});
            e.label = Label({x, 400});
            e.section = part == 21 || part == 18 ? QStringLiteral("H-400*200*8*13:1:20") : QString();
            e.value = part == 20 ? QStringLiteral("300") : QString();
            ElemRow(m, QStringLiteral("LineADM"), e);
            const int setNo = set();
            m.append(QStringLiteral("ZZ01,LineAD,") + Tuple(part, setNo));
        }
    }
    // Point parts are placed on the room grid. Parts 8 and 12 alternate square and round sections
    // with value 3000, part 29 gets a count from 1 to 3, and part 27 gets two formula rows.
    for (int part : {8, 12, 27, 29}) {
        m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,%2,%2,").arg(zn).arg(part));
        InfoRows(m, {});
        for (int k = 0; k < objects; ++k) {
            Elem e;
            e.bui = QString::number(part);
            e.coords = Label({1000.0 * (k % 10), 800.0 * (k / 10)});
            e.label = e.coords;
            const int setNo = set();
            QStringList adjust;
            if (part == 8 || part == 12) {
                e.section = k % 2 ? QStringLiteral("角:600*600:14:20") : QStringLiteral("丸:500:14:20");
                e.value = QStringLiteral("3000");
            } else if (part == 29) {
                e.value = QString::number(1 + k % 3);
            } else {
                adjust = {QStringLiteral(":+:1.5*2:3.00:"), QStringLiteral(":+:0.6*4:2.40:")};
            }
            ElemRow(m, QStringLiteral("DotDM"), e);
            m.append(QStringLiteral("ZZ01,DotD,") + Tuple(part, setNo, adjust, {}, 2));
        }
    }
    // Area parts get objects / 2 + 1 rectangles of 300 by 200 each, 9 for 82 compartments; only
    // part 0 carries a value.
    for (int part : {0, 2, 39}) {
        m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,%2,%2,").arg(zn).arg(part));
        InfoRows(m, {});
        for (int k = 0; k < objects / 2 + 1; ++k) {
            Elem e;
            e.bui = QString::number(part);
            e.shape = QStringLiteral("0");
            e.coords = RectCoords(1000.0 * (k % 10), 800.0 * (k / 10), 300, 200);
            e.label = Label({1000.0 * (k % 10) + 10, 800.0 * (k / 10) + 10});
            e.value = part == 0 ? QStringLiteral("150") : QString();
            ElemRow(m, QStringLiteral("AreaADM"), e);
            const int setNo = set();
            m.append(QStringLiteral("ZZ01,AreaAD,") + Tuple(part, setNo));
        }
    }
}

// Every part with a group gets its sets; each set one to three item lines with the
// part's calculation type and unit (skirtings their height, boards their width,
// partition bodies their reinforcement).
void Builder::itemSets()
{
    const char* kousyus[] = {"内装", "塗装", "左官", "木", "金属"};
    for (int part = 0; part < tv::kBuiCount; ++part) {
        QString unit;
        // GetKeijoType fills unit and returns the part's calculation type; a "?" result skips the
        // part, so no sets are written for it.
        const QString partType = tv::GetKeijoType(static_cast<qint16>(part), unit);
        if (partType == QLatin1String("?"))
            continue;
        for (int s = 0; s < shape_.setsPerPart; ++s) {
            // Parts 15 and 17 take either length type; the odd sets are plain lengths.
            const bool plainLength = (part == 15 || part == 17) && s % 2 == 1;
            const QString type = plainLength ? QStringLiteral("水平長さ") : partType;
            p_.koumokuData.append(QStringLiteral("ZZKD,KoumokuDM,%1,%2").arg(part).arg(s));
            // Each set gets one to three lines: part 14 with set 0 gives 1 + 14 % 3 = 3 lines, and
            // part 16 with set 2 gives 1.
            const int lines = 1 + (part + s) % 3;
            for (int k = 0; k < lines; ++k) {
                QString tani = unit.isEmpty() ? QStringLiteral("箇所") : unit;
                QString extra;
                if (part == 15 || part == 17) {
                    // For parts 15 and 17, the second line, and every line of a plain-length set,
                    // uses m; the other lines use m2, and all of them carry 450.
                    tani = k == 1 || plainLength ? QStringLiteral("m") : QStringLiteral("m2");
                    extra = QStringLiteral("450");
                }
                if (part == 14 && k == lines - 1 && s % 2 == 0)
                    extra = QStringLiteral("60");
                if (part == 19 && k == lines - 1 && s % 3 != 2)
                    extra = QStringLiteral("要");
                // The name combines the first four characters of the part name, the set, the line
                // and the number 100 + k; the work type cycles through the five entries by (part +
                // k) % 5.
                const QString name = QStringLiteral("%1 仕上%2-%3:品番%4").arg(tv::BuiName(qint16(part)).left(4)).arg(s).arg(k).arg(100 + k);
                p_.koumokuData.append(QStringLiteral("ZZKD,KoumokuDD,")
                                      + QStringList{name, QString::fromUtf8(kousyus[(part + k) % 5]), tani, extra, type, QString()}
                                            .join(kDot));
            }
        }
    }
}

void Builder::fittings()
{
    const char* signs[] = {"AD", "SD", "WD", "AW", "LSD"};
    // Each key is a sign cycling through the five, numbered 1 + i / 5. For example, i = 3 gives
    // AW-1 at 850 by 1400 with a 900 sill, and i = 7 gives WD-2 at 1050 by 2100 with no sill.
    for (int i = 0; i < shape_.fittingSizes; ++i) {
        const QString fugo = QLatin1String(signs[i % 5]);
        const QString no = QString::number(1 + i / 5);
        const QString key = fugo + QLatin1Char('-') + no;
        keys_.append(key);
        const int w = 700 + 50 * (i % 20), h = fugo == QLatin1String("AW") ? 1100 + 100 * (i % 5) : 2000 + 100 * (i % 3);
        const int sill = fugo == QLatin1String("AW") ? 900 : 0;
        // Each fitting writes one size-list line and five data lines; the last four data lines are
        // identical for every fitting.
        p_.tateguSize.append(QStringLiteral("ZZTS,TateguSize,%1,%2,%3,%4,%5,%6,,").arg(key, fugo, no).arg(w).arg(h).arg(sill));
        p_.tateguData.append(QStringLiteral("ZZ03,MainDt,%1,%2,%3,%4").arg(key).arg(w).arg(h).arg(1 + i % 4));
        p_.tateguData.append(QStringLiteral("ZZ03,GarasuDt,フロート板ガラス･ＦＬ５･一般･0.8*1.9･1･1･1.52･<2.18･1.52"));
        p_.tateguData.append(QStringLiteral("ZZ03,GarasuSeelDt,無････"));
        p_.tateguData.append(QStringLiteral("ZZ03,WakuSeelDt,変成シリコーン･10*10･2･2･1･7.61･7.61"));
        p_.tateguData.append(QStringLiteral("ZZ03,MensekiDt,ＳＯＰ･２回塗･1.8*2･1･2･m2･7.20･塗装"));
    }
}

void Builder::build()
{
    for (int i = 0; i < 10; ++i)
        p_.kihon.append(QStringLiteral("Kihon,*,,,,,"));
    // The drawing count is capped at 50, whatever the shape asks for.
    const int drawings = std::min(shape_.drawings, 50);
    for (int z = 1; z <= drawings; ++z)
        p_.zumenName.append(QStringLiteral("ZZKai,%1,%2階平面図,%1,%3,").arg(z).arg(z).arg(1 + z % 3));
    // fittings runs first so that keys_ is filled before any room draws an opening key; this order
    // also fixes every random value drawn after it.
    fittings();
    itemSets();
    for (int z = 1; z <= drawings; ++z) {
        const QString zn = QString::number(z);
        for (int c = 0; c < shape_.compartmentsPerDrawing; ++c)
            compartment(zn, c);
        // Each drawing's rooms are written before its shared groups, which size their grid height
        // from the room count.
        drawingGroups(zn, shape_.compartmentsPerDrawing);
    }
}

} // namespace

QStringList GeneratedProject::projectLines() const
{
    QStringList out;
    // Slot order: KihonInfo, ZumenName, KariSave-1, -2, -3, -4, -5, KoumokuData, TuikaTani,
    // TateguSize, TuikaKousyu.
    for (const QStringList* file : {&kihon, &zumenName, &mainData, &tateguData, &koumokuData, &tateguSize})
        for (const QString& l : *file)
            if (!l.isEmpty())
                out.append(l);
    return out;
}

QString GeneratedProject::projectText() const
{
    const QStringList lines = projectLines();
    QString text;
    for (const QString& l : lines) {
        // Every line, the last one included, ends with CRLF.
        text += l;
        text += QStringLiteral("\r\n");
    }
    return text;
}

GeneratedProject GenerateProject(const ProjectShape& shape)
{
    GeneratedProject p;
    // A temporary Builder fills p in a single pass.
    Builder(shape, p).build();
    return p;
}

bool WriteWorkFiles(const GeneratedProject& project)
{
    using tv::WorkPaths;
    // Each write is evaluated before ok, so every file is attempted even after a failure; the
    // result is false if any write failed.
    bool ok = true;
    ok = tv::WriteTextLines(WorkPaths[tv::SlotKihon], project.kihon) && ok;
    ok = tv::WriteTextLines(WorkPaths[tv::SlotZumenName], project.zumenName) && ok;
    ok = tv::WriteTextLines(WorkPaths[tv::SlotMainData], project.mainData) && ok;
    ok = tv::WriteTextLines(WorkPaths[tv::SlotTategu], project.tateguData) && ok;
    ok = tv::WriteTextLines(WorkPaths[tv::SlotKoumoku], project.koumokuData) && ok;
    ok = tv::WriteTextLines(WorkPaths[tv::SlotTateguSize], project.tateguSize) && ok;
    return ok;
}

} // namespace tvbench
