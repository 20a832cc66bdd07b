#pragma once
// The operation guide under the drawing: what the current tool expects next.
#include <QString>

namespace tv {

struct GuideInput {
    int Category = -1;       // tab
    int Kind = -1;           // input kind
    int InpStep = 0;         // clicks fixed
    int LastCmdNo = -1;
    bool Rensen = false;     // "連続線" chosen
    bool KukakuNai = true;   // "区画内計上" chosen
    int PlaceText = 0;       // 1 copy, 2 compartment copy, 3 compartment move
};

QString GuideText(const GuideInput& in);

} // namespace tv
