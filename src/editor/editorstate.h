#pragma once
// The editor window's own values: the tab, the part last chosen in each part menu and the
// text of the chosen item set. The values of the display, the input and the selection
// live with their own subsystems (display/displaystate.h, input/inputstate.h,
// edit/editstate.h).
#include "store/globals.h"

#include <QString>

#include <array>

namespace tv {

// The tabs: -1 none, 0 compartment input, 1 item input, 2 scale set.
enum EditorCategory { CategoryNone = -1, CategoryKukaku = 0, CategoryKoumoku = 1, CategoryScale = 2 };

struct EditorWindowState {
    int CurCategory = CategoryNone;
    // The part last chosen in part menu 0 and part menu 1.
    std::array<int, 2> MenuLastBui{13, 5};
    // The item-set number of the row last clicked in the item-colour grid.
    QString CurSetNoText;
    // Back colour of the chosen part label; set at load.
    Colour SelLabelColor = MakeColour(130, 170, 169);
    // The window sees the keys before its controls while the drawing picture has the focus.
    bool KeyPreview = true;
};

} // namespace tv
