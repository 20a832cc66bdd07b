// Every window of the program, opened over a small project the way a user reaches it (the
// main menu, the windows' own buttons, the trace editor's tabs, part menus, tools and
// dialogs), in the faces the program installs: every caption, label, button, list entry
// and grid cell must fit its box, by the metrics of the installed faces, and no label may
// run into a box beside it; only a grid cell may show a text too wide for it, as its
// beginning with an ellipsis and the whole text as its tool tip. The fittings hold the
// widest shipped candidate entries. With TV_SCREENSHOT_DIR set (scripts/screenshots.sh runs this
// under Xvfb) each window is also pictured there as a PNG file, and each printed report
// written there as a PDF file, for a reviewer to look at.
#include "app/startform.h"
#include "app/startup.h"
#include "common/faces.h"
#include "common/planimage.h"
#include "common/testroot.h"
#include "drawings/pdftourokuform.h"
#include "editor/dialogs/copyform.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/inpbaisuform.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/dialogs/inpkoujyoform.h"
#include "editor/dialogs/inpscform.h"
#include "editor/dialogs/inptategulistform.h"
#include "editor/dialogs/moveallform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "editor/dialogs/zumencopyform.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "fittings/tateguinputform.h"
#include "fittings/tategurows.h"
#include "fittings/tategusekisanform.h"
#include "fittings/tategusyokiform.h"
#include "items/koumokuinputform.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "reports/keisansyoform.h"
#include "reports/printoutform.h"
#include "reports/printoutput.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/tategu.h"
#include "store/totalsstore.h"
#include "totals/hikakusuryoform.h"
#include "totals/suryoform.h"
#include "totals/syukeiform.h"
#include "totals/syukeikousyuform.h"
#include "totals/syukeisortform.h"
#include "totals/uchiwakeform.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QStyleOptionButton>
#include <QLineEdit>
#include <QStyle>
#include <QTranslator>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace tv;

namespace {

QString ShotDir() { return qEnvironmentVariable("TV_SCREENSHOT_DIR"); }

QString ClassName(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()).remove(QStringLiteral("tv::"));
}

QString Describe(const QWidget* w, const QString& text)
{
    return QStringLiteral("%1 %2 \"%3\"").arg(ClassName(w), w->objectName(), text);
}

bool Shown(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
}

// The rectangle a label's text takes in its parent.
QRect LabelTextRect(const QLabel* l)
{
    const QFontMetrics fm(l->font());
    const QStringList lines = l->text().split(QLatin1Char('\n'));
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    const int h = fm.lineSpacing() * int(lines.size() - 1) + fm.height();
    const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    QRect r = QStyle::alignedRect(l->layoutDirection(), l->alignment(), QSize(w, h), cr);
    return r.translated(l->pos());
}

// Whether a grid cell whose text is too wide for it shows the text's beginning with an
// ellipsis at its end (on its one line, or on the last of its lines) and gives the whole
// text as its tool tip; lines are the lines the cell shows.
bool ShowsBeginningAndToolTip(const Grid* g, int row, int col, const QString& text, const QStringList& lines)
{
    const QChar ellipsis(0x2026);
    if (lines.isEmpty() || !lines.last().endsWith(ellipsis))
        return false;
    // Blanks at the breaks of a wrapped text are not shown.
    QString shown = lines.join(QString());
    shown.chop(1);
    shown.remove(QLatin1Char(' '));
    if (shown.isEmpty() || !QString(text).remove(QLatin1Char(' ')).startsWith(shown))
        return false;
    const QAbstractItemModel* m = g->model();
    return m->data(m->index(g->viewRow(row), g->viewCol(col)), Qt::ToolTipRole).toString() == text;
}

