#pragma once
// The command labels (CmdGd) of the editor: one entry per label index; an empty entry
// does nothing. CmdGd_Click (and F12 and the other keys through Hooks.CmdGdClick) empties
// the shape points, records the index in LastCmdNo and runs the label's entry.
//
// RegisterCommands routes every label to the named routine of its command below; each
// routine is given the label index, so one routine serves the labels of every panel that
// carry the same command.
#include <QtGlobal>

#include <array>

namespace tv {

class SinInpForm;

using CommandHandler = void (*)(SinInpForm&, int index);
constexpr int kCommandCount = 89;

std::array<CommandHandler, kCommandCount>& CommandTable();
// Fills the table: every label index to its routine; safe to call more than once.
void RegisterCommands();

// --- Steps the commands share ------------------------------------------------------------

// The selection check: which 0 symbols, 1 lines. Without a selection shows
// "先に要素を選択してください。" and gives false; resetAfter then also resets the input and
// repaints (the copy and send commands).
bool RequireSel(SinInpForm& f, quint8 which, bool resetAfter = false);
// The usual end: ResetInput(0), the background and the full repaint.
void ResetAndRepaint(SinInpForm& f);

// --- The routines, one per command ---------------------------------------------------------

// 3, 4, 31, 48, 8, 9, 42, 11, 52, 60, 12, 14: delete the selected compartments, elements,
// fittings or the scale line.
void CmdDelete(SinInpForm& f, int index);
// 10, 57, 43, 49, 44: take the item set of the current part off the selection.
void CmdResetItems(SinInpForm& f, int index);
// 74 and F12: the item set chosen in the item-colour grid onto the selection.
void CmdApplyItemSet(SinInpForm& f, int index);
// 5 "全選択": every name of the compartment-name list.
void CmdSelectAllNames(SinInpForm& f, int index);
// 7 "前回選択": the selection before the last command again.
void CmdPrevSel(SinInpForm& f, int index);
// 25, 73, 64: empty input boxes; 71, 72: hide or show the input aids.
void CmdInputAids(SinInpForm& f, int index);

// 13: the real length of the scale line.
void CmdScaleLength(SinInpForm& f, int index);
// 15, 16, 18, 22, 26, 46, 27, 32, 35, 36, 39, 40, 50, 51, 56, 62, 75: a value of the
// selected elements through the value dialog.
void CmdValueChange(SinInpForm& f, int index);
// 59, 61: write back or clear the formula grid.
void CmdFormulaGrid(SinInpForm& f, int index);
// 0, 6, 34, 41, 54, 66, 67, 68, 69, 84: copy or move within the drawing.
void CmdCopyInDrawing(SinInpForm& f, int index);
// 77, 80, 81, 85, 87: send the selection to another drawing.
void CmdSend(SinInpForm& f, int index);
// 78, 79, 82, 86, 88: paste what was sent.
void CmdPaste(SinInpForm& f, int index);
// 2, 24: copy the selection to another part.
void CmdCopyToPart(SinInpForm& f, int index);
// 19, 21, 38, 20, 37, 47, 30: the additions and deductions of one element.
void CmdKoujyo(SinInpForm& f, int index);
// 65, 83, 70: the deduction-target item set.
void CmdKoujyoTarget(SinInpForm& f, int index);
// 33: rename one compartment.
void CmdRename(SinInpForm& f, int index);
// 63: the sign of the selected fittings.
void CmdFittingSign(SinInpForm& f, int index);
// 17 quantity list, 23 item sets, 29 copy of a whole drawing, 45 fitting sizes,
// 58 multiplier, 76 move of a whole drawing.
void CmdWindowDialog(SinInpForm& f, int index);

} // namespace tv
