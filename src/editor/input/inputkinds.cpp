// The table of the editor's tools.
#include "editor/input/inputkinds.h"

#include "store/globals.h"
#include "store/parts.h"

namespace tv {

namespace {

using H = ToolHover;
using A = ToolAngle;
using C = ToolCheck;

// One tool's settings, in the order of InputKindTool's fields. SelectByItem and FormulaDisplay are
// derived from the kind, and the handlers are left for the pointer input to fill.
struct Row {
    int kind;
    int panel;
    A angle;
    int sub;
    H hover;
    bool rebuild;
    C check;
};

// Each kind indexes the table unchecked, so it must be below kInputKindCount, and a second row for
// one kind would overwrite the first. Kinds absent here, such as 0 to 2, 21, 22, 41 and 50, stay
// non-tools with Panel -1.
constexpr Row kRows[] = {
    {3, 1, A::At45, 12, H::Symbol, false, C::None},
    {4, 0, A::At45, 11, H::Symbol, false, C::None},
    {5, 0, A::At45, -1, H::Point, true, C::None},
    {6, 1, A::Free, 14, H::Line, true, C::None},
    {7, 2, A::Free, -1, H::Point, true, C::None},
    {8, 3, A::At45, -1, H::Line, true, C::Casing},
    {9, 2, A::At45, 0, H::ByClass, false, C::None},
    {10, 6, A::At45, -1, H::Line, true, C::None},
    {11, 2, A::At45, 0, H::ByClass, false, C::None},
    {12, 5, A::At45, -1, H::Point, true, C::None},
    {13, 5, A::At45, 2, H::Line, true, C::None},
    {14, 2, A::Free, -1, H::Point, true, C::None},
    {15, 3, A::At45, -1, H::Line, true, C::Casing},
    {16, 6, A::At45, 1, H::Line, true, C::None},
    {17, 6, A::At45, -1, H::Point, true, C::None},
    {18, 6, A::Free, -1, H::Point, true, C::None},
    {19, 6, A::At45, 1, H::Line, true, C::None},
    {20, 0, A::Free, -1, H::Point, true, C::None},
    {23, 8, A::At45, 13, H::Line, true, C::None},
    {24, 7, A::At45, -1, H::Point, false, C::Column},
    {25, 8, A::At45, -1, H::None, true, C::None},
    {26, 3, A::At45, 3, H::Point, true, C::None},
    {27, 3, A::At45, 3, H::ByClass, false, C::None},
    {28, 3, A::At45, 3, H::Line, true, C::None},
    {29, 3, A::At45, 3, H::ByClass, false, C::None},
    {30, 7, A::At45, 7, H::ByClass, false, C::None},
    {31, 9, A::At45, -1, H::Point, true, C::Beam},
    {32, 9, A::At45, 4, H::Line, true, C::None},
    {33, 6, A::Keep, 1, H::Line, true, C::None},
    {34, 2, A::At45, -1, H::ByClass, false, C::None},
    {35, 6, A::At45, -1, H::Line, true, C::None},
    {36, 5, A::At45, -1, H::Line, true, C::None},
    {37, 3, A::At45, -1, H::ByClass, false, C::None},
    {38, 9, A::At45, -1, H::Line, true, C::None},
    {39, 10, A::At45, -1, H::ByClass, false, C::None},
    {40, 10, A::Free, -1, H::Point, true, C::None},
    {42, 10, A::At45, 5, H::ByClass, false, C::None},
    {43, 10, A::At45, -1, H::Point, true, C::None},
    {44, 11, A::At45, 6, H::Point, true, C::None},
    {45, 11, A::At45, -1, H::Point, true, C::Count},
    {46, 11, A::At45, 6, H::ByClass, false, C::None},
    {47, 11, A::At45, -1, H::ByClass, false, C::None},
    {48, 7, A::At45, -1, H::ByClass, false, C::None},
    {49, 12, A::At45, -1, H::ByClass, false, C::None},
    {51, 12, A::At45, 8, H::Line, true, C::None},
    {52, 13, A::At45, 10, H::ByClass, false, C::None},
    {53, 13, A::At45, 9, H::ByClass, false, C::None},
    {54, 13, A::At45, -1, H::ByClass, false, C::None},
    {55, 13, A::At45, 10, H::Point, true, C::None},
    {56, 6, A::At45, -1, H::Line, true, C::None},
    {57, 2, A::Free, -1, H::Point, true, C::None},
    {58, 6, A::At45, 1, H::None, false, C::None},
    {59, 2, A::At45, 0, H::Point, true, C::None},
    {60, 0, A::Free, -1, H::Line, true, C::None},
    {61, 11, A::At45, 6, H::Point, true, C::None},
    {62, 0, A::At45, 11, H::Line, true, C::None},
    {63, 0, A::At45, -1, H::Line, true, C::None},
    {64, 5, A::At45, -1, H::Line, true, C::None},
    {65, 5, A::At45, -1, H::Line, true, C::None},
};

std::array<InputKindTool, kInputKindCount> MakeTable()
{
    std::array<InputKindTool, kInputKindCount> t{};
    // Every index gets its Kind first, so even a non-tool entry reports its own number.
    for (int k = 0; k < kInputKindCount; ++k)
        t[k].Kind = k;
    for (const Row& r : kRows) {
        InputKindTool& e = t[r.kind];
        e.Panel = r.panel;
        e.Angle = r.angle;
        e.SubFrame = r.sub;
        e.Hover = r.hover;
        e.Rebuild = r.rebuild;
        e.Check = r.check;
        // Kinds 58, 59 and 61 select a whole item set. FormulaDisplay covers 34–39, 47–49 and 54,
        // the kinds whose guide offers the single-element formula.
        e.SelectByItem = r.kind == 58 || r.kind == 59 || r.kind == 61;
        e.FormulaDisplay = (r.kind >= 34 && r.kind <= 39) || (r.kind >= 47 && r.kind <= 49) || r.kind == 54;
    }
    return t;
}

} // namespace

std::array<InputKindTool, kInputKindCount>& InputKindTable()
{
    // Built once, on the first call from either accessor. The reference is writable so the pointer
    // input can store its handlers in the same entries that InputKindOf later returns.
    static std::array<InputKindTool, kInputKindCount> table = MakeTable();
    return table;
}

const InputKindTool& InputKindOf(int kind)
{
    // Out-of-range kinds, -1 included, get this shared default: Panel -1 makes IsTool false, and
    // all its handlers are null.
    static const InputKindTool none{};
    if (kind < 0 || kind >= kInputKindCount)
        return none;
    return InputKindTable()[kind];
}

// Maps the hover setting to HitMode numbers. For ByClass, class 3 gives 5 (symbol pick), class 4
// gives 1 (line pick) and class 7 gives -1.
int ToolHitMode(const InputKindTool& tool, int buiClass)
{
    switch (tool.Hover) {
    case ToolHover::None: return -1;
    case ToolHover::Point: return 0;
    case ToolHover::Line: return 1;
    case ToolHover::Symbol: return 5;
    case ToolHover::ByClass:
        if (buiClass == 0 || buiClass == 2 || buiClass == 3)
            return 5;
        if (buiClass == 1 || buiClass == 4)
            return 1;
        return -1;
    }
    // Reached only for a value outside the enumerators.
    return -1;
}

// Reads CurInputKind and the class of CurBuiCode, so its result changes whenever either global
// does.
int CurrentToolHitMode()
{
    return ToolHitMode(InputKindOf(CurInputKind), GetBuiClass(qint16(CurBuiCode)));
}

// For ByClass tools the row's Rebuild flag is ignored and the part's class decides, matching the
// classes for which ToolHitMode picks lines.
bool ToolRebuilds(const InputKindTool& tool, int buiClass)
{
    if (tool.Hover == ToolHover::ByClass)
        return buiClass == 1 || buiClass == 4;
    return tool.Rebuild;
}

} // namespace tv