// Every text of the window that its box cuts, as "class name "text": what is wrong".
QStringList Misfits(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!Shown(w, window))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
                continue;
            const QFontMetrics fm(l->font());
            const QRect cr = l->contentsRect();
            if (l->wordWrap()) {
                const QRect need = fm.boundingRect(cr, int(l->alignment()) | Qt::TextWordWrap, l->text());
                if (need.height() > cr.height())
                    out.append(Describe(l, l->text()) + QStringLiteral(": wraps to %1 px in %2").arg(need.height()).arg(cr.height()));
                continue;
            }
            const QRect text = LabelTextRect(l);
            const QRect box = cr.translated(l->pos());
            if (!box.contains(text))
                out.append(Describe(l, l->text()) + QStringLiteral(": needs %1x%2 px, has %3x%4")
                                                      .arg(text.width()).arg(text.height()).arg(box.width()).arg(box.height()));
            else if (QWidget* parent = l->parentWidget(); parent && !parent->rect().contains(text))
                out.append(Describe(l, l->text()) + QStringLiteral(": runs out of its container"));
            else {
                for (QObject* o : l->parent()->children()) {
                    auto* sib = qobject_cast<QWidget*>(o);
                    if (!sib || sib == l || !Shown(sib, window))
                        continue;
                    QRect other;
                    if (auto* sl = qobject_cast<QLabel*>(sib); sl && !sl->text().isEmpty() && sl->pixmap().isNull())
                        other = LabelTextRect(sl);
                    else if (qobject_cast<QListWidget*>(sib)
                             && l->parent()->children().indexOf(sib) > l->parent()->children().indexOf(l))
                        continue;  // a list dropped down over the label
                    else if (qobject_cast<QLineEdit*>(sib) || qobject_cast<QAbstractItemView*>(sib)
                             || qobject_cast<QAbstractButton*>(sib) || qobject_cast<QComboBox*>(sib))
                        other = sib->geometry();
                    if (other.isValid() && other.intersects(text))
                        out.append(Describe(l, l->text()) + QStringLiteral(": runs into %1").arg(Describe(sib, {})));
                }
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty())
                continue;
            // The text's own room, beside the check or option indicator.
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const QStyle::SubElement contents = qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                : qobject_cast<QCheckBox*>(b)   ? QStyle::SE_CheckBoxContents
                                                                                : QStyle::SE_PushButtonContents;
            const QRect room = b->style()->subElementRect(contents, &opt, b);
            const QFontMetrics fm(b->font());
            if (fm.horizontalAdvance(b->text()) > room.width() || fm.height() > room.height())
                out.append(Describe(b, b->text()) + QStringLiteral(": needs %1x%2 px, has %3x%4")
                                                      .arg(fm.horizontalAdvance(b->text())).arg(fm.height())
                                                      .arg(room.width()).arg(room.height()));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QFontMetrics fm(e->font());
            const int frame = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            if (fm.height() > e->height() - frame)
                out.append(Describe(e, e->text()) + QStringLiteral(": a line needs %1 px, has %2").arg(fm.height()).arg(e->height() - frame));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            // Without a horizontal scroll bar an entry wider than the list is cut short.
            if (list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                continue;
            const QFontMetrics fm(list->font());
            for (int i = 0; i < list->count(); ++i) {
                const QString t = list->item(i)->text();
                // Item views keep this margin on each side of a text.
                const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
                const int need = fm.horizontalAdvance(t) + 2 * margin;
                if (need > list->viewport()->width())
                    out.append(Describe(list, t) + QStringLiteral(": needs %1 px, has %2").arg(need).arg(list->viewport()->width()));
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->sizeHint().width() > c->width())
                out.append(Describe(c, c->currentText()) + QStringLiteral(": needs %1 px, has %2").arg(c->sizeHint().width()).arg(c->width()));
        } else if (auto* g = qobject_cast<Grid*>(w)) {
            const QRect port = g->viewport()->rect();
            for (int r = 0; r < g->rows(); ++r) {
                for (int c = 0; c < g->cols(); ++c) {
                    const QString t = g->textMatrix(r, c);
                    const QRect cell = g->cellRect(r, c);
                    if (t.trimmed().isEmpty() || !port.intersects(cell) || cell.width() < 3)
                        continue;
                    QFont f = g->font();
                    f.setBold(g->cellBold(r, c));
                    const QFontMetrics fm(f);
                    const QStringList lines = g->cellLines(r, c);
                    int wide = 0;
                    for (const QString& line : lines)
                        wide = std::max(wide, fm.horizontalAdvance(line));
                    const int high = fm.lineSpacing() * int(lines.size() - 1) + fm.height();
                    if (wide > cell.width() - 4 || high > cell.height())
                        out.append(Describe(g, t) + QStringLiteral(": cell %1,%2 needs %3x%4 px, has %5x%6")
                                                      .arg(r).arg(c).arg(wide).arg(high).arg(cell.width() - 4).arg(cell.height()));
                    // A text shown in part: only its beginning, and the whole at the pointer.
                    else if (QString(lines.join(QString())).remove(QLatin1Char(' ')) != QString(t).remove(QLatin1Char(' '))
                             && !ShowsBeginningAndToolTip(g, r, c, t, lines))
                        out.append(Describe(g, t) + QStringLiteral(": cell %1,%2 shows \"%3\" without its beginning and an ellipsis, or without the whole as its tool tip")
                                                      .arg(r).arg(c).arg(lines.join(QLatin1Char('|'))));
                }
            }
        }
    }
    return out;
}

