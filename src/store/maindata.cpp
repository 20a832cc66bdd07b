#include "store/maindata.h"

#include "platform/core/cores.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/numbers.h"
#include "store/recordgroups.h"
#include "store/savetogether.h"
#include "store/text.h"
#include "store/totalsstore.h"

#include <QHash>
#include <QHashFunctions>
#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tv {

QList<UndoRec> UndoList;
MainStore MainDList(&UndoList);

namespace {

const QString kTag = QStringLiteral("ZZ01");
const QString kMainD = QStringLiteral("MainD");
const QString kInfoD = QStringLiteral("infoD");
const QChar kDot(0xFF65);  // "･"

struct ElemTags {
    QString head;  // element row
    QString tuple;  // tuple row
    QString tuplePrefix;  // the tuple row up to its one field
};
const ElemTags kLineTags{QStringLiteral("LineADM"), QStringLiteral("LineAD"), QStringLiteral("ZZ01,LineAD,")};
const ElemTags kAreaTags{QStringLiteral("AreaADM"), QStringLiteral("AreaAD"), QStringLiteral("ZZ01,AreaAD,")};
const ElemTags kDotTags{QStringLiteral("DotDM"), QStringLiteral("DotD"), QStringLiteral("ZZ01,DotD,")};
const QString kInfoPrefix = QStringLiteral("ZZ01,infoD,");

// A row of one field, built in a single allocation: a large project writes some
// hundreds of thousands of them.
QString OneFieldRow(const QString& prefix, const QString& field)
{
    QString row;
    row.reserve(prefix.size() + field.size());
    row += prefix;
    row += field;
    return row;
}

// The next "," or line feed at or after p, or end when there is none. Eight characters
// at a time where the processor allows: a large work file is tens of millions of them.
const char16_t* NextCut(const char16_t* p, const char16_t* end)
{
#ifdef __SSE2__
    const __m128i comma = _mm_set1_epi16(u',');
    const __m128i feed = _mm_set1_epi16(u'\n');
    while (end - p >= 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(chunk, comma), _mm_cmpeq_epi16(chunk, feed));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return p + (qCountTrailingZeroBits(quint32(mask)) / 2);
        p += 8;
    }
#endif
    while (p < end && *p != u',' && *p != u'\n')
        ++p;
    return p;
}

// The first fields of the row at text[start] (up to the next line feed or the end), cut
// at ","; no row of the file has more than twelve that are read. A short row reads its
// missing fields as empty. A CR before the line feed is no part of the row. next becomes
// the start of the following row.
struct RowFields {
    static constexpr int kMax = 12;
    // Filled up to n; left unset beyond, which saves clearing them for every row.
    struct Piece {
        const char16_t* p;
        qsizetype len;
    };
    Piece v[kMax];
    int n = 0;

    RowFields(QStringView text, qsizetype start, qsizetype& next)
    {
        const char16_t* const base = text.utf16();
        const char16_t* const end = base + text.size();
        const char16_t* p = base + start;
        for (;;) {
            const char16_t* cut = NextCut(p, end);
            if (cut < end && *cut == u',' && n < kMax - 1) {
                v[n++] = Piece{p, cut - p};
                p = cut + 1;
                continue;
            }
            // The last field read: up to its "," or the end of the row.
            const char16_t* rowEnd = cut;
            if (cut < end && *cut == u',') {
                const qsizetype feed = text.indexOf(QLatin1Char('\n'), cut - base);
                rowEnd = feed < 0 ? end : base + feed;
            }
            const char16_t* fieldEnd = cut;
            if (fieldEnd == rowEnd && fieldEnd > p && fieldEnd[-1] == u'\r')
                --fieldEnd;
            v[n++] = Piece{p, fieldEnd - p};
            next = (rowEnd - base) + 1;
            return;
        }
    }
    // Field i; empty when the row is shorter.
    QStringView view(int i) const { return i < n ? QStringView(v[i].p, v[i].len) : QStringView(); }
    QString at(int i) const { return view(i).toString(); }
};

bool HasBreak(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = p + text.size();
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; end - p >= 8; p += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf))) != 0)
            return true;
    }
#endif
    for (; p < end; ++p) {
        if (*p == u'\r' || *p == u'\n')
            return true;
    }
    return false;
}

