/*
 * Starts the program: it sets up hashing, the application with its Japanese Qt texts and a widget
 * message sink, stops with code 1 when CP932 is missing, then loads the start window on the chosen
 * data root and runs the event loop.
 */
#include "app/rootdir.h"
#include "app/startform.h"
#include "app/startup.h"
#include "platform/core/hashing.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/fonts.h"
#include "platform/ui.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    tv::UseDeterministicHashing();
    tv::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollvane"));
    tv::InstallJapaneseQtTexts();
    tv::WidgetMessageSink sink;
    tv::SetMessageSink(&sink);
    // Checked before fonts or the root are set up, so a system without the codec gets only the
    // message.
    if (!tv::Cp932Available()) {
        tv::Msg(QStringLiteral("Shift_JIS (CP932) の文字コードが使えません。"), tv::kAppTitle);
        return 1;
    }
    tv::InstallFontSubstitutions();
    const QString root = tv::ChooseRootDir(app.arguments());

    tv::StartForm form;
    // A second program on the same data root ends here, its window never shown.
    if (!form.formLoad(root))
        return 0;
    form.show();
    if (tv::EventLogActive())
        QTimer::singleShot(0, &form, [&form] { tv::NoteWindowShown(&form, QStringLiteral("main")); });
    const int code = app.exec();
    // The sink is a local of main, so it is taken out before main returns and destroys it.
    tv::SetMessageSink(nullptr);
    return code;
}