// Walks the windows: every window shown is pictured and checked, and a handler given for
// its class drives it further (its other states, the windows it opens).
class Walk {
public:
    using Handler = std::function<void(QDialog*)>;

    void shoot(QWidget* w, const QString& name)
    {
        check(w, name);
        // A window met again in the same state (a dialog each tool opens) is pictured once.
        if (shots.contains(name))
            return;
        shots.append(name);
        const QString dir = ShotDir();
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    // Checks the window as it is now without picturing it.
    void check(QWidget* w, const QString& name)
    {
        QApplication::processEvents();
        for (const QString& m : Misfits(w))
            misfits.append(name + QStringLiteral(": ") + m);
    }
    void on(const QString& className, Handler handler) { handlers_[className] = std::move(handler); }
    // Answers every dialog that opens while guard lives.
    void answer(DialogScriptGuard& guard)
    {
        for (int i = 0; i < 200; ++i)
            guard.add([this](QDialog* d) {
                const QString cls = ClassName(d);
                // The print dialog is named after the window it prints for, the value dialog
                // after the frame it shows.
                QString name = cls;
                if (cls == QLatin1String("PrintOutForm") && d->parentWidget())
                    name += QLatin1Char('-') + ClassName(d->parentWidget()->window());
                else if (auto* h = qobject_cast<Inp_HeightForm*>(d))
                    name += QStringLiteral("-frame%1").arg(h->shownFrame());
                shoot(d, name);
                if (auto h = handlers_.find(cls); h != handlers_.end())
                    h->second(d);
                return 0;
            });
    }

    QStringList shots;
    QStringList misfits;

private:
    std::map<QString, Handler> handlers_;
};

// The first fitting record takes the widest shipped entry of every candidate list (in the
// face the fitting editor's grids show them in), each where the editor would put it on
// its first row of every grid the list serves, and its rows are worked out again.
void FillWidestCandidates(const tvtest::TestRoot& root)
{
    const QString recordsRel = QStringLiteral("WorkData/KariSave-3.txt");
    QList<TateguRec> records = ParseTateguDataLines(root.readLines(recordsRel));
    ASSERT_FALSE(records.isEmpty());
    TateguRec& rec = records[0];
    TateguSheet sheet;
    LoadTateguCells(sheet, rec);
    const QFontMetrics fm(MakeFont(9, false, false));
    // Each list with the grid and column it is picked on.
    const struct {
        int list, grid, col;
    } picks[] = {{8, 0, 1}, {0, 0, 2}, {1, 0, 3}, {2, 0, 11}, {3, 1, 1}, {4, 1, 2}, {5, 2, 1}, {9, 3, 1},
                 {10, 3, 2}, {6, 3, 8}, {7, 3, 6}, {11, 4, 1}, {12, 4, 2}, {6, 4, 7}, {7, 4, 5}};
    for (const auto& p : picks) {
        const QStringList entries = LoadTateguKouhoEntries(p.list);
        ASSERT_FALSE(entries.isEmpty()) << p.list;
        const QString widest = *std::max_element(entries.begin(), entries.end(), [&](const QString& a, const QString& b) {
            return fm.horizontalAdvance(a) < fm.horizontalAdvance(b);
        });
        int moveTo = -1;
        ASSERT_TRUE(PickTateguCandidate(sheet, p.grid, kTateguFirstRow, p.col, p.list, widest, rec.Kasyo, moveTo));
    }
    // The glass sealing picked on a row that had none gets its sides.
    for (int col : {12, 13})
        if (sheet.cell(0, kTateguFirstRow, col).isEmpty())
            sheet.setCell(0, kTateguFirstRow, col, QStringLiteral("2"));
    RecalcTateguGrid(sheet, 5, StoredSingle(ReadNumber(rec.W)), StoredSingle(ReadNumber(rec.H)), ReadTateguAllowances());
    StoreTateguCells(sheet, rec.Kasyo, rec);
    root.writeLines(recordsRel, TateguDataLines(records));
}

// A project of one drawing that holds every kind of element, item sets for every part
// they are counted for (with long names and specifications), fitting sizes and records,
// and a second saved version beside the project file.
void LayProject(const tvtest::TestRoot& root)
{
    LayShippedTree(root.root());
    for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("editor/render/") + QLatin1String(f)));
    root.writeBytes(QStringLiteral("WorkData/KariSave-3.txt"), tvtest::Fixture(QStringLiteral("quantity2/KariSave-3.txt")));
    root.writeBytes(QStringLiteral("List/TateguSize.ini"), tvtest::Fixture(QStringLiteral("editor/render/TateguSize.ini")));
    FillWidestCandidates(root);
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"), tvtest::Fixture(QStringLiteral("windows/KoumokuData.ini")));
    QDir().mkpath(root.path(QStringLiteral("Data/P1")));
    tvtest::PlanImage().save(root.path(QStringLiteral("Data/P1/P1_bmp_1.bmp")), "BMP");
    const QString main = root.path(QStringLiteral("Data/P1/P1.qzw"));
    root.writeLines(QStringLiteral("Data/P1/P1.qzw"), {QStringLiteral("start")});
    root.writeLines(QStringLiteral("Data/P1/P1-2.qzw"), {QStringLiteral("start")});
    root.writeLines(QStringLiteral("set/BukkenName.ini"), {QStringLiteral("P1"), main});
}

} // namespace

