// The batch scope of the quantity engine: what every call over a drawing would otherwise
// look up by scanning the whole element store, gathered once for a run of many calls.
#include "quantity/engine.h"

#include "platform/core/cores.h"
#include "quantity/groups.h"
#include "quantity/kaiko.h"
#include "quantity/section.h"
#include "store/exactformula.h"
#include "store/koumoku.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/recordgroups.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace tv {

namespace {

// The newest batch of this thread; each batch remembers the one it hides. The calls a
// batch runs side by side each run under a batch of their own thread.
thread_local SuryoBatch* gTopBatch = nullptr;
// Set while a thread runs calls side by side: a refused part is noted for the caller to
// tell, rather than told from the thread.
thread_local bool gQuietRefusal = false;
thread_local bool gRefused = false;

const QString kScaleName = QStringLiteral("Scale");
const QString kKaikoName = QStringLiteral("Kaiko");
const QString kPartitionCode = QStringLiteral("19");
const QString kHundredthsPattern = QStringLiteral("#0.00");

} // namespace

float IndexedZumenScale(const QString& zumenNo)
{
    // The rule of GetZumenScale: the last live "Scale" record of the drawing wins.
    const QList<int>& scales = StoreGroups().OfDrawingName(zumenNo, kScaleName);
    return scales.isEmpty() ? 0.0f : FactorSingle(MainDList.at(scales.last()).Info[1]);
}

QList<int> IndexedKaikoRecords(const QString& zumenNo)
{
    return StoreGroups().OfDrawingName(zumenNo, kKaikoName);
}

std::shared_ptr<SuryoBatch::StoreTables> SuryoBatch::TablesOfStore()
{
    static std::shared_ptr<StoreTables> kept;
    const RecordGroups& groups = StoreGroups();
    if (kept && kept->Groups == groups.Generation())
        return kept;
    auto t = std::make_shared<StoreTables>();
    t->Groups = groups.Generation();
    for (const MainDRec& rec : std::as_const(MainDList))
        t->ElementCount += rec.Lines.size() + rec.Areas.size() + rec.Dots.size();
    // The scales, openings and partitions of each drawing from its groups of live records
    // (in store order), rather than from the texts of every record once more.
    for (const QString& zumenNo : groups.Drawings()) {
        // The rule of GetZumenScale: the last live "Scale" record of the drawing wins.
        const QList<int>& scales = groups.OfDrawingName(zumenNo, kScaleName);
        if (!scales.isEmpty())
            t->Scales.insert(zumenNo, FactorSingle(MainDList.at(scales.last()).Info[1]));
        const QList<int>& openings = groups.OfDrawingName(zumenNo, kKaikoName);
        if (!openings.isEmpty()) {
            QList<KaikoOpening>& read = t->Openings[zumenNo];
            read.reserve(openings.size());
            for (int i : openings)
                read.append(ReadKaikoOpening(i));
        }
        // The group of part 19 holds every code that reads as 19; partitions are the
        // records whose code is written "19".
        for (int i : groups.OfDrawingPart(zumenNo, 19))
            if (MainDList.at(i).BuiCode == kPartitionCode)
                t->Partitions[zumenNo].append(i);
    }
    for (auto it = t->Openings.cbegin(); it != t->Openings.cend(); ++it)
        t->OpeningIndex.insert(it.key(), KaikoOpeningIndex(it.value()));
    kept = t;
    return t;
}

SuryoBatch::SuryoBatch()
    : outer_(gTopBatch), storeData_(MainDList.constData()), storeSize_(MainDList.size()),
      storeVersion_(MainDList.Version()),
      tables_(TablesOfStore()), itemData_(KoumokuDList.constData()), itemSize_(KoumokuDList.size()),
      zumenData_(ZumenList.constData()), zumenSize_(ZumenList.size()),
      sizeData_(TateguSizeList.constData()), sizeSize_(TateguSizeList.size())
{
    gTopBatch = this;
}

