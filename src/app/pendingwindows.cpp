/*
 * Dispatches main-menu windows through a constant table of enum value, class name and runner. A
 * row with a runner runs it; a row whose runner is null opens a PendingWindow, an empty modal
 * dialog whose object name and title are the class name. PendingMenuWindows lists the names of the
 * rows without a runner, in table order. Each function goes through the table; a window with no
 * row has an empty name and opens nothing.
 */
#include "app/pendingwindows.h"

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

// A built window gets a runner here, e.g.
//   void RunSyukeiForm(QWidget* m) { SyukeiForm f(m); ExecDialog(&f); }
// and that runner in its row of the table below; a row without a runner opens the
// empty stand-in. The trace editor is made once, on its first opening, and shown again
// on every later one.

void RunTateguSizeForm(QWidget* m) { TateguSizeForm f(m); ExecDialog(&f); }
void RunTateguSyokiForm(QWidget* m) { TateguSyokiForm f(m); ExecDialog(&f); }
void RunTateguSekisanForm(QWidget* m) { TateguSekisanForm f(m); ExecDialog(&f); }

// run may be null; RunMenuWindow and PendingMenuWindows treat such a row as a window without its
// own dialog.
struct Entry {
    MenuWindow window;
    const char* name;
    Runner run;
};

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

// Linear search from the top: should a window appear twice, its first row wins; nullptr when none
// matches.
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
    return e ? QString::fromLatin1(e->name) : QString();
}

// Takes the class name as both object name and title, so the window can be found by name like a
// built one.
PendingWindow::PendingWindow(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(name);
    setModal(true);
    // A fixed size in pixels, with no twips conversion, since the dialog holds no controls.
    resize(360, 200);
}

void RunMenuWindow(MenuWindow window, QWidget* mainWindow)
{
    const Entry* e = Find(window);
    if (!e)
        return;
    // The runner opens and closes its own window, so nothing else is done here.
    if (e->run) {
        e->run(mainWindow);
        return;
    }
    // Built on the stack over the main window; ExecDialog returns when it closes and it is
    // destroyed on return.
    PendingWindow dialog(QString::fromLatin1(e->name), mainWindow);
    ExecDialog(&dialog);
}

QStringList PendingMenuWindows()
{
    QStringList names;
    // Walks the whole table, so the names come in table order, not enum order.
    for (const Entry& e : kWindows)
        if (!e.run)
            names.append(QString::fromLatin1(e.name));
    return names;
}

} // namespace tv
