// Commands whose labels are routed but that do nothing yet: each routine moves to its own
// file when the command is built, and its empty body here goes.
#include "editor/edit/commands.h"

namespace tv {

void CmdKoujyo(SinInpForm&, int) {}
void CmdKoujyoTarget(SinInpForm&, int) {}
void CmdRename(SinInpForm&, int) {}
void CmdFittingSign(SinInpForm&, int) {}
void CmdWindowDialog(SinInpForm&, int) {}

} // namespace tv