TEST(EveryWindow, EveryTextFitsItsBox)
{
    if (!tvtest::LayoutFacesInstalled())
        GTEST_SKIP() << "the IPA faces the layouts are measured in are not installed";
    tvtest::TestRoot root;
    LayProject(root);
    MessageScript quiet;
    Walk walk;

    // Drawing register: a slot shown, the slot picker and the name dialog of a paste.
    walk.on(QStringLiteral("PdfTourokuForm"), [&](QDialog* d) {
        auto* f = static_cast<PdfTourokuForm*>(d);
        f->KaiNameGrid->setRow(1);
        f->KaiNameGrid->setCol(1);
        f->KaiNameGrid_Click();
        walk.shoot(f, QStringLiteral("PdfTourokuForm-shown"));
        f->CmdGd_Click(4);
        f->KaiNameGrid->setRow(5);
        f->KaiNameGrid->setCol(1);
        f->KaiNameGrid_Click();
        QGuiApplication::clipboard()->setImage(tvtest::PlanImage());
        f->CmdGd_Click(2);
    });
    // Totals by part: each part's table, the fittings table and the print dialog.
    walk.on(QStringLiteral("SyukeiForm"), [&](QDialog* d) {
        auto* f = static_cast<SyukeiForm*>(d);
        f->CmdGd_Click(4);
        f->KukakuNameList_Click();
        for (int row = 0; row < f->BuiList->count(); ++row) {
            f->BuiList->setCurrentRow(row);
            f->BuiList_Click();
            walk.shoot(f, QStringLiteral("SyukeiForm-part%1").arg(row + 1));
        }
        f->BunruiOp[2]->setChecked(true);
        f->BunruiOp_Click(2);
        walk.shoot(f, QStringLiteral("SyukeiForm-fittings"));
        f->CmdGd_Click(2);
    });
    // Totals by work type: a run, the item order, the export and the print dialog.
    walk.on(QStringLiteral("SyukeiKousyuForm"), [&](QDialog* d) {
        auto* f = static_cast<SyukeiKousyuForm*>(d);
        f->CmdGd_Click(1);
        walk.shoot(f, QStringLiteral("SyukeiKousyuForm-run"));
        f->CmdGd_Click(2);
        f->CmdGd_Click(6);
        f->CmdGd_Click(4);
    });
    // The item order and the export, each with a work type of many items chosen.
    auto choose = [](QListWidget* list, const QString& entry) {
        const auto found = list->findItems(entry, Qt::MatchExactly);
        EXPECT_FALSE(found.isEmpty()) << entry.toStdString();
        if (!found.isEmpty())
            list->setCurrentItem(found[0]);
        return !found.isEmpty();
    };
    walk.on(QStringLiteral("SyukeiSortForm"), [&](QDialog* d) {
        auto* f = static_cast<SyukeiSortForm*>(d);
        if (!choose(f->kNameList, QStringLiteral("内装")))
            return;
        f->kNameList_Click();
        EXPECT_FALSE(f->ResGrid->textMatrix(f->ResGrid->fixedRows(), 1).isEmpty());
        walk.shoot(f, QStringLiteral("SyukeiSortForm-kousyu"));
    });
    walk.on(QStringLiteral("UchiWakeForm"), [&](QDialog* d) {
        auto* f = static_cast<UchiWakeForm*>(d);
        if (!choose(f->KousyuList, QStringLiteral("内装工事")))
            return;
        f->KousyuList_Click();
        EXPECT_FALSE(f->HyojiGrid->textMatrix(f->HyojiGrid->fixedRows(), 1).isEmpty());
        walk.shoot(f, QStringLiteral("UchiWakeForm-kousyu"));
    });
    walk.on(QStringLiteral("KeisanSyoForm"), [&](QDialog* d) {
        auto* f = static_cast<KeisanSyoForm*>(d);
        for (int row = 0; row < f->KukakuNameList->count() && row < 3; ++row) {
            f->KukakuNameList->setCurrentRow(row);
            f->ShowKeisanSyo();
            walk.shoot(f, QStringLiteral("KeisanSyoForm-sheet%1").arg(row + 1));
        }
        f->CmdGd_Click(2);
    });
    // Fittings estimate: the editor of a fitting with its lists, the print dialog.
    walk.on(QStringLiteral("TateguSekisanForm"), [&](QDialog* d) {
        auto* f = static_cast<TateguSekisanForm*>(d);
        f->KouhoGrid->setRow(2);
        f->KouhoGrid->setCol(1);
        f->KouhoGrid_Click();
        f->CmdGd_Click(1);
    });
    walk.on(QStringLiteral("TateguInputForm"), [&](QDialog* d) {
        auto* f = static_cast<TateguInputForm*>(d);
        const struct {
            int grid, row, col;
        } lists[] = {{0, 2, 1}, {0, 2, 11}, {1, 2, 1}, {1, 2, 2}, {2, 2, 1}, {3, 2, 1}, {3, 2, 6}, {3, 2, 8},
                     {4, 3, 1}, {4, 3, 2}, {4, 3, 7}};
        for (const auto& l : lists) {
            f->ClickCell(l.grid, l.row, l.col);
            walk.shoot(f, QStringLiteral("TateguInputForm-list%1-%2").arg(l.grid).arg(l.col));
        }
    });
    // Comparison: another saved version read, then the print dialog. The other version
    // holds the open one's work-type totals with the first item left out, less of every
    // other item of more than 2 and an item of its own.
    walk.on(QStringLiteral("HikakuSuryoForm"), [&](QDialog* d) {
        auto* f = static_cast<HikakuSuryoForm*>(d);
        QList<SyukeiKousyuRec> other = SyukeiKousyuList;
        bool first = true;
        for (SyukeiKousyuRec& k : other) {
            if (first && !k.Items.isEmpty()) {
                k.Items.removeFirst();
                first = false;
            }
            for (qsizetype i = 0; i < k.Items.size(); i += 2)
                if (ReadExactDecimal(k.Items[i].Suryo) > ReadExactDecimal(QStringLiteral("2")))
                    k.Items[i].Suryo = AddSuryoText(k.Items[i].Suryo, QStringLiteral("-1.25"));
        }
        ASSERT_FALSE(other.isEmpty());
        other.last().Items.append(SyukeiItemRec{QStringLiteral("既存床撤去"), QStringLiteral("長尺シート 下地共"),
                                                QStringLiteral("18.40"), QStringLiteral("m2"), {}, {}, {}, {}});
        root.writeLines(QStringLiteral("Data/P1/P1-2.qzw"), QStringList{QStringLiteral("start")} + SyukeiKousyuLines(other));
        f->CmdGd_Click(1);
        bool compared = false;
        for (int r = f->HyojiGrid->fixedRows(); r < f->HyojiGrid->rows(); ++r)
            compared = compared || !f->HyojiGrid->textMatrix(r, ColHikaku).isEmpty();
        EXPECT_TRUE(compared);
        walk.shoot(f, QStringLiteral("HikakuSuryoForm-compared"));
        f->CmdGd_Click(2);
    });
    // Every print dialog prints its report to a PDF file; with pictures asked for, the file
    // goes beside them.
    PrintCapture printing;
    printing.writeFiles = !ShotDir().isEmpty();
    walk.on(QStringLiteral("PrintOutForm"), [&](QDialog* d) {
        auto* f = static_cast<PrintOutForm*>(d);
        f->CmdGd_Click(2);
        f->pCmb->setEditText(kPdfPrinterName);
        const qsizetype before = printing.jobs.size();
        f->CmdGd_Click(1);
        EXPECT_EQ(printing.jobs.size(), before + 1) << ClassName(f->Opener()).toStdString();
        if (printing.jobs.size() > before && !printing.jobs.last().pdfPath.isEmpty())
            QFile::copy(printing.jobs.last().pdfPath,
                        QDir(ShotDir()).filePath(QStringLiteral("Report-%1.pdf").arg(ClassName(f->Opener()->window()))));
    });
    walk.on(QStringLiteral("FileNameForm"), [&](QDialog* d) {
        auto* f = static_cast<FileNameForm*>(d);
        f->NameList->setCurrentRow(0);
        f->CmdGd_Click(1);
    });
    // The trace editor: its tabs, part menus and every part's panel, then its dialogs.
    walk.on(QStringLiteral("SinInpForm"), [&](QDialog* d) {
        auto* ed = static_cast<SinInpForm*>(d);
        ed->ClickZumenRow(1);
        for (int tab : {2, 0, 1}) {
            ed->BunruiTx_Click(tab);
            walk.shoot(ed, QStringLiteral("SinInpForm-tab%1").arg(tab));
        }
        for (int menu = 0; menu < 2; ++menu) {
            ed->InputBunruiOp[menu]->setChecked(true);
            ed->InputBunruiOp_Click(menu);
            for (int part = 0; part < kBuiLabelCount; ++part) {
                if (!ed->BuiTx[part]->isVisibleTo(ed))
                    continue;
                ed->BuiTx_Click(part);
                const QString name = QStringLiteral("SinInpForm-part%1").arg(part, 2, 10, QLatin1Char('0'));
                walk.shoot(ed, name);
                // Each tool of the panel in turn: its guide text, boxes and commands.
                for (int i = 0; i < kSentakuImgCount; ++i) {
                    if (!ed->SentakuImg[i]->isVisibleTo(ed))
                        continue;
                    ed->SentakuImg_Click(i);
                    walk.check(ed, name + QStringLiteral("-tool%1").arg(i));
                }
                walk.shoot(ed, name + QStringLiteral("-tools"));
            }
        }
        const FrameTwips frame = ed->PreFrameTwips();
        for (int part : {16, 14, 36}) {
            ValueFormMode = 0;
            OpenInpHeightForm(ed, frame, part, 5, HeightRule(part));
        }
        ValueFormSub = 1;
        OpenInpHeightForm(ed, frame, 14, 5, HeightRule(14));
        ValueFormSub = 0;
        ValueFormMode = 1;
        OpenInpHeightForm(ed, frame, 16, 5, HeightRule(16));
        ValueFormMode = 0;
        OpenInpScForm(ed, frame);
        OpenNameSetForm(ed, frame, QStringLiteral("1"));
        OpenCopyForm(ed, frame, 16);
        OpenInpBaisuForm(ed, frame, QStringLiteral("1F"), QStringLiteral("1"), QStringLiteral("1"));
        OpenInpTateguListForm(ed, frame, 1);
        OpenMoveAllForm(ed, frame);
        OpenSetKoumokuColorForm(ed, frame, 16, QStringLiteral("1"));
        QList<ZumenListRow> rows;
        for (int r = 1; r <= 3; ++r)
            rows.append({ed->KaiNameGrid->textMatrix(r, 0), ed->KaiNameGrid->textMatrix(r, 1)});
        OpenZumenCopyForm(ed, frame, rows, 1800, QStringLiteral("1"));
        OpenInpKoujyoForm(ed, frame, {}, 16, QStringLiteral("1"));
        // The walls' item sets and the quantity list of the drawing.
        ed->BuiTx_Click(16);
        ed->CmdGd_Click(23);
        ed->CmdGd_Click(17);
        // The walls' formula display with the first wall of the drawing selected, as a click
        // on it with the display's tool selects it.
        ed->BuiTx_Click(16);
        for (int i = 0; i < kSentakuImgCount; ++i)
            if (ed->SentakuImg[i]->isVisibleTo(ed) && InputKindOf(i).FormulaDisplay) {
                ed->SentakuImg_Click(i);
                break;
            }
        for (int m = 0; m < MainDList.size() && ed->Edit.SelLineList.isEmpty(); ++m) {
            const MainDRec& r = MainDList.at(m);
            if (r.Status != QLatin1String("alive") || r.ZumenNo != CurZumenNo)
                continue;
            for (int e = 0; e < r.Lines.size(); ++e)
                if (r.Lines.at(e).Status == QLatin1String("1") && r.Lines.at(e).BuiCode == QLatin1String("16")) {
                    ed->Edit.SelLineList = {SelLineRec{m, e, 0}};
                    break;
                }
        }
        ed->RedrawMainPict();
        ed->FillHyojiGrid();
        EXPECT_FALSE(ed->HyojiGrid->textMatrix(1, 0).isEmpty());
        walk.shoot(ed, QStringLiteral("SinInpForm-formula"));
    });
    walk.on(QStringLiteral("KoumokuInputForm"), [&](QDialog* d) {
        auto* f = static_cast<KoumokuInputForm*>(d);
        // A registered set taken into the input rows, its templates, its work-type choice.
        f->SyoriOp[1]->setChecked(true);
        f->SyoriOp_Click(1);
        f->KouhoGrid_MouseUp(1, Qt::NoModifier);
        walk.shoot(f, QStringLiteral("KoumokuInputForm-set"));
        f->TipCh->setChecked(true);
        f->OpenCellEditor(kColName, 3);
        walk.shoot(f, QStringLiteral("KoumokuInputForm-templates"));
        f->OpenCellEditor(kColKousyu, 1);
        f->KensakuTx->setText(QStringLiteral("石膏"));
        f->CmdGd_Click(6);
    });
    walk.on(QStringLiteral("SuryoForm"), [&](QDialog* d) {
        auto* f = static_cast<SuryoForm*>(d);
        f->CmdGd_Click(3);
        f->KukakuNameList->setCurrentRow(0, QItemSelectionModel::Select);
        f->KukakuNameList_Click();
        // The preview of the first row, numbered.
        f->NbCh->setChecked(true);
        f->HyojiGrid_Click(1);
        walk.shoot(f, QStringLiteral("SuryoForm-all"));
        f->CmdGd_Click(7);
        walk.shoot(f, QStringLiteral("SuryoForm-send"));
    });

    DialogScriptGuard guard;
    walk.answer(guard);
    // Qt's own texts (the message box's buttons) in Japanese, as the program has them.
    std::unique_ptr<QTranslator> japanese(InstallJapaneseQtTexts());
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    form.show();
    walk.shoot(&form, QStringLiteral("StartForm"));
    // Every menu button that opens a window, the project dialogs last.
    for (int button : {1, 3, 11, 4, 5, 10, 12, 13, 14, 15, 16, 18, 2, 0, 7, 17, 6})
        form.cmdGdClick(button);
    {
        QMessageBox box;
        SetUpMessageBox(box, QStringLiteral("現在のデータを保存しますか？"), QStringLiteral("確認"), MsgButtons::YesNoCancel,
                        MsgIcon::Question);
        box.show();
        walk.shoot(&box, QStringLiteral("MessageBox"));
    }
    form.hide();
    if (japanese)
        QCoreApplication::removeTranslator(japanese.get());
    // Every window was reached.
    for (const char* name :
         {"StartForm", "PdfTourokuForm-shown", "PdfTourokuSubForm", "PdfReNameForm", "SyukeiForm-fittings",
          "PrintOutForm-SyukeiForm", "SyukeiKousyuForm-run", "SyukeiSortForm-kousyu", "UchiWakeForm-kousyu",
          "PrintOutForm-SyukeiKousyuForm", "TateguSizeForm", "KoumokuKouhoForm", "TateguSyokiForm", "ColorSetForm",
          "KeisanSyoForm-sheet1", "PrintOutForm-KeisanSyoForm", "InsatuSetForm", "TuikaForm", "TateguSekisanForm",
          "TateguInputForm-list4-7", "PrintOutForm-TateguSekisanForm", "HikakuSuryoForm-compared", "FileNameForm",
          "PrintOutForm-HikakuSuryoForm", "SinInpForm-tab1", "SinInpForm-part38-tools", "Inp_HeightForm-frame0",
          "Inp_HeightForm-frame1", "Inp_HeightForm-frame2", "Inp_HeightForm-frame3", "Inp_ScForm", "NameSetForm",
          "CopyForm", "Inp_BaisuForm", "Inp_TateguListForm", "MoveAllForm", "SetKoumokuColorForm", "ZumenCopyForm",
          "Inp_KoujyoForm", "SinInpForm-formula", "KoumokuInputForm-templates", "SentakuForm", "AnotherKoumokuForm", "SuryoForm-send",
          "FileOpenForm", "BetuNameForm", "NewFordaForm", "MessageBox"})
        EXPECT_TRUE(walk.shots.contains(QLatin1String(name))) << name;
    walk.misfits.removeDuplicates();
    EXPECT_TRUE(walk.misfits.isEmpty()) << walk.misfits.join(QLatin1Char('\n')).toStdString();
}
