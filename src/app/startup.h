#pragma once
// The start-up steps that read the data tree, as plain routines: the program-wide
// defaults, the current project from "set/BukkenName.ini" and the rule for the main
// window's file label. The palette and the line-colour types it reads through the store.
#include "platform/core/textfile.h"
#include "platform/instance.h"
#include "store/globals.h"
#include "store/palette.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTranslator;

namespace tv {

// The captions and messages of start-up and of the main menu.
inline const QString kMainCaption = QStringLiteral("Mox【ミルダ】Lite");
inline const QString kSecondInstanceMessage = QStringLiteral("重複起動はできません。");
// What the file label shows for the project's main file.
inline const QString kMainFileLabel = QStringLiteral("基本積算");
// What the project labels show while no project is current.
inline const QString kNoProjectLabel = QStringLiteral("-");

// What a start refused at the lock tells (every refusal there, whatever stands in the way):
// kSecondInstanceMessage, the lock's path and, when the lock names who holds it, that
// program's machine and process number, a line each.
QString SecondInstanceMessage(const QString& lockPath, const std::optional<LockHolder>& holder);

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

// True when "set/BukkenName.ini" written with the project name and the path of its file
// reads back as that name and that file's name, so that the next start finds the very
// folder and file again, never a look-alike beside them. A name with ",", a line end, or a
// character CP932 can't hold or stores in another form (U+301C as U+FF5E) can't be read
// back, nor a file name holding "\" (a level of a Windows path) or such a character.
bool RecordReadsBack(const QString& name, const QString& path);
// True when name can be the current project's name: RecordReadsBack with its main file.
bool CanBeProjectName(const QString& name);

// True when name may stand as one level of a path: not empty, not "." or "..", and
// without "/", "\" or NUL.
bool IsPathComponent(const QString& name);

// The file name of a project file path without every ".qzw" (in any letter case); "\" and
// "/" both separate levels, so a path written on Windows gives its file name as well.
QString ProjectFileTitle(const QString& path);
// The file label: "基本積算" when the file is the project's main file (its title equals
// the project name letter case aside, and the main file's rule, MainAmong by the name its
// folder stands under, takes no other file of that folder before it), else the title.
QString FileLabelText(const QString& bukkenPath, const QString& bukkenName);

} // namespace tv
