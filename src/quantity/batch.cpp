// The batch scope of the quantity engine: what every call over a drawing would otherwise
// look up by scanning the whole element store, gathered once for a run of many calls.
#include "quantity/engine.h"

#include "quantity/groups.h"
#include "quantity/kaiko.h"
#include "quantity/section.h"
#include "store/formula.h"
#include "store/koumoku.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/recordgroups.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tv {

namespace {

// The newest batch; each batch remembers the one it hides.
SuryoBatch* gTopBatch = nullptr;

const QString kScaleName = QStringLiteral("Scale");
const QString kKaikoName = QStringLiteral("Kaiko");
const QString kPartitionCode = QStringLiteral("19");
const QString kHundredthsPattern = QStringLiteral("#0.00");

} // namespace

float IndexedZumenScale(const QString& zumenNo)
{
    // The rule of GetZumenScale: the last live "Scale" record of the drawing wins.
    const QList<int>& scales = StoreGroups().OfDrawingName(zumenNo, kScaleName);
    return scales.isEmpty() ? 0.0f : StoredSingle(ReadNumber(MainDList.at(scales.last()).Info[1]));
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
            t->Scales.insert(zumenNo, StoredSingle(ReadNumber(MainDList.at(scales.last()).Info[1])));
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
      tables_(TablesOfStore()), itemData_(KoumokuDList.constData()), itemSize_(KoumokuDList.size()),
      zumenData_(ZumenList.constData()), zumenSize_(ZumenList.size()),
      sizeData_(TateguSizeList.constData()), sizeSize_(TateguSizeList.size())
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
    // A store grown, cut back or moved since the batch was made is not the one it
    // describes (an edit in place cannot be seen: the holder promises none).
    if (MainDList.constData() != batch->storeData_ || MainDList.size() != batch->storeSize_)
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
        it = siki_.insert(formula, CalcSiki(formula));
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
    if (it == products_.constEnd()) {
        QString formula;
        formula.reserve(quantity.size() + 1 + multiplier.size());
        formula += quantity;
        formula += QChar(u'*');
        formula += multiplier;
        it = products_.insert(key, Siki(formula));
    }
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
    return CalcSiki(formula);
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

// A line of a length part whose tuples have not been read yet.
constexpr quint8 kGivesUnknown = 2;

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

SuryoBatch::RecordParts& SuryoBatch::Record(int recIndex) const
{
    StoreTables& t = *tables_;
    if (t.Records.empty()) {
        t.Records.resize(static_cast<size_t>(storeSize_));
        t.Codes.reserve(static_cast<size_t>(t.ElementCount));
        t.Elems.reserve(static_cast<size_t>(t.ElementCount));
        t.Gives.reserve(static_cast<size_t>(t.ElementCount));
    }
    RecordParts& r = t.Records[static_cast<size_t>(recIndex)];
    if (r.Built)
        return r;
    r.Built = true;
    const MainDRec& rec = MainDList.at(recIndex);
    // Each list's counted elements, the part code and the index packed into one number;
    // for the lines also whether each may give a length quantity, read in this one pass
    // over the record rather than by every call that visits the line.
    thread_local std::vector<qint64> counted;
    thread_local std::vector<quint8> lineGives;  // by line index
    counted.clear();
    lineGives.assign(static_cast<size_t>(rec.Lines.size()), 0);
    int ends[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const QList<ElemRec>& list = ElemList(rec, static_cast<ElemListKind>(k));
        const bool lines = k == 0;
        const qsizetype n = list.size();
        for (qsizetype i = 0; i < n; ++i) {
            const ElemRec& elem = list.at(i);
            qint16 part = 0;
            const QString& status = elem.Status;
            if (status.size() == 1 && status.front() == u'1' && ReadBuiCodeText(elem.BuiCode, part)) {
                counted.push_back((qint64(part) << 32) | qint64(i));
                // Only the length groups ask whether a line gives anything; that is read
                // from its tuples when a call first asks for its part, right before the
                // call reads them itself.
                if (lines && GroupOfPart(part) == SuryoGroup::Length)
                    lineGives[size_t(i)] = kGivesUnknown;
            }
        }
        ends[k] = static_cast<int>(counted.size());
    }
    // The tables hold room for every element the store had when the batch was made; a
    // record that grew in place since (which the holder promised not to do) is read by
    // every call instead, so that no place handed out ever moves.
    const size_t base = t.Codes.size();
    if (base + counted.size() > t.Codes.capacity())
        return r;
    r.Indexed = true;
    for (int k = 0; k < 3; ++k)
        r.Sizes[k] = ElemList(rec, static_cast<ElemListKind>(k)).size();
    t.Codes.resize(base + counted.size());
    t.Elems.resize(base + counted.size());
    t.Gives.resize(base + counted.size());
    for (int k = 0, from = 0; k < 3; from = ends[k], ++k) {
        r.Start[k] = static_cast<int>(base) + from;
        SortByCode(counted.data() + from, counted.data() + ends[k], t.Codes.data() + base + from,
                   t.Elems.data() + base + from);
    }
    r.Start[3] = static_cast<int>(base + counted.size());
    for (int j = r.Start[0]; j < r.Start[1]; ++j)
        t.Gives[size_t(j)] = lineGives[size_t(t.Elems[size_t(j)])];
    return r;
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
    if (!r.Indexed || ElemList(MainDList.at(recIndex), list).size() != r.Sizes[k])
        return false;
    StoreTables& t = *tables_;
    const auto codes = t.Codes.cbegin();
    const auto [lo, hi] = std::equal_range(codes + r.Start[k], codes + r.Start[k + 1], part);
    first = t.Elems.data() + (lo - codes);
    end = t.Elems.data() + (hi - codes);
    gives = nullptr;
    if (list == ElemListKind::Lines) {
        quint8* g = t.Gives.data() + (lo - codes);
        const QList<ElemRec>& lines = MainDList.at(recIndex).Lines;
        for (qsizetype j = 0; j < hi - lo; ++j)
            if (g[j] == kGivesUnknown)
                g[j] = LineMayGiveQuantity(lines.at(first[j]), PartCodeText(part).view()) ? 1 : 0;
        gives = g;
    }
    return true;
}

float SuryoBatch::RecordScale(int recIndex) const
{
    RecordParts& r = Record(recIndex);
    if (!r.HasScale) {
        r.Scale = ZumenScale(MainDList.at(recIndex).ZumenNo);
        r.HasScale = true;
    }
    return r.Scale;
}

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
