#pragma once
// The widget side of the message service, and the one way modal dialogs are run, so that
// tests can answer both without a modal loop.
#include "platform/core/messages.h"

#include <QDialog>
#include <functional>

namespace tv {

// Message boxes through QMessageBox; installed by the application at start-up.
class WidgetMessageSink : public MessageSink {
public:
    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
    void progress(const QString& text) override;
};

// Runs a dialog modally and gives its result code. While a dialog script is installed the
// script is called with the dialog instead (it may fill in controls, click buttons and
// return the code), and exec() is never entered.
int ExecDialog(QDialog* dialog);

using DialogScript = std::function<int(QDialog*)>;

// Installs a dialog script until destroyed; dialogs are answered in the order they open.
// A dialog with no script left is shown non-modally, processed once and rejected.
class DialogScriptGuard {
public:
    DialogScriptGuard();
    ~DialogScriptGuard();
    void add(DialogScript script) { scripts_.append(std::move(script)); }
    QStringList opened;  // the class names of the dialogs run, in order

private:
    friend int ExecDialog(QDialog* dialog);
    QList<DialogScript> scripts_;
    DialogScriptGuard* previous_;
};

} // namespace tv