// The bytes of the work file, written straight into one buffer: ASCII and the field
// separator "･" byte for byte, every other run of text through the CP932 encoder.
class ByteWriter {
public:
    explicit ByteWriter(qsizetype guess)
    {
        out_.resize(std::max<qsizetype>(guess, 4096));
        w_ = out_.data();
        end_ = w_ + out_.size();
        const QByteArray dot = EncodeCp932(QString(kDot));
        dot_ = dot.size() == 1 ? dot.at(0) : 0;
    }
    void literal(const char* bytes, qsizetype n)
    {
        ensure(n);
        memcpy(w_, bytes, size_t(n));
        w_ += n;
    }
    // Room for n more bytes, for put() and plain().
    void reserve(qsizetype n) { ensure(n); }
    void put(const char* bytes, qsizetype n)
    {
        memcpy(w_, bytes, size_t(n));
        w_ += n;
    }
    void put(char c) { *w_++ = c; }
    // Writes t when each of its characters is ASCII or "･" (and, with NoBreaks, none is
    // a CR or LF) and returns true; otherwise writes nothing and returns false. Needs
    // room for t.size() bytes.
    template <bool NoBreaks = false>
    bool plain(QStringView t)
    {
        const char16_t* p = t.utf16();
        const qsizetype n = t.size();
        char* w = w_;
        qsizetype i = 0;
#ifdef __SSE2__
        const __m128i high = _mm_set1_epi16(short(0xFF80));
        const __m128i dotChar = _mm_set1_epi16(short(0xFF65));
        const __m128i dotByte = _mm_set1_epi16(short(quint8(dot_)));
        const __m128i cr = _mm_set1_epi16(short(u'\r'));
        const __m128i lf = _mm_set1_epi16(short(u'\n'));
        for (; n - i >= 8; i += 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(chunk, high), _mm_setzero_si128());
            if constexpr (NoBreaks)
                ascii = _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)), ascii);
            const __m128i dots = dot_ ? _mm_cmpeq_epi16(chunk, dotChar) : _mm_setzero_si128();
            if (_mm_movemask_epi8(_mm_or_si128(ascii, dots)) != 0xFFFF)
                return false;
            const __m128i bytes = _mm_or_si128(_mm_andnot_si128(dots, chunk), _mm_and_si128(dots, dotByte));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(w), _mm_packus_epi16(bytes, bytes));
            w += 8;
        }
#endif
        for (; i < n; ++i) {
            const char16_t c = p[i];
            if (c < 0x80 && !(NoBreaks && (c == u'\r' || c == u'\n')))
                *w++ = char(c);
            else if (c == 0xFF65 && dot_)
                *w++ = dot_;
            else
                return false;
        }
        w_ = w;
        return true;
    }
    void text(QStringView t)
    {
        const char16_t* p = t.utf16();
        const qsizetype n = t.size();
        ensure(n);
        qsizetype i = 0;
        while (i < n) {
#ifdef __SSE2__
            // Eight characters at a time while they are ASCII or "･".
            const __m128i high = _mm_set1_epi16(short(0xFF80));
            const __m128i dotChar = _mm_set1_epi16(short(0xFF65));
            const __m128i dotByte = _mm_set1_epi16(short(quint8(dot_)));
            while (n - i >= 8) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
                const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(chunk, high), _mm_setzero_si128());
                const __m128i dots = dot_ ? _mm_cmpeq_epi16(chunk, dotChar) : _mm_setzero_si128();
                if (_mm_movemask_epi8(_mm_or_si128(ascii, dots)) != 0xFFFF)
                    break;
                const __m128i bytes = _mm_or_si128(_mm_andnot_si128(dots, chunk), _mm_and_si128(dots, dotByte));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(w_), _mm_packus_epi16(bytes, bytes));
                w_ += 8;
                i += 8;
            }
            if (i == n)
                break;
#endif
            const char16_t c = p[i];
            if (c < 0x80) {
                *w_++ = char(c);
                ++i;
            } else if (c == 0xFF65 && dot_) {
                *w_++ = dot_;
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < n && p[j] >= 0x80 && !(p[j] == 0xFF65 && dot_))
                    ++j;
                encoded(t.sliced(i, j - i), j < n ? QChar(p[j]) : QChar());
                ensure(n - j);
                i = j;
            }
        }
    }
    QByteArray take()
    {
        out_.truncate(w_ - out_.constData());
        return std::move(out_);
    }
    // About the size of the pieces the file is written in.
    static constexpr qsizetype kPiece = 1 << 20;

private:
    void ensure(qsizetype n)
    {
        if (end_ - w_ >= n)
            return;
        const qsizetype used = w_ - out_.data();
        out_.resize(std::max(out_.size() * 2, used + n + 4096));
        w_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    // next: the character written after the run ("," or a line end, which need not be
    // given, follows the last run of a field).
    void encoded(QStringView run, QChar next)
    {
        const qsizetype used = w_ - out_.data();
        out_.truncate(used);
        AppendCp932(out_, run, next);
        const qsizetype now = out_.size();
        out_.resize(std::max(now + 2 * run.size() + 4096, out_.capacity()));
        w_ = out_.data() + now;
        end_ = out_.data() + out_.size();
    }

    QByteArray out_;
    char* w_ = nullptr;
    char* end_ = nullptr;
    char dot_ = 0;
};

