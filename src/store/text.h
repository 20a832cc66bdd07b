#pragma once
// Text routines under every reader, writer and dialog: splitting separated texts,
// reading and replacing fields, cleaning typed text, checking names, making folders.
#include <QString>
#include <QStringList>

namespace tv {

// The pieces of text between separators; "" gives no piece, an empty separator one.
QStringList SplitText(const QString& text, const QString& sep);
// SplitText when text contains sep, else a list of exactly one empty text.
QStringList SplitIfHas(const QString& text, const QString& sep);
// True when part occurs in text (an empty part occurs in every non-empty text).
bool HasText(const QString& text, const QString& part);
// Piece k of text; "" when text has no separator or k names no piece. An empty separator
// occurs in every non-empty text, whose only piece is the whole text.
QString GetField(const QString& text, const QString& sep, qint16 k);
// Text with piece k replaced by value; unchanged when text has no separator or k names no piece.
QString SetField(const QString& text, const QString& sep, qint16 k, const QString& value);
// Same length and every element exactly equal.
bool IsSameList(const QStringList& a, const QStringList& b);
// head = fields[0]; rest = fields[1..] joined by ":" (both "" where the fields are missing).
void SplitHeadRest(const QStringList& fields, QString& head, QString& rest);

// Cleans typed text of the structure marks of the stored formats (TAB, ",", "'", "･",
// ":", CR, LF, full-width space); the variable receives the cleaned text untrimmed and
// the result is trimmed of spaces.
QString SanitizeText(QString& text);
QString SanitizeText(const QString& text);
// Removes CR and LF; the variable receives the text untrimmed, the result is trimmed of spaces.
QString RemoveCrLf(QString& text);
QString RemoveCrLf(const QString& text);
// Trims spaces U+0020 only (no other character counts as blank).
QString TrimSpaces(const QString& text);

// True when name may be a file or folder name (also a single path component); else
// false and bad receives the refused character, "先頭の." or "末尾の.".
bool CheckFileName(const QString& name, QString& bad);
// The message shown for a refused name.
QString BadFileNameMessage(const QString& bad);
// CheckFileName, showing "使用できない文字が含まれています。( bad )は保存できません。" when refused.
bool CheckFileNameOrReport(const QString& name);

// A name as typed in the form the text files store and read back: cleaned (SanitizeText),
// its look-alikes in the forms CP932 holds (U+301C as U+FF5E and the like).
QString StoredName(const QString& typed);
// True when every character of text is stored unchanged by the project's text files
// (CP932); else false and bad receives the first character that is not. A name that
// finds a file or a folder and passes, as a StoredName, reads back as itself.
bool FitsTextFiles(const QString& text, QString& bad);
// FitsTextFiles, showing "使用できない文字が含まれています。( bad )は保存できません。" when refused.
bool FitsTextFilesOrReport(const QString& name);

// Creates every missing folder level of a native path, top down; a level that exists in
// another letter case is taken as it is spelt. A network path
// ("//server/share/...") whose share is missing creates nothing. False when a level
// could not be created (the levels made before it stay).
bool MakeFolders(const QString& path);

} // namespace tv
