#pragma once
// The windows the main menu opens that belong to other parts of the program, each run
// modally through RunMenuWindow.
#include <QString>

class QWidget;

namespace tv {

enum class MenuWindow {
    PdfTourokuForm,     // drawing register
    SinInpForm,         // trace editor
    SyukeiForm,         // totals by part
    TateguSizeForm,     // fitting size list
    KoumokuKouhoForm,   // item templates
    TateguSyokiForm,    // fitting settings
    SyukeiKousyuForm,   // totals by work type
    ColorSetForm,       // palette and line colours
    KeisanSyoForm,      // calculation sheet
    InsatuSetForm,      // print settings
    TuikaForm,          // added work types and units
    TateguSekisanForm,  // fittings estimate
    HikakuSuryoForm,    // comparison with another saved version
};

// The window's class name.
QString MenuWindowName(MenuWindow window);

// Opens the window modally over the main window and returns when it has closed.
void RunMenuWindow(MenuWindow window, QWidget* mainWindow);

} // namespace tv
