#pragma once
// The quantity engine: the take-off rows of one part code over a set of element-store
// records, with the formula text behind every quantity. Nothing is stored: every window
// that shows quantities calls the engine on demand.
//
// This header holds the result records, the main entry CalcBuiSuryo and the rules every
// part group shares (tuples, item sets, adjustment rows, the record multiplier, adding a
// contribution to the row of its item list, exact row totals). The part groups are in
// groups.h.
#include "quantity/kaiko.h"
#include "store/maindata.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tv {

struct KoumokuDRec;
struct TateguSizeRec;
struct ZumenRec;

// One take-off row: one item list with the formula of every contribution and the total.
struct SuryoRowRec {
    qint16 Reserved = 0;
    qint16 SetNo = -1;       // item set of the first contribution; -1 rows are not shown
    QStringList Names;       // item key (name and 仕様 joined by ":") per item line
    QStringList Formulas;    // one entry per contribution, see SuryoField
    QString Suryo;           // the row total, "####0.00"
    QStringList Kousyus;     // work type per item line
    QStringList Tanis;       // unit per item line
    QStringList Details;     // per contribution: the Name of the record it came from
    QString KeijoType;       // calculation type of the item set of the first contribution
    QString Spare;
    // The contributions (indexes into Formulas) that Suryo leaves out: their quantity could
    // not be computed or lies beyond kMaxSuryo (store/ranges.h). Their entries are kept, so
    // that a list shows what was left out.
    QList<qsizetype> LeftOut;
    // True when Suryo leaves out every contribution: a row with nothing to total.
    bool AllLeftOut() const { return !LeftOut.isEmpty() && LeftOut.size() == Formulas.size(); }
    // Whether Suryo leaves out the contribution Formulas[k]: every list of the terms marks
    // such a term by this reading (LeftOutMarked).
    bool IsLeftOut(qsizetype k) const { return LeftOut.contains(k); }
};

// Before the text of a term its row's total leaves out, wherever terms are listed, printed
// or copied: a mark that a print in black and white and a paste into a spreadsheet keep.
inline const QString kLeftOutMark = QStringLiteral("※");
// text behind kLeftOutMark for a term the total leaves out; as it is otherwise.
inline QString LeftOutMarked(const QString& text, bool leftOut)
{
    return leftOut ? kLeftOutMark + text : text;
}

// The result of one engine call for one part code. Rows are in the order of their first
// contribution.
struct SuryoRec {
    QString Label;
    qint16 BuiCode = -1;
    QList<SuryoRowRec> Rows;
    // What the row totals leave out, each named for the user (LeftOutSuryoEntry), in the
    // order met: the quantities that can't be computed or lie beyond kMaxSuryo (named by
    // TellLeftOutSuryo), and apart from them every contribution of an element whose stored
    // count the totals can't multiply by (ElemCount; named by TellLeftOut, as a compartment
    // or a drawing left out for its count or multiplier is).
    QStringList LeftOut;
    QStringList CountLeftOut;
};

// Whether a contribution's quantity is one the totals carry: CarriedSuryo (store/decimal.h)
// of the quantity as the record multiplier factor left it (MultiplyQuantity), and no "?" in
// its formula. The bound lies on the figure before the multiplier: a figure beyond
// kMaxSuryo is left out whatever it is multiplied by. A text that holds no number at all
// counts 0 and is carried.
bool SuryoCarried(QStringView quantity, QStringView formula, qint64 factor);
// Where a left-out quantity lies, as the user finds it: 図面「1F」の区画「居室」の床（要素3）
// for an element of a compartment, 図面「1F」の…（要素3） for one traced per drawing (recName
// without ":"). elemNo 0 names no element.
QString LeftOutSuryoEntry(const QString& zumenNo, const QString& recName, qint16 part, int elemNo);
// The message naming the quantities left out of the totals (duplicates named once); empty
// when there are none.
QString LeftOutSuryoText(const QStringList& entries);
// Shows LeftOutSuryoText; nothing when there are none.
void TellLeftOutSuryo(const QStringList& entries);
// The message naming what the totals leave out for a stored multiplier or count they can't
// multiply by (BaisuLeftOut, store/zumen.h): a drawing, a compartment (LeftOutEntry,
// totals/syukeitable.h) or an element counted so (LeftOutSuryoEntry); duplicates named
// once. Empty when there are none.
QString LeftOutBaisuText(const QStringList& entries);
// Shows LeftOutBaisuText; nothing when there are none.
void TellLeftOut(const QStringList& entries);
// What the results of a run of engine calls leave out, gathered and named once the run is
// over: the counts first (TellLeftOut), then the quantities (TellLeftOutSuryo).
struct SuryoLeftOut {
    QStringList Counts;
    QStringList Quantities;
    void Add(const SuryoRec& result)
    {
        Counts.append(result.CountLeftOut);
        Quantities.append(result.LeftOut);
    }
    bool operator==(const SuryoLeftOut&) const = default;
    void Tell() const;
};
// quantity times a whole factor as the totals multiply it (MultiplySuryo, store/decimal.h):
// its figure read once and rounded to hundredths, times the factor, exactly, written
// "#####0.00"; a figure beyond kMaxSuryo gives a product SuryoCarried leaves out too; a
// quantity holding "?", or one beyond any total, stays as it is.
QString MultiplyQuantity(const QString& quantity, qint64 factor);

