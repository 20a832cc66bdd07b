#pragma once
// Text files of the data tree: CP932, lines ended by CR LF, written through a safe write.
#include "platform/core/datatree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class QFileDevice;

namespace tv {

// True when the CP932 codec exists on this machine; checked once at start-up.
bool Cp932Available();

// CP932 <-> Unicode. Characters CP932 cannot hold become "?"; the usual look-alikes
// (wave dash, minus sign, ...) are first mapped to their CP932 forms. Bytes 0x00 to 0x7F
// read as themselves.
//
// A byte CP932 can't read (one that is no character, or a lead byte that makes no
// character with the byte after it) reads as the character kCarriedBase + the byte, from a
// private-use range that CP932 itself never gives (its user-defined area is U+E000 to
// U+E757), and is written back as that byte: a file read and written unchanged keeps every
// byte, and its texts sort and compare alike at every load. (A character CP932 holds under
// two codes, such as the NEC and IBM rows of the same kanji, is written in the one code
// the codec writes for it, as Windows wrote it.) A character that claims to
// carry a byte that would read otherwise (a half-width kana, or a lead byte that would
// pair with the byte written after it) is written as "?".
constexpr char16_t kCarriedBase = 0xF700;
// True for the characters U+F780 to U+F7FF, which carry the bytes 0x80 to 0xFF.
bool IsCarriedByte(QChar c);
bool HoldsCarriedBytes(QStringView text);

QString DecodeCp932(const QByteArray& bytes);
QByteArray EncodeCp932(const QString& text);
// Appends the CP932 form of text to out. next is the character the caller writes right
// after it, if any; a character or line end the caller writes itself below 0x40 (",", CR,
// LF) need not be given.
void AppendCp932(QByteArray& out, QStringView text, QChar next = QChar());
// The look-alike mapping alone.
QString MapLookAlikes(const QString& text);

enum class ReadStatus { Ok, Missing, Failed };

// Reads a CP932 text file into lines (CR LF or LF; a trailing empty line is dropped).
// A missing file gives Missing and no lines; an unreadable one Failed.
// The name is matched without regard to letter case when the exact spelling is absent.
ReadStatus ReadTextLines(const QString& path, QStringList& lines);
// The same, handing each line to onLine as it is decoded, so that a large file never
// has to be held whole. Failed (after some lines may have been handed on) when the file
// or the codec fails part-way: the caller must then drop what it received.
ReadStatus ForEachTextLine(const QString& path, const std::function<void(QString&& line)>& onLine);

// The same, handing the text on in pieces of whole lines (a few MiB each) for callers
// that parse text in place.
ReadStatus ForEachTextPiece(const QString& path, const std::function<void(QString&& text)>& onPiece);
// The same, the pieces after the first read and decoded on a thread of its own while
// onPiece (always on the calling thread, in order) works on the ones before: for a large
// file whose pieces take the caller about as long as the reading. With one core to run on,
// or no thread to be had, the file is read on the calling thread. Memory that runs out on
// the reading thread fails the read (Failed), the thread ended.
ReadStatus ForEachTextPieceReadAhead(const QString& path, const std::function<void(QString&& text)>& onPiece);
// For tests: called on the thread that reads, as each piece read by ForEachTextPiece (and
// the readers built on it) is about to be handed on, so that a test can make memory run out
// there (throw std::bad_alloc) on the thread of its choice. Unset, it costs a test a piece.
extern std::function<void()> PieceReadHook;
// Reads a CP932 text file whole into text, decoded as ReadTextLines decodes it but not
// cut into lines; the same statuses.
ReadStatus ReadText(const QString& path, QString& text);

// Opens the file at native (a path spelt for the system, links followed) to read without
// waiting on what stands there: a FIFO, a device, a folder or anything else that is not a
// plain file is refused (Failed, as a file that can't be opened) as soon as it is seen,
// never waited on and never read. On Ok, fd is the caller's to close: a descriptor that
// reads as any other (it waits again, and is closed on exec). Missing when nothing stands
// there. Needs no memory.
ReadStatus OpenPlainFile(const char* native, int& fd);
// The same for the file at path, opened into f (closed) to read; f owns the descriptor, and
// its file name stays empty.
ReadStatus OpenPlainFile(const QString& path, QFile& f);

// Reads and reports: a missing file is empty and fine; an unreadable one shows
// "ファイルを読み込めませんでした。" with the path and gives false.
bool ReadLinesOrReport(const QString& path, QStringList& lines);

// Joins lines with CR LF after each line and encodes them.
QByteArray EncodeLines(const QStringList& lines);
// Splits decoded text into lines (CR LF or LF; a trailing empty line is dropped).
QStringList SplitLines(const QString& text);

// True when what stands at path, links followed, is a plain file, or nothing stands there
// (a link that leads nowhere too): a place a write may put a file. A folder, a FIFO, a
// device or a socket is none; the writes below refuse it, told as a write that failed,
// and leave it as it was. Looks without opening: never waits.
bool PlainFileOrNothing(const QString& path);

// Writes bytes through a temporary file renamed over the old one (a link to a plain file
// is written through, the link kept). On failure the old file stays as it was, "ファイルに書き込めませんでした。" with the path is shown (when
// report is true) and false comes back.
bool SafeWrite(const QString& path, const QByteArray& bytes, bool report = true);
// The same at exactly this spelling of the path, for names compared letter case exact.
bool SafeWriteExact(const QString& path, const QByteArray& bytes, bool report = true);
bool WriteTextLines(const QString& path, const QStringList& lines, bool report = true);
// As SafeWrite, for bytes made a piece at a time: produce hands each piece in turn to the
// writer it is given, which returns false once a write has failed (the rest is then not
// written, and the old file stays). A large file is never held whole in memory.
using PieceWriter = std::function<bool(QByteArrayView piece)>;
bool SafeWritePieces(const QString& path, const std::function<void(const PieceWriter& write)>& produce,
                     bool report = true);
// Writes the pieces produce hands on into f, open for writing, the disk starting on each
// piece while the next ones are made. False once a write failed (the rest is not written)
// or when the pieces could not be made: what produce throws (memory run out, a thread
// refused) fails the write as a refused write does.
bool WritePiecesInto(QFileDevice& f, const std::function<void(const PieceWriter& write)>& produce);

void ReportReadFailure(const QString& path);
void ReportWriteFailure(const QString& path);


} // namespace tv
