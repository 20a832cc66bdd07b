/*
 * Edits the settings of the fittings estimate, which are six allowance boxes and ten entry lists,
 * all stored as text files under "set". LoadSaveTateguSyoki(0) fills the boxes and lists and
 * records each file it could not read, and LoadSaveTateguSyoki(1) checks the allowances and writes
 * all eleven files together, refusing to write while any file is unread. lists_ holds the entries
 * that are saved, and setEntries keeps each list widget in step with it. The add and delete
 * buttons change lists_ through the screen order in kScreenOrder, and the free functions give
 * other code the same files, allowances and candidate lists.
 */
#include "fittings/tategusyokiform.h"

#include "fittings/tategulist.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/savetogether.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

namespace tv {

namespace {

const QString kAllowanceFile = QStringLiteral("KaikoSasihiki.ini");

// List i of the window is stored in file i of this table.
const char* const kSyokiFiles[10] = {
    "ListGarasuAtu.ini", "ListGarasuS.ini",  "ListWakuS.ini",    "ListWakuTume.ini",
    "ListWakuS_Size.ini", "ListGarasuN.ini", "ListMensekiM.ini", "ListMensekiS.ini",
    "ListNagasaM.ini",   "ListNagasaS.ini",
};

// Candidate list k reads file k; entry 1 has no file because LoadTateguKouhoEntries fixes its
// three entries.
const char* const kKouhoFiles[13] = {
    "ListGarasuAtu.ini", "",                 "ListGarasuS.ini",  "ListWakuS.ini",
    "ListWakuS_Size.ini", "ListWakuTume.ini", "TateguKousyu.ini", "TateguTani.ini",
    "ListGarasuN.ini",   "ListMensekiM.ini", "ListMensekiS.ini", "ListNagasaM.ini",
    "ListNagasaS.ini",
};

// The settings lists in screen order; the add and delete buttons of the n-th are 2n + 1
// and 2n + 2.
constexpr int kScreenOrder[10] = {5, 0, 1, 2, 4, 3, 6, 7, 8, 9};
// These are indexed by list number, like kSyokiFiles, and not by screen position.
const char* const kHeadings[10] = {
    "【硝子仕様】",         "【硝子シール仕様】",   "【枠廻りシール仕様】", "【枠廻り充填材名称】",
    "【枠廻りシールサイズ】", "【硝子名称】",       "【面積計上　名称】",   "【面積計上　仕様】",
    "【長さ計上　名称】",   "【長さ計上　仕様】",
};

// The sketches of a fitting beside the allowances: 85 x 125 pixels each.
constexpr int kSketchW = 85;
constexpr int kSketchH = 125;
const QColor kSketchDimension(0, 0, 192);

// An arrow head at the tip, pointing along (dx, dy), one of the four axis directions.
void ArrowHead(QPainter& p, QPoint tip, int dx, int dy)
{
    // The base of the head is 5 pixels behind the tip and 2 pixels to each side, so for (dx, dy) =
    // (1, 0) the corners are tip, tip + (-5, 2) and tip + (-5, -2).
    const QPoint back(tip.x() - 5 * dx, tip.y() - 5 * dy);
    const QPoint side(2 * dy, 2 * dx);
    const QPoint head[3] = {tip, back + side, back - side};
    p.drawPolygon(head, 3);
}

// A fitting's outline (its frame and the inner edge of the frame) with one of its
// dimensions: the width W along its bottom, or the height H along its right side.
QPixmap DrawFittingSketch(bool width)
{
    QImage img(kSketchW, kSketchH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(128, 128, 128));
    // A grey border runs round the whole image.
    p.drawRect(0, 0, kSketchW - 1, kSketchH - 1);
    // Outer corners of the fitting, inclusive.
    const QRect fitting = width ? QRect(20, 12, 45, 81) : QRect(12, 22, 45, 81);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // The outline is drawn one pixel smaller so that its lines fall on the inclusive corners: for
    // the W sketch, QRect(20, 12, 45, 81) is outlined from x 20 to 64 and y 12 to 92, and the
    // inner edge from 25 to 59 and 17 to 87, which is 5 pixels inside.
    p.drawRect(fitting.adjusted(0, 0, -1, -1));
    p.drawRect(fitting.adjusted(5, 5, -6, -6));
    p.setPen(kSketchDimension);
    p.setBrush(kSketchDimension);
    QFont font(kPGothic);
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    if (width) {
        // The W line runs 12 pixels below the fitting, at y 104 in the W sketch, with extension
        // lines from 3 pixels below the fitting to 4 past the line; the letter's box under it ends
        // at y 121, inside the 125-pixel image.
        const int y = fitting.bottom() + 12;
        p.drawLine(fitting.left(), fitting.bottom() + 3, fitting.left(), y + 4);
        p.drawLine(fitting.right(), fitting.bottom() + 3, fitting.right(), y + 4);
        p.drawLine(fitting.left(), y, fitting.right(), y);
        ArrowHead(p, QPoint(fitting.left(), y), -1, 0);
        ArrowHead(p, QPoint(fitting.right(), y), 1, 0);
        p.drawText(QRect(fitting.left(), y + 3, fitting.width(), 14), Qt::AlignCenter, QStringLiteral("W"));
    } else {
        // The H line runs 12 pixels right of the fitting, at x 68 in the H sketch, whose right
        // edge is 56; the letter's box starts 3 pixels further right and is 13 pixels wide, ending
        // before the image's last column.
        const int x = fitting.right() + 12;
        p.drawLine(fitting.right() + 3, fitting.top(), x + 4, fitting.top());
        p.drawLine(fitting.right() + 3, fitting.bottom(), x + 4, fitting.bottom());
        p.drawLine(x, fitting.top(), x, fitting.bottom());
        ArrowHead(p, QPoint(x, fitting.top()), 0, -1);
        ArrowHead(p, QPoint(x, fitting.bottom()), 0, 1);
        p.drawText(QRect(x + 3, fitting.top(), kSketchW - x - 4, fitting.height()), Qt::AlignCenter,
                   QStringLiteral("H"));
    }
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace

QString TateguSyokiListFile(int i)
{
    // An index out of range gives an empty name.
    return i >= 0 && i < 10 ? QString::fromLatin1(kSyokiFiles[i]) : QString();
}

QString TateguKouhoFile(int k)
{
    return k >= 0 && k < 13 ? QString::fromLatin1(kKouhoFiles[k]) : QString();
}

QString TateguSetPath(const QString& file) { return TreePath({QStringLiteral("set"), file}); }

QStringList ReadTateguListFile(const QString& file)
{
    QStringList lines;
    // ReadLinesOrReport reports a failed read; whatever lines came back are used, with empty ones
    // dropped.
    ReadLinesOrReport(TateguSetPath(file), lines);
    QStringList out;
    for (const QString& l : lines)
        if (!l.isEmpty())
            out.append(l);
    return out;
}

TateguAllowances ReadTateguAllowances()
{
    QStringList lines;
    ReadLinesOrReport(TateguSetPath(kAllowanceFile), lines);
    // There are six values, one per line, and a missing line reads as an empty text.
    TateguAllowances a{};
    for (int i = 0; i < 6; ++i)
        a[i] = StoredSingle(ReadNumber(lines.value(i)));
    return a;
}

QStringList LoadTateguKouhoEntries(int k)
{
    QStringList entries;
    if (k == 1)
        entries = {QStringLiteral("一般"), QStringLiteral("強化"), QStringLiteral("合せ")};
    else
        entries = ReadTateguListFile(TateguKouhoFile(k));
    // List 2 gets one extra entry after its file's entries, and it is sorted in with them below.
    if (k == 2)
        entries.append(QStringLiteral("無"));
    // The work types keep the order of their file.
    if (k != 6)
        SortTateguEntries(entries);
    return entries;
}

TateguSyokiForm::TateguSyokiForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TateguSyokiForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("建具積算初期設定"));
    SetBackColour(this, FormBackColor);
    setFixedSize(TwipsSize(12270, 9510));
    move(TwipsPoint(500, 500));

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("OK"), 11700, 100, true);
    MakeLine(this, 60, 12210, 420);

