#include "drawings/pdfrenameform.h"

#include "drawings/drawingimages.h"
#include "drawings/fitlabel.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "store/globals.h"
#include "store/text.h"

#include <QLineEdit>

namespace tv {

PdfReNameForm::PdfReNameForm(QWidget* registerWindow) : QDialog(registerWindow)
{
    // Nothing is named until "実行" succeeds.
    ReNameResult.clear();

    setObjectName(QStringLiteral("PdfReNameForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("名称登録"));
    SetBackColour(this, FormBackColor);
    setFixedSize(TwipsSize(3705, 1845));
    if (registerWindow) {
        const QPoint corner = registerWindow->frameGeometry().topLeft();
        move(corner + TwipsPoint(2500, 3500));
    }

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("[図面名称]"), 270, 900, 0);
    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    InpTx->setGeometry(TwipsRect(1185, 855, 1830, 270));
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("実行"), 1650, 75, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 2355, 75, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 3455, 330);
    // Both buttons stand above the line, so that it never covers their underline.
    FitLabelFont(CmdGd[1], QSize(CmdGd[0]->x() - TwipsToPixels(60) - CmdGd[1]->x(),
                                 TwipsToPixels(330) - 1 - CmdGd[1]->y()));
    FitLabelFont(CmdGd[0], QSize(width() - CmdGd[0]->x(), TwipsToPixels(330) - 1 - CmdGd[0]->y()));
    ResetLabelButtonsOnMove(this, this);

    // The dialog sees F12 and F9 before the text box.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    InpTx->setFocus();
}

void PdfReNameForm::CmdGd_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    if (index != 1)
        return;
    if (InpTx->text().isEmpty()) {
        Msg(QStringLiteral("名称を入力してください。"));
        return;
    }
    // A name of blanks alone comes back empty, which the caller reads as cancelled.
    const QString name = StoredName(InpTx->text());
    // A drawing is found by its name (and a slot without an image number its picture):
    // the name must read back from the drawing table as itself.
    if (!FitsTextFilesOrReport(name))
        return;
    ReNameResult = name;
    accept();
}

bool PdfReNameForm::eventFilter(QObject* watched, QEvent* event)
{
    // Escape goes on to the dialog as any other key.
    if (HandleDialogKey(event, [this] { CmdGd_Click(1); }, [this] { CmdGd_Click(0); },
                        DialogEscape::PassedOn))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
