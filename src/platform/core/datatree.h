#pragma once
// The data root and the names inside the tree "Tollvane" under it.
//
// A tree may come from a disk that ignores letter case, where "List" is also "list" and a
// file may show in capitals. Every folder and file of the tree is therefore named through
// the routines here: a level is the entry spelt exactly so when there is one, else the
// entry of its folder whose name matches without regard to letter case, else the name as
// given (a new entry is made at that spelling). So a tree never gets a second folder or
// file beside the user's, and the user's files are the ones read and written.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace tv {

// The folder the tree "Tollvane" lies in.
extern QString RootDir;

// A path inside the tree: RootDir/Tollvane/<parts...>, each level at the spelling that
// exists (ResolveCase).
QString TreePath(std::initializer_list<QString> parts);
QString TollvaneDir();

// The path to use for path: level by level, the entry spelt exactly so when there is one,
// else the first entry by name of its folder whose name matches without regard to letter
// case, else the name as given (and the levels below it as given).
QString ResolveCase(const QString& path);

// The entry name of folder (at the spelling that exists) named name letter case aside:
// the exact one when it exists, else the first by name that matches; empty when none.
QString EntryNamed(const QString& folder, const QString& name);

// Makes the folder at path, level by level: a level that exists in any letter case is
// taken at that spelling, and only one that stands in no case is made. Gives the folder
// at the spelling it has, or an empty text when a level could not be made (or is a file).
QString MakeFolder(const QString& path);
// One level of MakeFolder: the folder name in folder (which exists), made when no entry
// of any case has its name; empty when it could not be made.
QString MakeFolderLevel(const QString& folder, const QString& name);

// The tree's own folders (the tree's folder under root, and set, List, WorkData and Data in
// it) that stand in more than one spelling: each group lists the spellings' full paths,
// sorted. A tree started by an older program on a disk that tells case apart may hold
// "WorkData" beside "workdata"; neither can be taken for the other. Names that reach one
// folder (a link "data" to "Data") are that folder once; a file so named beside the folder
// counts as a spelling, since a look-up in another case may take it for the folder.
QList<QStringList> DoubledTreeFolders(const QString& root);
// The message for those groups: what the start tells before it stops. A spelling that is
// no folder is named with kNotAFolderTag behind its path.
QString DoubledTreeFoldersMessage(const QList<QStringList>& groups);
inline const QString kNotAFolderTag = QStringLiteral("（ファイル）");

// Project files: "<name>.qzw", the ending in any letter case.
inline const QString kProjectFileExt = QStringLiteral(".qzw");
// The project files of folder, sorted by name.
QStringList ProjectFilesIn(const QString& folder);
// A project file's name without its ending (any letter case).
QString ProjectFileStem(const QString& fileName);
// Among names (sorted), the one named name: exactly, else the first that is letter case
// aside; empty when none.
QString NameAmong(const QStringList& names, const QString& name);
// Among the project files (sorted) of a project's folder, the project's main file, the one
// rule every window takes it by. It is named as the folder stands on disk (folderName),
// which a tree copied from a disk that ignores letter case may spell otherwise than
// "set/BukkenName.ini" names the project: "<folderName>.qzw" spelt exactly, else the first
// named so exactly with the ending in another case, else the first named so letter case
// aside; empty when none.
QString MainAmong(const QStringList& files, const QString& folderName);
// The main file (MainAmong) among the project files of folder, the project's folder, by the
// name the folder stands under.
QString MainProjectFile(const QString& folder);
// The main file among files, the project files of the folder that holds the project file
// path (any file of that folder).
QString MainBeside(const QStringList& files, const QString& path);
// The path of the project file name (without its ending) in the folder of project: for the
// project's own name its main file (MainProjectFile), else the file of that name at the
// spelling that exists; the name as given with ".qzw" when there is none.
QString ProjectFilePath(const QString& folder, const QString& project, const QString& name);

} // namespace tv
