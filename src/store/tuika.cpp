/*
 * Reads and writes the added work types and added units, one entry per line, in files whose paths
 * come from the open project's work paths.
 */
#include "store/tuika.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/text.h"

namespace tv {

QString TuikaKousyuPath() { return WorkPaths[SlotTuikaKousyu]; }
QString TuikaTaniPath() { return WorkPaths[SlotTuikaTani]; }

QStringList ParseTuikaLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char(',')))
            continue;
        // Only the text between the first and second "," is taken: "ZZKS,Foo,x" gives "Foo", and
        // "ZZKS," gives "".
        out.append(line.section(QLatin1Char(','), 1, 1));
    }
    return out;
}

QStringList ReadTuikaEntries(const QString& path)
{
    QStringList lines;
    // The read result is not checked; after a failed read the list stays empty, so no entries are
    // returned.
    ReadLinesOrReport(path, lines);
    return ParseTuikaLines(lines);
}

QStringList TuikaFileLines(const QString& tag, const QStringList& entries)
{
    QStringList out;
    for (const QString& e : entries)
        out.append(tag + QLatin1Char(',') + SanitizeText(e));
    return out;
}

} // namespace tv