// The text without leading and trailing spaces, as TrimSpaces gives it, seen in place.
QStringView TrimmedView(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return QStringView(text).sliced(b, e - b);
}

// The text as its row holds it; a line break also leaves the stored text. The store is
// only touched where a break is found, so that the open undo step keeps no other record.
template <typename GetText>
QString RowText(const QString& text, GetText&& stored)
{
    if (!HasBreak(text))
        return TrimSpaces(text);
    return RemoveCrLf(stored());
}

void AppendElementRows(QStringList& out, QList<ElemRec>& elems, const ElemTags& tags)
{
    const QString comma = QStringLiteral(",");
    for (qsizetype i = 0; i < elems.size(); ++i) {
        const ElemRec& e = std::as_const(elems)[i];
        if (e.Status != kElemLive)
            continue;
        QString row;
        row.reserve(64 + e.Coords.size() + e.LabelPos.size());
        row += kTag;
        row += comma;
        row += tags.head;
        for (const QString* f : {&e.Status, &e.BuiCode, &e.KoujyoSetNo, &e.Shape, &e.Coords,
                                 &e.LabelPos, &e.Value, &e.Section, &e.Coef, &e.Kasyo}) {
            row += comma;
            row += *f;
        }
        out.append(row);
        const qsizetype tuples = e.KoumokuList.size();
        for (qsizetype k = 0; k < tuples; ++k) {
            const QString& t = std::as_const(elems)[i].KoumokuList[k];
            out.append(OneFieldRow(tags.tuplePrefix,
                                   RowText(t, [&]() -> QString& { return elems[i].KoumokuList[k]; })));
        }
    }
}

// The texts of a work file repeat: every element has the status "1", a handful of part
// codes, heights and counts recur everywhere, and most tuples are the untouched tuple of
// their part. A text met again shares the copy already made instead of holding its own,
// which keeps a large store to a fraction of its allocations. Coordinates, which hardly
// ever repeat, bypass it.
// Texts of the short whole numbers the store is full of (status "1", part codes, set
// numbers, counts), made once for the whole run of the program. Their characters never
// move nor change, so a text that refers to them is copied and dropped without touching
// a reference count: an element holds several, and a large store some millions.
class NumberTexts {
public:
    // The text of v when v is a whole number of at most four characters written as
    // QString::number writes it ("-12", "0", "2400"); nullptr otherwise.
    static const QString* find(QStringView v)
    {
        int value = 0;
        if (v.size() > 4 || !ReadWrittenWholeNumber(v, value))
            return nullptr;
        return &table()[size_t(value < 0 ? kPlus - value - 1 : value)].text;
    }

private:
    // 0 to 9999, then -1 to -999.
    static constexpr int kPlus = 10000;
    static constexpr int kMinus = 999;
    struct Slot {
        char16_t chars[5];
        QString text;
    };
    // Made whole on first use (so that it is only ever read afterwards) and never freed:
    // texts made from it may live in any copy of any store until the program ends.
    static const Slot* table()
    {
        static const Slot* const kept = [] {
            Slot* t = new Slot[kPlus + kMinus]();
            for (int at = 0; at < kPlus + kMinus; ++at) {
                const QString number = QString::number(at < kPlus ? at : kPlus - 1 - at);
                memcpy(t[at].chars, number.utf16(), size_t(number.size()) * sizeof(char16_t));
                t[at].text = QString::fromRawData(reinterpret_cast<const QChar*>(t[at].chars), number.size());
            }
            return t;
        }();
        return kept;
    }
};

class SharedTexts {
public:
    QString take(QStringView v)
    {
        if (v.isEmpty())
            return QString();
        QString& slot = slots_[qHash(v) & (kSlots - 1)];
        if (slot != v)
            slot = v.toString();
        return slot;
    }
    // As take(), trying first the text last taken for the same field: the status, the
    // part code and the like mostly repeat from one element to the next.
    QString take(QStringView v, QString& last)
    {
        if (v.isEmpty())
            return QString();
        if (last.size() != v.size() || last != v) {
            const QString* number = NumberTexts::find(v);
            last = number ? *number : take(v);
        }
        return last;
    }

private:
    static constexpr size_t kSlots = 4096;
    std::array<QString, kSlots> slots_;
};

// Which element list of a record a row tag addresses, and whether it starts an element.
QList<ElemRec>* ElemListFor(MainDRec& rec, QStringView tag, bool& head)
{
    if (tag == kLineTags.head || tag == kLineTags.tuple) {
        head = tag == kLineTags.head;
        return &rec.Lines;
    }
    if (tag == kAreaTags.head || tag == kAreaTags.tuple) {
        head = tag == kAreaTags.head;
        return &rec.Areas;
    }
    if (tag == kDotTags.head || tag == kDotTags.tuple) {
        head = tag == kDotTags.head;
        return &rec.Dots;
    }
    return nullptr;
}

} // namespace

