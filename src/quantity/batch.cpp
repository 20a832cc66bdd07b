// The batch scope of the quantity engine: what every call over a drawing would otherwise
// look up by scanning the whole element store, gathered once for a run of many calls.
#include "quantity/engine.h"

#include "quantity/kaiko.h"
#include "store/formula.h"
#include "store/koumoku.h"
#include "store/numbers.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <bit>

namespace tv {

namespace {

// The newest batch; each batch remembers the one it hides.
SuryoBatch* gTopBatch = nullptr;

const QString kScaleName = QStringLiteral("Scale");
const QString kKaikoName = QStringLiteral("Kaiko");
const QString kPartitionCode = QStringLiteral("19");
const QString kHundredthsPattern = QStringLiteral("#0.00");

// Where the records named "Scale" and "Kaiko" of each drawing stand in the store, for
// calls made without a batch: each call then looks at those few records instead of every
// record. Taken afresh whenever the store has another size or place in memory (an
// append, a load, an undo); the status, scale and line of each record are read at every
// call, so that a record deleted or edited in place is seen. Records are created with
// their name and drawing and never get others, so the positions stay right while the
// store keeps its size and place.
struct NamedRecords {
    const MainDRec* data = nullptr;
    qsizetype size = -1;
    QHash<QString, QList<int>> scales;    // by drawing number
    QHash<QString, QList<int>> openings;  // by drawing number
};

const NamedRecords& CurrentNamedRecords()
{
    static NamedRecords index;
    if (index.data == MainDList.constData() && index.size == MainDList.size())
        return index;
    index = NamedRecords{};
    index.data = MainDList.constData();
    index.size = MainDList.size();
    for (int i = 0; i < MainDList.size(); ++i) {
        const MainDRec& r = MainDList.at(i);
        if (r.Name == kScaleName)
            index.scales[r.ZumenNo].append(i);
        else if (r.Name == kKaikoName)
            index.openings[r.ZumenNo].append(i);
    }
    return index;
}

} // namespace

float IndexedZumenScale(const QString& zumenNo)
{
    float scale = 0.0f;
    for (int i : CurrentNamedRecords().scales.value(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.Name == kScaleName && r.ZumenNo == zumenNo && r.Status == kStatusAlive)
            scale = StoredSingle(ReadNumber(r.Info[1]));
    }
    return scale;
}

QList<int> IndexedKaikoRecords(const QString& zumenNo)
{
    QList<int> out;
    for (int i : CurrentNamedRecords().openings.value(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (IsKaikoRecord(r) && r.ZumenNo == zumenNo)
            out.append(i);
    }
    return out;
}

SuryoBatch::SuryoBatch()
    : outer_(gTopBatch), storeData_(MainDList.constData()), storeSize_(MainDList.size()),
      itemData_(KoumokuDList.constData()), itemSize_(KoumokuDList.size()),
      zumenData_(ZumenList.constData()), zumenSize_(ZumenList.size()),
      sizeData_(TateguSizeList.constData()), sizeSize_(TateguSizeList.size())
{
    for (int i = 0; i < MainDList.size(); ++i) {
        const MainDRec& rec = MainDList.at(i);
        if (rec.Status != kStatusAlive)
            continue;
        // The rule of GetZumenScale: the last live "Scale" record of the drawing wins.
        if (rec.Name == kScaleName)
            scales_.insert(rec.ZumenNo, StoredSingle(ReadNumber(rec.Info[1])));
        else if (IsKaikoRecord(rec))
            openings_[rec.ZumenNo].append(ReadKaikoOpening(i));
        if (rec.BuiCode == kPartitionCode)
            partitions_[rec.ZumenNo].append(i);
    }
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
    const auto it = partitions_.constFind(zumenNo);
    return it == partitions_.constEnd() ? kNone : it.value();
}

float SuryoBatch::ZumenScale(const QString& zumenNo) const
{
    return scales_.value(zumenNo, 0.0f);
}

const QList<KaikoOpening>& SuryoBatch::Openings(const QString& zumenNo) const
{
    static const QList<KaikoOpening> kNone;
    const auto it = openings_.constFind(zumenNo);
    return it == openings_.constEnd() ? kNone : it.value();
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

bool SuryoBatch::ItemSet(qint16 part, int setNo, SuryoItemSet& set) const
{
    const SuryoItemSet* held = ItemSetRef(part, setNo);
    if (!held)
        return false;
    set = *held;
    return true;
}

QString SuryoBatch::Siki(const QString& formula) const
{
    auto it = siki_.constFind(formula);
    if (it == siki_.constEnd())
        it = siki_.insert(formula, CalcSiki(formula));
    return it.value();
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

void SuryoBatch::LineCoords(const QString& coords, float& x1, float& y1, float& x2, float& y2) const
{
    const QPair<quintptr, qsizetype> key(reinterpret_cast<quintptr>(coords.constData()), coords.size());
    auto it = lineCoords_.constFind(key);
    if (it == lineCoords_.constEnd()) {
        LineEnds e{};
        ReadLineCoords(coords, e.X1, e.Y1, e.X2, e.Y2);
        it = lineCoords_.insert(key, e);
    }
    x1 = it->X1;
    y1 = it->Y1;
    x2 = it->X2;
    y2 = it->Y2;
}

void EngineLineCoords(const QString& coords, float& x1, float& y1, float& x2, float& y2)
{
    if (const SuryoBatch* batch = SuryoBatch::Active()) {
        batch->LineCoords(coords, x1, y1, x2, y2);
        return;
    }
    ReadLineCoords(coords, x1, y1, x2, y2);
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