    // The allowances, on the left.
    const char* sections[3] = {"【硝子】", "【枠廻りシール】", "【枠廻り充填材】"};
    const char* before[6] = {"GWは建具のW寸法から", "GHは建具のH寸法から", "横長は建具のW寸法に",
                             "縦長は建具のH寸法に", "横長は建具のW寸法に", "縦長は建具のH寸法に"};
    for (int s = 0; s < 3; ++s) {
        // Each section is 1500 twips below the previous one, and its two boxes are 330 and 750
        // below its heading, so section 1 has boxes at 2430 and 2850.
        const int top = 600 + s * 1500;
        MakeLabel(this, QStringLiteral("SectionGd_%1").arg(s), QString::fromUtf8(sections[s]), 120, top,
                  MakeColour(0, 0, 192), true);
        for (int j = 0; j < 2; ++j) {
            const int i = s * 2 + j;
            const int y = top + 330 + j * 420;
            // The longest caption ("GWは建具のW寸法から") ends clear of its box.
            MakeLabel(this, QStringLiteral("BeforeGd_%1").arg(i), QString::fromUtf8(before[i]), 180, y + 30, 0);
            InpTx[i] = new QLineEdit(this);
            InpTx[i]->setObjectName(QStringLiteral("InpTx_%1").arg(i));
            InpTx[i]->setGeometry(TwipsRect(2100, y, 540, 285));
            InpTx[i]->setAlignment(Qt::AlignRight);
            // The first two allowances, the glass ones, subtract; the other four add.
            MakeLabel(this, QStringLiteral("AfterGd_%1").arg(i),
                      i < 2 ? QStringLiteral("ミリ差し引く") : QStringLiteral("ミリ加える"), 2700, y + 30, 0);
        }
    }
    // The two sketches, each under its caption.
    const char* sketchCaptions[2] = {"建具のW寸法", "建具のH寸法"};
    const QString captionNames[2] = {QStringLiteral("SketchW"), QStringLiteral("SketchH")};
    const int sketchLeft[2] = {450, 1800};
    for (int k = 0; k < 2; ++k) {
        QLabel* caption = MakeLabel(this, captionNames[k], QString::fromUtf8(sketchCaptions[k]), sketchLeft[k], 5300, 0);
        auto* sketch = new QLabel(this);
        sketch->setObjectName(QStringLiteral("SketchImg_%1").arg(k));
        sketch->setGeometry(TwipsToPixels(sketchLeft[k]), TwipsToPixels(5600), kSketchW, kSketchH);
        sketch->setPixmap(DrawFittingSketch(k == 0));
        // The caption is centred over its sketch once its width is known.
        caption->move(sketch->x() + (kSketchW - caption->width()) / 2, caption->y());
    }