namespace {

template <typename List>
QStringList MainDataLinesOf(List& list)
{
    QStringList out;
    const QString comma = QStringLiteral(",");
    for (qsizetype i = 0; i < list.size(); ++i) {
        const MainDRec& r = std::as_const(list)[i];
        if (r.Status != kStatusAlive || r.Kind != kKindNaisou)
            continue;
        out.append(QStringList{kTag, kMainD, r.ZumenNo, r.Status, r.Kind, r.Name, r.BuiCode, r.Kasyo}
                       .join(comma));
        for (int k = 0; k < kInfoCount; ++k)
            out.append(OneFieldRow(kInfoPrefix, RowText(r.Info[k], [&]() -> QString& { return list[i].Info[k]; })));
        // Each element list is written from a shallow copy; only when a tuple loses a
        // line break does the copy detach, and then it replaces the stored list.
        auto writeList = [&](QList<ElemRec> MainDRec::*member, const ElemTags& tags) {
            QList<ElemRec> elems = std::as_const(list)[i].*member;
            AppendElementRows(out, elems, tags);
            if (elems.constData() != (std::as_const(list)[i].*member).constData())
                list[i].*member = elems;
        };
        writeList(&MainDRec::Lines, kLineTags);
        writeList(&MainDRec::Areas, kAreaTags);
        writeList(&MainDRec::Dots, kDotTags);
    }
    return out;
}

} // namespace

QStringList MainDataLines(QList<MainDRec>& list) { return MainDataLinesOf(list); }
QStringList MainDataLines(MainStore& list) { return MainDataLinesOf(list); }

namespace {

// The work file's bytes for the store, into out; the records are handed over a piece at
// a time when out has a writer.
// What writing records changes of the store, kept to be made after the writing (the
// records may be written on other threads): texts that lose their line breaks.
struct StoreFixes {
    struct Info {
        qsizetype rec;
        int k;
        QString text;
    };
    struct List {
        qsizetype rec;
        QList<ElemRec> MainDRec::*member;
        QList<ElemRec> elems;
    };
    std::vector<Info> infos;
    std::vector<List> lists;

    // Takes other's changes after its own (the records after these).
    void append(StoreFixes&& other)
    {
        infos.insert(infos.end(), std::make_move_iterator(other.infos.begin()),
                     std::make_move_iterator(other.infos.end()));
        lists.insert(lists.end(), std::make_move_iterator(other.lists.begin()),
                     std::make_move_iterator(other.lists.end()));
    }