// The seven "･"-joined fields of a formula entry.
enum SuryoField : int {
    FieldFormula = 0,  // the formula as shown, never carrying the record multiplier
    FieldKasyo = 1,    // the contributing element's Kasyo text
    FieldSuryo = 2,    // the quantity after every factor
    FieldSign = 3,     // "+", "-" or the sign of an adjustment row
    FieldElemNo = 4,   // running number of the element within its record, from 1
    FieldComment = 5,  // adjustment comment, opening key, "巾木部控除" or ""
    FieldMark = 6,     // "追" for an adjustment row, else ""
};
constexpr int kFormulaFieldCount = 7;

// The separator of formula entries, tuple fields and item-line fields.
inline const QString kListSep = QStringLiteral("･");

// Term k of a row as the lists of terms show it (the quantity list, the editor's formula
// display): the fields of its formula entry, a deduction's quantity signed "-". The formula
// and the quantity of a term the row's total leaves out stand behind kLeftOutMark
// (LeftOutMarked), so that a pasted list adds up to the row's total.
struct SuryoTermTexts {
    QString Sign;
    QString Formula;
    QString Suryo;
    QString ElemNo;
    QString Comment;
    QString Mark;
};
SuryoTermTexts ListedSuryoTerm(const SuryoRowRec& row, qsizetype k);

// The mark of a contribution that comes from an adjustment row.
inline const QString kAdjustMark = QStringLiteral("追");
// The refusal shown for a part code that has no group.
inline const QString kRefuseText = QStringLiteral("計算できません。部位確認");
// Tells the user a part was refused, as a call made one at a time tells it.
void TellRefusedPart();
// In a batch's side-by-side run: notes that the call refuses its part, and true; else
// false, and the caller tells the user at once.
bool NoteRefusedPart();
// What callers show when the engine reported a length element without height.
inline const QString kMissingHeightText = QStringLiteral("高さが未入力の要素があります。");

// Computes the take-off rows of part over the records MainDList[recIndexes[k]] (entries
// -1 are skipped). elemIndex other than -1 visits only that element of each record.
// missing becomes 1 when a length element that needs a height has none. withBaisu 1
// multiplies every quantity by the record multiplier (drawing multiplier times the
// record's count).
SuryoRec CalcBuiSuryo(qint16 part, const QList<int>& recIndexes, quint8& missing,
                      int elemIndex = -1, quint8 withBaisu = 0);

// Mode 1: true; modes 0 and 2: code equals wanted; other modes: false.
bool IsTargetCode(qint16 mode, const QString& code, const QString& wanted);

// ---------------------------------------------------------------------------------------
// Shared rules of the part groups.

// An item set as the engine reads it (GetKoumokuSet with calculation type and extra
// emptied before the lookup, so a set without lines gives both empty).
struct SuryoItemSet {
    QStringList Names;
    QStringList Kousyus;
    QStringList Tanis;
    QStringList Extras;
    QString KeijoType;  // of the last line
    QString Extra;      // of the last line
};
SuryoItemSet LookupItemSet(qint16 part, int setNo);

// The element lists of a record.
enum class ElemListKind : int { Lines = 0, Areas = 1, Dots = 2 };
const QList<ElemRec>& ElemList(const MainDRec& rec, ElemListKind kind);

// The result of one call of a batch's side-by-side run, with the height-missing flag it
// raised and whether it refused its part.
struct SuryoOutcome {
    SuryoRec Result;
    quint8 Missing = 0;
    bool Refused = false;
};

