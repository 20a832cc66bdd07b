#pragma once
// The pick list: the segments of the open drawing that the pointer may snap to or pick for
// the current input kind, and the snap ends, in model units (independent of pan and zoom).
#include "editor/display/displaystate.h"
#include "store/maindata.h"

#include <QList>
#include <QString>

namespace tv {

// What a build reads.
struct PickListArgs {
    int InputKind = -1;
    int BuiCode = -1;
    QString ZumenNo;
    float BaseZoom = 1.0f;
    float ViewOrgX = 0.0f;
    float ViewOrgY = 0.0f;
    bool ShowSubLines = false;  // "補助線を表示"
    float Scale = 0.0f;         // the drawing's scale (casing sides of kind 28 only)
};

// Replaces the pick list and the four end-point arrays of disp from the store.
void BuildPickList(const PickListArgs& args, const MainStore& data, DisplayState& disp);

} // namespace tv