    template <typename Store>
    void applyTo(Store& list)
    {
        for (Info& f : infos)
            list[f.rec].Info[f.k] = std::move(f.text);
        for (List& f : lists)
            list[f.rec].*f.member = std::move(f.elems);
        infos.clear();
        lists.clear();
    }
};

// Writes the rows of records from to to (past the last) of list; what the writing changes
// of them goes to fixes. Reads list only.
void WriteMainData(const QList<MainDRec>& list, qsizetype from, qsizetype to, ByteWriter& out,
                   StoreFixes& fixes)
{
    const auto row = [&out](const char* prefix, qsizetype len) { out.literal(prefix, len); };
    const auto field = [&out](QStringView text) { out.text(text); };
    const auto endRow = [&out]() { out.literal("\r\n", 2); };

    for (qsizetype i = from; i < to; ++i) {
        const MainDRec& r = list[i];
        if (r.Status != kStatusAlive || r.Kind != kKindNaisou)
            continue;
        row("ZZ01,MainD,", 11);
        for (const QString* f : {&r.ZumenNo, &r.Status, &r.Kind, &r.Name, &r.BuiCode}) {
            field(*f);
            out.literal(",", 1);
        }
        field(r.Kasyo);
        endRow();
        for (int k = 0; k < kInfoCount; ++k) {
            row("ZZ01,infoD,", 11);
            field(RowText(r.Info[k], [&]() -> QString& {
                fixes.infos.push_back({i, k, r.Info[k]});
                return fixes.infos.back().text;
            }));
            endRow();
        }
        // Each element list is written from a shallow copy; only when a tuple loses a
        // line break does the copy detach, and then it replaces the stored list.
        const auto writeList = [&](QList<ElemRec> MainDRec::*member, const char* head, const char* tuple) {
            QList<ElemRec> elems = list[i].*member;
            const qsizetype headLen = qsizetype(qstrlen(head));
            const qsizetype tupleLen = qsizetype(qstrlen(tuple));
            for (qsizetype e = 0; e < elems.size(); ++e) {
                const ElemRec& el = std::as_const(elems)[e];
                if (el.Status.size() != 1 || el.Status.front() != u'1')  // not kElemLive
                    continue;
                // The row's room is made once: the fields are short, most of them ASCII.
                const QString* const fields[] = {&el.Status, &el.BuiCode, &el.KoujyoSetNo, &el.Shape,
                                                 &el.Coords, &el.LabelPos, &el.Value, &el.Section,
                                                 &el.Coef, &el.Kasyo};
                qsizetype room = headLen + 11;  // the nine "," and the CR LF
                for (const QString* f : fields)
                    room += f->size();
                out.reserve(room);
                out.put(head, headLen);
                for (const QString* f : fields) {
                    if (f != fields[0])
                        out.put(',');
                    if (!out.plain(*f)) {
                        out.text(*f);
                        out.reserve(room);
                    }
                }
                out.put("\r\n", 2);
                const qsizetype tuples = el.KoumokuList.size();
                for (qsizetype k = 0; k < tuples; ++k) {
                    const QString& t = std::as_const(elems)[e].KoumokuList[k];
                    out.reserve(tupleLen + t.size());
                    out.put(tuple, tupleLen);
                    // Mostly written as it is: no blank to trim, no line break to remove.
                    const bool trimmed = t.isEmpty() || (t.front() != u' ' && t.back() != u' ');
                    if (!trimmed || !out.plain<true>(t)) {
                        if (HasBreak(t))
                            field(RemoveCrLf(elems[e].KoumokuList[k]));
                        else
                            field(TrimmedView(t));
                    }
                    endRow();
                }
            }
            if (elems.constData() != (list[i].*member).constData())
                fixes.lists.push_back({i, member, elems});
        };
        writeList(&MainDRec::Lines, "ZZ01,LineADM,", "ZZ01,LineAD,");
        writeList(&MainDRec::Areas, "ZZ01,AreaADM,", "ZZ01,AreaAD,");
        writeList(&MainDRec::Dots, "ZZ01,DotDM,", "ZZ01,DotD,");
    }
}

// Writes every record of list, making what the writing changes of the store afterwards.
template <typename List>
void WriteMainData(List& list, ByteWriter& out)
{
    StoreFixes fixes;
    WriteMainData(static_cast<const QList<MainDRec>&>(std::as_const(list)), 0, list.size(), out, fixes);
    fixes.applyTo(list);
}

// Writes every record of list through write, the rows of runs of records made side by side,
// each run about a piece of the file, and handed to write in order; a few runs ahead of
// the writing at most, so that the file's bytes are never held whole. As many threads make
// runs as there are cores to run on (eight at most), this one counted: it hands the runs
// to write, and while the run to hand on is still being made it makes the next one no
// thread has taken. What the writing changes of the store comes back, in the order of the
// records, to be made once the file is saved. What the making or the writing throws goes
// on to the caller once every thread has ended.
StoreFixes WriteMainDataSideBySide(const QList<MainDRec>& list, const PieceWriter& write)
{
    struct Run {
        qsizetype from = 0;
        qsizetype to = 0;
        QByteArray bytes;
        StoreFixes fixes;
        std::exception_ptr thrown;  // by the making of the rows
        std::atomic<bool> made = false;
    };
    // The runs, cut where the rows written reach about a piece (a guess from the elements).
    std::vector<std::unique_ptr<Run>> runs;
    {
        qsizetype guess = 0;
        qsizetype from = 0;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const MainDRec& r = list[i];
            guess += 512 + 160 * (r.Lines.size() + r.Areas.size() + r.Dots.size());
            if (guess >= ByteWriter::kPiece || i + 1 == list.size()) {
                auto run = std::make_unique<Run>();
                run->from = from;
                run->to = i + 1;
                runs.push_back(std::move(run));
                from = i + 1;
                guess = 0;
            }
        }
    }
    const qsizetype nRuns = qsizetype(runs.size());
    // The threads that make runs, this one among them.
    const int threads = int(std::min<qsizetype>({nRuns, 8, UsableCores()}));
    const auto make = [&list](Run& run) {
        ByteWriter out(2 * ByteWriter::kPiece);
        WriteMainData(list, run.from, run.to, out, run.fixes);
        run.bytes = out.take();
    };
    bool ok = true;
    const auto hand = [&](Run& run) {
        if (ok && !run.bytes.isEmpty())
            ok = write(QByteArrayView(run.bytes));
        run.bytes = QByteArray();
    };
    std::vector<std::thread> workers;
    std::atomic<qsizetype> next = 0;
    std::atomic<qsizetype> written = 0;
    std::atomic<bool> stopped = false;
    const qsizetype ahead = 2 * qsizetype(threads);
    // Makes run k, keeping what the making throws with the run; a run taken once the
    // writing has stopped is marked made without its rows.
    const auto makeRun = [&](qsizetype k) {
        Run& run = *runs[size_t(k)];
        if (!stopped.load()) {
            try {
                make(run);
            } catch (...) {
                run.thrown = std::current_exception();
            }
        }
        run.made.store(true, std::memory_order_release);
        run.made.notify_all();
    };
    // A thread makes the runs it takes until the writing stops.
    const auto work = [&] {
        for (qsizetype k = next++; k < nRuns; k = next++) {
            for (qsizetype w = written.load(); k >= w + ahead && !stopped.load(); w = written.load())
                written.wait(w);
            makeRun(k);
        }
    };
    std::exception_ptr thrown;
    try {
        if (threads > 1) {
            try {
                workers.reserve(size_t(threads - 1));
                for (int t = 1; t < threads; ++t)
                    workers.emplace_back(work);
            } catch (const std::system_error&) {
                // Those the system gave make the runs with this one.
            }
        }
        if (workers.empty()) {
            // One run, one core or no thread to be had: each run made and written in turn.
            for (const std::unique_ptr<Run>& run : runs) {
                make(*run);
                hand(*run);
            }
        } else {
            for (qsizetype k = 0; k < nRuns; ++k) {
                Run& run = *runs[size_t(k)];
                // The runs this thread may take lie within as many as the threads may
                // make ahead of the writing.
                const qsizetype reach = std::min(nRuns, k + ahead);
                while (!run.made.load(std::memory_order_acquire)) {
                    qsizetype free = next.load();
                    while (free < reach && !next.compare_exchange_weak(free, free + 1)) {
                    }
                    if (free >= reach) {
                        run.made.wait(false, std::memory_order_acquire);
                        break;
                    }
                    makeRun(free);
                }
                if (run.thrown)
                    std::rethrow_exception(run.thrown);
                hand(run);
                written.store(k + 1);
                written.notify_all();
            }
        }
    } catch (...) {
        thrown = std::current_exception();
    }
    // The threads that wait for the writing to catch up go on, and take no more runs.
    stopped = true;
    written.store(nRuns);
    written.notify_all();
    for (std::thread& w : workers)
        w.join();
    if (thrown)
        std::rethrow_exception(thrown);
    StoreFixes fixes;
    for (const std::unique_ptr<Run>& run : runs)
        fixes.append(std::move(run->fixes));
    return fixes;
}

} // namespace