SuryoBatch::SuryoBatch(const SuryoBatch& shared, WorkerTag)
    : outer_(gTopBatch), storeData_(shared.storeData_), storeSize_(shared.storeSize_),
      storeVersion_(shared.storeVersion_),
      tables_(shared.tables_), itemData_(shared.itemData_), itemSize_(shared.itemSize_),
      zumenData_(shared.zumenData_), zumenSize_(shared.zumenSize_), sizeData_(shared.sizeData_),
      sizeSize_(shared.sizeSize_)
{
    gTopBatch = this;
}

SuryoBatch::~SuryoBatch()
{
    // Batches are scopes and the newest normally ends first; one that ends out of turn is
    // taken out of the chain all the same.
    if (gTopBatch == this) {
        gTopBatch = outer_;
        return;
    }
    for (SuryoBatch* b = gTopBatch; b; b = b->outer_) {
        if (b->outer_ == this) {
            b->outer_ = outer_;
            return;
        }
    }
}

const SuryoBatch* SuryoBatch::Active()
{
    const SuryoBatch* batch = gTopBatch;
    if (!batch)
        return nullptr;
    // A store grown, cut back, moved or taken for writing since the batch was made is not
    // the one it describes.
    if (MainDList.constData() != batch->storeData_ || MainDList.size() != batch->storeSize_
        || MainDList.Version() != batch->storeVersion_)
        return nullptr;
    return batch;
}

const QList<int>& SuryoBatch::PartitionRecords(const QString& zumenNo) const
{
    static const QList<int> kNone;
    const auto it = tables_->Partitions.constFind(zumenNo);
    return it == tables_->Partitions.constEnd() ? kNone : it.value();
}

const KaikoOpeningIndex* SuryoBatch::OpeningIndex(const QString& zumenNo) const
{
    const auto it = tables_->OpeningIndex.constFind(zumenNo);
    return it == tables_->OpeningIndex.constEnd() ? nullptr : &it.value();
}

float SuryoBatch::ZumenScale(const QString& zumenNo) const
{
    return tables_->Scales.value(zumenNo, 0.0f);
}

const QList<KaikoOpening>& SuryoBatch::Openings(const QString& zumenNo) const
{
    static const QList<KaikoOpening> kNone;
    const auto it = tables_->Openings.constFind(zumenNo);
    return it == tables_->Openings.constEnd() ? kNone : it.value();
}

const SuryoItemSet* SuryoBatch::ItemSetRef(qint16 part, int setNo) const
{
    if (KoumokuDList.constData() != itemData_ || KoumokuDList.size() != itemSize_)
        return nullptr;
    const qint64 key = (static_cast<qint64>(part) << 32) | static_cast<quint32>(setNo);
    auto it = itemSets_.find(key);
    if (it == itemSets_.end())
        it = itemSets_.emplace(key, LookupItemSet(part, setNo)).first;
    return &it->second;
}

QString SuryoBatch::Siki(const QString& formula) const
{
    auto it = siki_.constFind(formula);
    if (it == siki_.constEnd())
        it = siki_.insert(formula, ExactSiki(formula));
    return it.value();
}

QString SuryoBatch::SectionPerimeter(const QString& section, quint8 mode) const
{
    const QPair<QString, quint8> key(section, mode);
    auto it = perimeters_.constFind(key);
    if (it == perimeters_.constEnd())
        it = perimeters_.insert(key, CalcSectionPerimeter(section, mode));
    return it.value();
}

QString EngineSectionPerimeter(const QString& section, quint8 mode)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->SectionPerimeter(section, mode);
    return CalcSectionPerimeter(section, mode);
}

QString SuryoBatch::Meter(float x, quint8 mode) const
{
    const quint64 key = (quint64(std::bit_cast<quint32>(x)) << 8) | mode;
    auto it = meters_.constFind(key);
    if (it == meters_.constEnd())
        it = meters_.insert(key, FormatMeter(x, mode));
    return it.value();
}

QString SuryoBatch::Hundredths(float x) const
{
    // Kept beside the metre texts under a mode of their own.
    constexpr quint64 kHundredthsMode = 0x80;
    const quint64 key = (quint64(std::bit_cast<quint32>(x)) << 8) | kHundredthsMode;
    auto it = meters_.constFind(key);
    if (it == meters_.constEnd())
        it = meters_.insert(key, FormatByPattern(x, kHundredthsPattern));
    return it.value();
}

