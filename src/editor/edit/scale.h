#pragma once
// The scale of a drawing: its one live "Scale" record, and the factors of stored scale
// records completed when the editor opens.
#include <QString>

namespace tv {

// True when the element store holds a live "Scale" record of the open drawing (names and
// status compared without regard to letter case).
bool HasScale();
bool IsScaleSet();

// Every live "Scale" record of every drawing whose factor (Info(1)) is empty gets the
// real length (Info(2)) divided by the length of its first line, in double precision,
// as text. A record without a line of four coordinates keeps its empty factor.
void CompleteScaleFactors();

// A double in its general decimal form: at most 15 significant digits, no trailing zeros,
// an exponent written with "E".
QString GeneralDoubleText(double v);

} // namespace tv