namespace {

template <typename List>
QByteArray MainDataBytesOf(List& list)
{
    // About the size of the file the store came from: some tens of bytes an element.
    qsizetype guess = 0;
    for (const MainDRec& r : std::as_const(list))
        guess += 512 + 160 * (r.Lines.size() + r.Areas.size() + r.Dots.size());
    ByteWriter out(guess);
    WriteMainData(list, out);
    return out.take();
}

} // namespace

QByteArray MainDataBytes(QList<MainDRec>& list) { return MainDataBytesOf(list); }
QByteArray MainDataBytes(MainStore& list) { return MainDataBytesOf(list); }

QList<MainDRec> ParseMainData(QStringView text)
{
    QList<MainDRec> list;
    SharedTexts shared;
    std::array<QString, 8> last;  // per element field
    bool haveLast = false;
    QStringView lastCoords, lastLabel;
    QString lastCoordsText, lastLabelText;
    QHash<const QChar*, QStringList> oneTuple;  // by the text of the one tuple
    std::array<QString, 100> lastTuple;          // by part code 0 to 99
    int infoCount = 0;
    // A record's element lists grow as their rows come and are then held as long as the
    // store: they give back what growing left spare once the record is complete (a
    // large store otherwise holds half as much again of unused element slots).
    const auto complete = [&list]() {
        if (list.isEmpty())
            return;
        MainDRec& done = list.last();
        done.Lines.squeeze();
        done.Areas.squeeze();
        done.Dots.squeeze();
    };
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        // An empty row and the row "start" have fewer than two fields.
        qsizetype next = 0;
        const RowFields f(text, start, next);
        start = next;
        if (f.n < 2)
            continue;
        const QStringView tag = f.view(1);
        if (tag == kMainD) {
            complete();
            MainDRec rec;
            rec.ZumenNo = f.at(2);
            rec.Status = f.at(3);
            rec.Kind = f.at(4);
            rec.Name = f.at(5);
            rec.BuiCode = f.at(6);
            rec.Kasyo = f.at(7);
            list.append(std::move(rec));
            infoCount = 0;
            continue;
        }
        // Every other row belongs to the last record: none before the first "MainD".
        if (list.isEmpty())
            continue;
        MainDRec& rec = list.last();
        if (tag == kInfoD) {
            // A record has nine texts; a further row has nowhere to go.
            if (infoCount < kInfoCount)
                rec.Info[infoCount++] = shared.take(f.view(2));
            continue;
        }
        bool head = false;
        QList<ElemRec>* elems = ElemListFor(rec, tag, head);
        if (!elems)
            continue;
        if (head) {
            ElemRec& e = elems->emplace_back();
            e.Status = shared.take(f.view(2), last[0]);
            e.BuiCode = shared.take(f.view(3), last[1]);
            e.KoujyoSetNo = shared.take(f.view(4), last[2]);
            e.Shape = shared.take(f.view(5), last[3]);
            // An outline edge is followed by its copies for ten parts, all at the same
            // place: they share the texts of the element before them.
            const QStringView coords = f.view(6);
            if (!haveLast || coords != lastCoords) {
                lastCoords = coords;
                lastCoordsText = coords.toString();
            }
            e.Coords = lastCoordsText;
            const QStringView label = f.view(7);
            if (!haveLast || label != lastLabel) {
                haveLast = true;
                lastLabel = label;
                lastLabelText = label.toString();
                if (label.contains(kDot))
                    lastLabelText.replace(kDot, QLatin1Char(':'));
            }
            e.LabelPos = lastLabelText;
            e.Value = shared.take(f.view(8), last[4]);
            e.Section = shared.take(f.view(9), last[5]);
            e.Coef = shared.take(f.view(10), last[6]);
            e.Kasyo = shared.take(f.view(11), last[7]);
        } else if (!elems->isEmpty()) {
            // A tuple row before any element of its list has no owner.
            QStringList& tuples = elems->last().KoumokuList;
            // A tuple mostly repeats the last one of its part (the same finish on every
            // edge of a room): that one is tried before the table of shared texts.
            const QStringView t = f.view(2);
            int code = -1;
            if (t.size() > 2 && t[0].isDigit() && (t[1] == kDot || (t[1].isDigit() && t[2] == kDot)))
                code = t[1] == kDot ? t[0].digitValue() : t[0].digitValue() * 10 + t[1].digitValue();
            QString tuple;
            if (code >= 0) {
                QString& lastOfPart = lastTuple[code];
                if (lastOfPart.size() != t.size() || lastOfPart != t)
                    lastOfPart = shared.take(t);
                tuple = lastOfPart;
            } else {
                tuple = shared.take(t);
            }
            if (tuples.isEmpty()) {
                // Most elements have one tuple, and the same one as many others (every
                // copy of an outline edge for a part nobody gave items to): the lists
                // are shared as the texts are.
                QStringList& same = oneTuple[tuple.constData()];
                if (same.isEmpty() || same.constFirst() != tuple)
                    same = QStringList{tuple};
                tuples = same;
            } else {
                tuples.append(std::move(tuple));
            }
        }
    }
    complete();
    return list;
}

