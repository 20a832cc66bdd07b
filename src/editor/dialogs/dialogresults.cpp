/*
 * Defines the global answers that the editor's dialogs leave for their callers. ResetDialogResults
 * puts every one back to empty or zero; note that CopyTargetBui goes back to 0, not the -1 that
 * the copy dialog uses for a cancel.
 */
#include "editor/dialogs/dialogresults.h"

namespace tv {

QString ValueResult;
int ValueFormMode = 0;
quint8 ValueFormSub = 0;
QString LastValueResult;
QString ScaleLenResult;
QString NameSetResult;
int NameSetOk = 0;
int CopyTargetBui = 0;
std::array<QString, 3> FugoPickResult;
int MoveAllOk = 0;
std::array<float, 2> MoveAllOffset = {0.0f, 0.0f};
int ColorPickMode = 0;
QString ColorPickResult;
quint8 KoujyoSelSrc = 0;

void ResetDialogResults()
{
    ValueResult.clear();
    ValueFormMode = 0;
    ValueFormSub = 0;
    LastValueResult.clear();
    ScaleLenResult.clear();
    NameSetResult.clear();
    NameSetOk = 0;
    CopyTargetBui = 0;
    FugoPickResult = {};
    MoveAllOk = 0;
    MoveAllOffset = {0.0f, 0.0f};
    ColorPickMode = 0;
    ColorPickResult.clear();
    KoujyoSelSrc = 0;
}

} // namespace tv
