/*
 * Runs the open dialog, which lists every project file in every folder under the data folder.
 * CollectBukkenFiles reads each folder's date from the first line of its info.ini, builds one row
 * per file and sorts the rows. The constructor shows them in a grid whose date columns merge runs
 * of equal values. A click remembers the grid row and colours its two name columns. The open
 * button then either sets ImportPath when BukkenDlgMode is 2, or, once RowProjectRefusal finds
 * nothing wrong, makes the row's folder and file the current project.
 */
#include "app/fileopenform.h"

#include "app/project.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "store/globals.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>

#include <algorithm>

namespace tv {

namespace {

// Only the window colour: the controls inside keep their own white ground.
void SetWindowColour(QWidget* w, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// header is the column's caption; width goes to setColWidth and is also added up to size the grid.
struct Column {
    const char16_t* header;
    int width;
    Qt::Alignment align;
};
// The number column comes first, then the five cells of a BukkenFileRow in order; the first four
// columns stay fixed.
const Column kColumns[6] = {
    {u"No", 400, Qt::AlignHCenter | Qt::AlignVCenter},
    {u"年", 500, Qt::AlignHCenter | Qt::AlignVCenter},
    {u"月", 350, Qt::AlignHCenter | Qt::AlignVCenter},
    {u"日", 350, Qt::AlignHCenter | Qt::AlignVCenter},
    {u"部件名", 6000, Qt::AlignLeft | Qt::AlignVCenter},
    {u"基本積算又は別名", 5000, Qt::AlignLeft | Qt::AlignVCenter},
};

// kChosen colours the name cells of the clicked row; every other row is set back to kWhite.
const Colour kChosen = MakeColour(255, 255, 216);
const Colour kWhite = MakeColour(255, 255, 255);

} // namespace

QList<BukkenFileRow> CollectBukkenFiles()
{
    QList<BukkenFileRow> rows;
    const QDir data(DataDir());
    for (const QString& project : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(data.filePath(project));
        QStringList info;
        // A missing or empty info.ini gives no first line. The split text is padded with empty
        // strings, so date[0] to date[2] always exist; for example, a line with two "/"-separated
        // fields gets an empty third cell.
        ReadTextLines(folder.filePath(QStringLiteral("info.ini")), info);
        QStringList date = info.isEmpty() ? QStringList() : info.first().split(QLatin1Char('/'));
        while (date.size() < 3)
            date.append(QString());
        const QString main = MainProjectFile(folder.path());
        for (const QString& file : ProjectFilesIn(folder.path())) {
            // The main file shows kMainFileLabel in place of its stem; the file name itself is
            // still kept in the row.
            const QString label = file == main ? kMainFileLabel : ProjectFileStem(file);
            rows.append({{date[0], date[1], date[2], project, label}, project, file});
        }
    }
    // The sort compares the five cells in turn and decides at the first cell where
    // CompareCellTexts differs; a positive result puts a first. Rows that are equal in every cell
    // keep the order they were listed in, by folder name, because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const BukkenFileRow& a, const BukkenFileRow& b) {
        for (int c = 0; c < 5; ++c) {
            const int d = CompareCellTexts(a.cells[c], b.cells[c]);
            if (d != 0)
                return d > 0;
        }
        return false;
    });
    return rows;
}

namespace {

// The folder a row was listed from, as it stands in the data folder.
QString RowFolder(const BukkenFileRow& row) { return QDir(DataDir()).filePath(row.folder); }

} // namespace

QString RowBukkenPath(const BukkenFileRow& row)
{
    // The file as listed, in the folder it was listed from, never one found again by its
    // label or its folder's name: a folder may hold files whose names differ only in letter
    // case, and the data folder folders whose names do.
    return AsBukkenPath(QDir(RowFolder(row)).filePath(row.file));
}

// An empty result means the row can be opened. The folder's name is checked first, then whether
// the record reads back the file's path; each refusal message ends with the offending path.
QString RowProjectRefusal(const BukkenFileRow& row)
{
    if (!CanBeProjectName(row.folder))
        return kUnusableFolderMessage + QStringLiteral("\r\n") + QDir::toNativeSeparators(RowFolder(row));
    const QString path = RowBukkenPath(row);
    if (!RecordReadsBack(row.folder, path))
        return kUnusableFileMessage + QStringLiteral("\r\n") + path;
    return QString();
}