bool ReadStoredInt(QStringView text, int lo, int hi, int& out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int whole = t.toInt(&ok);
    if (ok) {
        if (whole < lo || whole > hi)
            return false;
        out = whole;
        return true;
    }
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    const double r = std::nearbyint(v);  // default rounding: half to even
    if (r < lo || r > hi)
        return false;
    out = int(r);
    return true;
}

float StoredSingle(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return float(v);
}

namespace {

// The work file whose last read failed ("" when the last read succeeded): the store then
// is not what that file holds, and is never written over it.
QString g_failedRead;

// True when field 1 of the row is "MainD": the row starts a record.
bool StartsRecord(QStringView line)
{
    const qsizetype first = line.indexOf(QLatin1Char(','));
    if (first < 0)
        return false;
    const QStringView rest = line.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(','));
    return (second < 0 ? rest : rest.left(second)) == kMainD;
}

// Where the last record row of text begins among the lines that start at from or later
// (from is a line start); 0 when none of them is a record row, or when the only one is
// the first line of text.
qsizetype LastRecordStart(QStringView text, qsizetype from)
{
    qsizetype end = text.size();
    while (end > from) {
        const qsizetype nl = text.lastIndexOf(QLatin1Char('\n'), end - 1);
        const qsizetype start = nl + 1;
        if (start < from)
            return 0;
        if (StartsRecord(text.mid(start, end - start)))
            return start;
        if (nl < 0)
            return 0;
        end = nl;
    }
    return 0;
}

} // namespace

