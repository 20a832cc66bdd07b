#pragma once
// The tools of the trace editor, one entry per input kind: the panel whose image chooses
// it, the angle preset, the command container it shows, how the pointer hover test works,
// whether it rebuilds the pick list, the checks of its input boxes, and its handlers.
//
// Every tool-dependent decision of the editor is looked up here; the pointer input plugs
// its begin/end and pointer handlers into the same entries.
#include <array>

namespace tv {

class SinInpForm;

// The hover test a tool sets (HitMode): -1 none, 0 point input, 1 line pick, 5 symbol
// pick; ByClass takes it from the class of the current part.
enum class ToolHover { None, Point, Line, Symbol, ByClass };
// The angle option a tool presets.
enum class ToolAngle { At45, Free, Keep };
// The input boxes a tool checks before it is armed.
enum class ToolCheck { None, Casing, Column, Beam, Count };

struct InputKindTool {
    int Kind = -1;
    int Panel = -1;      // SyoriFrame; -1 for an index that is no tool
    ToolAngle Angle = ToolAngle::At45;
    int SubFrame = -1;   // command container shown, -1 none
    ToolHover Hover = ToolHover::None;
    bool Rebuild = false;         // rebuilds the pick list
    ToolCheck Check = ToolCheck::None;
    bool SelectByItem = false;    // selects every element of an item set at once
    bool FormulaDisplay = false;  // shows the formula of one element
    bool ItemCheck = false;       // the move checks the panel's item colour and height first

    // Handlers of the pointer input; null where the tool has none (yet). Begin runs when
    // SelectInputKind has armed the tool (also when it re-arms it after a stored element),
    // End before another tool, none, or the same tool again replaces it.
    void (*Begin)(SinInpForm&) = nullptr;
    void (*End)(SinInpForm&) = nullptr;
    void (*MouseDown)(SinInpForm&, int button, int shift, float x, float y) = nullptr;
    void (*MouseMove)(SinInpForm&, int button, int shift, float x, float y) = nullptr;
    // MouseMove is the tool's tracker: MainPict_MouseMove calls it after its hover test
    // (and after the item-colour check when ItemCheck is set). MouseUp runs on a left or
    // middle release after InpStep was raised; a tool that takes the point calls
    // CapturePoint itself (CaptureOnClick is such a handler).
    void (*MouseUp)(SinInpForm&, int button, int shift, float x, float y) = nullptr;

    bool IsTool() const { return Panel >= 0; }
};

constexpr int kInputKindCount = 66;

// The entry of an input kind; kinds outside 0 to 65 (and -1) give an entry that is no tool.
const InputKindTool& InputKindOf(int kind);
// The table itself, for the pointer input to register its handlers.
std::array<InputKindTool, kInputKindCount>& InputKindTable();

// The hover test of a tool for the class of the current part (ByClass: classes 0, 2, 3
// give 5, classes 1 and 4 give 1, others -1); pick-list rebuild likewise (classes 1, 4).
int ToolHitMode(const InputKindTool& tool, int buiClass);
// The hover test of the current tool for the current part, as choosing the tool sets it:
// what the tool returns to when an input that switched it off is over or abandoned.
int CurrentToolHitMode();
bool ToolRebuilds(const InputKindTool& tool, int buiClass);

} // namespace tv