// A run of many engine calls over a store that does not change in between (nor the
// item sets, the drawing table or the fitting size list): the totals
// windows, the calculation sheet. While a batch exists the engine takes the scale, the
// opening records and the partition records of a drawing from it instead of scanning
// the whole element store on every call; all are gathered by one scan of the store, which
// the batches after it reuse until the store changes. It also keeps every item set,
// formula value and metre text it has worked out for the calls that follow. Without a
// batch every call looks everything up as before; the results are the same either way.
//
//   {
//       tv::SuryoBatch batch;            // after the store and the item sets are loaded
//       for (...) CalcBuiSuryo(...);     // no change to either in between
//   }
//
// The holder promises that neither MainDList nor KoumokuDList changes while the batch
// lives: end the batch before an edit or a load. As a safety net, a list whose size or
// place in memory differs from when the batch was made is looked up afresh; the store
// shares its buffers with its record groups while a batch lives, so that a change in
// place gives it a place of its own too. An item set edited in place is not seen.
// Batches nest, each thread's apart: the newest one of the thread is used until it ends.
class SuryoBatch {
public:
    SuryoBatch();
    ~SuryoBatch();
    SuryoBatch(const SuryoBatch&) = delete;
    SuryoBatch& operator=(const SuryoBatch&) = delete;

    // The batch the engine reads from now: the newest existing one, when the store is
    // still the one it was made from; else nullptr.
    static const SuryoBatch* Active();

    // GetZumenScale of the drawing as it was when the batch was made.
    float ZumenScale(const QString& zumenNo) const;
    // The live opening records of the drawing in store order, each with its line.
    const QList<KaikoOpening>& Openings(const QString& zumenNo) const;
    // Where the openings of Openings(zumenNo) stand; null for a drawing without any.
    const KaikoOpeningIndex* OpeningIndex(const QString& zumenNo) const;
    // The live partition records (part code "19") of the drawing, indexes into MainDList
    // in store order.
    const QList<int>& PartitionRecords(const QString& zumenNo) const;
    // LookupItemSet(part, setNo), looked up once for the batch and held by it (it stays
    // in place while the batch lives); null when the item sets are no longer the ones the
    // batch was made with.
    const SuryoItemSet* ItemSetRef(qint16 part, int setNo) const;
    // ExactSiki(formula) and FormatMeter(x, mode), each worked out once for the batch: a
    // run meets the same heights and the same formulas over and over.
    QString Siki(const QString& formula) const;
    // CalcSectionPerimeter(section, mode), once for the batch: the steel members of a
    // drawing share a few sections.
    QString SectionPerimeter(const QString& section, quint8 mode) const;
    QString Meter(float x, quint8 mode) const;
    // HeightText(mm), once for the batch.
    QString Height(double mm) const;
    // MultiplyQuantity(quantity, multiplier), once for the batch, without making the text
    // when it has been worked out before.
    QString Multiplied(const QString& quantity, const QString& multiplier) const;
    // FormatByPattern(x, "#0.00"), worked out once for the batch: the fitting widths and
    // heights of a drawing repeat over all its walls.
    QString Hundredths(float x) const;
    // GetZumenBaisu and GetTateguSize, each looked up once for the batch; afresh when the
    // drawing table or the size list is no longer the one the batch was made with.
    QString ZumenBaisu(const QString& zumenNo) const;
    void TateguSize(const QString& key, float& w, float& h, QString& sizeText, float& sillH) const;

    // Runs call(i, missing) for every i below n side by side on a few threads, and hands
    // each outcome to take in the order of i, on this thread, as soon as it and those
    // before it are worked out; take returns false when it wants no more. Each thread runs
    // its calls under a batch of its own that shares this one's store tables. The calls
    // may only read: they must not reach the user, change the store or make what is kept
    // outside the batch (look up the records with GetBuiRecIndexes before, not inside). A
    // call that refuses its part says so in its outcome, and take tells the user
    // (TellRefusedPart) where a call made one at a time would have. What a call or take
    // throws reaches the caller once, after the outcomes of the calls before it were
    // taken and every thread has ended its part. Under a batch that is not the active one
    // for the store as it stands, the calls run one at a time on this thread.
    void Calls(qsizetype n, const std::function<SuryoRec(qsizetype, quint8&)>& call,
               const std::function<bool(qsizetype, const SuryoOutcome&)>& take) const;