QString SuryoBatch::Multiplied(const QString& quantity, const QString& multiplier) const
{
    // The quantities mostly come from the formula table above and the multipliers from
    // the records, so the same texts come back in the same memory: a slot that holds the
    // two texts it was filled with (which keeps that memory theirs and unchanged) answers
    // without reading them.
    RecentPair& slot = recentProducts_[SlotOf(quantity, multiplier)];
    if (slot.Holds(quantity, multiplier))
        return slot.Result;
    slot.A = quantity;
    slot.B = multiplier;
    slot.Result = MultipliedByTable(quantity, multiplier);
    return slot.Result;
}

QString SuryoBatch::MultipliedByTable(const QString& quantity, const QString& multiplier) const
{
    const QPair<QString, QString> key(quantity, multiplier);
    auto it = products_.constFind(key);
    if (it == products_.constEnd())
        it = products_.insert(key, MultiplyQuantity(quantity, TextToInt(multiplier)));
    return it.value();
}

QString EngineHundredths(float x)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->Hundredths(x);
    return FormatByPattern(x, kHundredthsPattern);
}

QString EngineSiki(const QString& formula)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->Siki(formula);
    return ExactSiki(formula);
}

QString SuryoBatch::Height(double mm) const
{
    const quint64 key = std::bit_cast<quint64>(mm);
    auto it = heights_.constFind(key);
    if (it == heights_.constEnd())
        it = heights_.insert(key, HeightText(mm));
    return it.value();
}

QString EngineHeight(double mm)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->Height(mm);
    return HeightText(mm);
}

QString EngineMeter(float x, quint8 mode)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->Meter(x, mode);
    return FormatMeter(x, mode);
}

QString SuryoBatch::ZumenBaisu(const QString& zumenNo) const
{
    if (ZumenList.constData() != zumenData_ || ZumenList.size() != zumenSize_)
        return GetZumenBaisu(zumenNo);
    auto it = baisus_.constFind(zumenNo);
    if (it == baisus_.constEnd())
        it = baisus_.insert(zumenNo, GetZumenBaisu(zumenNo));
    return it.value();
}

void SuryoBatch::TateguSize(const QString& key, float& w, float& h, QString& sizeText, float& sillH) const
{
    if (TateguSizeList.constData() != sizeData_ || TateguSizeList.size() != sizeSize_) {
        GetTateguSize(key, w, h, sizeText, sillH);
        return;
    }
    auto it = sizes_.constFind(key);
    if (it == sizes_.constEnd()) {
        // What GetTateguSize leaves untouched without a match stays as the caller had it.
        FittingSize f;
        f.Found = false;
        for (const TateguSizeRec& r : std::as_const(TateguSizeList))
            if (r.Key == key)
                f.Found = true;
        GetTateguSize(key, f.W, f.H, f.Text, f.Sill);
        it = sizes_.insert(key, f);
    }
    w = it->W;
    h = it->H;
    if (it->Found) {
        sizeText = it->Text;
        sillH = it->Sill;
    }
}