    // The ten lists: four in the top row, two in the middle, four at the bottom.
    for (int n = 0; n < 10; ++n) {
        // n is the screen position and i the list shown there; for n = 5 the box sits in the
        // second column of the middle row at left 5940, shows list 3 and gets buttons 11 and 12.
        const int i = kScreenOrder[n];
        // The lists in the top row end at 560 + 870 + 1900 = 3330 twips, just above the note
        // placed at 3380.
        const int rowTop = n < 4 ? 560 : (n < 6 ? 3660 : 6450);
        const int colIndex = n < 4 ? n : (n < 6 ? n - 4 : n - 6);
        const int left = 3840 + colIndex * 2100;
        MakeLabel(this, QStringLiteral("HeadGd_%1").arg(i), QString::fromUtf8(kHeadings[i]), left, rowTop,
                  MakeColour(0, 0, 192), true);
        KouhoTx[i] = new QLineEdit(this);
        KouhoTx[i]->setObjectName(QStringLiteral("KouhoTx_%1").arg(i));
        KouhoTx[i]->setGeometry(TwipsRect(left, rowTop + 270, 1950, 285));
        CmdGd[2 * n + 1] = MakeButton(this, 2 * n + 1, QStringLiteral("↓追加"), left, rowTop + 600, false);
        CmdGd[2 * n + 2] = MakeButton(this, 2 * n + 2, QStringLiteral("削除"), left + 1200, rowTop + 600, false);
        KouhoList[i] = new QListWidget(this);
        KouhoList[i]->setObjectName(QStringLiteral("KouhoList_%1").arg(i));
        KouhoList[i]->setGeometry(TwipsRect(left, rowTop + 870, 1950, 1900));
        connect(KouhoList[i], &QListWidget::itemClicked, this, [this, i] { KouhoList_Click(i); });
    }
    MakeLabel(this, QStringLiteral("NoteGd"),
              QStringLiteral("※工種は「硝子工事」で集計されますので、その工種以外（アクリル板等）は登録しないでください"),
              3840, 3380, MakeColour(255, 0, 0));
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });

    // The load runs after every widget exists, because it writes into the boxes and lists.
    LoadSaveTateguSyoki(0);

    ResetLabelButtonsOnMove(this, this);
    // Only the six allowance boxes are filtered, for the focus and arrow-key handling in
    // eventFilter.
    for (QLineEdit* box : InpTx)
        box->installEventFilter(this);
    installEventFilter(this);
}

void TateguSyokiForm::setEntries(int list, const QStringList& entries)
{
    // lists_ is what gets saved, and the widget only shows it.
    lists_[list] = entries;
    KouhoList[list]->clear();
    KouhoList[list]->addItems(entries);
}

