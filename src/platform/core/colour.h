#pragma once
// Colour values as the program stores and passes them, and the hover colour of the label
// buttons.
#include <QtGlobal>

namespace tv {

// A colour is red + 256 * green + 65536 * blue.
using Colour = qint32;
constexpr Colour MakeColour(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int ColourRed(Colour c) { return c & 0xFF; }
constexpr int ColourGreen(Colour c) { return (c >> 8) & 0xFF; }
constexpr int ColourBlue(Colour c) { return (c >> 16) & 0xFF; }

// The text of a term the totals leave out, wherever the terms are listed.
constexpr Colour kLeftOutTextColour = MakeColour(192, 0, 0);

// The program-wide text colour under the pointer (a start-up default).
extern Colour HoverColor;

} // namespace tv
