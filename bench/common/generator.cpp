#include "common/generator.h"

#include "platform/core/textfile.h"
#include "store/globals.h"

#include <QRandomGenerator>

namespace tvbench {

namespace {

const QChar kDot(0xFF65);

QString Num(double v) { return QString::number(v, 'g', 7); }

// An item tuple of one part: ten adjustment rows, a few of them filled.
QString Tuple(int part, int setNo, int filledRows, int trailing)
{
    QStringList f{QString::number(part), QString::number(setNo), QStringLiteral("0")};
    for (int i = 0; i < 10; ++i)
        f.append(i < filledRows ? QStringLiteral("a:+:1.2*0.9:1.08:開口補正") : QStringLiteral("::::"));
    for (int i = 0; i < trailing; ++i)
        f.append(QString());
    return f.join(kDot);
}

void InfoRows(QStringList& out, const QStringList& info)
{
    for (int i = 0; i < 9; ++i)
        out.append(QStringLiteral("ZZ01,infoD,") + (i < info.size() ? info[i] : QString()));
}

QString ElemRow(const QString& tag, const QString& bui, const QString& shape, const QString& coords,
                const QString& label, const QString& value)
{
    return QStringLiteral("ZZ01,") + tag + QStringLiteral(",1,") + bui + QStringLiteral(",,") + shape + QLatin1Char(',')
           + coords + QLatin1Char(',') + label + QLatin1Char(',') + value + QStringLiteral(",,,");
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
        text += l;
        text += QStringLiteral("\r\n");
    }
    return text;
}

GeneratedProject GenerateProject(const ProjectShape& shape)
{
    GeneratedProject p;
    QRandomGenerator rng(shape.seed);
    auto coord = [&rng](int lo, int hi) { return Num(lo + rng.bounded(hi - lo) + rng.bounded(100) / 4.0); };

    for (int i = 0; i < 10; ++i)
        p.kihon.append(QStringLiteral("Kihon,*,,,,,"));

    const int drawings = std::min(shape.drawings, 50);
    for (int z = 1; z <= drawings; ++z)
        p.zumenName.append(QStringLiteral("ZZKai,%1,%2階平面図,%1,%3,").arg(z).arg(z).arg(1 + z % 3));

    // Part codes traced inside compartments, by element list.
    const int lineParts[] = {14, 22, 16, 23, 1, 4, 17, 15, 30};
    const int areaParts[] = {3, 5, 7, 9, 11};
    const int dotParts[] = {6, 10, 13};
    const int setsPerPart = std::max(1, shape.itemSets / 40);

    QStringList& m = p.mainData;
    for (int z = 1; z <= drawings; ++z) {
        const QString zn = QString::number(z);
        for (int c = 0; c < shape.compartmentsPerDrawing; ++c) {
            const double x0 = (c % 10) * 1000.0, y0 = (c / 10) * 800.0;
            const double x1 = x0 + 900.0, y1 = y0 + 700.0;
            m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,%1:室%2,-1,").arg(zn).arg(c + 1));
            InfoRows(m, {QStringLiteral("200"), QStringLiteral("0"), QString(),
                         QStringList{Num(x0), Num(x1), Num(x1), Num(x0)}.join(kDot),
                         QStringList{Num(y0), Num(y0), Num(y1), Num(y1)}.join(kDot), Num(x0 + 450), Num(y0 + 350)});
            const int n = shape.elementsPerCompartment;
            const int nLines = n * 6 / 10, nAreas = n * 2 / 10, nDots = n - nLines - nAreas;
            for (int e = 0; e < nLines; ++e) {
                const QString coords = QStringList{coord(int(x0), int(x1)), coord(int(y0), int(y1)),
                                                   coord(int(x0), int(x1)), coord(int(y0), int(y1))}.join(kDot);
                if (e < 4) {  // the outline edges carry no tuple
                    m.append(ElemRow(QStringLiteral("LineADM"), QStringLiteral("-1"), QString(), coords,
                                     Num(x0 + 10 * e) + QLatin1Char(':') + Num(y0), QString()));
                    continue;
                }
                const int part = lineParts[e % 9];
                m.append(ElemRow(QStringLiteral("LineADM"), QString::number(part), QString(), coords,
                                 coord(int(x0), int(x1)) + QLatin1Char(':') + coord(int(y0), int(y1)),
                                 QStringLiteral("2400")));
                m.append(QStringLiteral("ZZ01,LineAD,") + Tuple(part, rng.bounded(setsPerPart), e % 3 == 0 ? 1 : 0, 4));
            }
            for (int e = 0; e < nAreas; ++e) {
                const int part = areaParts[e % 5];
                const QString coords = QStringList{Num(x0), Num(x1), Num(x1), Num(x0)}.join(kDot) + QLatin1Char(':')
                                       + QStringList{Num(y0), Num(y0), Num(y1), Num(y1)}.join(kDot);
                m.append(ElemRow(QStringLiteral("AreaADM"), QString::number(part), QStringLiteral("0"), coords,
                                 Num(x0 + 100) + QLatin1Char(':') + Num(y0 + 100), QString()));
                m.append(QStringLiteral("ZZ01,AreaAD,") + Tuple(part, rng.bounded(setsPerPart), 2, 4));
                if (e % 2 == 0)
                    m.append(QStringLiteral("ZZ01,AreaAD,") + Tuple(part + 1, rng.bounded(setsPerPart), 0, 2));
            }
            for (int e = 0; e < nDots; ++e) {
                const int part = dotParts[e % 3];
                const QString pt = coord(int(x0), int(x1)) + QLatin1Char(':') + coord(int(y0), int(y1));
                m.append(ElemRow(QStringLiteral("DotDM"), QString::number(part), QString(), pt, pt, QStringLiteral("1")));
                m.append(QStringLiteral("ZZ01,DotD,") + Tuple(part, rng.bounded(setsPerPart), 0, 2));
            }
        }
        // The groups of a drawing: auxiliary lines, the scale, openings and object groups.
        m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,SubLine,-2,").arg(zn));
        InfoRows(m, {});
        for (int e = 0; e < 20; ++e) {
            m.append(ElemRow(QStringLiteral("LineADM"), QStringLiteral("SubLine"), QString(),
                             QStringList{coord(0, 9000), coord(0, 8000), coord(0, 9000), coord(0, 8000)}.join(kDot),
                             QStringLiteral("0:0"), QString()));
            m.append(QStringLiteral("ZZ01,LineAD,") + Tuple(-1, -1, 0, 4));
        }
        m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,Scale,12,").arg(zn));
        InfoRows(m, {QStringLiteral("200"), QStringLiteral("12.5"), QStringLiteral("10000"), QStringLiteral("0･800"),
                     QStringLiteral("0･0"), QStringLiteral("400"), QStringLiteral("10")});
        m.append(ElemRow(QStringLiteral("LineADM"), QStringLiteral("12"), QString(), QStringLiteral("0･0･800･0"),
                         QStringLiteral("400:10"), QString()));
        for (int k = 0; k < 10; ++k) {
            m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,Kaiko,16,").arg(zn));
            InfoRows(m, {QStringLiteral("200"), QString(), QStringLiteral("AW-%1").arg(1 + k % 5), QString(), QString(),
                         Num(100 * k), QStringLiteral("0")});
            m.append(ElemRow(QStringLiteral("LineADM"), QStringLiteral("16"), QString(),
                             QStringList{Num(100 * k), QStringLiteral("0"), Num(100 * k + 90), QStringLiteral("0")}.join(kDot),
                             Num(100 * k) + QStringLiteral(":0"), QString()));
        }
        for (const char* word : {"Beam", "Partition", "Wall"}) {
            const int part = QByteArray(word) == "Beam" ? 21 : QByteArray(word) == "Wall" ? 16 : 35;
            m.append(QStringLiteral("ZZ01,MainD,%1,alive,内装,%2,%3,").arg(zn, QLatin1String(word)).arg(part));
            InfoRows(m, {});
            for (int e = 0; e < 40; ++e) {
                m.append(ElemRow(QStringLiteral("LineADM"), QString::number(part), QStringLiteral("1"),
                                 QStringList{coord(0, 9000), coord(0, 8000), coord(0, 9000), coord(0, 8000)}.join(kDot),
                                 QStringLiteral("5:5"), QStringLiteral("2700")));
                m.append(QStringLiteral("ZZ01,LineAD,") + Tuple(part, rng.bounded(setsPerPart), 1, 4));
            }
        }
    }

    // Item sets: spread over the part codes, three item lines each.
    for (int s = 0; s < shape.itemSets; ++s) {
        const int part = s % 40;
        p.koumokuData.append(QStringLiteral("ZZKD,KoumokuDM,%1,%2").arg(part).arg(s / 40));
        for (int k = 0; k < 3; ++k)
            p.koumokuData.append(QStringLiteral("ZZKD,KoumokuDD,項目%1-%2:仕様%3･内装･m2･･平面積･").arg(s).arg(k).arg(k));
    }

    // Fitting sizes and their estimate records.
    const char* signs[] = {"AW", "SD", "WD", "SS", "LSD"};
    for (int i = 0; i < shape.fittingSizes; ++i) {
        const QString fugo = QLatin1String(signs[i % 5]);
        const QString no = QString::number(1 + i / 5);
        const QString key = fugo + QLatin1Char('-') + no;
        const int w = 600 + 50 * (i % 30), h = 1800 + 100 * (i % 5);
        p.tateguSize.append(QStringLiteral("ZZTS,TateguSize,%1,%2,%3,%4,%5,%6,,").arg(key, fugo, no).arg(w).arg(h).arg(i % 2 ? 900 : 0));
        p.tateguData.append(QStringLiteral("ZZ03,MainDt,%1,%2,%3,%4").arg(key).arg(w).arg(h).arg(1 + i % 4));
        p.tateguData.append(QStringLiteral("ZZ03,GarasuDt,フロート板ガラス･ＦＬ５･一般･0.8*1.9･1･1･1.52･<2.18･1.52"));
        p.tateguData.append(QStringLiteral("ZZ03,GarasuSeelDt,無････"));
        p.tateguData.append(QStringLiteral("ZZ03,WakuSeelDt,変成シリコーン･10*10･2･2･1･7.61･7.61"));
        p.tateguData.append(QStringLiteral("ZZ03,MensekiDt,ＳＯＰ･２回塗･1.8*2･1･2･m2･7.20･塗装"));
    }
    return p;
}

bool WriteWorkFiles(const GeneratedProject& project)
{
    using tv::WorkPaths;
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
