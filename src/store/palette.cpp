/*
 * Turns the lines of the palette and line-type settings files into palette records and colours,
 * and keeps the shared PaletteList and PaletteColors in step, index for index. LoadPalette empties
 * the globals first and then reads the palette file. When that file holds fewer than kPaletteSize
 * colours, it pads a copy from the default palette file and installs the copy through SetPalette.
 * ReadSettingsFile reports failures to read the main files, and PaletteFileLines writes records
 * back in the file's text form.
 */
#include "store/palette.h"

#include "platform/core/textfile.h"
#include "store/numbers.h"

#include <algorithm>
#include <cmath>

namespace tv {

qint16 PaletteComponent(const QString& field)
{
    const double v = ReadNumber(field);
    if (std::isnan(v))
        return 0;
    // Halves go to the even neighbour (the default rounding mode of nearbyint).
    const double r = std::nearbyint(std::clamp(v, -32768.0, 32767.0));
    return static_cast<qint16>(r);
}

Colour PaletteColour(const PaletteRec& rec)
{
    // Clipping here rather than in the record keeps values such as -5 or 300 in PaletteList, while
    // the colour uses 0 and 255.
    auto clip = [](qint16 c) { return std::clamp<int>(c, 0, 255); };
    return MakeColour(clip(rec.R), clip(rec.G), clip(rec.B));
}

void ParsePaletteLines(const QStringList& lines, QList<Colour>& colours,
                       QList<PaletteRec>& records)
{
    colours.clear();
    records.clear();
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char(',')))
            continue;
        const QStringList f = line.split(QLatin1Char(','));
        PaletteRec rec;
        // value() yields an empty string for a field the line lacks, and an empty string reads 0,
        // so "10,20" gives blue 0.
        rec.R = PaletteComponent(f.value(0));
        rec.G = PaletteComponent(f.value(1));
        rec.B = PaletteComponent(f.value(2));
        records.append(rec);
        colours.append(PaletteColour(rec));
    }
}

QStringList ParseLineTypeLines(const QStringList& lines)
{
    QStringList types;
    for (const QString& line : lines)
        if (line.contains(QLatin1Char(',')))
            types.append(line);
    return types;
}

namespace {

// Reads a settings file that comes with the tree; a missing one is a failure too.
bool ReadSettingsFile(const QString& path, QStringList& lines)
{
    if (ReadTextLines(path, lines) == ReadStatus::Ok)
        return true;
    lines.clear();
    ReportReadFailure(path);
    return false;
}

} // namespace

QString PalettePath() { return TreePath({QStringLiteral("set"), QStringLiteral("Linecolor.ini")}); }
QString BasePalettePath() { return TreePath({QStringLiteral("set"), QStringLiteral("BaseLinecolor.ini")}); }

QStringList PaletteFileLines(const QList<PaletteRec>& records)
{
    QStringList lines;
    for (const PaletteRec& r : records)
        lines.append(QStringLiteral("%1,%2,%3").arg(r.R).arg(r.G).arg(r.B));
    return lines;
}

void PadPalette(QList<PaletteRec>& records, const QList<PaletteRec>& base)
{
    // Only appends, so a list of twelve or more keeps its length; nine records and a twelve-entry
    // base get base[9] to base[11].
    while (records.size() < kPaletteSize)
        records.append(records.size() < base.size() ? base[records.size()] : PaletteRec{});
}

bool ReadBasePalette(QList<PaletteRec>& records)
{
    records.clear();
    QStringList lines;
    if (!ReadSettingsFile(BasePalettePath(), lines))
        return false;
    QList<Colour> colours;
    ParsePaletteLines(lines, colours, records);
    PadPalette(records, {});
    return true;
}

void SetPalette(const QList<PaletteRec>& records)
{
    PaletteList = records;
    PaletteColors.clear();
    for (const PaletteRec& r : records)
        PaletteColors.append(PaletteColour(r));
}

bool LoadPalette()
{
    PaletteColors.clear();
    PaletteList.clear();
    DefLineColor = MakeColour(133, 175, 183);
    QStringList lines;
    if (!ReadSettingsFile(PalettePath(), lines))
        return false;
    ParsePaletteLines(lines, PaletteColors, PaletteList);
    if (PaletteList.size() < kPaletteSize) {
        // A short palette would leave colours that the line-colour types name unread.
        QList<PaletteRec> base;
        QList<Colour> baseColours;
        QStringList baseLines;
        // The default file is read without ReadSettingsFile, so a failure here goes unreported and
        // padding falls back to default records.
        if (ReadTextLines(BasePalettePath(), baseLines) == ReadStatus::Ok)
            ParsePaletteLines(baseLines, baseColours, base);
        // Padding works on a copy that SetPalette installs, which also rebuilds PaletteColors for
        // the added records.
        QList<PaletteRec> records = PaletteList;
        PadPalette(records, base);
        SetPalette(records);
    }
    return true;
}

bool LoadLineTypes()
{
    LineTypes.clear();
    QStringList lines;
    if (!ReadSettingsFile(TreePath({QStringLiteral("set"), QStringLiteral("LinecolorType.ini")}), lines))
        return false;
    LineTypes = ParseLineTypeLines(lines);
    return true;
}

} // namespace tv