FileOpenForm::FileOpenForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("FileOpenForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("開く"));
    SetWindowColour(this, FormBackColor);
    setFixedSize(TwipsSize(13480 - 90, 12615));
    move(TwipsToPixels(500), TwipsToPixels(500));

    auto* note = new QLabel(QStringLiteral("※日付は「新規作成」時のものです。"), this);
    note->setGeometry(TwipsRect(240, 180, 4500, 255));

    CmdGd[1] = new LabelButton(QStringLiteral("開く"), this, 1);
    CmdGd[1]->setGeometry(TwipsRect(10920, 150, 540, 255));
    CmdGd[0] = new LabelButton(QStringLiteral("キャンセル"), this, 0);
    CmdGd[0]->setGeometry(TwipsRect(11700, 150, 1080, 255));
    SetUpLabelButtons(CmdGd, this, [this](int i) { CmdGd_Click(i); });
    ResetLabelButtonsOnMove(this, this);

    FileGrid = new Grid(this);
    FileGrid->setObjectName(QStringLiteral("FileGrid"));
    FileGrid->setFrameShape(QFrame::NoFrame);
    FileGrid->setHighlight(false);
    FileGrid->setBackColorFixed(MakeColour(224, 221, 193));
    FileGrid->setBackColorBkg(FormBackColor);

    // Grid row 0 holds the headers and grid row r+1 shows rows_[r]; CmdGd_Click relies on this
    // mapping.
    rows_ = CollectBukkenFiles();
    // Drawing stays off while the grid is filled and turns back on once the geometry is set.
    FileGrid->setRedraw(false);
    FileGrid->setCols(6);
    FileGrid->setRows(1 + int(rows_.size()));
    FileGrid->setFixedRows(1);
    FileGrid->setFixedCols(4);
    FileGrid->setDefaultRowHeight(320);
    FileGrid->setRowHeight(0, 450);
    int width = 0;
    for (int c = 0; c < 6; ++c) {
        FileGrid->setTextMatrix(0, c, QString::fromUtf16(kColumns[c].header));
        FileGrid->setColWidth(c, kColumns[c].width);
        FileGrid->setColAlignment(c, kColumns[c].align);
        FileGrid->setFixedAlignment(c, Qt::AlignCenter);
        width += kColumns[c].width;
    }
    for (int r = 0; r < rows_.size(); ++r) {
        FileGrid->setTextMatrix(r + 1, 0, QString::number(r + 1));
        for (int c = 0; c < 5; ++c)
            FileGrid->setTextMatrix(r + 1, c + 1, rows_[r].cells[c]);
    }
    // Merging is turned on only for columns 1 to 3, so equal neighbouring date cells show as one,
    // while names and numbers always stay separate.
    FileGrid->setMergeCells(true);
    for (int c = 1; c <= 3; ++c)
        FileGrid->setMergeCol(c, true);
    FileGrid->setGeometry(TwipsRect(240, 525, width + 250, 12030));
    FileGrid->setRedraw(true);
    // The clicked column is dropped: a click anywhere in a row chooses that row.
    connect(FileGrid, &Grid::cellClicked, this, [this](int row, int) { FileGrid_Click(row); });

    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void FileOpenForm::FileGrid_Click(int row)
{
    // Clicks on the header row, or on rows outside the grid, leave the current choice as it was.
    if (row < FileGrid->fixedRows() || row >= FileGrid->rows())
        return;
    selectedRow_ = row;
    FileGrid->setRedraw(false);
    // Every data row is repainted, so the row chosen before goes back to white.
    for (int r = FileGrid->fixedRows(); r < FileGrid->rows(); ++r) {
        const Colour c = r == row ? kChosen : kWhite;
        FileGrid->setCellBackColor(r, 4, c);
        FileGrid->setCellBackColor(r, 5, c);
    }
    FileGrid->setRedraw(true);
}

void FileOpenForm::CmdGd_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // A negative selectedRow_ means no data row has been clicked yet.
    if (selectedRow_ < 0) {
        Msg(QStringLiteral("選択してください。"));
        return;
    }
    // The grid row becomes an index into rows_ by subtracting the fixed header rows.
    const BukkenFileRow& row = rows_[selectedRow_ - FileGrid->fixedRows()];
    const QString path = RowBukkenPath(row);
    if (BukkenDlgMode == 2) {
        // An import only reads the file: its folder's name is recorded nowhere.
        ImportPath = path;
    } else {
        // Opened, the folder's name and the file's become the current project's record,
        // which the next start must find them by.
        if (const QString refusal = RowProjectRefusal(row); !refusal.isEmpty()) {
            Msg(refusal);
            return;
        }
        // This runs before BukkenName and BukkenPath are replaced, so it still sees the project
        // that was open.
        RememberCurrentProject();
        BukkenName = row.folder;
        BukkenPath = path;
    }
    accept();
}

void FileOpenForm::reject()
{
    // Only the cancel button or a cancelling key reaches this; it sets BukkenDlgMode to -1.
    BukkenDlgMode = -1;
    QDialog::reject();
}

bool FileOpenForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two buttons leave the dialog; F12 and F9 have no part here.
    if (HandleDialogKey(event, {}, {}))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The window's close button is ignored, so the dialog ends only through its two buttons.
void FileOpenForm::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace tv