    // The elements of record recIndex's list that IsCountedElem takes for part, in list
    // order, sorted out for every record of the store the first time any is asked for; false
    // (first and end untouched) for an index outside the store.
    // gives receives, beside each, whether a line may give a length quantity
    // (LineMayGiveQuantity for its part; 0 for a part outside the length groups, which
    // never ask); null for the other lists.
    bool CountedElems(int recIndex, ElemListKind list, qint16 part, const int*& first,
                      const int*& end, const quint8*& gives) const;
    // RecordBaisu(MainDList[recIndex], 1), worked out once for the batch; null when the
    // index lies outside the store or the drawing table is no longer the one the batch
    // was made with.
    const QString* RecordBaisuOf(int recIndex) const;
    // ZumenScale of the drawing of record recIndex (an index inside the store).
    float RecordScale(int recIndex) const;

private:
    // What the engine reads of one record, sorted out once.
    struct RecordParts {
        // The counted elements of the three lists one list after the other (Start[k] to
        // Start[k + 1], places in the tables' Codes, Elems and Gives), each list's by part
        // code and then by index.
        int Start[4] = {0, 0, 0, 0};
        qsizetype Sizes[3] = {0, 0, 0};  // the lists' sizes when sorted out
        float Scale = 0.0f;  // of the record's drawing
    };
    // What the batch gathers from the element store alone: the scales, openings and
    // partition records of each drawing, and each record's counted elements, sorted out
    // for the whole store when a batch first asks. It is kept from one batch to the next
    // for as long as the store's record groups (store/recordgroups.h) are the ones it was
    // made with, that is until the store changes, so that runs one after the other (the
    // parts a user clicks through) gather it once.
    struct StoreTables {
        quint64 Groups = 0;  // RecordGroups::Generation it was made with
        QHash<QString, float> Scales;
        QHash<QString, QList<KaikoOpening>> Openings;
        QHash<QString, KaikoOpeningIndex> OpeningIndex;
        QHash<QString, QList<int>> Partitions;
        std::vector<RecordParts> Records;  // by record index
        // For every record one after the other: the part code of each counted element,
        // its index, and for the lines whether it may give a length quantity.
        qsizetype ElementCount = 0;
        std::vector<qint16> Codes;
        std::vector<int> Elems;
        std::vector<quint8> Gives;
    };
    static std::shared_ptr<StoreTables> TablesOfStore();
    void SortOutRecords(StoreTables& t) const;
    const RecordParts& Record(int recIndex) const;
    // A batch of a thread that runs calls side by side, sharing shared's store tables.
    struct WorkerTag {};
    SuryoBatch(const SuryoBatch& shared, WorkerTag);

    SuryoBatch* outer_ = nullptr;  // the batch this one hides
    const MainDRec* storeData_ = nullptr;
    qsizetype storeSize_ = 0;
    quint64 storeVersion_ = 0;
    std::shared_ptr<StoreTables> tables_;
    const KoumokuDRec* itemData_ = nullptr;
    qsizetype itemSize_ = 0;
    mutable std::unordered_map<qint64, SuryoItemSet> itemSets_;  // nodes stay in place
    mutable QHash<QString, QString> siki_;
    mutable QHash<QPair<QString, quint8>, QString> perimeters_;
    mutable QHash<quint64, QString> meters_;
    mutable QHash<quint64, QString> heights_;  // by the bits of the millimetres
    mutable QHash<QPair<QString, QString>, QString> products_;  // by quantity and multiplier
    QString MultipliedByTable(const QString& quantity, const QString& multiplier) const;
    // Slots of texts worked out from two texts, found by where those lie in memory.
    // A slot holds the texts it was filled from, which keeps that memory theirs and
    // unchanged while the slot holds them.
    struct RecentPair {
        QString A;
        QString B;
        QString Result;
        bool Holds(const QString& a, const QString& b) const
        {
            return !Result.isNull() && A.constData() == a.constData() && A.size() == a.size()
                   && B.constData() == b.constData() && B.size() == b.size();
        }
    };
    static constexpr size_t kRecentSlots = 509;
    static size_t SlotOf(const QString& a, const QString& b)
    {
        const quintptr p = reinterpret_cast<quintptr>(a.constData());
        const quintptr q = reinterpret_cast<quintptr>(b.constData());
        return ((p >> 4) ^ (p >> 12) ^ (q >> 2) ^ (q >> 11)) % kRecentSlots;
    }
    mutable std::array<RecentPair, kRecentSlots> recentProducts_;  // Multiplied
    const ZumenRec* zumenData_ = nullptr;
    qsizetype zumenSize_ = 0;
    mutable QHash<QString, QString> baisus_;
    mutable QHash<QString, QString> baisuTexts_;  // each record multiplier text, once
    // Each record's multiplier (RecordBaisuOf), by record index; it follows the drawing
    // table, so it is this batch's own.
    mutable std::vector<QString> recordBaisus_;
    mutable std::vector<bool> hasRecordBaisu_;
    struct FittingSize {
        bool Found = false;
        float W = 0, H = 0, Sill = 0;
        QString Text;
    };
    const TateguSizeRec* sizeData_ = nullptr;
    qsizetype sizeSize_ = 0;
    mutable QHash<QString, FittingSize> sizes_;
};

