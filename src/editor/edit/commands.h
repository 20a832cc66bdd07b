#pragma once
// The command labels (CmdGd) of the editor: one entry per label index; an empty entry
// does nothing. CmdGd_Click (and F12 and the other keys through Hooks.CmdGdClick) runs
// the label's entry.
#include <array>

namespace tv {

class SinInpForm;

using CommandHandler = void (*)(SinInpForm&);
constexpr int kCommandCount = 89;

std::array<CommandHandler, kCommandCount>& CommandTable();
// Fills the entries built so far (label 1: undo); safe to call more than once.
void RegisterCommands();

} // namespace tv
