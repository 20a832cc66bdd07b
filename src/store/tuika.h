#pragma once
// The added work types ("TuikaKousyu.ini", tag "ZZKS") and added units ("TuikaTani.ini",
// tag "ZZTI"): work files of the open project, one entry a line as tag "," entry.
#include <QString>
#include <QStringList>

namespace tv {

inline const QString kTuikaKousyuTag = QStringLiteral("ZZKS");
inline const QString kTuikaTaniTag = QStringLiteral("ZZTI");

QString TuikaKousyuPath();
QString TuikaTaniPath();

// Field 1 of every line that holds ","; other lines ("start", empty ones) are skipped.
QStringList ParseTuikaLines(const QStringList& lines);
// The entries of one of the two files; a missing file holds none, an unreadable one is
// reported and holds none.
QStringList ReadTuikaEntries(const QString& path);
// The file's lines for the entries: tag "," the cleaned entry, in order.
QStringList TuikaFileLines(const QString& tag, const QStringList& entries);

} // namespace tv