bool LoadMainData()
{
    // The record groups and the undo steps would keep parts of the old store alive while
    // the new one is read.
    ForgetStoreGroups();
    UndoList.clear();
    MainDList.clear();
    SyukeiKousyuList.clear();
    // The file is parsed a run of whole records at a time as it is read, so that a large
    // store is never held as text and as records at once. A run ends before the last
    // record row of a piece (the rest of that record may lie in the next piece), so each
    // run starts at a record row and parses as it would within the whole file.
    // Only the lines of the new piece are searched for a record row: those carried
    // over hold none but their first, and searching them again at every piece took time
    // quadratic in the length of a record that runs over many pieces. The next pieces are
    // read and decoded meanwhile: parsing a piece takes some three times as long.
    // Memory that runs out on the way (here, or on the thread that reads ahead) fails the
    // read as a file that can't be read does.
    QString carry;
    const QString& path = WorkPaths[SlotMainData];
    // While a save the last run left unfinished can't be settled, the file may be missing
    // (kept aside) or of another save than the item sets: nothing of it is read, and the
    // store, empty, is never written over it.
    if (!CompleteUnfinishedSave()) {
        g_failedRead = path;
        return false;
    }
    ReadStatus st = ReadStatus::Failed;
    try {
        st = ForEachTextPieceReadAhead(path, [&](QString&& piece) {
            const qsizetype from = carry.size();
            if (carry.isEmpty())
                carry = std::move(piece);
            else
                carry.append(piece);
            const qsizetype cut = LastRecordStart(carry, from);
            if (cut <= 0)
                return;
            MainDList.append(ParseMainData(QStringView(carry).left(cut)));
            carry = carry.mid(cut);
        });
        if (st != ReadStatus::Failed) {
            MainDList.append(ParseMainData(carry));
            // Room for the records of some hundred commits, so that the first ones after a
            // load do not move the whole list.
            MainDList.squeeze();
            MainDList.reserve(MainDList.size() + MainDList.size() / 32 + 64);
        }
    } catch (const std::bad_alloc&) {
        st = ReadStatus::Failed;
    }
    if (st == ReadStatus::Failed) {
        carry.clear();
        MainDList.clear();
        g_failedRead = path;
        ReportReadFailure(path);
        return false;
    }
    g_failedRead.clear();
    return true;
}

bool SaveMainData(quint8 showMsg)
{
    // After a failed read the store holds nothing of the file: writing it would wipe it.
    if (!g_failedRead.isEmpty() && g_failedRead == WorkPaths[SlotMainData]) {
        ReportReadFailure(WorkPaths[SlotMainData]);
        return false;
    }
    // What the writing changes of the store (texts that lose their line breaks) is made
    // once both files are saved: a save that fails leaves the store as it was.
    StoreFixes fixes;
    QString making = WorkPaths[SlotMainData];
    try {
        // Written a piece at a time, the pieces made side by side: the file's bytes are
        // never held whole.
        QList<FilePieces> files{{WorkPaths[SlotMainData], [&fixes](const PieceWriter& write) {
                                     fixes = WriteMainDataSideBySide(std::as_const(MainDList), write);
                                 }}};
        // The item sets are written only while the program holds those of the current
        // project; otherwise "KoumokuData.ini" stays as it is. The elements name the item
        // sets, so the two files are saved as one: both, or neither.
        if (KoumokuDataHeld()) {
            making = WorkPaths[SlotKoumoku];
            files.append({WorkPaths[SlotKoumoku], [sets = EncodeLines(KoumokuDataLines(KoumokuDList))](
                                                      const PieceWriter& write) { write(sets); }});
        }
        if (!SaveTogetherJournaled(files))
            return false;
    } catch (const std::bad_alloc&) {
        // Memory ran out before the save began (it tells and cleans up after its own
        // failures): nothing was written.
        ReportWriteFailure(ResolveCase(making));
        return false;
    }
    try {
        fixes.applyTo(MainDList);
    } catch (const std::bad_alloc&) {
        // The store keeps those texts as they were until it is read again; the next save
        // writes them as this one did.
    }
    if (showMsg == 1)
        Msg(QStringLiteral("保存しました。"), kConfirmTitle, MsgButtons::Ok);
    return true;
}

void PushUndo()
{
    if (CurInputKind == -1)
        return;
    OpenUndoStep();
}

void OpenUndoStep()
{
    // The step keeps nothing yet: the store hands it each record the first time the record
    // is taken for writing afterwards (MainStore). A reference into MainDList must
    // therefore be taken after the push that precedes the change, never before it.
    UndoRec step;
    step.OldSize = MainDList.size();
    UndoList.append(std::move(step));
}

bool UndoLastStep()
{
    if (UndoList.isEmpty())
        return false;
    MainDList.undo(UndoList.takeLast());
    return true;
}

QList<MainDRec> UndoSnapshot(qsizetype step)
{
    MainStore store = MainDList;
    for (qsizetype k = UndoList.size() - 1; k >= step; --k) {
        UndoRec copy = UndoList.at(k);
        store.undo(std::move(copy));
    }
    return store.list();
}

} // namespace tv