// CalcSectionPerimeter as the engine uses it: from the active batch when there is one.
QString EngineSectionPerimeter(const QString& section, quint8 mode);

// GetZumenBaisu and GetTateguSize as the engine uses them: from the active batch when
// there is one.
QString EngineZumenBaisu(const QString& zumenNo);
void EngineTateguSize(const QString& key, float& w, float& h, QString& sizeText, float& sillH);

// The scale of a drawing as the engine uses it: from the active batch, else
// IndexedZumenScale.
float EngineZumenScale(const QString& zumenNo);
// GetZumenScale through the store's record groups (store/recordgroups.h): a call without
// a batch does not scan the whole store.
float IndexedZumenScale(const QString& zumenNo);
// The live opening records of the drawing in store order, through the same groups.
QList<int> IndexedKaikoRecords(const QString& zumenNo);
// The quantity of a formula the engine writes (ExactSiki: its exact value rounded to
// hundredths), and FormatMeter as the engine uses it: from the active batch when an
// earlier call of the run already worked them out.
QString EngineSiki(const QString& formula);
QString EngineMeter(float x, quint8 mode);
// A height (or another size in millimetres that a box takes with two places) written in
// metres with every place it holds: at least two decimals and up to five, half away from
// zero beyond them ("2.40", "2.455", "2.40025"), worked out from the double it was stored
// as; "?" for NaN. A whole number of millimetres is written as FormatMeter mode 3 writes
// it. From the active batch when there is one.
QString HeightText(double mm);
QString EngineHeight(double mm);
// FormatByPattern(x, "#0.00"), from the active batch when there is one.
QString EngineHundredths(float x);

// The working state of one contribution, consumed by AddContrib.
struct SuryoContrib {
    // The item lines: these three, or all of Lists's when that is set (an item set that
    // outlives the contribution), which saves copying them for every contribution.
    QStringList Names;
    QStringList Kousyus;
    QStringList Tanis;
    const SuryoItemSet* Lists = nullptr;
    QString KeijoType;
    qint16 SetNo = -1;
    QString Formula;
    QString Suryo;
    QString Sign = QStringLiteral("+");
    QString Comment;
    QString Mark;

    // Takes every item line (set must outlive the contribution), the calculation type of
    // set and the set number setNo.
    void TakeSet(const SuryoItemSet& set, int setNo);
    const QStringList& ItemNames() const { return Lists ? Lists->Names : Names; }
    const QStringList& ItemKousyus() const { return Lists ? Lists->Kousyus : Kousyus; }
    const QStringList& ItemTanis() const { return Lists ? Lists->Tanis : Tanis; }
    // Replaces the item lines by the given ones.
    void SetLines(QStringList names, QStringList kousyus, QStringList tanis)
    {
        Names = std::move(names);
        Kousyus = std::move(kousyus);
        Tanis = std::move(tanis);
        Lists = nullptr;
    }
};

// The four "･"-joined numbers of a line's Coords (x1, y1, x2, y2); a missing one reads 0.
void ReadLineCoords(QStringView coords, float& x1, float& y1, float& x2, float& y2);

// A row's total in whole millionths as SumFormulaEntries adds its entries, and how many
// entries it holds; not Exact when an entry's fields could not be told apart without
// reading the entry text.
struct SuryoRowSum {
    __int128 Micro = 0;
    qsizetype Entries = 0;
    bool Exact = true;
};

using SuryoRowSums = QVarLengthArray<SuryoRowSum, 8>;

