/*
 * Every modal window of the program runs through here. Message boxes are built by SetUpMessageBox
 * and shown by WidgetMessageSink, dialogs run through ExecDialog, and save-file questions through
 * AskSaveFileName. While a DialogScriptGuard is installed, it stands in for the user: each dialog
 * goes to its next script, and each file question gets its next queued answer. With no guard but
 * with a handler set, a dialog is reported to the handler and rejected unshown. When the log
 * variable names a file, each box and dialog is noted once its modal loop runs (through a
 * zero-delay timer that fires inside exec) and again when it closes.
 */
#include "platform/ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <new>

namespace tv {

// Only bad_alloc is caught; any other exception leaves notify as it came. After the message, the
// event counts as not handled.
bool Application::notify(QObject* receiver, QEvent* event)
{
    // Every event passes here: no function object is made for it.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
    }
    TellOutOfMemory();
    return false;
}

namespace {
// The innermost installed guard. Each guard keeps the one it hid in previous_, so guards nest as a
// stack.
DialogScriptGuard* g_script = nullptr;

// A function-local static, so the handler exists before any caller sets it, whatever order statics
// start in.
UnscriptedDialogHandler& Unscripted()
{
    static UnscriptedDialogHandler handler;
    return handler;
}

// Read once, at the first call. A variable set or changed later is not seen, so EventLogActive
// gives one answer for the whole run.
const QString& EventLogPath()
{
    static const QString path = qEnvironmentVariable("TOLLVANE_EVENT_LOG");
    return path;
}

// As [x, y, width, height].
QJsonArray RectArray(const QRect& r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; }

// The controls a driver may look for: named ones and those showing a text.
QJsonArray ControlList(QWidget* window)
{
    QJsonArray list;
    // findChildren searches recursively, so nested controls are listed too, each placed relative
    // to window.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Skips controls hidden inside the window, judged even before the window itself is on
        // screen.
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        // Item views are kept even without a name or text, so a driver can still find lists and
        // tables.
        const bool view = qobject_cast<QAbstractItemView*>(w) != nullptr;
        if (w->objectName().isEmpty() && text.isEmpty() && !view)
            continue;
        QJsonObject c;
        c[QStringLiteral("name")] = w->objectName();
        c[QStringLiteral("class")] = QString::fromLatin1(w->metaObject()->className());
        c[QStringLiteral("text")] = text;
        c[QStringLiteral("rect")] = RectArray(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
        list.append(c);
    }
    return list;
}

QString AnswerName(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok: return QStringLiteral("Ok");
    case MsgAnswer::Cancel: return QStringLiteral("Cancel");
    case MsgAnswer::Yes: return QStringLiteral("Yes");
    case MsgAnswer::No: return QStringLiteral("No");
    }
    // Reached only by a value outside the four; gives an empty name.
    return QString();
}

} // namespace

bool EventLogActive() { return !EventLogPath().isEmpty(); }