namespace {

// Writes the packed code-and-index numbers first to last (in index order) by code, each
// code's in index order: a record holds elements of a few parts, so they are counted out
// by code; many codes are sorted.
void SortByCode(qint64* first, qint64* last, qint16* codes, int* elems)
{
    constexpr int kFewCodes = 16;
    qint16 distinct[kFewCodes];
    int counts[kFewCodes];
    int nDistinct = 0;
    bool few = true;
    for (const qint64* p = first; p != last && few; ++p) {
        const qint16 code = static_cast<qint16>(*p >> 32);
        int d = 0;
        while (d < nDistinct && distinct[d] != code)
            ++d;
        if (d == nDistinct) {
            if (nDistinct == kFewCodes) {
                few = false;
                break;
            }
            distinct[nDistinct] = code;
            counts[nDistinct++] = 0;
        }
        ++counts[d];
    }
    if (!few) {
        std::sort(first, last);
        for (const qint64* p = first; p != last; ++p) {
            *codes++ = static_cast<qint16>(*p >> 32);
            *elems++ = static_cast<int>(*p & 0xffffffff);
        }
        return;
    }
    // The codes in ascending order, each with where its run starts.
    int order[kFewCodes];
    for (int d = 0; d < nDistinct; ++d)
        order[d] = d;
    std::sort(order, order + nDistinct, [&](int a, int b) { return distinct[a] < distinct[b]; });
    int start[kFewCodes];
    int at = 0;
    for (int j = 0; j < nDistinct; ++j) {
        start[order[j]] = at;
        at += counts[order[j]];
    }
    for (const qint64* p = first; p != last; ++p) {
        const qint16 code = static_cast<qint16>(*p >> 32);
        int d = 0;
        while (distinct[d] != code)
            ++d;
        const int to = start[d]++;
        codes[to] = code;
        elems[to] = static_cast<int>(*p & 0xffffffff);
    }
}

} // namespace

namespace {

// The counted elements of one share of the store's records, sorted out on a thread of its
// own: each record's places are counted from the start of the share until the shares are
// put one after the other.
struct RecordShare {
    int from = 0;
    int to = 0;
    std::vector<qint16> codes;
    std::vector<int> elems;
    std::vector<quint8> gives;
};

template <typename RecordParts>
void SortOutShare(RecordShare& share, std::vector<RecordParts>& records, const QHash<QString, float>& scales)
{
    std::vector<qint64> counted;
    for (int recIndex = share.from; recIndex < share.to; ++recIndex) {
        RecordParts& r = records[static_cast<size_t>(recIndex)];
        const MainDRec& rec = MainDList.at(recIndex);
        r.Scale = scales.value(rec.ZumenNo, 0.0f);
        // Each list's counted elements, the part code and the index packed into one
        // number.
        counted.clear();
        int ends[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const QList<ElemRec>& list = ElemList(rec, static_cast<ElemListKind>(k));
            const qsizetype n = list.size();
            r.Sizes[k] = n;
            for (qsizetype i = 0; i < n; ++i) {
                const ElemRec& elem = list.at(i);
                qint16 part = 0;
                const QString& status = elem.Status;
                if (status.size() == 1 && status.front() == u'1' && ReadBuiCodeText(elem.BuiCode, part))
                    counted.push_back((qint64(part) << 32) | qint64(i));
            }
            ends[k] = static_cast<int>(counted.size());
        }
        const size_t base = share.codes.size();
        share.codes.resize(base + counted.size());
        share.elems.resize(base + counted.size());
        share.gives.resize(base + counted.size(), 0);
        for (int k = 0, from = 0; k < 3; from = ends[k], ++k) {
            r.Start[k] = static_cast<int>(base) + from;
            SortByCode(counted.data() + from, counted.data() + ends[k], share.codes.data() + base + from,
                       share.elems.data() + base + from);
        }
        r.Start[3] = static_cast<int>(base + counted.size());
        // Whether each line may give a length quantity, for the parts of the length
        // groups (the only ones that ask), read in this pass rather than by every call
        // that visits the line.
        for (int j = r.Start[0]; j < r.Start[1]; ++j) {
            const qint16 part = share.codes[size_t(j)];
            if (GroupOfPart(part) == SuryoGroup::Length)
                share.gives[size_t(j)] =
                    LineMayGiveQuantity(rec.Lines.at(share.elems[size_t(j)]), PartCodeText(part).view()) ? 1 : 0;
        }
    }
}

// Threads kept for the calls a batch makes side by side, so that a run of many short runs
// (the parts a user clicks through) does not start and end threads for each. One set of
// calls uses them at a time; calls made while they are in use start threads of their own.
class CallThreads {
public:
    static CallThreads& Instance()
    {
        static CallThreads threads;
        return threads;
    }

