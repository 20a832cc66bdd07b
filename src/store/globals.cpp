/*
 * Defines the program-wide state declared in globals.h, each with its start-up default, along with
 * the routines that check for a current project, fill the work-file slot table from the data root,
 * and restore the defaults. ResetProgramState repeats every initialiser written here, so a changed
 * default has to be changed in both places. RootDir and the slot table survive a reset.
 */
#include "store/globals.h"

#include "platform/core/messages.h"

namespace tv {

int NoWheelHook = 1;
float BaseZoom = 200.0f;
Colour FormBackColor = MakeColour(199, 228, 195);
Colour AltBackColor = MakeColour(232, 255, 255);
Colour DefLineColor = MakeColour(133, 175, 183);

QString BukkenName;
QString BukkenPath;

QList<Colour> PaletteColors;
QList<PaletteRec> PaletteList;
QStringList LineTypes;

std::array<QString, kWorkSlots> WorkPaths;
std::array<QString, kWorkSlots> WorkTags;

QString CurZumenNo;
QString CurKind;
qint16 CurBuiCode = -1;
qint16 CurInputKind = -1;
int CurSetNo = -1;
float CurZoom = 0.0f;
float CurScale = 0.0f;
float ViewOrgX = 0.0f;
float ViewOrgY = 0.0f;
quint8 HeightMissing = 0;

bool HasCurrentProject() { return !BukkenName.isEmpty() && !BukkenPath.isEmpty(); }

bool RequireCurrentProject()
{
    if (HasCurrentProject())
        return true;
    Msg(kNoProjectMessage);
    return false;
}

void SetRootDir(const QString& root)
{
    RootDir = root;
    struct Slot {
        const char* tag;
        const char* folder;
        const char* file;
    };
    // Row k fills slot k, in WorkSlot order, so reordering rows moves files between slots.
    static const Slot kSlotTable[kUsedWorkSlots] = {
        {"Kihon", "set", "KihonInfo.ini"},
        {"ZZKai", "WorkData", "ZumenName.ini"},
        {"ZZ01", "WorkData", "KariSave-1.txt"},
        {"ZZ02", "WorkData", "KariSave-2.txt"},
        {"ZZ03", "WorkData", "KariSave-3.txt"},
        {"ZZ04", "WorkData", "KariSave-4.txt"},
        {"ZZ05", "WorkData", "KariSave-5.txt"},
        {"ZZKD", "List", "KoumokuData.ini"},
        {"ZZTI", "List", "TuikaTani.ini"},
        {"ZZTS", "List", "TateguSize.ini"},
        {"ZZKS", "List", "TuikaKousyu.ini"},
    };
    // All 21 slots are cleared first, so slots 11 to 20 stay empty even when the root is set
    // again.
    for (int i = 0; i < kWorkSlots; ++i) {
        WorkPaths[i].clear();
        WorkTags[i].clear();
    }
    for (int i = 0; i < kUsedWorkSlots; ++i) {
        WorkTags[i] = QString::fromLatin1(kSlotTable[i].tag);
        WorkPaths[i] = TreePath({QString::fromLatin1(kSlotTable[i].folder), QString::fromLatin1(kSlotTable[i].file)});
    }
}

void ResetProgramState()
{
    NoWheelHook = 1;
    BaseZoom = 200.0f;
    FormBackColor = MakeColour(199, 228, 195);
    AltBackColor = MakeColour(232, 255, 255);
    // HoverColor lives with the colour type but is reset here with the rest.
    HoverColor = 255;
    DefLineColor = MakeColour(133, 175, 183);
    BukkenName.clear();
    BukkenPath.clear();
    PaletteColors.clear();
    PaletteList.clear();
    LineTypes.clear();
    CurZumenNo.clear();
    CurKind.clear();
    CurBuiCode = -1;
    CurInputKind = -1;
    CurSetNo = -1;
    CurZoom = 0.0f;
    CurScale = 0.0f;
    ViewOrgX = 0.0f;
    ViewOrgY = 0.0f;
    HeightMissing = 0;
}

} // namespace tv
