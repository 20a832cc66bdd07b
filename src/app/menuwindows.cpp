/*
 * Maps each main-menu window to its class name and to a runner that opens it modally over the main
 * window. One constant table pairs the enum value, the name and the runner, and both public
 * functions reach it through Find, so a window missing from the table gets an empty name and opens
 * nothing.
 */
#include "app/menuwindows.h"

#include "drawings/pdftourokuform.h"
#include "editor/sininpform.h"
#include "fittings/tategusekisanform.h"
#include "fittings/tategusizeform.h"
#include "fittings/tategusyokiform.h"
#include "items/colorsetform.h"
#include "items/koumokukouhoform.h"
#include "items/tuikaform.h"
#include "platform/ui.h"
#include "reports/insatusetform.h"
#include "reports/keisansyoform.h"
#include "totals/hikakusuryoform.h"
#include "totals/syukeiform.h"
#include "totals/syukeikousyuform.h"

namespace tv {

namespace {

using Runner = void (*)(QWidget* mainWindow);

// Each window's runner; the trace editor is made once, on its first opening, and shown
// again on every later one.

void RunTateguSizeForm(QWidget* m) { TateguSizeForm f(m); ExecDialog(&f); }
// Each runner builds its dialog on the stack: ExecDialog returns once the dialog has closed, and
// the dialog is destroyed when the runner returns.
void RunTateguSyokiForm(QWidget* m) { TateguSyokiForm f(m); ExecDialog(&f); }
void RunTateguSekisanForm(QWidget* m) { TateguSekisanForm f(m); ExecDialog(&f); }

struct Entry {
    MenuWindow window;
    const char* name;
    Runner run;
};

// Find searches this table from the top, so should a window appear twice, its first row is the one
// used.
constexpr Entry kWindows[] = {
    {MenuWindow::PdfTourokuForm, "PdfTourokuForm", RunPdfTourokuForm},
    {MenuWindow::SinInpForm, "SinInpForm", RunSinInpForm},
    {MenuWindow::SyukeiForm, "SyukeiForm", RunSyukeiForm},
    {MenuWindow::TateguSizeForm, "TateguSizeForm", RunTateguSizeForm},
    {MenuWindow::KoumokuKouhoForm, "KoumokuKouhoForm", RunKoumokuKouhoForm},
    {MenuWindow::TateguSyokiForm, "TateguSyokiForm", RunTateguSyokiForm},
    {MenuWindow::SyukeiKousyuForm, "SyukeiKousyuForm", RunSyukeiKousyuForm},
    {MenuWindow::ColorSetForm, "ColorSetForm", RunColorSetForm},
    {MenuWindow::KeisanSyoForm, "KeisanSyoForm", RunKeisanSyoForm},
    {MenuWindow::InsatuSetForm, "InsatuSetForm", RunInsatuSetForm},
    {MenuWindow::TuikaForm, "TuikaForm", RunTuikaForm},
    {MenuWindow::TateguSekisanForm, "TateguSekisanForm", RunTateguSekisanForm},
    {MenuWindow::HikakuSuryoForm, "HikakuSuryoForm", RunHikakuSuryoForm},
};

// Gives a pointer into the constant table, valid for the whole run, or nullptr when no row names
// the window.
const Entry* Find(MenuWindow window)
{
    for (const Entry& e : kWindows)
        if (e.window == window)
            return &e;
    return nullptr;
}

} // namespace

QString MenuWindowName(MenuWindow window)
{
    const Entry* e = Find(window);
    // The names are plain ASCII literals, so Latin-1 reads them exactly; a window without a row
    // gives a null string.
    return e ? QString::fromLatin1(e->name) : QString();
}

void RunMenuWindow(MenuWindow window, QWidget* mainWindow)
{
    // A window without a row returns at once, with nothing shown.
    if (const Entry* e = Find(window))
        e->run(mainWindow);
}

} // namespace tv
