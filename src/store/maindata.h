#pragma once
// The element store: every traced element of every drawing of the open project, its
// work file "KariSave-1.txt" and the undo stack.
//
// Lists hold only their used elements (element k is the k-th used one). While the
// program runs nothing is ever removed from them: a delete is a status mark, so an
// index into MainDList or into an element list stays valid until the next load.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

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

// One undo step: what the changes made since it was opened changed of the store. Each
// record the store had when the step was opened keeps its state of that moment here, the
// first time it is written after it (a copy that shares its texts and lists with the
// record until the record is written); records appended since are cut off again. Undoing
// the step thus gives back the store exactly as it was when the step was opened.
struct UndoRec {
    qsizetype OldSize = 0;       // the store's size when the step was opened
    QList<qsizetype> Touched;    // the records kept, in the order they were first written
    QList<MainDRec> Before;      // their state when the step was opened, Touched[k] in Before[k]
    QSet<qsizetype> Kept;        // the records of Touched, to look up

    // Keeps rec as record i's state unless the step has i already or i came after it.
    void keep(qsizetype i, const MainDRec& rec);
};

// The element store's list of records. Reading a record (at, const access, the const
// iteration) costs nothing more than in a plain list; every access that may write record
// i (the non-const operator[], first and last, whole assignment, clear) first tells the
// open undo step of the program's store, which keeps record i's state once (see UndoRec),
// and marks i for the index by drawing. Iteration is read-only: a loop that writes takes
// each record through operator[].
//
// The index by drawing gives the records whose drawing number is the one asked for
// (compared as the drawing's views compare it: letter case aside), in store order. It is
// made the first time it is asked for and afterwards brings up to date only the records
// written or appended since.
class MainStore {
public:
    using value_type = MainDRec;
    using const_iterator = QList<MainDRec>::const_iterator;
    using iterator = const_iterator;
    using size_type = qsizetype;

    MainStore() = default;
    MainStore(const QList<MainDRec>& list) : list_(list) {}
    MainStore(QList<MainDRec>&& list) : list_(std::move(list)) {}
    MainStore(std::initializer_list<MainDRec> list) : list_(list) {}
    // The store whose changes the undo steps of undo keep (the program's store).
    explicit MainStore(QList<UndoRec>* undo) : undo_(undo) {}
    // A copy holds the same records and keeps no undo steps of its own.
    MainStore(const MainStore& other) : list_(other.list_) {}
    MainStore(MainStore&& other) noexcept : list_(std::move(other.list_)) { other.forgetIndex(); }
    MainStore& operator=(const MainStore& other) { return *this = other.list_; }
    MainStore& operator=(MainStore&& other);
    MainStore& operator=(const QList<MainDRec>& list);
    MainStore& operator=(QList<MainDRec>&& list);
    MainStore& operator=(std::initializer_list<MainDRec> list) { return *this = QList<MainDRec>(list); }

    qsizetype size() const { return list_.size(); }
    qsizetype count() const { return list_.size(); }
    qsizetype length() const { return list_.size(); }
    bool isEmpty() const { return list_.isEmpty(); }
    const MainDRec& at(qsizetype i) const { return list_.at(i); }
    const MainDRec& operator[](qsizetype i) const { return list_.at(i); }
    MainDRec& operator[](qsizetype i)
    {
        touch(i);
        return list_[i];
    }
    const MainDRec& first() const { return list_.first(); }
    const MainDRec& last() const { return list_.last(); }
    const MainDRec& constFirst() const { return list_.constFirst(); }
    const MainDRec& constLast() const { return list_.constLast(); }
    MainDRec& first() { return (*this)[0]; }
    MainDRec& last() { return (*this)[list_.size() - 1]; }
    const_iterator begin() const { return list_.cbegin(); }
    const_iterator end() const { return list_.cend(); }
    const_iterator cbegin() const { return list_.cbegin(); }
    const_iterator cend() const { return list_.cend(); }
    const MainDRec* constData() const { return list_.constData(); }
    QList<MainDRec> mid(qsizetype pos, qsizetype len = -1) const { return list_.mid(pos, len); }
    const QList<MainDRec>& list() const { return list_; }
    operator const QList<MainDRec>&() const { return list_; }

    void append(const MainDRec& rec);
    void append(MainDRec&& rec);
    void append(const QList<MainDRec>& recs);
    MainStore& operator<<(const MainDRec& rec)
    {
        append(rec);
        return *this;
    }
    void append(QList<MainDRec>&& recs);
    // Inserts rec before record i (the records from i on move one place on).
    void insert(qsizetype i, const MainDRec& rec);
    void prepend(const MainDRec& rec) { insert(0, rec); }
    void clear();
    // Every record for writing, at once: for a loop that may write any record of the
    // store (each is kept by the open undo step as if taken through operator[]).
    QList<MainDRec>& allForWriting();
    void reserve(qsizetype n) { list_.reserve(n); }
    void squeeze() { list_.squeeze(); }
    qsizetype capacity() const { return list_.capacity(); }

    // The records whose drawing number is zumenNo, letter case aside, live or deleted, in
    // store order. Brings the index up to date first: not to be asked from two threads.
    QList<int> OfDrawing(const QString& zumenNo) const;
    // A number of its own for the store as it is now: any access that may have written
    // the store since gives another.
    quint64 Version() const { return version_; }
    // A number of its own for the records the store held as they are now: unchanged
    // while records are only appended, another after any access that may have written,
    // moved or removed a record already there.
    quint64 Rewrites() const { return rewrites_; }

    // Puts back what step keeps (the store as it was when the step was opened).
    void undo(UndoRec&& step);

private:
    void touch(qsizetype i);
    void touchFrom(qsizetype from);
    void appended(qsizetype from);
    void forgetIndex() const;
    void refreshIndex() const;
    void markDirty(qsizetype i) const;
    void bump();
    void rewritten();

    QList<MainDRec> list_;
    QList<UndoRec>* undo_ = nullptr;
    quint64 version_ = 0;
    quint64 rewrites_ = 0;

    // The index by drawing: the record indexes of each drawing number written alike.
    struct Bucket {
        QString key;
        QList<int> recs;  // ascending
    };
    mutable bool indexed_ = false;
    mutable QList<Bucket> buckets_;
    mutable QHash<QString, int> bucketOf_;   // by the exact drawing number
    mutable QList<int> filed_;               // per record: its bucket, -1 when not yet filed
    mutable QList<int> dirty_;               // records written or appended since
    mutable std::vector<unsigned char> isDirty_;
};

extern QList<UndoRec> UndoList;
extern MainStore MainDList;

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

// Opens a new undo step unless no input tool is chosen: the changes after it until the
// next step are undone together. A record is kept by the step when it is taken for
// writing: take references into MainDList for a change only after the push.
void PushUndo();
// The same whatever tool is chosen.
void OpenUndoStep();
// Undoes the last undo step and removes it; false when there is none.
bool UndoLastStep();
// The store as the undo step at index step of UndoList would give it back (for looking
// into the steps; the store stays as it is).
QList<MainDRec> UndoSnapshot(qsizetype step);

// The work file's bytes for the given store (no file access); used by the writer. Line
// breaks are removed from the Info texts and tuples of the store as well.
QByteArray MainDataBytes(QList<MainDRec>& list);
QByteArray MainDataBytes(MainStore& list);
// The same as rows of text: encoded with a CR LF after each they are MainDataBytes.
QStringList MainDataLines(QList<MainDRec>& list);
QStringList MainDataLines(MainStore& list);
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
