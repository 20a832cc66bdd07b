// The value-memory lists under the size boxes (the values the current part already
// carries in the open drawing) and the compartment-name list that selects the part's
// elements of the ticked compartments.
#include "editor/sininpform.h"

#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/text.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>

namespace tv {

namespace {

// Every status, drawing number, part code and name comparison in this file goes through this, so
// "alive" and "ALIVE" count as the same text.
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Adds text to a sorted list unless an item already reads the same (letter case aside).
void AddSorted(QListWidget* list, const QString& text, bool checkable)
{
    // The insert point starts at the end and moves to the first item that sorts after the text.
    // For example, with "A" and "C" listed, "B" gets position 1. The loop keeps scanning after
    // that point so that a later equal item still stops a non-checkable insert. For a checkable
    // list an equal item does not stop the insert, so the same name can be listed twice.
    int at = list->count();
    for (int i = 0; i < list->count(); ++i) {
        const int c = list->item(i)->text().compare(text, Qt::CaseInsensitive);
        if (c == 0 && !checkable)
            return;
        if (c > 0 && at == list->count())
            at = i;
    }
    auto* item = new QListWidgetItem(text);
    // The box shows the tick; the list's own click and Space turn it over (the window
    // wires them), so a click on the name's text ticks it as a click on its box does.
    if (checkable) {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->insertItem(at, item);
}

} // namespace

// Selecting the whole text means the next keystroke replaces it. The value list for that box then
// opens under it.
void SinInpForm::InpTx_Click(int index)
{
    if (index < 0 || index >= kInpTxCount || !InpTx[index])
        return;
    InpTx[index]->setSelection(0, int(InpTx[index]->text().size()));
    ShowHariKiokuList(index);
}

void SinInpForm::ShowHariKiokuList(int index)
{
    // An index outside the box array, or a slot without a box, opens nothing.
    QLineEdit* box = index >= 0 && index < kInpTxCount ? InpTx[index] : nullptr;
    if (!box)
        return;
    // Three lists serve all boxes. Boxes 8 and 10 share list 2, box 15 uses list 1, and every
    // other box uses list 0. Only boxes 5, 6, 8, 10 and 15 collect values, so any other box leaves
    // its list empty and unshown.
    const int d = (index == 8 || index == 10) ? 2 : index == 15 ? 1 : 0;
    QListWidget* list = HariKiokuList[d];
    // The list and its boxes lie in the same panel; another box's list is placed in the
    // list's own panel at the box's place.
    list->setGeometry(box->x(), box->y() + box->height(), box->width(), list->height());
    list->clear();

    // Element part codes are stored as text, so the current part code is compared as its decimal
    // string.
    const QString part = QString::number(CurBuiCode);
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!SameText(rec.Status, kStatusAlive) || !SameText(rec.ZumenNo, CurZumenNo))
            continue;
        QStringList values;
        // Boxes 5 and 6 read only records whose own part code is "-1". From their areas of the
        // current part, each "･"-separated value gives field 0 to box 5 and field 1 to box 6.
        if (index == 5 || index == 6) {
            if (!SameText(rec.BuiCode, QStringLiteral("-1")))
                continue;
            for (const ElemRec& e : rec.Areas)
                if (SameText(e.BuiCode, part) && e.Value.contains(QStringLiteral("･")))
                    values << GetField(e.Value, QStringLiteral("･"), index == 5 ? 0 : 1);
        } else if (index == 8 || index == 10) {
            // Boxes 8 and 10 read records of the current part. Box 10 takes each point's value
            // whole, and box 8 takes the text after the first ":" of the point's section.
            if (!SameText(rec.BuiCode, part))
                continue;
            for (const ElemRec& e : rec.Dots) {
                if (!SameText(e.BuiCode, part))
                    continue;
                if (index == 10)
                    values << e.Value;
                else if (e.Section.contains(QLatin1Char(':')))
                    values << GetField(e.Section, QStringLiteral(":"), 1);
            }
        } else if (index == 15) {
            // Box 15 takes the text before the first ":" of each line section of the current part.
            if (!SameText(rec.BuiCode, part))
                continue;
            for (const ElemRec& e : rec.Lines)
                if (SameText(e.BuiCode, part) && e.Section.contains(QLatin1Char(':')))
                    values << GetField(e.Section, QStringLiteral(":"), 0);
        }
        // A non-checkable AddSorted drops case-insensitive repeats, so each value shows once, in
        // sorted order, however many elements carry it.
        for (const QString& v : values)
            AddSorted(list, v, false);
    }
    // The height is one font line per value plus one spare line and one pixel. For example, 3
    // values at 16 px give 65 px. An empty list is cleared but not shown.
    if (list->count() > 0) {
        const int line = QFontMetrics(list->font()).height();
        list->resize(list->width(), (list->count() + 1) * line + 1);
        list->show();
        list->raise();
    }
}

