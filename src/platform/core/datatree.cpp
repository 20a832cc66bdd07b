/*
 * Finds and makes paths inside the data tree under RootDir while tolerating differences in letter
 * case. ResolveCase keeps a path that exists; otherwise it resolves the parent when needed and
 * takes the entry that EntryNamed finds, meaning the exact name, else the first case-insensitive
 * match in name order. TreePath, MakeFolder and ProjectFilePath build on these look-ups.
 * DoubledTreeFolders finds the tree and four of its folders standing in several spellings,
 * counting names that reach one target once, and DoubledTreeFoldersMessage words them. The
 * project-file helpers pick a folder's main ".qzw" file by a fixed order of matches.
 */
#include "platform/core/datatree.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tv {

QString RootDir;

namespace {

QStringList EntriesNamed(const QDir& dir, const QString& name)
{
    QStringList found;
    // Hidden and system entries are included, so a hidden spelling is also found; sorting by name
    // makes "first" the same on each run.
    for (const QString& e : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                          QDir::Name))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            found.append(e);
    return found;
}

// The paths of the entries of dir named name letter case aside (sorted), one for each thing
// they reach: names that lead, links followed, to one folder or file are that one, under
// its first name.
QStringList DistinctEntriesNamed(const QDir& dir, const QString& name)
{
    QStringList distinct;
    QStringList reached;
    for (const QString& e : EntriesNamed(dir, name)) {
        // canonicalFilePath is empty for a link that leads nowhere, and empty targets are never
        // merged, so each such entry stays listed on its own.
        const QString target = QFileInfo(dir.filePath(e)).canonicalFilePath();
        if (!target.isEmpty() && reached.contains(target))
            continue;
        reached.append(target);
        distinct.append(dir.filePath(e));
    }
    return distinct;
}

} // namespace

QString TollvaneDir() { return TreePath({}); }

QString TreePath(std::initializer_list<QString> parts)
{
    QString p = QDir(RootDir).filePath(QStringLiteral("Tollvane"));
    for (const QString& part : parts)
        p = QDir(p).filePath(part);
    return ResolveCase(p);
}

QString EntryNamed(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // A link with the exact name counts as existing even when it leads nowhere.
    if (QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink())
        return name;
    const QStringList found = EntriesNamed(dir, name);
    return found.isEmpty() ? QString() : found.first();
}

QString ResolveCase(const QString& path)
{
    const QFileInfo fi(path);
    // The exact name first: that is the common case, and one look-up.
    if (fi.exists() || fi.isSymLink())
        return path;
    const QString name = fi.fileName();
    const QString parentPath = fi.path();
    // A path with no file name, or one that is its own parent (a root), has nothing left to
    // resolve.
    if (name.isEmpty() || parentPath == path)
        return path;
    QString parent = parentPath;
    // When the parent cannot be resolved either, the path is given back unchanged.
    if (!QFileInfo(parent).isDir()) {
        // The folder itself may be spelt in another case.
        parent = ResolveCase(parentPath);
        if (parent == parentPath)
            return path;
    }
    const QString entry = EntryNamed(parent, name);
    // With no matching entry the given name is kept, so a new file or folder is made at that
    // spelling.
    return QDir(parent).filePath(entry.isEmpty() ? name : entry);
}

QString MakeFolderLevel(const QString& folder, const QString& name)
{
    const QString entry = EntryNamed(folder, name);
    const QString path = QDir(folder).filePath(entry.isEmpty() ? name : entry);
    // An existing entry of that name that is a file gives an empty result rather than a path.
    if (!entry.isEmpty())
        return QFileInfo(path).isDir() ? path : QString();
    return QDir(folder).mkdir(name) ? path : QString();
}

