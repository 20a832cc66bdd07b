#include "app/startup.h"

#include "app/project.h"
#include "platform/core/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

namespace tv {

QString SecondInstanceMessage(const QString& lockPath, const std::optional<LockHolder>& holder)
{
    QString text = kSecondInstanceMessage + QStringLiteral("\r\n") + QDir::toNativeSeparators(lockPath);
    if (holder) {
        // In one pass: a machine's name may hold a "%2" of its own.
        text += QStringLiteral("\r\nコンピュータ名：%1　プロセス番号：%2").arg(holder->host, QString::number(holder->pid));
    }
    return text;
}

void SetStartupDefaults()
{
    NoWheelHook = 1;
    BaseZoom = 200.0f;
    FormBackColor = MakeColour(199, 228, 195);
    AltBackColor = MakeColour(232, 255, 255);
    HoverColor = 255;
}

QTranslator* InstallJapaneseQtTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

namespace {

// The project's name and its file's name in the lines of "set/BukkenName.ini"; false (both
// empty) when they name no project.
bool ProjectOfLines(const QStringList& lines, QString& name, QString& fileName)
{
    name.clear();
    fileName.clear();
    if (lines.isEmpty())
        return false;
    QString file;
    const QString& first = lines[0];
    const qsizetype comma = first.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        name = first.left(comma);
        file = first.mid(comma + 1);
    } else if (lines.size() >= 2) {
        name = first;
        file = lines[1];
    }
    // The project file always lies in the project's folder of this tree; of the path as
    // written only the file name counts. The rest may name another root: a tree brought
    // over from another machine or system, or a root whose name the text file could not
    // hold. Saving to such a path would write somewhere else, or nowhere.
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char('/')));
    fileName = file.mid(cut + 1);
    // Both become path components: a hand-edited file must not lead out of the tree. A byte
    // that is no CP932 character can't be part of a name this program wrote: such a name
    // would make a folder no project has.
    if (!IsPathComponent(name) || !IsPathComponent(fileName) || HoldsCarriedBytes(name)
        || HoldsCarriedBytes(fileName)) {
        name.clear();
        fileName.clear();
        return false;
    }
    return true;
}

} // namespace

ReadStatus ReadCurrentProject(QString& project, QString& projectPath)
{
    project.clear();
    projectPath.clear();
    QStringList lines;
    const ReadStatus st =
        ReadTextLines(TreePath({QStringLiteral("set"), QStringLiteral("BukkenName.ini")}), lines);
    QString fileName;
    if (st == ReadStatus::Ok && ProjectOfLines(lines, project, fileName))
        projectPath = AsBukkenPath(TreePath({QStringLiteral("Data"), project, fileName}));
    return st;
}

bool RecordReadsBack(const QString& name, const QString& path)
{
    // Written as WriteBukkenNameIni writes it and read back as the start reads it.
    QString read;
    QString fileName;
    const QByteArray bytes = EncodeLines({name, path});
    return ProjectOfLines(SplitLines(DecodeCp932(bytes)), read, fileName) && read == name
        && fileName == QFileInfo(QDir::fromNativeSeparators(path)).fileName();
}

bool CanBeProjectName(const QString& name) { return RecordReadsBack(name, name + kProjectFileExt); }

bool ReadBukkenName()
{
    if (ReadCurrentProject(BukkenName, BukkenPath) == ReadStatus::Failed) {
        ReportReadFailure(TreePath({QStringLiteral("set"), QStringLiteral("BukkenName.ini")}));
        return false;
    }
    return true;
}

bool IsPathComponent(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(u'\0'));
}

QString ProjectFileTitle(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString title = path.mid(cut + 1);
    title.remove(kProjectFileExt, Qt::CaseInsensitive);
    return title;
}

QString FileLabelText(const QString& bukkenPath, const QString& bukkenName)
{
    const QString title = ProjectFileTitle(bukkenPath);
    if (title.compare(bukkenName, Qt::CaseInsensitive) != 0)
        return title;
    // Named as the project: the main file unless its folder holds one the main file's rule
    // takes first ("P1.qzw" beside "P1.QZW"). A path of no folder here (one written on
    // another system) has nothing to compare with.
    const QFileInfo file(QDir::fromNativeSeparators(bukkenPath));
    if (!file.isAbsolute())
        return kMainFileLabel;
    QStringList files = ProjectFilesIn(file.path());
    if (!files.contains(file.fileName())) {
        files.append(file.fileName());
        files.sort();
    }
    const QString main = MainBeside(files, bukkenPath);
    return main.isEmpty() || main == file.fileName() ? kMainFileLabel : title;
}

} // namespace tv
