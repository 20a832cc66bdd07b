// Commands whose labels are routed but that do nothing yet: each routine moves to its own
// file when the command is built, and its empty body here goes.
#include "editor/edit/commands.h"

namespace tv {

void CmdValueChange(SinInpForm&, int) {}
void CmdFormulaGrid(SinInpForm&, int) {}
void CmdCopyInDrawing(SinInpForm&, int) {}
void CmdSend(SinInpForm&, int) {}
void CmdPaste(SinInpForm&, int) {}
void CmdCopyToPart(SinInpForm&, int) {}

} // namespace tv