// The context of one engine call while it visits one record. The groups raise
// ElemCounter and may set Missing; the entry resets the per-record fields.
struct SuryoCall {
    qint16 Part = -1;
    int RecIndex = -1;
    const MainDRec* Rec = nullptr;
    QString Baisu = QStringLiteral("1");  // the record multiplier as text
    qint64 BaisuFactor = 1;               // and as a number (at least 1)
    float Scale = 0.0f;                   // millimetres per drawing unit
    int ElemIndex = -1;                   // -1: every element
    quint8 WithBaisu = 0;
    int ElemCounter = 0;                  // ElemNo of the current element's contributions
    // The current element's stored count is one the totals can't multiply by (ElemCount):
    // each of its contributions is left out and named in CountLeftOut.
    bool CountLeftOut = false;
    quint8 Missing = 0;
    // The item sets looked up so far, by part and set number: the sets do not change
    // while a call runs, and a call over many records meets the same few sets again.
    // Nodes stay in place, so that a set handed out stays valid while the call runs.
    std::unordered_map<qint64, SuryoItemSet> ItemSets;
    // The counted elements of the record in the list the part's group reads (HeldList, an
    // ElemListKind; -1 when none are held), looked up once by the entry under a batch.
    int HeldList = -1;
    const int* HeldFirst = nullptr;
    const int* HeldEnd = nullptr;
    const quint8* HeldGives = nullptr;
    // The total of each row of the result so far, kept as its contributions are added so
    // that the rows need not be read back at the end.
    mutable SuryoRowSums RowSums;
};

// LookupItemSet through the active batch or the call's own memo of the sets it has
// looked up; the set stays valid while the call and the batch live.
const SuryoItemSet& CallItemSet(SuryoCall& call, qint16 part, int setNo);

// A run of element indexes First to End - 1, for a range-for.
struct ElemIndexRange {
    struct Iter {
        int i;
        int operator*() const { return i; }
        Iter& operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const Iter& o) const { return i != o.i; }
    };
    int First = 0;
    int End = 0;
    Iter begin() const { return {First}; }
    Iter end() const { return {End}; }
};
// The indexes of the elements of list the call visits: all of them in order, or only
// ElemIndex when that is set (nothing when it lies outside the list).
ElemIndexRange VisitedElemIndexes(const SuryoCall& call, const QList<ElemRec>& list);

