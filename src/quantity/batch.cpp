// The batch scope of the quantity engine: what every call over a drawing would otherwise
// look up by scanning the whole element store, gathered once for a run of many calls.
#include "quantity/engine.h"

#include "quantity/kaiko.h"
#include "store/koumoku.h"
#include "store/numbers.h"
#include "store/zumen.h"

namespace tv {

namespace {

// The newest batch; each batch remembers the one it hides.
SuryoBatch* gTopBatch = nullptr;

const QString kScaleName = QStringLiteral("Scale");

} // namespace

SuryoBatch::SuryoBatch()
    : outer_(gTopBatch), storeData_(MainDList.constData()), storeSize_(MainDList.size()),
      itemData_(KoumokuDList.constData()), itemSize_(KoumokuDList.size())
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
    // A store loaded or grown since the batch was made is not the one it describes.
    if (MainDList.constData() != batch->storeData_ || MainDList.size() != batch->storeSize_)
        return nullptr;
    return batch;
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

bool SuryoBatch::ItemSet(qint16 part, int setNo, SuryoItemSet& set) const
{
    if (KoumokuDList.constData() != itemData_ || KoumokuDList.size() != itemSize_)
        return false;
    const qint64 key = (static_cast<qint64>(part) << 32) | static_cast<quint32>(setNo);
    auto it = itemSets_.constFind(key);
    if (it == itemSets_.constEnd())
        it = itemSets_.insert(key, LookupItemSet(part, setNo));
    set = it.value();
    return true;
}

float EngineZumenScale(const QString& zumenNo)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->ZumenScale(zumenNo);
    return GetZumenScale(zumenNo);
}

} // namespace tv
