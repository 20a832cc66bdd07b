#pragma once
// The element store: every traced element of every drawing of the open project, its
// work file "KariSave-1.txt" and the undo stack.
//
// Lists hold only their used elements (element k is the k-th used one). While the
// program runs nothing is ever removed from them: a delete is a status mark, so an
// index into MainDList or into an element list stays valid until the next load.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace tv {

// One traced line, area or point. All fields are text as stored.
struct ElemRec {
    QString Status;       // "1" live, "0" deleted
    QString BuiCode;      // part code; "-1" outline edge, "SubLine" auxiliary line
    QString KoujyoSetNo;  // item set chosen as deduction target; "" none
    QString Shape;
    QString Coords;
    QString LabelPos;     // "x:y"
    QString Value;
    QString Section;
    QString Coef;
    QString Kasyo;        // "" counts as one
    QStringList KoumokuList;  // one "･"-joined tuple per part that counts the element
};

constexpr int kInfoCount = 9;

// One group record: a compartment, a placed opening or a group per drawing and word.
struct MainDRec {
    QString Status;   // "alive" live; "del" / "dell" deleted
    QString ZumenNo;  // "1" to "50"
    QString Kind;     // "内装"
    QString Name;     // compartment key "<no>:<name>" or the group word
    QString BuiCode;  // "-1" compartment, "-2" auxiliary lines, else the part code
    QString Kasyo;    // identical compartments; "" counts as one
    std::array<QString, kInfoCount> Info;
    QList<ElemRec> Lines;
    QList<ElemRec> Areas;
    QList<ElemRec> Dots;
};

} // namespace tv

// Both hold only Qt containers and texts, which move in memory as plain bytes: a list of
// them grows and shrinks by moving its buffer, not each element.
Q_DECLARE_TYPEINFO(tv::ElemRec, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(tv::MainDRec, Q_RELOCATABLE_TYPE);

namespace tv {

// One undo snapshot: a whole copy of the store.
struct UndoRec {
    QList<MainDRec> Data;
};

extern QList<MainDRec> MainDList;
extern QList<UndoRec> UndoList;

// The record kind every record of the program has; only such records are saved.
inline const QString kKindNaisou = QStringLiteral("内装");
inline const QString kStatusAlive = QStringLiteral("alive");
inline const QString kElemLive = QStringLiteral("1");

// Replaces the store with the work file, empties the undo stack and the work-type
// totals store. A journaled save the last run left unfinished is settled first
// (CompleteUnfinishedSave). Rows that do not fit are skipped; false only when that save
// can't be settled, when the file exists but cannot be read, or when memory runs out while
// it is read (the failure is reported, the store is then empty, and SaveMainData refuses
// to write it until a load succeeds).
bool LoadMainData();

// Writes the live records of kind "内装" with their live elements to the work file and,
// while the item sets of the current project are held (KoumokuDataHeld), the item sets
// to "KoumokuData.ini"; with showMsg 1 then shows "保存しました。". The two files are
// saved as one (SaveTogetherJournaled): both take the new bytes or both stay as they
// were, also when the program is stopped part-way.
// Returns false when a file could not be written, memory running out on the way too
// (both old files stay whole, the store as it was, the failure has been reported and no
// success message follows), or when the last load of the work file failed (reported as a
// read failure; nothing is written). Texts whose line breaks the file leaves out lose
// them in the store once the save has succeeded.
bool SaveMainData(quint8 showMsg = 0);

// Appends a copy of the store to the undo stack unless no input tool is chosen. The copy
// shares the store's buffers until the store is written: take references into MainDList
// for a change only after the push.
void PushUndo();

// The work file's bytes for the given store (no file access); used by the writer. Line
// breaks are removed from the Info texts and tuples of the store as well.
QByteArray MainDataBytes(QList<MainDRec>& list);
// The same as rows of text: encoded with a CR LF after each they are MainDataBytes.
QStringList MainDataLines(QList<MainDRec>& list);
// Rebuilds a store from the decoded text of a work file as the reader does (no file
// access).
QList<MainDRec> ParseMainData(QStringView text);

// A whole number stored as text (blanks around it allowed, a fraction rounded to even as
// the stored files' integer conversion does); false for a text that is no number or a
// value outside lo..hi, so that the reader can skip the row.
bool ReadStoredInt(QStringView text, int lo, int hi, int& out);
// A number read from a stored text, as single precision; 0 for a value no single holds.
float StoredSingle(double v);

} // namespace tv