// A list number out of range gives an empty list.
QStringList TateguSyokiForm::entries(int list) const
{
    return list >= 0 && list < 10 ? lists_[list] : QStringList();
}

bool TateguSyokiForm::LoadSaveTateguSyoki(int mode)
{
    if (mode == 0) {
        // Each load starts a fresh record of unreadable files.
        unread_.clear();
        QStringList lines;
        if (!ReadLinesOrReport(TateguSetPath(kAllowanceFile), lines))
            unread_.append(TateguSetPath(kAllowanceFile));
        // A missing allowance line gives an empty box.
        for (int i = 0; i < 6; ++i)
            InpTx[i]->setText(lines.value(i));
        for (int i = 0; i < 10; ++i) {
            const QString path = TateguSetPath(TateguSyokiListFile(i));
            QStringList e;
            if (!ReadLinesOrReport(path, lines))
                unread_.append(path);
            for (const QString& l : std::as_const(lines))
                if (!l.isEmpty())
                    e.append(l);
            // Each list is shown sorted, whatever order its file has.
            SortTateguEntries(e);
            setEntries(i, e);
        }
        return true;
    }
    // What the window shows of a file that could not be read is not that file's: no file
    // is written over while one of them was not read.
    if (!unread_.isEmpty()) {
        ReportReadFailure(unread_.first());
        return false;
    }
    // The allowances are millimetres of the range; an empty box stays empty (it reads 0).
    QStringList allowances;
    for (QLineEdit* box : InpTx) {
        QString plain;
        // A Taken box keeps the reader's plain text, and any other result that is not refused,
        // such as an empty box, is stored as an empty line.
        const NumberBoxRead read = ReadNumberBox(box->text(), kAllowanceRange, nullptr, &plain);
        if (read == NumberBoxRead::Refused) {
            Msg(NumberRangeMessage(kAllowanceRange));
            box->setFocus();
            box->selectAll();
            return false;
        }
        allowances.append(read == NumberBoxRead::Taken ? plain : QString());
    }
    // The eleven files or none: a refused one never leaves the others new.
    QList<FileBytes> files{{TateguSetPath(kAllowanceFile), EncodeLines(allowances)}};
    for (int i = 0; i < 10; ++i)
        files.append({TateguSetPath(TateguSyokiListFile(i)), EncodeLines(lists_[i])});
    return SaveTogether(files);
}

void TateguSyokiForm::CmdGd_Click(int index)
{
    if (index == 0) {
        // A failed write keeps the window open so that nothing typed is lost.
        if (LoadSaveTateguSyoki(1))
            accept();
        return;
    }
    // Indices outside 1 to 20 belong to no list.
    if (index < 1 || index > 20)
        return;
    // Buttons come in pairs per screen position: 3 and 4 give (3 - 1) / 2 = 1, which kScreenOrder
    // maps to list 0, and the odd button adds while the even one deletes.
    const int list = kScreenOrder[(index - 1) / 2];
    const QString text = KouhoTx[list]->text();
    // Nothing happens when the text is empty.
    if (text.isEmpty())
        return;
    QStringList e = lists_[list];
    if (index % 2 == 1) {
        // A text already in the list is not added twice, and InsertTateguEntry places a new one.
        if (e.contains(text))
            return;
        InsertTateguEntry(e, text);
    } else {
        // Deleting removes every equal entry, and nothing is refreshed when there was none.
        if (e.removeAll(text) == 0)
            return;
    }
    setEntries(list, e);
}

void TateguSyokiForm::KouhoList_Click(int list)
{
    // With no current item the box keeps its text.
    QListWidgetItem* item = KouhoList[list]->currentItem();
    if (item)
        KouhoTx[list]->setText(item->text());
}

void TateguSyokiForm::keyPressEvent(QKeyEvent* event)
{
    // "OK" is the one button that closes the window; Esc does not drop what was typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TateguSyokiForm::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 6; ++i) {
        if (watched != InpTx[i])
            continue;
        // A click in a box selects its whole text.
        if (event->type() == QEvent::MouseButtonRelease) {
            InpTx[i]->setFocus();
            InpTx[i]->selectAll();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            break;
        const int key = static_cast<QKeyEvent*>(event)->key();
        int next = -1;
        // Enter and Down move forward and Up moves back, wrapping round: Down from box 5 goes to
        // 0, and Up from 0 goes to (0 + 5) % 6 = 5.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
            next = (i + 1) % 6;
        else if (key == Qt::Key_Up)
            next = (i + 5) % 6;
        // Other keys go on to the default handling.
        if (next < 0)
            break;
        InpTx[next]->setFocus();
        InpTx[next]->selectAll();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
