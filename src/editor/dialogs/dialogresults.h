#pragma once
// The values through which the trace editor's dialogs hand back their answers, and the
// modes the editor sets before it opens some of them. All of them are empty, 0 or -1 as
// the program starts; each dialog says which ones it reads and writes.
#include <QRect>
#include <QString>

#include <array>

namespace tv {

// Value dialog (Inp_HeightForm).
extern QString ValueResult;      // the typed text or option; "" = cancelled
extern int ValueFormMode;        // 0 by part, 1 height box
extern quint8 ValueFormSub;      // part 14 in mode 0: 0 value box, 1 wall-deduction options
extern QString LastValueResult;  // the last by-part value accepted in input kinds 40 and 43

// Scale length dialog (Inp_ScForm): the length as typed; "" = cancelled.
extern QString ScaleLenResult;

// Compartment name dialog (NameSetForm): the key "<drawing>:<name>"; NameSetOk 1 when a
// name was accepted, 0 otherwise.
extern QString NameSetResult;
extern int NameSetOk;

// Copy-to-part dialog (CopyForm): the chosen part code; -1 = cancelled.
extern int CopyTargetBui;

// Fitting sign dialog (Inp_TateguListForm): key, width mm, height mm; all "" = nothing picked.
extern std::array<QString, 3> FugoPickResult;

// Move-all dialog (MoveAllForm): 1 after "実行", -1 otherwise; the offset in mm (x to the
// right, y downwards).
extern int MoveAllOk;
extern std::array<float, 2> MoveAllOffset;

// Item-set choice dialog (SetKoumokuColorForm): 0 deduction target, 1 select by item; the
// chosen set number, "-1" reset, "" cancelled.
extern int ColorPickMode;
extern QString ColorPickResult;

// Additions and deductions dialog (Inp_KoujyoForm): 0 the element is the entry of the line
// selection, 1 the entry of the symbol selection.
extern quint8 KoujyoSelSrc;

// Puts every value above back to its start-up state.
void ResetDialogResults();

// Where the editor's drawing frame lies, in twips, as the dialogs place themselves on it.
// The editor passes its frame's rectangle in screen twips.
using FrameTwips = QRect;

} // namespace tv
