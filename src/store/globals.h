#pragma once
// Program-wide state shared by every window: the start-up defaults, the data root with
// the work-file slot table, the current project and the trace editor's current state.
#include "platform/core/colour.h"
#include "platform/core/datatree.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tv {

struct PaletteRec {
    qint16 R = 0;
    qint16 G = 0;
    qint16 B = 0;
};

// Start-up defaults; HoverColor lies with the colour type in platform/core/colour.h.
extern int NoWheelHook;
extern float BaseZoom;
extern Colour FormBackColor;
extern Colour AltBackColor;
extern Colour DefLineColor;

// The data root RootDir and the paths of its tree are in platform/core/datatree.h.
extern QString BukkenName;
extern QString BukkenPath;

// What an action that reads or writes project data says while no project is current.
inline const QString kNoProjectMessage =
    QStringLiteral("物件が開かれていません。新規作成するか、開いてください。");
// True when a project is current (both its name and its file are known).
bool HasCurrentProject();
// Shows the no-project message and gives false when no project is current.
bool RequireCurrentProject();

// Palette and line-colour types; entry k is palette number / line-colour type k.
extern QList<Colour> PaletteColors;
extern QList<PaletteRec> PaletteList;
extern QStringList LineTypes;

// The work-file slot table: 21 entries, 0 to 10 used.
constexpr int kWorkSlots = 21;
extern std::array<QString, kWorkSlots> WorkPaths;
extern std::array<QString, kWorkSlots> WorkTags;
enum WorkSlot {
    SlotKihon = 0,
    SlotZumenName = 1,
    SlotMainData = 2,  // KariSave-1.txt
    SlotKousyuTotals = 3,  // KariSave-2.txt
    SlotTategu = 4,  // KariSave-3.txt
    SlotKari4 = 5,
    SlotKari5 = 6,
    SlotKoumoku = 7,  // KoumokuData.ini
    SlotTuikaTani = 8,
    SlotTateguSize = 9,
    SlotTuikaKousyu = 10,
};
constexpr int kUsedWorkSlots = 11;

// Trace editor state read by the store, the geometry and the engine.
extern QString CurZumenNo;
extern QString CurKind;
extern qint16 CurBuiCode;
extern qint16 CurInputKind;
extern int CurSetNo;
extern float CurZoom;
extern float CurScale;
extern float ViewOrgX;
extern float ViewOrgY;
// 1 once an engine caller met an element without the height it needs.
extern quint8 HeightMissing;

// Sets the data root and fills the work-file slot table from it.
void SetRootDir(const QString& root);

// Puts every program-wide value back to its start-up default (colours, zoom, empty
// project, empty palette, editor state); the root and slot table are kept.
void ResetProgramState();

} // namespace tv
