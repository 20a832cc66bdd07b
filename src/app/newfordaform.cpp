#include "app/newfordaform.h"

#include "app/project.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "store/globals.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tv {

namespace {

const QString kExists = QStringLiteral("同じ名称の物件がありますので登録できません。");

// Only the window colour: the controls inside keep their own white ground.
void SetWindowColour(QWidget* w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

std::function<QDate()> NewProjectDateHook;

QStringList ListBukkenFolders()
{
    return QDir(DataDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool CheckNewBukkenName(const QString& typed, const QStringList& existing, QString& name)
{
    // Look-alikes take the form the text files store, so the name reads back the same.
    name = StoredName(typed);
    if (name.isEmpty()) {
        Msg(QStringLiteral("物件名を入力してください。"));
        return false;
    }
    QString bad;
    if (!CheckFileName(name, bad) || !FitsTextFiles(name, bad)) {
        Msg(BadFileNameMessage(bad));
        return false;
    }
    if (!ProjectNameFitsFileSystem(name)) {
        Msg(kNameTooLongMessage);
        return false;
    }
    // On a disk that ignores letter case "ABC" and "abc" are one folder: a new project
    // named as an existing one in another case would take over that project's folder.
    if (existing.contains(name, Qt::CaseInsensitive)) {
        Msg(kExists);
        return false;
    }
    return true;
}

bool CreateBukken(const QString& name)
{
    const QString folder = BukkenFolder(name);
    // Whatever lies at the place already (made since the dialog opened, or the same
    // folder under a file system that ignores letter case) is never taken over.
    if (QFileInfo(folder).exists()) {
        Msg(kExists);
        return false;
    }
    if (!MakeFolders(folder)) {
        ReportWriteFailure(folder);
        return false;
    }
    // A refused project leaves nothing behind: no journal names it, so nothing needs its
    // folder.
    auto giveUp = [&] {
        QDir(folder).removeRecursively();
        return false;
    };

    const QDate today = NewProjectDateHook ? NewProjectDateHook() : QDate::currentDate();
    const QString date = today.toString(QStringLiteral("yyyy/MM/dd"));
    if (!WriteTextLines(QDir(folder).filePath(QStringLiteral("info.ini")), {date}))
        return giveUp();
    const QString path = BukkenFilePath(name, name);
    // The first save leaves out the "start" lines: the file holds the ten Kihon lines.
    if (!WriteProjectFile(path, KihonLines()))
        return giveUp();

    if (!ReplaceWorkFiles(FreshWorkContents(), {WorkFilesOwner::Kind::New, name, path}))
        return giveUp();

    BukkenName = name;
    BukkenPath = path;
    ZumenList.clear();
    return true;
}

NewFordaForm::NewFordaForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("NewFordaForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("新規物件作成"));
    SetWindowColour(this, FormBackColor);
    // The outer size less the title bar and borders.
    setFixedSize(TwipsSize(6975 - 90, 13125 - 495));
    move(mainWindow ? mainWindow->frameGeometry().left() : 0, TwipsToPixels(1000));

    for (int i = 0; i < 2; ++i) {
        WakuFrame[i] = new QFrame(this);
        WakuFrame[i]->setFrameShape(QFrame::NoFrame);
        SetWindowColour(WakuFrame[i], FormBackColor);
        WakuFrame[i]->setGeometry(TwipsRect(30, 405, 7065, 11310));
        WakuFrame[i]->hide();
    }
    QFrame* f = WakuFrame[0];
    auto* nameLabel = new QLabel(QStringLiteral("<物件名>"), f);
    nameLabel->setGeometry(TwipsRect(120, 60, 3000, 255));
    InpText = new QLineEdit(f);
    InpText->setObjectName(QStringLiteral("InpText"));
    InpText->setGeometry(TwipsRect(120, 330, 6600, 375));
    GdRabel[9] = new QLabel(QStringLiteral("Ｆ12キー「作成実行」Ｆ9キー「戻る」"), f);
    GdRabel[9]->setGeometry(TwipsRect(120, 765, 6600, 255));
    auto* madeLabel = new QLabel(QStringLiteral("<作成済物件名>"), f);
    madeLabel->setGeometry(TwipsRect(120, 1200, 2100, 255));
    auto* note = new QLabel(QStringLiteral("※フォルダの選択はできません。"), f);
    note->setGeometry(TwipsRect(2250, 1200, 4470, 255));
    Dir1 = new QListWidget(f);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(TwipsRect(120, 1500, 6600, 9600));
    Dir1->setSelectionMode(QAbstractItemView::NoSelection);

    GdRabel[0] = new QLabel(
        QStringLiteral("※作成すると、￥Tollvane￥Data\\内に物件名のフォルダが作成され、その中に入力データファイルや画像データファイルが格納されます。"
                       "他のドライブ等に保管する場合は、必ずそのフォルダごと保管してください。保管した物件データを開く場合は、保管場所から￥Tollvane￥Data\\に戻す必要があります。"),
        this);
    GdRabel[0]->setWordWrap(true);
    GdRabel[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    GdRabel[0]->setGeometry(TwipsRect(60, 11715, 6780, 915));
    {
        // The whole note must be readable in its box under the frame: the largest size
        // up to 9 points at which its wrapped lines fit.
        QFont small = GdRabel[0]->font();
        for (double points = 9.0; points >= 6.0; points -= 0.5) {
            small.setPointSizeF(points);
            GdRabel[0]->setFont(small);
            if (GdRabel[0]->heightForWidth(GdRabel[0]->width()) <= GdRabel[0]->height())
                break;
        }
    }

    CmdGd[1] = new LabelButton(QStringLiteral("作成実行"), this, 1);
    CmdGd[1]->setGeometry(TwipsRect(4560, 90, 1080, 255));
    CmdGd[0] = new LabelButton(QStringLiteral("戻る"), this, 0);
    CmdGd[0]->setGeometry(TwipsRect(5880, 90, 720, 255));
    SetUpLabelButtons(CmdGd, this, [this](int i) { CmdGd_Click(i); });
    CmdGd[1]->show();
    ResetLabelButtonsOnMove(this, this);
    for (QFrame* w : WakuFrame)
        ResetLabelButtonsOnMove(w, this);

    // The existing projects.
    Dir1->addItem(QDir::toNativeSeparators(DataDir()));
    for (const QString& folder : ListBukkenFolders()) {
        FordaNameList.append(folder);
        Dir1->addItem(QStringLiteral("    ") + folder);
    }
    WakuFrame[0]->show();

    // The window sees F12 and F9 before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    InpText->setFocus();
}

void NewFordaForm::CmdGd_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    QString name;
    if (!CheckNewBukkenName(InpText->text(), FordaNameList, name)) {
        InpText->setFocus();
        return;
    }
    if (!CreateBukken(name))
        return;
    BukkenDlgMode = 0;
    Msg(QStringLiteral("入力を開始できます。"));
    accept();
}

void NewFordaForm::reject()
{
    BukkenDlgMode = -1;
    QDialog::reject();
}

bool NewFordaForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two buttons leave the dialog.
    if (HandleDialogKey(event, [this] { CmdGd_Click(1); }, [this] { CmdGd_Click(0); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void NewFordaForm::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace tv
