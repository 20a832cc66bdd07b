#include "app/startup.h"

#include "app/project.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cmath>

namespace tv {

void SetStartupDefaults()
{
    NoWheelHook = 1;
    BaseZoom = 200.0f;
    FormBackColor = MakeColour(199, 228, 195);
    AltBackColor = MakeColour(232, 255, 255);
    HoverColor = 255;
}

QTranslator* InstallJapaneseQtTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

bool ReadBukkenName()
{
    BukkenName.clear();
    BukkenPath.clear();
    const QString path = TreePath({QStringLiteral("set"), QStringLiteral("BukkenName.ini")});
    QStringList lines;
    switch (ReadTextLines(path, lines)) {
    case ReadStatus::Missing: return true;
    case ReadStatus::Failed: ReportReadFailure(path); return false;
    case ReadStatus::Ok: break;
    }
    if (lines.isEmpty())
        return true;
    QString name;
    QString file;
    const QString& first = lines[0];
    const qsizetype comma = first.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        name = first.left(comma);
        file = first.mid(comma + 1);
    } else if (lines.size() >= 2) {
        name = first;
        file = lines[1];
    }
    if (name.isEmpty() || file.isEmpty())
        return true;
    // The project file always lies in the project's folder of this tree; of the path as
    // written only the file name counts. The rest may name another root: a tree brought
    // over from another machine or system, or a root whose name the text file could not
    // hold. Saving to such a path would write somewhere else, or nowhere.
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char('/')));
    const QString fileName = file.mid(cut + 1);
    // Both become path components: a hand-edited file must not lead out of the tree.
    if (!IsPathComponent(name) || !IsPathComponent(fileName))
        return true;
    // A byte that is no CP932 character can't be part of a name this program wrote: such
    // a name would make a folder no project has.
    if (HoldsCarriedBytes(name) || HoldsCarriedBytes(fileName))
        return true;
    BukkenName = name;
    BukkenPath = QDir::toNativeSeparators(
        QFileInfo(QDir(BukkenFolder(name)).filePath(fileName)).absoluteFilePath());
    return true;
}

bool IsPathComponent(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(u'\0'));
}

bool HasCurrentProject() { return !BukkenName.isEmpty() && !BukkenPath.isEmpty(); }

bool RequireCurrentProject()
{
    if (HasCurrentProject())
        return true;
    Msg(kNoProjectMessage);
    return false;
}

QString ProjectFileTitle(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString title = path.mid(cut + 1);
    title.remove(QStringLiteral(".qzw"), Qt::CaseSensitive);
    return title;
}

QString FileLabelText(const QString& bukkenPath, const QString& bukkenName)
{
    const QString title = ProjectFileTitle(bukkenPath);
    return title == bukkenName ? kMainFileLabel : title;
}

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
        if (ReadTextLines(BasePalettePath(), baseLines) == ReadStatus::Ok)
            ParsePaletteLines(baseLines, baseColours, base);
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