// List 0 stays open after a pick; lists 1 and 2 close and move focus on to the next box.
void SinInpForm::HariKiokuList_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    QListWidget* list = HariKiokuList[index];
    // A click with no current item writes an empty text into the box.
    const QString text = list->currentItem() ? list->currentItem()->text() : QString();
    // ShowHariKiokuList placed the shared list at its box's x, so the box whose x matches the
    // list's is the one it was opened for. If neither box matches, nothing is written; if both
    // match, box a wins.
    auto boxAtList = [&](int a, int b) -> QLineEdit* {
        if (InpTx[a] && InpTx[a]->x() == list->x())
            return InpTx[a];
        if (InpTx[b] && InpTx[b]->x() == list->x())
            return InpTx[b];
        return nullptr;
    };
    switch (index) {
    case 0:
        if (QLineEdit* box = boxAtList(5, 6))
            box->setText(text);
        break;
    case 1:
        InpTx[15]->setText(text);
        list->hide();
        InpTx[14]->setFocus();
        break;
    case 2:
        if (QLineEdit* box = boxAtList(8, 10))
            box->setText(text);
        list->hide();
        if (InpTx[11]->isEnabled())
            InpTx[11]->setFocus();
        break;
    default:
        break;
    }
}

void SinInpForm::FillKukakuNameList()
{
    // Blocking the list's signals keeps the clearing and refilling from reaching the window's
    // handlers.
    const QSignalBlocker quiet(KukakuNameList);
    KukakuNameList->clear();
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (IsCurZumenRec(rec.Status, rec.ZumenNo, rec.Kind) && rec.Name.contains(QLatin1Char(':')))
            AddSorted(KukakuNameList, rec.Name, true);
    }
    KukakuNameList->show();
}

// The selection is rebuilt from scratch from every ticked name, so unticking a name drops its
// elements.
void SinInpForm::KukakuNameList_Click()
{
    Edit.SelMarkList.clear();
    Edit.SelLineList.clear();
    // The part's class chooses which element list is searched: areas for classes 0 and 2, lines
    // for 1, points for 3. Any other class selects nothing.
    const qint16 cls = GetBuiClass(CurBuiCode);
    const QString part = QString::number(CurBuiCode);
    for (int i = 0; i < KukakuNameList->count(); ++i) {
        if (KukakuNameList->item(i)->checkState() != Qt::Checked)
            continue;
        const QString name = KukakuNameList->item(i)->text();
        for (int r : MainDList.OfDrawing(CurZumenNo)) {
            const MainDRec& rec = MainDList.at(r);
            if (!SameText(rec.ZumenNo, CurZumenNo) || !SameText(rec.Status, kStatusAlive) || !SameText(rec.Name, name))
                continue;
            const QList<ElemRec>* elems = nullptr;
            if (cls == 0 || cls == 2)
                elems = &rec.Areas;
            else if (cls == 1)
                elems = &rec.Lines;
            else if (cls == 3)
                elems = &rec.Dots;
            if (!elems)
                continue;
            for (int e = 0; e < elems->size(); ++e) {
                const ElemRec& el = (*elems)[e];
                if (!SameText(el.BuiCode, part) || el.Status != kElemLive)
                    continue;
                // Line parts go into the line selection and all others into the mark selection,
                // each by record and element index. KeepPrevSel is called after each append, with
                // 1 for lines and 0 for marks.
                if (cls == 1) {
                    Edit.SelLineList.append(SelLineRec{r, e, 0});
                    KeepPrevSel(1);
                } else {
                    MarkRec m;
                    m.MainIdx = r;
                    m.ElemIdx = e;
                    Edit.SelMarkList.append(m);
                    KeepPrevSel(0);
                }
            }
        }
    }
    // With Inp.NoRedraw set, the selection changes without a repaint.
    if (Inp.NoRedraw == 0)
        RedrawMainPict();
}

} // namespace tv
