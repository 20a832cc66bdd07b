#pragma once
// The start-up steps that read the data tree, as plain routines: the program-wide
// defaults, the current project from "set/BukkenName.ini", the palette and the
// line-colour types, and the rule for the main window's file label.
#include "platform/core/textfile.h"
#include "store/globals.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTranslator;

namespace tv {

// The captions and messages of start-up and of the main menu.
inline const QString kMainCaption = QStringLiteral("Mox【ミルダ】Lite");
inline const QString kSecondInstanceMessage = QStringLiteral("重複起動はできません。");
inline const QString kNoProjectMessage =
    QStringLiteral("物件が開かれていません。新規作成するか、開いてください。");
// What the file label shows for the project's main file.
inline const QString kMainFileLabel = QStringLiteral("基本積算");
// What the project labels show while no project is current.
inline const QString kNoProjectLabel = QStringLiteral("-");

// NoWheelHook, BaseZoom and the three window colours.
void SetStartupDefaults();

// Installs Qt's own Japanese texts, so that the buttons of the message boxes read
// "はい", "いいえ" and "キャンセル" as the estimator expects. The translator belongs to
// the application; nullptr when Qt's Japanese texts are not installed on this machine.
QTranslator* InstallJapaneseQtTexts();

// Reads the current project from "set/BukkenName.ini" into BukkenName and BukkenPath.
// The file holds the name on its first line and the path on its second (a path may hold
// ","; a name never does); a file holding both on one line, separated by ",", is read
// too. BukkenPath is the file of that name in the project's folder of this tree,
// whatever root the written path starts with. Without the file, with fewer than two
// fields, or with a name or file name that can't be a path level or does not decode
// cleanly from CP932, both stay empty: no project is current. False only when the file exists but cannot be read (reported).
bool ReadBukkenName();
// The same reading of "set/BukkenName.ini" into project and projectPath (both empty when
// the file names no project), leaving BukkenName and BukkenPath alone and reporting
// nothing.
ReadStatus ReadCurrentProject(QString& project, QString& projectPath);

// True when name may stand as one level of a path: not empty, not "." or "..", and
// without "/", "\" or NUL.
bool IsPathComponent(const QString& name);

// True when a project is current (both its name and its file are known).
bool HasCurrentProject();
// Shows the no-project message and gives false when no project is current.
bool RequireCurrentProject();

// The file name of a project file path without every ".qzw" (exact letter case); "\" and
// "/" both separate levels, so a path written on Windows gives its file name as well.
QString ProjectFileTitle(const QString& path);
// The file label: "基本積算" when the file's title equals the project name, else the title.
QString FileLabelText(const QString& bukkenPath, const QString& bukkenName);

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