void NoteEvent(const QJsonObject& event)
{
    if (!EventLogActive())
        return;
    // Opened, appended to and closed for each event, so each line is written out before the call
    // returns and a driver can read it at once.
    QFile f(EventLogPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
}

void NoteWindowShown(QWidget* window, const QString& kind, const QJsonObject& extra)
{
    if (!EventLogActive() || !window)
        return;
    QJsonObject e = extra;
    e[QStringLiteral("event")] = QStringLiteral("shown");
    e[QStringLiteral("kind")] = kind;
    // The object name when set, else the C++ class name.
    e[QStringLiteral("class")] = window->objectName().isEmpty()
                                     ? QString::fromLatin1(window->metaObject()->className())
                                     : window->objectName();
    e[QStringLiteral("title")] = window->windowTitle();
    e[QStringLiteral("window")] = QString::number(window->winId());
    e[QStringLiteral("rect")] = RectArray(window->geometry());
    e[QStringLiteral("controls")] = ControlList(window);
    NoteEvent(e);
}

void SetUpMessageBox(QMessageBox& box, const QString& text, const QString& title, MsgButtons buttons,
                     MsgIcon icon)
{
    box.setWindowTitle(title);
    // Messages carry names and paths a user or a file gave: never read them as markup.
    box.setTextFormat(Qt::PlainText);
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
}

MsgAnswer WidgetMessageSink::message(const QString& text, const QString& title,
                                     MsgButtons buttons, MsgIcon icon)
{
    // Parented to the active window when there is one; otherwise the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    SetUpMessageBox(box, text, title, buttons, icon);
    // The X window as it was on screen; closing may leave the widget another one.
    QString shownWindow;
    // Fires once the box's modal loop runs; lives no longer than this call.
    QTimer noteShown;
    noteShown.setSingleShot(true);
    if (EventLogActive()) {
        // Runs inside exec after the box is shown, so the window id and button places are the
        // laid-out ones. The &box context drops the connection should the box be destroyed first.
        QObject::connect(&noteShown, &QTimer::timeout, &box, [&box, text, &shownWindow] {
            shownWindow = QString::number(box.winId());
            QJsonObject buttons;
            const std::pair<QMessageBox::StandardButton, MsgAnswer> kinds[] = {
                {QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel},
                {QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
            for (const auto& [standard, answer] : kinds)
                if (QAbstractButton* b = box.button(standard))
                    buttons[AnswerName(answer)] =
                        RectArray(QRect(b->mapTo(&box, QPoint(0, 0)), b->size()));
            NoteWindowShown(&box, QStringLiteral("message"),
                            {{QStringLiteral("text"), text}, {QStringLiteral("buttons"), buttons}});
        });
        // A zero timeout fires at the first pass of the box's modal loop.
        noteShown.start(0);
    }
    // Any result other than Ok, Yes or No, a closed window among them, counts as Cancel.
    MsgAnswer answer = MsgAnswer::Cancel;
    switch (box.exec()) {
    case QMessageBox::Ok: answer = MsgAnswer::Ok; break;
    case QMessageBox::Yes: answer = MsgAnswer::Yes; break;
    case QMessageBox::No: answer = MsgAnswer::No; break;
    default: break;
    }
    // shownWindow stays empty when the box closed before the timer fired.
    if (EventLogActive())
        NoteEvent({{QStringLiteral("event"), QStringLiteral("closed")},
                   {QStringLiteral("kind"), QStringLiteral("message")},
                   {QStringLiteral("window"), shownWindow},
                   {QStringLiteral("title"), title},
                   {QStringLiteral("text"), text},
                   {QStringLiteral("answer"), AnswerName(answer)}});
    return answer;
}

void WidgetMessageSink::progress(const QString&)
{
    // Lets pending events run so the window keeps responding during long work; the text itself is
    // not shown.
    QApplication::processEvents();
}

// An empty function removes the handler, since Unscripted() then tests false.
void SetUnscriptedDialogHandler(UnscriptedDialogHandler handler) { Unscripted() = std::move(handler); }

// Pushes this guard; previous_ is the one it hides.
DialogScriptGuard::DialogScriptGuard() : previous_(g_script) { g_script = this; }
DialogScriptGuard::~DialogScriptGuard()
{
    // Only the innermost guard restores the one it hid.
    if (g_script == this)
        g_script = previous_;
}

namespace {

// Runs a dialog's own modal loop, noting it in the event log while one is kept.
int ExecNoted(QDialog* dialog)
{
    if (!EventLogActive())
        return dialog->exec();
    QString shownWindow;
    // Fires once the dialog's modal loop runs; lives no longer than this call, so it
    // never notes a dialog that has closed already.
    QTimer noteShown;
    noteShown.setSingleShot(true);
    QObject::connect(&noteShown, &QTimer::timeout, dialog, [dialog, &shownWindow] {
        // A dialog that closed itself before the loop's first pass is not noted as shown.
        if (!dialog->isVisible())
            return;
        shownWindow = QString::number(dialog->winId());
        NoteWindowShown(dialog, QStringLiteral("dialog"));
    });
    noteShown.start(0);
    // The closed event carries the code exec returned.
    const int code = dialog->exec();
    NoteEvent({{QStringLiteral("event"), QStringLiteral("closed")},
               {QStringLiteral("kind"), QStringLiteral("dialog")},
               {QStringLiteral("class"), dialog->objectName()},
               {QStringLiteral("window"), shownWindow},
               {QStringLiteral("result"), code}});
    return code;
}

} // namespace

int ExecDialog(QDialog* dialog)
{
    // The dialog is never shown: the handler sees it, then reject() sets its result to Rejected,
    // which is what is returned.
    if (!g_script && Unscripted()) {
        Unscripted()(dialog);
        dialog->reject();
        return dialog->result();
    }
    if (!g_script)
        return ExecNoted(dialog);
    // Noted before a script is taken, so dialogs met after the scripts ran out are listed too.
    g_script->opened.append(QString::fromLatin1(dialog->metaObject()->className()));
    if (g_script->scripts_.isEmpty()) {
        dialog->show();
        // User input stays queued, so only the script acts on the dialog.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        dialog->reject();
        return dialog->result();
    }
    // Scripts are used first in, first out, one per dialog.
    DialogScript script = g_script->scripts_.takeFirst();
    dialog->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The script's return value is the result code, whatever the dialog's own result is.
    const int code = script(dialog);
    // Hidden whether or not the script accepted or rejected it.
    dialog->hide();
    return code;
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& startPath,
                        const QString& filter)
{
    if (g_script) {
        // Recorded even when no answer is left; an empty answer reads as a cancel.
        g_script->saveFileQuestions.append({title, startPath, filter});
        return g_script->saveFileAnswers_.isEmpty() ? QString() : g_script->saveFileAnswers_.takeFirst();
    }
    const QFileInfo start(startPath);
    // absolutePath resolves a relative startPath against the working directory.
    QFileDialog dialog(parent, title, start.absolutePath(), filter);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets startPath's: starting from report.pdf, typing plan
    // gives plan.pdf.
    dialog.setDefaultSuffix(start.suffix());
    dialog.selectFile(start.fileName());
    // Cancel, or any close that does not accept, gives an empty path.
    if (ExecNoted(&dialog) != QDialog::Accepted)
        return QString();
    // value(0) gives an empty text if nothing is selected.
    return dialog.selectedFiles().value(0);
}

} // namespace tv
