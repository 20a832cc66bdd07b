#pragma once
// Saving several files as one: all of them take their new bytes, or none does.
#include "platform/core/textfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace tv {

// A file and the bytes it is to hold.
struct FileBytes {
    QString path;
    QByteArray bytes;
};

// Writes every file of files, or none of them. Each file's bytes go to a temporary file
// beside it first; only when all are written are they put in place, one after the other,
// the old file of each kept aside under a second name beside it until all are. Both names
// are the file's name, ".~tollvane-" and six small ASCII letters or digits drawn at
// random, a form no name a user gives has (RemoveLeftoverTemporaries). Should one
// of those steps fail, the files already replaced get their old file back (a file that
// did not exist goes again). The path of a file is taken in the letter case that exists,
// as a single safe write takes it.
// On failure false comes back after "ファイルに書き込めませんでした。" with the path of
// the file that failed has been shown (and the same for each file that could not be put
// back). A file that exists but can't be read is reported as unreadable before anything
// is written. Memory that runs out on the way, once or for good, fails the save as a
// refused write of the file it was at: the files put in place are put back and nothing is
// left beside them, which needs no memory; should not even the message be made, the
// message of memory run out stands for it.
bool SaveTogether(const QList<FileBytes>& files);

// For tests: called once every temporary file has been written, before the first file is
// put in place.
extern std::function<void()> SaveTogetherWrittenHook;

// A file of the data tree and the writer of its bytes, which hands them on a piece at a
// time (as SafeWritePieces takes them).
struct FilePieces {
    QString path;
    std::function<void(const PieceWriter& write)> produce;
};

// As SaveTogether, for files too large to hold whole and kept whole also across a stop of
// the program; only the files such a save writes are taken (JournaledSaveFiles), each once.
// Each file's bytes go to a temporary file beside it, written and synced, their size and
// check taken; then a journal ("WorkData/Saving.ini") names the files, their temporary
// files, the names their old files are to be kept aside under (both named as SaveTogether
// names them) and the size and check of the new bytes, and only then are the files put in
// place, the old file of each kept aside (a second name for it) until all are. A file that
// can't be put in place has the files before it put back from what was kept; the journal
// is renamed "WorkData/SavingBack.ini" first. Should the program stop on the way,
// CompleteUnfinishedSave at the next start completes the save or puts every file back, so
// that the files are all of the one save or all as they were before it.
// A file is refused, as a single safe write refuses it, when a folder or a file that may
// not be written stands at its path. On failure false comes back after
// "ファイルに書き込めませんでした。" with the path of the file that failed has been
// shown (and the same for each file that could not be put back; those stay named in
// the journal, which the next start settles). A save the last run left unfinished is
// settled first; when it can't be, nothing is written. Memory that runs out on the way
// fails the save as a refused write of the file it was at (or of the journal): the files
// stay as they were, and no temporary file is left.
bool SaveTogetherJournaled(const QList<FilePieces>& files);

// Run at start-up before anything is saved: settles a journaled save the last run did not
// finish (see SaveTogetherJournaled). A save whose every new file is in place or still whole
// in its temporary file is completed; one that is not, undone, when every file can be put
// back: its old file kept aside put in place again, or, for a file that did not exist, the
// new one removed (a file whose old file is gone is never taken for put back). A save being
// undone goes on being undone, or is completed when a file can't be put back. Anything else
// is left as it is and told, as is a journal that can't be read, is not whole, or names
// anything but the files such a save writes, in the folder that save writes them (links
// followed), with temporary and kept names of the form the save gives them (or the form
// the program's previous version gave them, dot and six ASCII letters of both cases, so
// that a save it left unfinished is settled), two names for two files: nothing is then
// renamed or removed. The journal and the files it names are read only as plain files,
// never waited on: anything else at the journal's path (a FIFO, a device, a folder) is a
// journal that can't be read, and at a file's path a file that can't be read (told so),
// the save then left as it is. True when there was no save to settle or it has been settled:
// completed, or undone (a file it could not put in place is reported as a refused write);
// false when it could not be (reported), the journal then stays for the next start.
// Memory that runs out on the way is reported as a refused write of the journal, which
// stays for the next start to take up (or, when not even that message can be made, as
// memory run out); it never leaves this. Settled exactly when no journal is left. Every
// load and save of a file such a save writes calls it first.
// The folder and the files a journal names are taken at the spelling that exists, letter
// case aside, as every name of the tree (ResolveCase): a tree copied to a disk that shows
// its names in another case since the save stopped is settled as the tree it was in.
bool CompleteUnfinishedSave();

// What the start shows when a journaled save the last run left unfinished can't be
// settled, followed by the journal's path and the paths of the files it names (when it
// can be read). Until the save is settled its files are neither read nor written: every
// load and save of them first tries again to settle it (CompleteUnfinishedSave) and
// refuses while it can't.
inline const QString kUnfinishedSaveMessage = QStringLiteral(
    "前回の保存が完了していません。完了するまで、作業中のデータは読み込みも保存もできません。");
// Shows kUnfinishedSaveMessage (title "確認") for the journal left.
void TellUnfinishedSave();

// Run at start-up after the unfinished saves are settled: removes the temporary files
// that a save stopped part-way left beside the files of the data tree (SaveTogether,
// SaveTogetherJournaled). Only what the program can tell it made itself goes: a name of
// a file, ".~tollvane-" and six ASCII letters or digits, letter case aside as every name
// of the tree ("KARISAVE-1.TXT.~TOLLVANE-K3X9QA" is one of "KariSave-1.txt"), a plain
// file (no link), and only where the file it belongs to, looked up letter case aside, is
// one of the program's: in "set", "List" and "WorkData" a file there or a work file or
// journal of that folder, in a project's folder a project file, settings file, drawing
// image or report that is there. Any other name stays, a user's copy such as
// "P1.qzw.Backup" or "info.ini.Before" among them, and so does a leftover of the form the
// program's previous version gave (dot and six letters). Files a journal still names
// stay, letter case aside, and while a journal is there that can't be read, nothing
// goes. The paths removed come back.
QStringList RemoveLeftoverTemporaries();

// The files a journaled save writes, and so the only files its journal may name: the
// element store's work file and the item sets' file, at the spelling that exists. While a
// save is unsettled, nothing else writes them, the start's copy of the shipped tree
// included.
QStringList JournaledSaveFiles();

// The check the journal takes of bytes (of a file's new bytes, and of its own lines): sixteen
// lower-case hexadecimal digits (XXH64, seed 0).
QString JournalCheck(QByteArrayView bytes);

// The journal's paths.
QString SaveJournalPath();
QString SaveUndoJournalPath();

// For tests: called after every change on disk that SaveTogetherJournaled and
// CompleteUnfinishedSave make (a file written, put in place, kept aside, put back or
// removed, the journal written, renamed or removed), so that a test can stop the
// program at each of them.
extern std::function<void()> SaveStepHook;

// For tests: called where SaveTogetherJournaled allocates once its temporary files are
// written and before its journal is: as it names the place of each file's old bytes kept
// aside, in the order of the files, and as it makes the journal; and where SaveTogether
// allocates: for each file as it takes its path and reads its old bytes, as it writes
// its temporary file, as it puts it in place, and as it puts back a file put in place;
// and where CompleteUnfinishedSave allocates once it has read a journal: as it reads the
// files it names, and as it looks at each of them. A test throws std::bad_alloc from it as
// memory that runs out there.
extern std::function<void()> SaveAllocationHook;

} // namespace tv
