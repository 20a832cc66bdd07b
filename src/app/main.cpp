#include "app/rootdir.h"
#include "app/startform.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "store/globals.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tv::WidgetMessageSink sink;
    tv::SetMessageSink(&sink);
    if (!tv::Cp932Available()) {
        tv::Msg(QStringLiteral("Shift_JIS (CP932) の文字コードが使えません。"), tv::kAppTitle);
        return 1;
    }
    tv::InstallFontSubstitutions();
    const QString root = tv::ChooseRootDir(app.arguments());
    tv::LayShippedTree(root);
    tv::SetRootDir(root);
    tv::StartForm form;
    form.show();
    return app.exec();
}
