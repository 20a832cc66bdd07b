#pragma once
// The project file (<project>.qzw) and the work files it is spread into while the
// project is open: open, save, save as and the item import, and the record of the
// current project in "set/BukkenName.ini".
//
// A project file is the non-empty lines of the work files, slot after slot; field 0 of
// each line (its file tag) routes it back on open. Lines are carried as bytes, never
// decoded and encoded again, so that whatever a work file holds comes back unchanged.
//
// Every operation here either completes or leaves everything as it was: the project file
// is replaced through a safe write, and the work files are read before any of them is
// replaced so that a failure half-way can put them back.
#include "store/globals.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace tv {

// The mode word of the project dialogs: 0 new project, 1 open or save as, 2 item
// import, -1 cancelled.
extern int BukkenDlgMode;
// The project file chosen for an item import ("" when none was chosen).
extern QString ImportPath;

// Receives the progress texts of project-file operations for the main window's guide
// label ("" clears it); after each call pending events are processed once so that the
// label repaints before the copying starts.
extern std::function<void(const QString&)> GuideTextHook;

// 1: open (split the project file BukkenPath into the work files),
// 2: save (join the work files into BukkenPath),
// 3: save as (the same join into the BukkenPath the save-as dialog has just set).
// Each ends with its own message. True when the operation completed. On false the
// failure has been reported and nothing was lost: the work files, "BukkenName.ini" and
// the old project file are as they were, and after a failed open or save as BukkenName
// and BukkenPath are back to the project that was current before the dialog chose
// another file (the caller shows them in its labels again). While a save of the work
// files the last run left unfinished can't be settled (CompleteUnfinishedSave), open, save
// and save as read and write nothing and fail.
bool LoadSaveBukken(int mode);

// Replaces the item-set work file by the "ZZKD" lines of the project file path and
// reports "読み込みました。". False (reported) when the file can't be read or the work
// file can't be written, or while a save of the work files the last run left unfinished
// can't be settled; the item-set work file is then as it was.
bool ImportKoumokuData(const QString& path);

// --- Shared by the project dialogs --------------------------------------------------

// The data folder that holds one folder per project, as spelt on disk.
QString DataDir();
// The folder of the project name (exact spelling) in the data folder.
QString BukkenFolder(const QString& project);
// The full native path of file & ".qzw" in the folder of project.
QString BukkenFilePath(const QString& project, const QString& file);
// A project file's path as BukkenPath holds it: absolute, in the system's separators.
QString AsBukkenPath(const QString& path);

// The project dialogs call this before they put another project or file into
// BukkenName / BukkenPath, so that a failed open or save as can put it back.
void RememberCurrentProject();

// Rewrites "set/BukkenName.ini" with the two lines name and path (reported on failure
// when report is true).
bool WriteBukkenNameIni(const QString& name, const QString& path, bool report = true);

// Writes a project file at exactly this path (no other letter case of the name is
// ever replaced) through a safe write; reported on failure.
bool WriteProjectFile(const QString& path, const QByteArray& bytes);

// The new contents of every work file, by slot.
using WorkContents = std::array<QByteArray, kWorkSlots>;

// Whose work files are being put in place: an open of the project file path, or a new
// project (whose work files are FreshWorkContents()).
struct WorkFilesOwner {
    enum class Kind { Open, New };
    Kind kind = Kind::Open;
    QString name;
    QString path;
};

// Replaces every work file whose slot has a path by its contents, then makes owner the
// current project in "BukkenName.ini". When a work file can't be read beforehand or
// written, or "BukkenName.ini" can't be written, every work file that was changed is put
// back as it was and false comes back (the failure has been reported, after the put-back).
// Before the first file is replaced a journal naming owner is written; it is removed once
// all is done or put back, so a program killed in between finds it at its next start
// (CompleteUnfinishedOpen). A refusal never leaves a journal naming owner: work files that
// could not be put back are listed in a journal naming the project "BukkenName.ini" still
// names, whose saved file the next start takes them from (none when no project was
// current).
bool ReplaceWorkFiles(const WorkContents& contents, const WorkFilesOwner& owner);

// The work files of a new project: the ten "Kihon" lines, and "start" in every other slot.
WorkContents FreshWorkContents();
// The ten "Kihon" lines a new project's project file and "KihonInfo.ini" hold.
QByteArray KihonLines();

// Run at start-up before anything can be saved: when the last run was stopped while it
// put a project's work files in place, the work files are made those of that project
// (split again from its project file, or those of a new project; only the slots the
// journal lists, when it lists any) and "BukkenName.ini" names it. True when nothing was unfinished or it has been completed; false when it
// could not be (reported): the work files may then be a mix, and no project may be
// current until another is opened or created.
bool CompleteUnfinishedOpen();

// The journal's path: "WorkData/Opening.ini".
QString OpenJournalPath();

// For tests: called after each work file has been replaced, with its slot.
extern std::function<void(int slot)> WorkFileReplacedHook;

// The lines of bytes, CR LF or LF ended, without their ends; empty lines left out.
QList<QByteArray> NonEmptyLines(const QByteArray& bytes);
// The file tag of a line: the text before its first "," (the whole line without one).
QByteArray LineTag(const QByteArray& line);

// The refusal of a name whose longest file would not fit the file system's limit on the
// length of a file name.
inline const QString kNameTooLongMessage =
    QStringLiteral("名称が長すぎます。ファイル名の長さの上限を超えるため保存できません。");
// True when every file name the project name gives (its folder, its main file, the
// drawing image "<name>_bmp_50.bmp", the longest) fits the data folder's limit.
bool ProjectNameFitsFileSystem(const QString& project);
// True when the project file of a copy ("<copy>.qzw") fits that limit.
bool CopyNameFitsFileSystem(const QString& copy);

} // namespace tv
