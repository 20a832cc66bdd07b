#include "totals/hikaku.h"

#include "store/decimal.h"
#include "store/globals.h"
#include "store/queries.h"
#include "store/totalsstore.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

quint8 FileNameMode = 0;
QString FileNameResult;
QString FileNameResultFile;

QStringList HikakuFileNames() { return ProjectFilesIn(TreePath({QStringLiteral("Data"), BukkenName})); }

QList<HikakuVersion> FileNameEntries(const QStringList& files, const QString& bukkenPath)
{
    // The open file is the one spelt as its path is. Another spelt so letter case aside is
    // the same file only where the path finds a file: there the disk ignores case, and
    // lists the file under its own spelling.
    const QFileInfo path(bukkenPath);
    QString open = files.contains(path.fileName()) ? path.fileName() : QString();
    if (open.isEmpty() && path.isFile())
        open = NameAmong(files, path.fileName());
    const QString own = MainBeside(files, bukkenPath);
    QList<HikakuVersion> entries;
    for (const QString& file : files) {
        if (file == open)
            continue;
        entries.append({file == own ? kKihonSekisan : ProjectFileStem(file), file});
    }
    return entries;
}

QString HikakuFilePath(const QString& file)
{
    return QDir(TreePath({QStringLiteral("Data"), BukkenName})).filePath(file);
}

QList<SyukeiKousyuRec> HikakuStoreOfProject(const QStringList& projectLines)
{
    QStringList lines;
    for (const QString& line : projectLines)
        if (line.startsWith(QStringLiteral("ZZ02")))
            lines.append(line);
    return ParseSyukeiKousyuLines(lines);
}

QString HikakuZougen(const QString& open, const QString& compared)
{
    Millionths a = 0;
    Millionths b = 0;
    Millionths d = 0;
    // A text beyond what the totals hold has no difference that could be written.
    if (ReadMillionths(open, a) == DecimalRead::Beyond || ReadMillionths(compared, b) == DecimalRead::Beyond
        || !AddMillionths(a, -b, d))
        return QStringLiteral("?");
    // Rounded to the cent before the sign is looked at, so that no "-0.00" can appear.
    d = RoundMillionths(d, 2);
    if (d == 0)
        return QStringLiteral("±0");
    const QString text = WriteMillionths(d, 2, false);
    return d > 0 ? QLatin1Char('+') + text : text;
}

void CompareHikakuRows(GridRows& rows, const QList<SyukeiKousyuRec>& other)
{
    for (const SyukeiKousyuRec& k : other) {
        if (k.Items.isEmpty())
            continue;
        const QString heading = GetKoujiName(k.Kousyu);
        qsizetype head = -1;
        for (qsizetype r = 1; r < rows.size(); ++r)
            if (rows.at(r).at(ColKousyu) == heading)
                head = r;
        if (head < 0)
            continue;
        // A group whose open-version items are all hidden is its heading row alone: the
        // first item of the other version takes that row, and a blank row closes the
        // group, so the items stay under their own heading.
        bool openGroup = rows.at(head).at(ColName).isEmpty();
        for (const SyukeiItemRec& item : k.Items) {
            if (openGroup) {
                QStringList& row = rows[head];
                row[ColName] = item.Name;
                row[ColSiyou] = item.Siyou;
                row[ColTani] = item.Tani;
                row[ColHikaku] = item.Suryo;
                rows.insert(head + 1, EmptySyukeiRow());
                openGroup = false;
                continue;
            }
            bool matched = false;
            qsizetype r = head;
            for (; r < rows.size(); ++r) {
                QStringList& row = rows[r];
                if (row.at(ColName) == item.Name && row.at(ColSiyou) == item.Siyou) {
                    row[ColHikaku] = item.Suryo;
                    matched = true;
                }
                if (row.at(ColName).isEmpty())
                    break;
            }
            if (matched)
                continue;
            QStringList added = EmptySyukeiRow();
            added[ColNb] = QStringLiteral(" ");
            added[ColName] = item.Name;
            added[ColSiyou] = item.Siyou;
            added[ColTani] = item.Tani;
            added[ColHikaku] = item.Suryo;
            rows.insert(std::min(r, rows.size()), added);
        }
    }
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QStringList& row = rows[r];
        if (!row.at(ColTani).isEmpty())
            row[ColZougen] = HikakuZougen(row.at(ColSuryo), row.at(ColHikaku));
    }
}

} // namespace tv
