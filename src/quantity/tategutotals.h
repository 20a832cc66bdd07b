#pragma once
// Fitting totals: the rows the fittings estimate stored for one fitting key, named and
// given their unit and work type for the totals windows (part code 100).
#include "quantity/engine.h"

namespace tv {

// The take-off rows of fitting key for kind: "硝子", "硝子ｼｰﾙ", "枠詰め", or a work type
// (which selects the area and length items of every kind).
SuryoRec CalcTateguSuryo(const QString& key, const QString& kind);

// The caption of a glass area class: "<2.18" gives "2.18m2以下", ">6.81" "6.81m2以上".
QString GetMensekiRangeText(const QString& text);

} // namespace tv
