/*
 * Runs the save-as dialog, which takes a name for a copy of the current project. The constructor
 * fills the list once, through ListCopyNames, with the copies already in the project's folder. OK
 * reads that list back as the taken names and passes them to CheckCopyName, then checks the
 * project's own name and the folder's current files. On success BukkenPath holds the copy's path
 * and BukkenDlgMode is 1; every cancel goes through reject, which sets -1. The window's close
 * button does nothing, so only the buttons or the keys HandleDialogKey handles end the dialog.
 */
#include "app/betunameform.h"

#include "app/project.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "store/globals.h"
#include "store/text.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tv {

namespace {

// CheckCopyName's duplicate check and CmdGd_Click's later check both use this message, so the user
// sees the same refusal either way.
const QString kRegistered = QStringLiteral("登録済と同じ名前は使用できません。 ");

// Only the window colour: the controls inside keep their own white ground.
void SetWindowColour(QWidget* w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    w->setPalette(pal);
    // Without auto-fill the widget would not paint its own Window colour, and the palette change
    // would not show.
    w->setAutoFillBackground(true);
}

} // namespace

// An empty project name gives an empty list without touching the disk. Otherwise it lists each
// project file in the folder, except the main one, by its stem.
QStringList ListCopyNames(const QString& project)
{
    QStringList names;
    if (project.isEmpty())
        return names;
    const QString folder = BukkenFolder(project);
    const QString main = MainProjectFile(folder);
    for (const QString& f : ProjectFilesIn(folder))
        if (f != main)
            names.append(ProjectFileStem(f));
    return names;
}

// The checks run in order and the first one that fails decides: it shows one message and returns
// false. name holds the cleaned text even when a check fails.
bool CheckCopyName(const QString& typed, const QStringList& existing, QString& name)
{
    // Look-alikes take the form the text files store, so the name reads back the same.
    name = StoredName(typed);
    if (name.isEmpty()) {
        Msg(QStringLiteral("登録する名称を入力してください｡ "));
        return false;
    }
    // The reserved name is compared exactly, after cleaning, so only that exact text is refused
    // here.
    if (name == QStringLiteral("基本積算")) {
        Msg(QStringLiteral("その名称は使用できません。 "));
        return false;
    }
    // On a disk that ignores letter case "ABC" and "abc" are one file: a name that
    // equals a registered one in another case would write over it.
    if (existing.contains(name, Qt::CaseInsensitive)) {
        Msg(kRegistered);
        return false;
    }
    // The || stops early, so FitsTextFiles runs only when CheckFileName passes; bad then holds
    // what the failing check reported.
    QString bad;
    if (!CheckFileName(name, bad) || !FitsTextFiles(name, bad)) {
        Msg(BadFileNameMessage(bad));
        return false;
    }
    // The length limit is checked last, once the name's characters are known to be acceptable.
    if (!CopyNameFitsFileSystem(name)) {
        Msg(kNameTooLongMessage);
        return false;
    }
    return true;
}

BetuNameForm::BetuNameForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("BetuNameForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("別名で保存"));
    SetWindowColour(this, FormBackColor);
    setFixedSize(TwipsSize(4030 - 90, 3840 - 495));
    // With no main window the dialog keeps its default position.
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        move(main.left(), main.top() + TwipsToPixels(500));
    }

    auto* nameLabel = new QLabel(QStringLiteral("[ 登録する名称 ]"), this);
    nameLabel->setGeometry(TwipsRect(120, 360, 2400, 255));
    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    InpTx->setGeometry(TwipsRect(120, 630, 3660, 360));
    auto* listLabel = new QLabel(QStringLiteral("[ 登録済一覧 ]"), this);
    listLabel->setGeometry(TwipsRect(120, 1080, 2400, 255));
    KouhoList = new QListWidget(this);
    KouhoList->setObjectName(QStringLiteral("KouhoList"));
    KouhoList->setGeometry(TwipsRect(120, 1350, 3660, 1830));
    // The list is only there to be read: a click on it never fills the name field.
    KouhoList->setSelectionMode(QAbstractItemView::NoSelection);

    // The array index is the index CmdGd_Click receives: 1 is OK and 0 is cancel.
    CmdGd[1] = new LabelButton(QStringLiteral("OK"), this, 1);
    CmdGd[1]->setGeometry(TwipsRect(2280, 60, 360, 255));
    CmdGd[0] = new LabelButton(QStringLiteral("キャンセル"), this, 0);
    CmdGd[0]->setGeometry(TwipsRect(2760, 60, 1080, 255));
    SetUpLabelButtons(CmdGd, this, [this](int i) { CmdGd_Click(i); });
    ResetLabelButtonsOnMove(this, this);

    // The list is filled only here, and CmdGd_Click treats its entries as the taken names. Files
    // made later are missing from it, which is why OK checks the folder again.
    KouhoList->addItems(ListCopyNames(BukkenName));

    // The dialog and every child that exists at this point get the filter, so HandleDialogKey sees
    // the keys whichever control has focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    InpTx->setFocus();
}

void BetuNameForm::CmdGd_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // With no current project there is nothing to copy, so the dialog closes through reject and
    // BukkenDlgMode becomes -1.
    if (BukkenName.isEmpty()) {
        Msg(kNoProjectMessage);
        reject();
        return;
    }
    QStringList existing;
    for (int i = 0; i < KouhoList->count(); ++i)
        existing.append(KouhoList->item(i)->text());
    QString name;
    if (!CheckCopyName(InpTx->text(), existing, name))
        return;
    // The project's own name in another letter case is its main file's, and any file
    // made since the list was filled is registered too.
    if (name != BukkenName
        && (name.compare(BukkenName, Qt::CaseInsensitive) == 0
            || !NameAmong(ProjectFilesIn(BukkenFolder(BukkenName)), name + kProjectFileExt).isEmpty())) {
        Msg(kRegistered);
        return;
    }
    const QString path = BukkenFilePath(BukkenName, name);
    // This runs while BukkenPath still holds the current project's path, before the new path
    // replaces it.
    RememberCurrentProject();
    BukkenPath = path;
    BukkenDlgMode = 1;
    accept();
}

// The cancel button, the cancel key and the no-project case all come here, so each of them leaves
// BukkenDlgMode at -1.
void BetuNameForm::reject()
{
    BukkenDlgMode = -1;
    QDialog::reject();
}

bool BetuNameForm::eventFilter(QObject* watched, QEvent* event)
{
    // Once HandleDialogKey has consumed the event, it goes no further.
    if (HandleDialogKey(event, [this] { CmdGd_Click(1); }, [this] { CmdGd_Click(0); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void BetuNameForm::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace tv
