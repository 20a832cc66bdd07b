#pragma once
// Routines of the pointer input and of the commands that the editor's keys and picture
// events call. They are filled by the code that owns them; an empty entry does nothing.
#include <functional>

namespace tv {

struct EditorHooks {
    // The pointer-move handler of the picture (button, Shift, surface millimetres): the
    // trackers redraw their rubber band or finish the input.
    std::function<void(int button, int shift, float x, float y)> MainPictMouseMove;
    // The mouse-up handler of the picture, when no window zoom is pending.
    std::function<void(int button, int shift, float x, float y)> MainPictMouseUp;
    // A command label (CmdGd) clicked.
    std::function<void(int index)> CmdGdClick;
};

} // namespace tv