    // Starts job on count threads, started as needed and kept; false, and nothing started,
    // while the threads serve other calls or when the system gives none.
    bool Start(int count, const std::function<void()>& job)
    {
        std::unique_lock<std::mutex> hold(lock_);
        if (job_)
            return false;
        try {
            while (int(threads_.size()) < count)
                threads_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // Those the system gave serve.
        }
        if (threads_.empty())
            return false;
        job_ = &job;
        wanted_ = std::min(count, int(threads_.size()));
        taken_ = 0;
        finished_ = 0;
        wake_.notify_all();
        return true;
    }

    // Waits until every thread started by Start has finished its job.
    void Wait()
    {
        std::unique_lock<std::mutex> hold(lock_);
        done_.wait(hold, [this] { return finished_ == wanted_; });
        job_ = nullptr;
    }

private:
    CallThreads() = default;
    ~CallThreads()
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            quit_ = true;
            wake_.notify_all();
        }
        for (std::thread& t : threads_)
            t.join();
    }

    void Serve()
    {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [this] { return quit_ || (job_ && taken_ < wanted_); });
            if (quit_)
                return;
            ++taken_;
            const std::function<void()>& job = *job_;
            hold.unlock();
            try {
                job();
            } catch (...) {
                // A job hands what its calls throw to the thread that waits for it; nothing
                // may end this thread with the job half done.
            }
            hold.lock();
            if (++finished_ == wanted_)
                done_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    const std::function<void()>* job_ = nullptr;
    int wanted_ = 0;
    int taken_ = 0;
    int finished_ = 0;
    bool quit_ = false;
};

// The most threads a run of calls over the store keeps busy, the calling thread counted
// (it works too): the cores given, up to eight. One core leaves the calling thread alone.
int MostThreads() { return std::clamp(UsableCores(), 1, 8); }

// The threads for so many jobs, one job a thread at most.
int ThreadsFor(qsizetype jobs, int most) { return static_cast<int>(std::clamp<qsizetype>(jobs, 1, most)); }

} // namespace

void SuryoBatch::SortOutRecords(StoreTables& t) const
{
    const int n = static_cast<int>(storeSize_);
    t.Records.assign(static_cast<size_t>(n), RecordParts{});
    // The records in shares of about equal element counts, one share per thread; a small
    // store is sorted out on this thread alone.
    constexpr qsizetype kElementsPerThread = 20000;
    const int threads = ThreadsFor(t.ElementCount / kElementsPerThread, MostThreads());
    std::vector<RecordShare> shares(static_cast<size_t>(threads));
    {
        const qsizetype perShare = t.ElementCount / threads + 1;
        qsizetype seen = 0;
        int s = 0;
        for (int i = 0; i < n; ++i) {
            const MainDRec& rec = MainDList.at(i);
            seen += rec.Lines.size() + rec.Areas.size() + rec.Dots.size();
            if (s + 1 < threads && seen >= perShare * (s + 1)) {
                shares[size_t(s)].to = i + 1;
                shares[size_t(s + 1)].from = i + 1;
                ++s;
            }
        }
        shares.resize(size_t(s + 1));
        shares.back().to = n;
    }
    {
        // What a share's sorting out throws is handed on here once every thread has ended.
        std::vector<std::exception_ptr> thrown(shares.size());
        const auto sortOut = [&](size_t s) {
            try {
                SortOutShare(shares[s], t.Records, t.Scales);
            } catch (...) {
                thrown[s] = std::current_exception();
            }
        };
        std::vector<std::thread> workers;
        size_t started = 1;
        try {
            workers.reserve(shares.size() - 1);
            for (; started < shares.size(); ++started)
                workers.emplace_back(sortOut, started);
        } catch (...) {
            // The system gives no more threads: this one sorts out the shares left.
        }
        sortOut(0);
        for (size_t s = started; s < shares.size(); ++s)
            sortOut(s);
        for (std::thread& w : workers)
            w.join();
        for (const std::exception_ptr& e : thrown)
            if (e)
                std::rethrow_exception(e);
    }
    // The shares one after the other.
    size_t total = 0;
    for (const RecordShare& share : shares)
        total += share.codes.size();
    t.Codes.reserve(total);
    t.Elems.reserve(total);
    t.Gives.reserve(total);
    for (const RecordShare& share : shares) {
        const int base = static_cast<int>(t.Codes.size());
        for (int i = share.from; i < share.to; ++i)
            for (int& start : t.Records[size_t(i)].Start)
                start += base;
        t.Codes.insert(t.Codes.end(), share.codes.begin(), share.codes.end());
        t.Elems.insert(t.Elems.end(), share.elems.begin(), share.elems.end());
        t.Gives.insert(t.Gives.end(), share.gives.begin(), share.gives.end());
    }
}

