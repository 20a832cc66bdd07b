#pragma once
// The widget side of the message service, and the one way modal dialogs are run, so that
// tests can answer both without a modal loop.
#include "platform/core/messages.h"

#include <QApplication>
#include <QDialog>
#include <QJsonObject>
#include <functional>

class QMessageBox;

namespace tv {

// The program's application object. Memory that runs out while a click, a key or any other
// event is handled stops that handling with the one message, as an action is stopped
// (RunAction), and the program goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Message boxes through QMessageBox; installed by the application at start-up.
class WidgetMessageSink : public MessageSink {
public:
    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
    void progress(const QString& text) override;
};

// Title, text (always plain text), icon and buttons of a message box.
void SetUpMessageBox(QMessageBox& box, const QString& text, const QString& title, MsgButtons buttons,
                     MsgIcon icon);

// Runs a dialog modally and gives its result code. While a dialog script is installed the
// script is called with the dialog instead (it may fill in controls, click buttons and
// return the code), and exec() is never entered.
int ExecDialog(QDialog* dialog);

using DialogScript = std::function<int(QDialog*)>;

// Asks where to save a file: a save-file dialog titled title that opens in the folder of
// startPath with its file name filled in, lists the files of filter ("PDF (*.pdf)"), adds
// startPath's extension to a name typed without one, and asks before an existing file is
// replaced. Gives the chosen path, or an empty text when the user cancels. While a dialog
// script is installed, its next file answer is given instead.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& startPath,
                        const QString& filter);

// Installs a dialog script until destroyed; dialogs are answered in the order they open.
// A dialog with no script left is shown non-modally, processed once and rejected. Showing a
// dialog under a script processes pending events, but not the clicks and keys the window
// system queued: the script is the dialog's user, and queued input waits for the test.
class DialogScriptGuard {
public:
    DialogScriptGuard();
    ~DialogScriptGuard();
    void add(DialogScript script) { scripts_.append(std::move(script)); }
    QStringList opened;  // the class names of the dialogs run, in order

    // Answers the save-file questions in the order they are asked: a path, or an empty
    // text for a cancel. A question with no answer left is cancelled.
    void addSaveFileAnswer(const QString& path) { saveFileAnswers_.append(path); }
    struct SaveFileQuestion {
        QString title;
        QString startPath;
        QString filter;
    };
    QList<SaveFileQuestion> saveFileQuestions;  // the questions asked, in order

private:
    friend int ExecDialog(QDialog* dialog);
    friend QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&);
    QList<DialogScript> scripts_;
    QStringList saveFileAnswers_;
    DialogScriptGuard* previous_;
};

// What becomes of a dialog that opens while no dialog script is installed. Without a
// handler (the program) it runs modally; with one (the test programs) the handler is told
// of it and the dialog is rejected without ever being shown, so that a test meeting a
// dialog it did not expect fails at once instead of waiting in a modal loop for an answer
// that never comes. nullptr removes the handler.
using UnscriptedDialogHandler = std::function<void(QDialog*)>;
void SetUnscriptedDialogHandler(UnscriptedDialogHandler handler);

// For the end-to-end tests that drive the real program under an X server. When the
// environment variable TOLLVANE_EVENT_LOG names a file, the main window, every dialog run
// through ExecDialog and every message box is noted there once it is on screen, and again
// when it closes: one JSON object a line with its X window, class, title, message text and
// the places of its controls, so that a driver outside the program can find and click them.
// Without the variable nothing is written.
bool EventLogActive();
// Notes window as shown ("kind": "main", "dialog" or "message"), with extra fields.
void NoteWindowShown(QWidget* window, const QString& kind, const QJsonObject& extra = {});
// Appends one event as it is.
void NoteEvent(const QJsonObject& event);

} // namespace tv