QString MakeFolder(const QString& path)
{
    // The path is made absolute and cleaned first, so "a/x/../b" becomes ".../a/b" and no level is
    // made for "..".
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return clean;
    const QFileInfo fi(clean);
    const QString parentPath = fi.path();
    if (fi.fileName().isEmpty() || parentPath == clean)
        return QString();
    // The recursion reaches the first existing level and then makes the missing levels from the
    // top down; one failure makes every level below it fail too.
    const QString parent = MakeFolder(parentPath);
    return parent.isEmpty() ? QString() : MakeFolderLevel(parent, fi.fileName());
}

QList<QStringList> DoubledTreeFolders(const QString& root)
{
    QList<QStringList> groups;
    const QDir rootDir(root);
    const QString tree = QStringLiteral("Tollvane");
    const QStringList trees = DistinctEntriesNamed(rootDir, tree);
    // With several spellings of the tree itself, only that group is reported, since it is not
    // settled which tree's folders would be checked.
    if (trees.size() > 1) {
        groups.append(trees);
        return groups;
    }
    // Without any tree, the folders are looked for under the name as given, where none is found.
    const QDir treeDir(trees.isEmpty() ? rootDir.filePath(tree) : trees.first());
    for (const char* folder : {"set", "List", "WorkData", "Data"}) {
        const QStringList spellings = DistinctEntriesNamed(treeDir, QLatin1String(folder));
        if (spellings.size() > 1)
            groups.append(spellings);
    }
    return groups;
}

QString DoubledTreeFoldersMessage(const QList<QStringList>& groups)
{
    // What is no folder (a file, or a link that leads to none) is named as a file.
    bool files = false;
    QString lines;
    for (const QStringList& group : groups) {
        for (const QString& path : group) {
            const bool folder = QFileInfo(path).isDir();
            files = files || !folder;
            lines += QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
            if (!folder)
                lines += kNotAFolderTag;
        }
    }
    return (files ? QStringLiteral("大文字と小文字だけが違う同じ名前のフォルダやファイルがあります。")
                  : QStringLiteral("大文字と小文字だけが違う同じ名前のフォルダがあります。"))
        + QStringLiteral("どちらか一つにしてから起動してください。") + lines;
}

QStringList ProjectFilesIn(const QString& folder)
{
    QStringList files;
    for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (f.size() > kProjectFileExt.size() && f.endsWith(kProjectFileExt, Qt::CaseInsensitive))
            files.append(f);
    return files;
}

QString ProjectFileStem(const QString& fileName)
{
    return fileName.endsWith(kProjectFileExt, Qt::CaseInsensitive) ? fileName.chopped(kProjectFileExt.size())
                                                                    : fileName;
}

QString NameAmong(const QStringList& names, const QString& name)
{
    // The exact name comes first, then the first name that matches letter case aside, in list
    // order.
    if (names.contains(name))
        return name;
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

QString MainAmong(const QStringList& files, const QString& folderName)
{
    // "<project>.qzw" as every save writes it, then the ending in another case, then the
    // name in another case: an older program may have laid one beside the other.
    const QString exact = folderName + kProjectFileExt;
    if (files.contains(exact))
        return exact;
    for (const QString& f : files)
        if (ProjectFileStem(f) == folderName)
            return f;
    for (const QString& f : files)
        if (ProjectFileStem(f).compare(folderName, Qt::CaseInsensitive) == 0)
            return f;
    return QString();
}

QString MainProjectFile(const QString& folder)
{
    return MainAmong(ProjectFilesIn(folder), QFileInfo(folder).fileName());
}

QString MainBeside(const QStringList& files, const QString& path)
{
    // The folder name is the last level of path's parent: "T/Bridge/x.qzw" gives "Bridge".
    return MainAmong(files, QFileInfo(QFileInfo(QDir::fromNativeSeparators(path)).path()).fileName());
}

QString ProjectFilePath(const QString& folder, const QString& project, const QString& name)
{
    // Only the project's own name is looked up as the main file; every other name is resolved as
    // "<name>.qzw".
    const QString main = name == project ? MainProjectFile(folder) : QString();
    return main.isEmpty() ? ResolveCase(QDir(folder).filePath(name + kProjectFileExt)) : QDir(folder).filePath(main);
}

} // namespace tv
