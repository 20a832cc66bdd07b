/*
 * Sets up the editor window over a temporary root and gives tests helpers that drive it with
 * pointer events. SetUp lays the fixture files, loads the palette, the line types and the drawing
 * table, then builds the window. The helpers share that window and the global MainDList, UndoList
 * and SendList, which are cleared in both SetUp and TearDown. open or tool picks the tab and the
 * input kind. A click is a MouseMove followed by a MouseUp at the same point, with no MouseDown.
 */
#include "editor_fixture.h"

#include "app/startup.h"
#include "editor/dialogs/namesetform.h"
#include "editor/edit/commit.h"
#include "editor/edit/editstate.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace tv;

namespace tvtest {

EditorFixture::EditorFixture(const QString& sets, const QString& elements) : sets_(sets), elements_(elements) {}

void EditorFixture::SetUp()
{
    // The files are written before the loaders and Form_Load run.
    root_ = std::make_unique<TestRoot>();
    BukkenName = QStringLiteral("P1");
    QDir().mkpath(root_->path(QStringLiteral("Data/P1")));
    root_->writeBytes(QStringLiteral("set/Linecolor.ini"), Fixture(QStringLiteral("editor/Linecolor.ini")));
    root_->writeBytes(QStringLiteral("set/LinecolorType.ini"), Fixture(QStringLiteral("editor/LinecolorType3.ini")));
    root_->writeBytes(QStringLiteral("WorkData/ZumenName.ini"), Fixture(QStringLiteral("editor/ZumenName.ini")));
    root_->writeBytes(QStringLiteral("WorkData/KariSave-1.txt"), Fixture(elements_));
    root_->writeBytes(QStringLiteral("List/KoumokuData.ini"), Fixture(sets_));
    LoadPalette();
    LoadLineTypes();
    LoadSaveZumenName(0);
    MainDList.clear();
    UndoList.clear();
    SendList.clear();
    form_ = std::make_unique<SinInpForm>(nullptr);
    // ASSERT_TRUE stops the test right here if the window fails to load.
    ASSERT_TRUE(form_->Form_Load());
}

void EditorFixture::TearDown()
{
    // The window is destroyed before the global lists are cleared.
    form_.reset();
    MainDList.clear();
    UndoList.clear();
    SendList.clear();
}

void EditorFixture::open(int zumenRow, int tab, int kind)
{
    SinInpForm& f = *form_;
    f.ClickZumenRow(zumenRow);
    f.BunruiTx_Click(tab);
    // Zoom and pan are set after the drawing and tab are chosen, so test coordinates are drawing
    // coordinates at zoom 200 with no offset.
    BaseZoom = 200.0f;
    CurZoom = 200.0f;
    f.Disp.ViewOffsetX = 0.0f;
    f.Disp.ViewOffsetY = 0.0f;
    f.SelectInputKind(kind, 1);
    // DegOp[0] is checked and DegOp[1] unchecked, as in tool.
    f.DegOp[1]->setChecked(false);
    f.DegOp[0]->setChecked(true);
}

void EditorFixture::tool(int part, int kind)
{
    SinInpForm& f = *form_;
    f.BunruiTx_Click(1);
    f.BuiTx_Click(part);
    f.SelectInputKind(kind, 1);
    f.DegOp[1]->setChecked(false);
    f.DegOp[0]->setChecked(true);
}

void EditorFixture::move(float x, float y, int shift) { form_->MainPict_MouseMove(0, shift, x, y); }

void EditorFixture::click(float x, float y, int shift)
{
    move(x, y, shift);
    form_->MainPict_MouseUp(1, shift, x, y);
}

void EditorFixture::traceRoom(const QList<PointRec>& pts)
{
    for (const PointRec& p : pts)
        click(p.X, p.Y);
    // To close the outline, the pointer moves to the midpoint of the last and first points, then
    // to the first point, where the button is released.
    const PointRec& last = pts.last();
    const PointRec& first = pts.first();
    move((last.X + first.X) / 2, (last.Y + first.Y) / 2);
    move(first.X, first.Y);
    form_->MainPict_MouseUp(1, 0, first.X, first.Y);
}

int EditorFixture::traceRoom(const QList<PointRec>& pts, const QString& name)
{
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, name);
    traceRoom(pts);
    // This assumes the named room is the last record appended to MainDList.
    return int(MainDList.size()) - 1;
}

int EditorFixture::makeRoom()
{
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    // Closed on its first corner from the middle of the last side, (10, 40).
    traceRoom({{10, 10}, {110, 10}, {110, 70}, {10, 70}});
    return lastIndexOf(QStringLiteral("1:RoomA"));
}

int EditorFixture::lengthLines(int room, const QList<SegRec>& segs)
{
    const QString part = QStringLiteral("14");
    const int first = int(MainDList[room].Lines.size());
    for (const SegRec& s : segs)
        MainDList[room].Lines.append(NewLineElem(part, SegmentText(s.X1, s.Y1, s.X2, s.Y2), QStringLiteral("0:0"),
                                                 NewKoumokuTuple(part, QStringLiteral("0"))));
    // The pick list is rebuilt so the appended lines can be hit by picking tools.
    form_->BuildPickList();
    return first;
}

void EditorFixture::answerName(DialogScriptGuard& guard, const QString& name, QStringList* refusals)
{
    // When refusals is non-null, a rejected name is retried once with "Fine". The lambda returns
    // the dialog's final result.
    guard.add([name, refusals](QDialog* d) {
        auto* f = static_cast<NameSetForm*>(d);
        f->InpTx[1]->setText(name);
        f->CmdGd_Click(1);
        if (refusals && f->result() != QDialog::Accepted) {
            f->InpTx[1]->setText(QStringLiteral("Fine"));
            f->CmdGd_Click(1);
        }
        return f->result();
    });
}

int EditorFixture::lastIndexOf(const QString& name) const
{
    return FindGroupRecord(MainDList, QStringLiteral("1"), name);
}

int EditorFixture::sideLine(int rec, int side, const QString& code)
{
    const QList<ElemRec>& lines = MainDList[rec].Lines;
    int seen = -1;
    // Each line with BuiCode "-1" starts a new side, and seen starts at -1, so the first such line
    // opens side 0. For lines [-1, 14, -1, 14] and side 1, the result is 3. Returns -1 if that
    // side has no line with this code.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].BuiCode == QStringLiteral("-1"))
            ++seen;
        if (seen == side && lines[i].BuiCode == code)
            return i;
    }
    return -1;
}

} // namespace tvtest
