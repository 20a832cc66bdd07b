#include "platform/ui.h"

#include <QApplication>
#include <QMessageBox>

namespace tv {

namespace {
DialogScriptGuard* g_script = nullptr;
}

MsgAnswer WidgetMessageSink::message(const QString& text, const QString& title,
                                     MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

void WidgetMessageSink::progress(const QString&)
{
    QApplication::processEvents();
}

DialogScriptGuard::DialogScriptGuard() : previous_(g_script) { g_script = this; }
DialogScriptGuard::~DialogScriptGuard()
{
    if (g_script == this)
        g_script = previous_;
}

int ExecDialog(QDialog* dialog)
{
    if (!g_script)
        return dialog->exec();
    g_script->opened.append(QString::fromLatin1(dialog->metaObject()->className()));
    if (g_script->scripts_.isEmpty()) {
        dialog->show();
        QApplication::processEvents();
        dialog->reject();
        return dialog->result();
    }
    DialogScript script = g_script->scripts_.takeFirst();
    dialog->show();
    QApplication::processEvents();
    const int code = script(dialog);
    dialog->hide();
    return code;
}

} // namespace tv
