/*
 * Builds the print settings dialog: a fixed-size window with one "終了" button and the shared print
 * option panel, which it fills from the stored print info when it is built and writes back only
 * when "終了" is pressed. Esc is swallowed, so that button is the only way out. RunInsatuSetForm
 * makes one on the stack and hands it to ExecDialog.
 */
#include "reports/insatusetform.h"

#include "platform/formparts.h"
#include "platform/ui.h"
#include "reports/printsettings.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace tv {

InsatuSetForm::InsatuSetForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("InsatuSetForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("印刷設定"));
    SetBackColour(this, AltBackColor);
    setFixedSize(TwipsSize(3135, 3480));
    move(TwipsPoint(6500, 500));

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("終了"), 2550, 75, true);
    connect(CmdGd[0], &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 60, 3075, 360);
    panel_.build(this, 200, 450, AltBackColor, this, 200, 3600);
    // The element-number option belongs to the print dialog alone.
    panel_.SentakuCh[2]->hide();
    ResetLabelButtonsOnMove(this, this);

    // The options are loaded after panel_.build, so the panel's widgets exist when load fills
    // them.
    PrintOptions options;
    LoadPrintInfo(options);
    panel_.load(options);
}

void InsatuSetForm::CmdGd_Click(int index)
{
    if (index != 0)
        return;
    if (!SavePrintInfo(panel_.options()))
        return;
    accept();
}

void InsatuSetForm::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no cancel: it is left through "終了", and Esc drops nothing chosen.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunInsatuSetForm(QWidget* mainWindow)
{
    InsatuSetForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv
