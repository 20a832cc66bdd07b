#pragma once
// The windows the main menu opens that belong to other parts of the program. Each is run
// modally through RunMenuWindow; a window that is not built yet opens as an empty modal
// window titled with its class name, so the menu button already works. When a window is
// built, its case in RunMenuWindow is the one place to change.
#include <QString>
#include <QStringList>

#include <QDialog>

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

// The windows that still open as empty placeholders.
QStringList PendingMenuWindows();

// The empty stand-in of a window not built yet: its object name and title are the class name.
class PendingWindow : public QDialog {
    Q_OBJECT
public:
    PendingWindow(const QString& name, QWidget* parent);
};

} // namespace tv
