#pragma once
// The palette and the line-colour types of the settings folder: read at start-up into
// PaletteColors, PaletteList and LineTypes, edited by the colour setting window.
#include "store/globals.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

// A palette component as the palette file writes it: the number at the start of the
// field, rounded to a whole number with halves to the even neighbour, held in 16 bits
// (beyond that range it stops at the range's end).
qint16 PaletteComponent(const QString& field);
// The colour value of a palette record: each component clipped to 0..255.
Colour PaletteColour(const PaletteRec& rec);

// The palette of the palette file's lines: every line holding "," is the next palette
// number; its first three fields are red, green and blue (a missing field reads 0).
void ParsePaletteLines(const QStringList& lines, QList<Colour>& colours,
                       QList<PaletteRec>& records);
// The line-colour types of the type file's lines: every line holding ",", unchanged.
QStringList ParseLineTypeLines(const QStringList& lines);

// Empties the palette, sets DefLineColor and reads "set/Linecolor.ini" into PaletteColors
// and PaletteList. A missing or unreadable file leaves the palette empty and gives false
// (reported). A file of fewer than twelve colours is filled up from the default palette.
bool LoadPalette();

// The number of palette colours.
constexpr int kPaletteSize = 12;
QString PalettePath();
QString BasePalettePath();
// The palette file's lines, "R,G,B" per colour.
QStringList PaletteFileLines(const QList<PaletteRec>& records);
// Fills records up to twelve colours with base's colours of the same numbers, black where
// base has none.
void PadPalette(QList<PaletteRec>& records, const QList<PaletteRec>& base);
// The default palette of "set/BaseLinecolor.ini", padded to twelve colours with black.
// False when the file can't be read (reported).
bool ReadBasePalette(QList<PaletteRec>& records);
// Makes records the palette: PaletteList and PaletteColors.
void SetPalette(const QList<PaletteRec>& records);
// Reads "set/LinecolorType.ini" into LineTypes; as LoadPalette for a missing file.
bool LoadLineTypes();

} // namespace tv