// A part code as QString::number writes it (the element and tuple texts hold it so),
// written in place.
class PartCodeText {
public:
    explicit PartCodeText(qint16 part)
    {
        unsigned v = part < 0 ? 0u - unsigned(part) : unsigned(part);
        char16_t reversed[6];
        int n = 0;
        do {
            reversed[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (part < 0)
            buf_[size_++] = u'-';
        while (n > 0)
            buf_[size_++] = reversed[--n];
    }
    QStringView view() const { return QStringView(buf_, size_); }

private:
    char16_t buf_[8] = {};
    qsizetype size_ = 0;
};

// False for a line counted for the part of partText that gives the length groups
// nothing: it deducts from no target and none of its tuples of the part has an item set.
bool LineMayGiveQuantity(const ElemRec& line, QStringView partText);

// The indexes of the elements of the call's record that the call visits in the given
// list and that IsCountedElem takes for part, in list order. Under a batch they come
// from its index of the record, so that a call does not read every element of the
// record again for each part.
class CountedElems {
public:
    CountedElems(const SuryoCall& call, ElemListKind list, qint16 part);
    CountedElems(const CountedElems&) = delete;
    CountedElems& operator=(const CountedElems&) = delete;
    const int* begin() const { return first_; }
    const int* end() const { return end_; }
    bool isEmpty() const { return first_ == end_; }
    // False when the line at (a position between begin and end) is known to give the
    // length groups nothing (LineMayGiveQuantity); true when it may, or is not known.
    bool MayGive(const int* at) const { return !gives_ || gives_[at - first_] != 0; }
    // Whether MayGive knows (else the caller asks LineMayGiveQuantity itself).
    bool GivesKnown() const { return gives_ != nullptr; }

private:
    const int* first_ = nullptr;
    const int* end_ = nullptr;
    const quint8* gives_ = nullptr;
    QVarLengthArray<int, 32> own_;
};

// Status "1" and BuiCode equal to part written as text.
bool IsCountedElemSlow(const ElemRec& elem, qint16 part);
inline bool IsCountedElem(const ElemRec& elem, qint16 part)
{
    // Every element of every visited record passes here: the status "1" and a part code
    // of one or two digits are compared in place.
    const QString& status = elem.Status;
    if (status.size() != 1 || status.front() != u'1')
        return false;
    if (part < 0 || part > 99)
        return IsCountedElemSlow(elem, part);
    const QString& code = elem.BuiCode;
    if (part < 10)
        return code.size() == 1 && code.front() == QChar(u'0' + part);
    return code.size() == 2 && code.front() == QChar(u'0' + part / 10) && code.back() == QChar(u'0' + part % 10);
}

// The "･"-joined fields of a tuple; no fields for a text without "･", which assigns
// nothing.
QStringList TupleFields(const QString& tuple);
// Field k of already split tuple fields; "" when missing.
QString TupleField(const QStringList& fields, int k);

// The first c in text at or after from; -1 when there is none. Tuples, coordinates and
// formula entries are short texts cut at one character, read many times over.
inline qsizetype FindChar(QStringView text, char16_t c, qsizetype from = 0)
{
    const char16_t* p = text.utf16();
    for (qsizetype i = from < 0 ? 0 : from; i < text.size(); ++i)
        if (p[i] == c)
            return i;
    return -1;
}

// The fields of a tuple as TupleFields gives them, seen in place: every element of every
// record carries a tuple per part, and most of their fields are never read, so the text
// is not copied piece by piece. The tuple text must outlive the view.
class TupleRef {
public:
    explicit TupleRef(const QString& tuple);
    bool isEmpty() const { return starts_.isEmpty(); }
    qsizetype size() const { return starts_.size(); }
    // Field k; empty when missing.
    QStringView view(int k) const
    {
        if (k < 0 || k >= starts_.size())
            return QStringView();
        const qsizetype from = starts_[k];
        const qsizetype end = k + 1 < starts_.size() ? starts_[k + 1] - 1 : size_;
        return QStringView(text_ + from, end - from);
    }
    QString at(int k) const { return view(k).toString(); }

private:
    const QChar* text_ = nullptr;
    qsizetype size_ = 0;
    QVarLengthArray<qsizetype, 24> starts_;  // where each field begins
};

// Field 0 of a tuple (its part code) into code, as TupleRef would give it, without
// reading the other fields; false for a text without "･", which has no fields.
bool TupleCode(const QString& tuple, QStringView& code);

// A stored factor (a height, a coefficient, a section size, a scale) as the engine reads
// it: ReadNumber, except that a number beyond what a double holds reads as NaN, so that
// the factor written from it is "?" and its quantity is named and left out of the totals
// rather than read as 0.
double FactorNumber(QStringView text);
inline double FactorNumber(const QString& text) { return FactorNumber(QStringView(text)); }
// FactorNumber as a single-precision value: NaN too for one beyond the single range.
float FactorSingle(QStringView text);

// ReadNumber of text, read directly when it is a plain number (an optional minus, digits
// and at most one point), as the engine's coordinates, quantities and counts are.
double PlainNumber(QStringView text);

// Each number of a "･"-joined list in order (read as PlainNumber reads it; nothing for an
// empty text) handed to take as a float, for as long as take returns true.
template <typename Take>
void ForEachListNumber(QStringView list, Take&& take)
{
    if (list.isEmpty())
        return;
    const char16_t sep = kListSep.at(0).unicode();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = FindChar(list, sep, from);
        const QStringView piece = at < 0 ? list.sliced(from) : list.sliced(from, at - from);
        if (!take(static_cast<float>(PlainNumber(piece))) || at < 0)
            return;
        from = at + 1;
    }
}

// A stored whole number (set number, part code, count) read as an integer: ReadNumber
// rounded half to even, kept within 32 bits.
int TextToInt(QStringView text);
inline int TextToInt(const QString& text) { return TextToInt(QStringView(text)); }

// The stored count of identical elements (an area element's, a partition line's Kasyo) as
// the quantity reads it, by the one rule of stored multipliers and counts: false when the
// totals can't multiply by it (BaisuLeftOut), and the element's contributions are left out
// and named; else true, with factor what it multiplies by (StoredBaisu: an empty text, one
// without a number, or 0, counts as 1). Nothing else reads an element's count: a point's, a
// length line's or a beam's is only copied into its entries.
bool ElemCount(const QString& kasyo, int& factor);

// The record multiplier of rec: "1" unless withBaisu is 1; else the drawing multiplier
// times the count of a compartment record, each as StoredBaisu reads it (an empty text,
// one without a number, or 0, counts as 1; a record of a drawing's own elements counts once).
QString RecordBaisu(const MainDRec& rec, quint8 withBaisu);
// The record multiplier of rec as a number, on a drawing whose multiplier (as StoredBaisu
// reads it) is zumenMultiplier: that times the count of a compartment record. Both totals
// multiply by it.
qint64 RecordMultiplier(qint64 zumenMultiplier, const MainDRec& rec);
// The record multiplier applied to a quantity: MultiplyQuantity when the multiplier is
// greater than 1, else the quantity unchanged.
QString ApplyBaisu(const QString& quantity, const SuryoCall& call);

// A stored coefficient or count (as FactorNumber reads it) written in plain decimals with
// its 15 significant digits (1.5, 0.75, 2, 1234.5678, 12345678, 0.0000001): never with an
// exponent, which a formula would misread, and never through single precision, which
// would drop digits the boxes take. "?" for a value that is not finite.
QString CoefText(double coef);
// formula & "*" & coef when coef is neither 0 nor 1, else formula.
QString AppendCoef(const QString& formula, double coef);
// A drawn distance in metres in 0.05 m steps: FormatMeter(GetDistance * scale, 0).
QString DrawnLength(float x1, float y1, float x2, float y2, float scale);
// The corners of an area's Coords ("x･x･…:y･y･…"); false when the text holds no ":".
bool ReadCorners(const QString& coords, QList<float>& xs, QList<float>& ys);

// The seven fields of a formula entry joined by "･".
QString JoinFormulaEntry(QStringView formula, QStringView kasyo, QStringView suryo,
                         QStringView sign, int elemNo, QStringView comment, QStringView mark);
// The formula entry text of a contribution of an element.
QString MakeFormulaEntry(const SuryoContrib& c, const QString& kasyo, int elemNo);
// Adds a contribution of elem (ElemNo call.ElemCounter, Details the record's Name) to the
// row with the same item list, or appends a new row.
void AddContrib(SuryoRec& result, const SuryoCall& call, const ElemRec& elem,
                const SuryoContrib& c);
// As AddContrib, but only rows whose SetNo is not -1 are candidates for the same list
// (the skirting deduction of walls).
void AddContribSkirting(SuryoRec& result, const SuryoCall& call, const ElemRec& elem,
                        const SuryoContrib& c);

// The item lines (counted from 0) an adjustment row's target names among lineCount
// lines: "a" every line, "n" line n (from 1), "n.m…" the lines in the order written, a
// line named twice taken twice. Numbers that name no line are passed over.
QList<int> TargetLines(QStringView target, int lineCount);

// The contributions of the ten adjustment rows (tuple fields 3 to 12), in field order,
// with the record multiplier applied. Item lines come from set (the tuple's own set);
// the calculation type and set number from set and setNo. A row without ":", with an
// empty target, or whose target names no existing item line gives nothing.
QList<SuryoContrib> AdjustmentContribs(const SuryoCall& call, const TupleRef& tuple,
                                       const SuryoItemSet& set, int setNo);
// AdjustmentContribs added one by one with AddContrib.
void AddAdjustmentRows(SuryoRec& result, const SuryoCall& call, const ElemRec& elem,
                       const TupleRef& tuple, const SuryoItemSet& set, int setNo);

// Piece k of text cut at every sep (as SplitText would give it), or an empty view when
// the text has fewer pieces; no list is built.
QStringView PieceView(QStringView text, QChar sep, int k);

// The exact total of formula entries: the figure of field 2 in hundredths as the totals
// read it (ReadSuryoHundredths, store/decimal.h) added, or its magnitude subtracted when
// field 3 is "-"; written "####0.00". Non-numbers count 0; the entries named in leftOut
// are not added.
QString SumFormulaEntries(const QStringList& formulas, const QList<qsizetype>& leftOut = {});
// Fills Suryo of every row.
void FormRowTotals(SuryoRec& result);
// The same, taking the total of row i from sums[i] when that holds every entry of the row.
void FormRowTotals(SuryoRec& result, const SuryoRowSums& sums);

} // namespace tv

// Each holds only Qt containers, texts and plain numbers, which move in memory as plain
// bytes: a list of them grows by moving its buffer, not each element.
Q_DECLARE_TYPEINFO(tv::SuryoRowRec, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(tv::SuryoContrib, Q_RELOCATABLE_TYPE);