const SuryoBatch::RecordParts& SuryoBatch::Record(int recIndex) const
{
    StoreTables& t = *tables_;
    // Every record is sorted out at the first ask: a batch serves runs over the whole
    // store, and the tables are kept for the next batch until the store changes.
    if (t.Records.empty()) {
        try {
            SortOutRecords(t);
        } catch (...) {
            // Nothing half sorted out stays: the next ask starts afresh.
            t.Records.clear();
            t.Codes.clear();
            t.Elems.clear();
            t.Gives.clear();
            throw;
        }
    }
    return t.Records[static_cast<size_t>(recIndex)];
}

namespace {

// Refusals are noted rather than told on this thread while it lives.
class QuietRefusals {
public:
    QuietRefusals() : was_(gQuietRefusal) { gQuietRefusal = true; }
    ~QuietRefusals() { gQuietRefusal = was_; }
    QuietRefusals(const QuietRefusals&) = delete;
    QuietRefusals& operator=(const QuietRefusals&) = delete;

private:
    bool was_;
};

} // namespace

void SuryoBatch::Calls(qsizetype n, const std::function<SuryoRec(qsizetype, quint8&)>& call,
                       const std::function<bool(qsizetype, const SuryoOutcome&)>& take) const
{
    // The calls run side by side only under the batch the engine reads from now, over the
    // store as it stands; what they share is made on this thread before any other starts:
    // the store's record groups and every record sorted out. Under a batch the store has
    // left behind (or one a newer batch of this thread hides) the calls look the store up
    // afresh, which makes the groups again without a lock: they run here, one at a time.
    const bool current = Active() == this;
    if (current) {
        StoreGroups();
        if (storeSize_ > 0)
            Record(0);
    }
    const auto run = [&call](qsizetype i, SuryoOutcome& o) {
        gRefused = false;
        o.Result = call(i, o.Missing);
        o.Refused = gRefused;
    };
    const auto runHere = [&] {
        // On this thread, under the batch it runs under; what a call or the taker throws
        // goes on to the caller as it comes.
        const QuietRefusals quiet;
        for (qsizetype i = 0; i < n; ++i) {
            SuryoOutcome o;
            run(i, o);
            if (!take(i, o))
                break;
        }
    };
    // The calls in runs, each run taken by one thread: runs of a few calls when there are
    // many, so that neighbouring calls (mostly over the same records) stay on one thread,
    // and enough of them that the threads share the work evenly.
    const int most = MostThreads();
    const qsizetype kRun = std::clamp<qsizetype>(n / (ThreadsFor(n, most) * 16), 1, 32);
    const qsizetype runs = (n + kRun - 1) / kRun;
    // The threads that work the runs, this one among them: it works out runs too while it
    // waits for the next outcomes.
    const int threads = ThreadsFor(runs, most);
    if (!current || threads <= 1) {
        runHere();  // one run, or one core
        return;
    }
    const int helpers = threads - 1;
    // The threads work out the runs, each taking the next one not yet taken under a batch
    // of its own that shares this one's store tables and keeps its own formula values,
    // texts and item sets; this thread hands the outcomes to take in order as they come.
    // Each thread lets go of what its outcomes hold once they are taken, so that the
    // memory goes back where it came from.
    std::vector<SuryoOutcome> outcomes(static_cast<size_t>(n));
    constexpr int kWorkedOut = 1;
    constexpr int kTaken = 2;
    std::unique_ptr<std::atomic<int>[]> states(new std::atomic<int>[size_t(runs)]);
    for (qsizetype r = 0; r < runs; ++r)
        states[size_t(r)].store(0, std::memory_order_relaxed);
    // A call that throws ends its run: the call and what it threw, written by the thread
    // that works the run out before it says so. The outcomes before it are taken as if
    // the calls were made one at a time, and then the throw goes on to the caller.
    struct Thrown {
        qsizetype at = 0;
        std::exception_ptr what;
    };
    std::vector<Thrown> thrown(static_cast<size_t>(runs));
    std::atomic<qsizetype> next = 0;
    std::atomic<bool> stopped = false;
    // The first run known to have thrown: none after it is wanted.
    std::atomic<qsizetype> thrownRun = runs;
    const auto wanted = [&](qsizetype r) { return r <= thrownRun.load(std::memory_order_relaxed); };
    const auto workOut = [&](qsizetype r) {
        const qsizetype end = std::min(n, (r + 1) * kRun);
        qsizetype i = r * kRun;
        try {
            for (; i < end; ++i)
                run(i, outcomes[size_t(i)]);
        } catch (...) {
            thrown[size_t(r)] = {i, std::current_exception()};
            qsizetype first = thrownRun.load();
            while (r < first && !thrownRun.compare_exchange_weak(first, r)) {
            }
        }
    };
    const auto work = [&] {
        try {
            std::vector<qsizetype> mine;
            mine.reserve(size_t(runs));  // so that noting a run worked out never throws
            {
                const SuryoBatch own(*this, WorkerTag{});
                gQuietRefusal = true;
                for (qsizetype r = next++; r < runs && !stopped.load(std::memory_order_relaxed) && wanted(r);
                     r = next++) {
                    workOut(r);
                    mine.push_back(r);
                    states[size_t(r)].fetch_or(kWorkedOut, std::memory_order_release);
                    states[size_t(r)].notify_all();
                }
            }
            for (qsizetype r : mine) {
                std::atomic<int>& state = states[size_t(r)];
                for (int v = state.load(std::memory_order_acquire); !(v & kTaken);
                     v = state.load(std::memory_order_acquire))
                    state.wait(v, std::memory_order_acquire);
                for (qsizetype i = r * kRun; i < std::min(n, (r + 1) * kRun); ++i)
                    outcomes[size_t(i)] = SuryoOutcome{};
            }
        } catch (...) {
            // Only what comes before the first run can throw here (the calls' throws are
            // kept with their runs): such a thread takes no run.
        }
    };
    // While the run to hand on is not worked out yet, this thread works out the next run
    // no thread has taken, rather than wait; it lets go of those runs' outcomes itself.
    std::vector<bool> here(size_t(runs), false);
    const auto workHere = [&](qsizetype r) {
        const QuietRefusals quiet;
        workOut(r);
        here[size_t(r)] = true;
    };
    const auto letGo = [&](qsizetype r) {
        if (here[size_t(r)]) {
            for (qsizetype i = r * kRun; i < std::min(n, (r + 1) * kRun); ++i)
                outcomes[size_t(i)] = SuryoOutcome{};
            return;
        }
        states[size_t(r)].fetch_or(kTaken, std::memory_order_release);
        states[size_t(r)].notify_all();
    };
    // What a call or the taker threw goes on to the caller only after every thread has
    // ended its part of this run, and the kept threads are free for the next. Nothing
    // that can throw stands between the start of the threads and the watch for throws.
    const std::function<void()> job = work;
    std::vector<std::thread> workers;
    std::exception_ptr failure;
    qsizetype letGoFrom = 0;  // the first run not let go of
    CallThreads& kept = CallThreads::Instance();
    const bool onKept = kept.Start(helpers, job);
    try {
        if (!onKept) {
            try {
                workers.reserve(size_t(helpers));
                for (int w = 0; w < helpers; ++w)
                    workers.emplace_back(work);
            } catch (const std::system_error&) {
                // The system gives no more threads: those it gave take every run.
            }
        }
        for (qsizetype r = 0; r < runs && (onKept || !workers.empty()); ++r) {
            std::atomic<int>& state = states[size_t(r)];
            while (!here[size_t(r)] && !(state.load(std::memory_order_acquire) & kWorkedOut)) {
                const qsizetype free = next++;
                if (free < runs) {
                    if (wanted(free))
                        workHere(free);
                    continue;
                }
                const int v = state.load(std::memory_order_acquire);
                if (!(v & kWorkedOut))
                    state.wait(v, std::memory_order_acquire);
            }
            const Thrown& t = thrown[size_t(r)];
            const qsizetype end = t.what ? t.at : std::min(n, (r + 1) * kRun);
            bool goOn = true;
            for (qsizetype i = r * kRun; i < end && goOn; ++i)
                goOn = take(i, outcomes[size_t(i)]);
            if (goOn && t.what) {
                failure = t.what;
                break;
            }
            letGo(r);
            letGoFrom = r + 1;
            if (!goOn)
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // No run is taken any more, and what the threads have worked out is theirs to let go
    // of; every thread has let go of its outcomes when its job ends.
    stopped = true;
    for (qsizetype rest = letGoFrom; rest < runs; ++rest)
        letGo(rest);
    if (onKept)
        kept.Wait();
    for (std::thread& w : workers)
        w.join();
    if (failure)
        std::rethrow_exception(failure);
    if (!onKept && workers.empty())
        runHere();  // no thread to be had
}

bool NoteRefusedPart()
{
    if (!gQuietRefusal)
        return false;
    gRefused = true;
    return true;
}

bool SuryoBatch::CountedElems(int recIndex, ElemListKind list, qint16 part, const int*& first,
                              const int*& end, const quint8*& gives) const
{
    if (recIndex < 0 || recIndex >= storeSize_)
        return false;
    const RecordParts& r = Record(recIndex);
    const int k = static_cast<int>(list);
    // A list whose size changed in place since is read afresh, like the whole store is
    // when it changes size.
    if (ElemList(MainDList.at(recIndex), list).size() != r.Sizes[k])
        return false;
    StoreTables& t = *tables_;
    const auto codes = t.Codes.cbegin();
    const auto [lo, hi] = std::equal_range(codes + r.Start[k], codes + r.Start[k + 1], part);
    first = t.Elems.data() + (lo - codes);
    end = t.Elems.data() + (hi - codes);
    gives = list == ElemListKind::Lines ? t.Gives.data() + (lo - codes) : nullptr;
    return true;
}

float SuryoBatch::RecordScale(int recIndex) const { return Record(recIndex).Scale; }

const QString* SuryoBatch::RecordBaisuOf(int recIndex) const
{
    if (recIndex < 0 || recIndex >= storeSize_ || ZumenList.constData() != zumenData_
        || ZumenList.size() != zumenSize_)
        return nullptr;
    if (recordBaisus_.empty()) {
        recordBaisus_.resize(static_cast<size_t>(storeSize_));
        hasRecordBaisu_.resize(static_cast<size_t>(storeSize_), false);
    }
    const size_t i = static_cast<size_t>(recIndex);
    if (!hasRecordBaisu_[i]) {
        // Equal multipliers share one text, so that the products worked out for one record
        // are found again for the next by where their texts lie.
        const QString baisu = RecordBaisu(MainDList.at(recIndex), 1);
        auto it = baisuTexts_.constFind(baisu);
        if (it == baisuTexts_.constEnd())
            it = baisuTexts_.insert(baisu, baisu);
        recordBaisus_[i] = it.value();
        hasRecordBaisu_[i] = true;
    }
    return &recordBaisus_[i];
}

QString EngineZumenBaisu(const QString& zumenNo)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->ZumenBaisu(zumenNo);
    return GetZumenBaisu(zumenNo);
}

void EngineTateguSize(const QString& key, float& w, float& h, QString& sizeText, float& sillH)
{
    if (const SuryoBatch* batch = SuryoBatch::Active()) {
        batch->TateguSize(key, w, h, sizeText, sillH);
        return;
    }
    GetTateguSize(key, w, h, sizeText, sillH);
}

float EngineZumenScale(const QString& zumenNo)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->ZumenScale(zumenNo);
    return IndexedZumenScale(zumenNo);
}

} // namespace tv
