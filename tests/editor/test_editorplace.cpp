// Elements placed with one click or picked between lines: columns, counted and formula
// points, beam forms and fittings, driven through the window's pointer handlers and
// checked in the store, on the picture and in the quantity engine.
#include "editor_fixture.h"
#include "app/startup.h"
#include "editor/edit/commit.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "quantity/engine.h"
#include "quantity/kaiko.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/ranges.h"
#include "store/text.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace tv;

namespace {

const QString kTail = QStringLiteral("･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");
const QString kLeft = QStringLiteral("｢配置時に項目色セット｣がONの場合は、先に項目を選択してください。");
const QString kOutside = QStringLiteral("区画内にありません。保存できません。");

class PlaceTest : public tvtest::EditorFixture {
protected:
    void SetUp() override
    {
        RotateStep = 0;
        EditorFixture::SetUp();
        if (HasFatalFailure())
            return;
        form_->ClickZumenRow(1);
        BaseZoom = 200.0f;
        CurZoom = 200.0f;
        form_->Disp.ViewOffsetX = 0.0f;
        form_->Disp.ViewOffsetY = 0.0f;
        // A room 100 x 60 on drawing 1.
        room_ = StoreKukaku(MainDList, QStringLiteral("1"), QStringLiteral("1:R"),
                            MakeKukakuOutline({{10, 10}, {110, 10}, {110, 70}, {10, 70}}), 200.0f);
    }
    void TearDown() override
    {
        EditorFixture::TearDown();
        TateguSizeList.clear();
        RotateStep = 0;
    }
    // Chooses the part (its panel boxes filled by fill) and arms the tool.
    void arm(int part, int kind, const std::function<void(SinInpForm&)>& fill = {})
    {
        SinInpForm& f = *form_;
        f.BunruiTx_Click(1);
        f.BuiTx_Click(part);
        ASSERT_EQ(CurBuiCode, part);
        if (fill)
            fill(f);
        f.SelectInputKind(kind, 1);
        ASSERT_EQ(CurInputKind, kind);
        f.DegOp[1]->setChecked(false);
        f.DegOp[0]->setChecked(true);
    }
    // An item set of one line for the part, as the engine reads it.
    static void addSet(int part, int setNo, const char* name, const char* unit, const char* keijo)
    {
        KoumokuDRec k;
        k.BuiCode = qint16(part);
        k.SetNo = qint16(setNo);
        k.Items = {QStringList{QString::fromUtf8(name), QStringLiteral("内装"), QString::fromUtf8(unit), QString(),
                               QString::fromUtf8(keijo), QString()}
                       .join(QStringLiteral("･"))};
        KoumokuDList.append(k);
    }
    bool marked(int rec) const
    {
        for (const MarkRec& m : form_->Disp.MarkList)
            if (m.MainIdx == rec)
                return true;
        return false;
    }
    static void fillColumn(SinInpForm& f)
    {
        f.TekkotuOp[1]->setChecked(true);
        f.InpTx[8]->setText(QStringLiteral("250*125*6*9"));
        f.InpTx[10]->setText(QStringLiteral("3000"));
        f.InpTx[11]->setText(QStringLiteral("2"));
        f.InpTx[12]->setText(QStringLiteral("30"));
    }

    int room_ = -1;
};

} // namespace

TEST_F(PlaceTest, ColumnGoesIntoTheDrawingsColumnRecord)
{
    addSet(8, 1, "耐火被覆", "m2", "入力値×高さ");
    arm(8, 24, fillColumn);
    MessageScript script;
    move(40, 40);
    // The marker: a square of 500 / CurZoom on a side centred on the pointer.
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX1[0], 38.75f);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewY1[0], 38.75f);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX2[1], 41.25f);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewY2[1], 41.25f);
    EXPECT_EQ(form_->Inp.DrawnCount, 4);
    const qsizetype undo = UndoList.size();
    // The position is the one of the last move before the click.
    move(50, 50);
    form_->MainPict_MouseUp(1, 0, 52, 53);
    move(52, 53);
    EXPECT_TRUE(script.messages.isEmpty());
    const int rec = FindGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("8"));
    ASSERT_GE(rec, 0);
    EXPECT_EQ(MainDList[rec].BuiCode, QStringLiteral("8"));
    ASSERT_EQ(MainDList[rec].Dots.size(), 1);
    const ElemRec& e = MainDList[rec].Dots[0];
    EXPECT_EQ(e.Status, QStringLiteral("1"));
    EXPECT_EQ(e.BuiCode, QStringLiteral("8"));
    EXPECT_EQ(e.Shape, QStringLiteral("5"));
    EXPECT_EQ(e.Coords, QStringLiteral("50:50"));
    EXPECT_EQ(e.LabelPos, QStringLiteral("50:50"));
    EXPECT_EQ(e.Value, QStringLiteral("3000"));
    EXPECT_EQ(e.Section, QStringLiteral("1:250*125*6*9:2:30"));
    EXPECT_EQ(e.KoumokuList, QStringList{QStringLiteral("8･-1") + kTail});
    // Inside the room, the column still goes into the group record; two undo copies.
    EXPECT_TRUE(MainDList[room_].Dots.isEmpty());
    EXPECT_EQ(UndoList.size(), undo + 2);
    EXPECT_EQ(form_->Inp.InpStep, 0);

    // With the item set chosen on placement the column counts: the label shows and the
    // engine measures the H section's perimeter times the height.
    form_->HaitiSetCh[7]->setChecked(true);
    CurSetNo = 1;
    click(80, 50);
    move(80, 50);
    ASSERT_EQ(MainDList[rec].Dots.size(), 2);
    EXPECT_EQ(MainDList[rec].Dots[1].KoumokuList, QStringList{QStringLiteral("8･1") + kTail});
    EXPECT_TRUE(marked(rec));
    quint8 missing = 0;
    const SuryoRec q = CalcBuiSuryo(8, {rec}, missing);
    ASSERT_EQ(q.Rows.size(), 1);
    ASSERT_EQ(q.Rows[0].Formulas.size(), 1);
    EXPECT_TRUE(q.Rows[0].Formulas[0].startsWith(QStringLiteral("0.738*3.00･"))) << q.Rows[0].Formulas[0].toStdString();
    form_->HaitiSetCh[7]->setChecked(false);
    CurSetNo = -1;

    // Part 12 leaves the thickness out; the next column goes into record "12".
    arm(12, 24, fillColumn);
    click(60, 20);
    move(60, 20);
    const int paint = FindGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("12"));
    ASSERT_GE(paint, 0);
    ASSERT_EQ(MainDList[paint].Dots.size(), 1);
    EXPECT_EQ(MainDList[paint].Dots[0].Section, QStringLiteral("1:250*125*6*9:2"));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(PlaceTest, ColumnRefusalsStoreNothingAndShowTheMarkerAgain)
{
    arm(8, 24, fillColumn);
    MessageScript script;
    const qsizetype undo = UndoList.size();
    // A size changed after the tool was armed is checked at the click.
    form_->InpTx[8]->setText(QStringLiteral("250*125"));
    click(50, 50);
    move(50, 50);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("サイズは[入力凡例]のように入力してください。"));
    EXPECT_EQ(form_->Inp.InpStep, 0);
    form_->InpTx[8]->setText(QStringLiteral("250*125*6*9"));
    form_->InpTx[11]->setText(QStringLiteral("9"));
    click(50, 50);
    move(50, 50);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].text, QStringLiteral("分類番号が正しくありません。"));
    form_->InpTx[11]->setText(QStringLiteral("2"));
    form_->HaitiSetCh[7]->setChecked(true);
    CurSetNo = -1;
    click(50, 50);
    move(50, 50);
    ASSERT_EQ(script.messages.size(), 3);
    EXPECT_EQ(script.messages[2].text, kLeft);
    EXPECT_EQ(FindGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("8")), -1);
    EXPECT_EQ(UndoList.size(), undo);
    // The boxes stay as they were and the next move shows the marker again.
    EXPECT_EQ(form_->InpTx[8]->text(), QStringLiteral("250*125*6*9"));
    move(70, 70);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX1[0], 68.75f);
    // Zoomed in twice as far, the square is twice as large on the picture.
    CurZoom = 100.0f;
    move(70, 70);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX1[0], 67.5f);
    CurZoom = 200.0f;

    // A height or thickness that is no number of its range (typed marks that would split
    // a stored field among them) is refused at the click; full-width digits are stored in
    // ASCII.
    form_->HaitiSetCh[7]->setChecked(false);
    form_->InpTx[10]->setText(QStringLiteral("3,000"));
    click(50, 50);
    move(50, 50);
    ASSERT_EQ(script.messages.size(), 4);
    EXPECT_EQ(script.messages[3].text, NumberRangeMessage(kHeightRange));
    form_->InpTx[10]->setText(QStringLiteral("３０００"));
    form_->InpTx[12]->setText(QStringLiteral("3:0"));
    click(50, 50);
    move(50, 50);
    ASSERT_EQ(script.messages.size(), 5);
    EXPECT_EQ(script.messages[4].text, NumberRangeMessage(kThicknessRange));
    EXPECT_EQ(FindGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("8")), -1);
    EXPECT_EQ(UndoList.size(), undo);
    form_->InpTx[12]->setText(QStringLiteral("３．５"));
    click(50, 50);
    move(50, 50);
    const int rec = FindGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("8"));
    ASSERT_GE(rec, 0);
    ASSERT_EQ(MainDList[rec].Dots.size(), 1);
    EXPECT_EQ(MainDList[rec].Dots[0].Value, QStringLiteral("3000"));
    EXPECT_EQ(MainDList[rec].Dots[0].Section, QStringLiteral("1:250*125*6*9:2:3.5"));
}

TEST_F(PlaceTest, CountPointInsideARoomAndRefusedOutside)
{
    addSet(7, 1, "点検口", "ヶ所", "入力値");
    arm(7, 45, [](SinInpForm& f) { f.InpTx[24]->setText(QStringLiteral("4")); });
    form_->HaitiSetCh[0]->setChecked(true);
    CurSetNo = 1;
    MessageScript script;
    // F8 twice turns the arrow by 90 degrees: the shaft runs down from the pointer.
    move(30, 30);
    EXPECT_NEAR(form_->Inp.PreviewX2[0], 31.5f, 1e-4);  // step 0: to the right
    form_->Form_KeyDown(119, 0);
    form_->Form_KeyDown(119, 0);
    ASSERT_EQ(RotateStep, 2);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX1[0], 30.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewY1[0], 30.0f);
    EXPECT_NEAR(form_->Inp.PreviewX2[0], 30.0f, 1e-4);
    EXPECT_NEAR(form_->Inp.PreviewY2[0], 31.5f, 1e-4);
    EXPECT_EQ(form_->Inp.DrawnCount, 3);
    click(30, 30);
    move(30, 30);
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[room_].Dots.size(), 1);
    const ElemRec& e = MainDList[room_].Dots[0];
    EXPECT_EQ(e.Coords, QStringLiteral("30:30"));
    EXPECT_EQ(e.Value, QStringLiteral("4"));
    EXPECT_EQ(e.Section, QStringLiteral("2"));
    EXPECT_EQ(e.KoumokuList, QStringList{QStringLiteral("7･1") + kTail});
    EXPECT_TRUE(marked(room_));
    quint8 missing = 0;
    const SuryoRec q = CalcBuiSuryo(7, {room_}, missing);
    ASSERT_EQ(q.Rows.size(), 1);
    EXPECT_EQ(q.Rows[0].Suryo.trimmed(), QStringLiteral("4.00"));

    // Outside every compartment: refused, one undo copy equal to the store.
    const qsizetype undo = UndoList.size();
    const qsizetype records = MainDList.size();
    click(150, 150);
    move(150, 150);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, kOutside);
    EXPECT_EQ(MainDList.size(), records);
    EXPECT_EQ(MainDList[room_].Dots.size(), 1);
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(form_->Inp.InpStep, 0);
}

TEST_F(PlaceTest, DoubleClickPlacesOneElementAndTheToolStaysArmed)
{
    // A double click gives two releases before the next move: the element of the one-click
    // tools is placed once, and the tool goes on placing with the next click.
    addSet(7, 1, "点検口", "ヶ所", "入力値");
    addSet(8, 1, "耐火被覆", "m2", "入力値×高さ");
    StoreGroupLine(MainDList, QStringLiteral("1"), 20, {10, 40}, {110, 40}, QStringLiteral("1"), QString(),
                   QStringLiteral("2400"));
    auto dots = [](const QString& name) {
        const int rec = FindGroupRecord(MainDList, QStringLiteral("1"), name);
        return rec < 0 ? 0 : int(MainDList[rec].Dots.size());
    };
    auto openings = []() {
        int n = 0;
        for (const MainDRec& r : MainDList)
            n += r.Status == QStringLiteral("alive") && r.Name == QStringLiteral("Kaiko") ? 1 : 0;
        return n;
    };
    struct Case {
        const char* name;
        int part, kind;
        std::function<void(SinInpForm&)> fill;
        std::function<int()> placed;
    };
    const Case cases[] = {
        {"column", 8, 24, fillColumn, [&] { return dots(QStringLiteral("8")); }},
        {"counted point", 7, 45, [](SinInpForm& f) { f.InpTx[24]->setText(QStringLiteral("1")); },
         [&] { return int(MainDList[room_].Dots.size()); }},
        {"fitting", 5, 6,
         [](SinInpForm& f) {
             for (int i : {2, 3, 25, 26})
                 f.InpTx[i]->setText(QStringLiteral("1"));
         },
         openings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm(c.part, c.kind, c.fill);
        MessageScript script;
        const int before = c.placed();
        move(30, 40);
        form_->MainPict_MouseUp(1, 0, 30, 40);
        form_->MainPict_MouseUp(1, 0, 30, 40);
        move(30, 40);
        EXPECT_EQ(c.placed(), before + 1);
        EXPECT_EQ(form_->Inp.InpStep, 0);
        click(60, 40);
        move(60, 40);
        EXPECT_EQ(c.placed(), before + 2);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST_F(PlaceTest, FormulaPointStoresTheRowsOfTheGrid)
{
    arm(27, 55);
    MessageScript script;
    form_->SikiInpGrid->setTextMatrix(1, 0, QStringLiteral("+"));
    form_->SikiInpGrid->setTextMatrix(1, 1, QStringLiteral("2*3"));
    form_->SikiInpGrid->setTextMatrix(1, 2, QStringLiteral("6"));
    form_->SikiInpGrid->setTextMatrix(3, 0, QStringLiteral("-"));
    RotateStep = 1;
    // Part 27 goes into the drawing's record "27", also outside every compartment.
    click(150, 150);
    move(150, 150);
    EXPECT_TRUE(script.messages.isEmpty());
    const int rec = FindGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("27"));
    ASSERT_GE(rec, 0);
    ASSERT_EQ(MainDList[rec].Dots.size(), 1);
    const ElemRec& e = MainDList[rec].Dots[0];
    EXPECT_EQ(e.Section, QStringLiteral("1"));
    EXPECT_EQ(e.Value, QString());
    ASSERT_EQ(e.KoumokuList.size(), 1);
    const QStringList f = e.KoumokuList[0].split(QStringLiteral("･"));
    ASSERT_EQ(f.size(), 17);
    EXPECT_EQ(f[0], QStringLiteral("27"));
    EXPECT_EQ(f[3], QStringLiteral("0:+:2*3:6:"));
    EXPECT_EQ(f[5], QStringLiteral("0::::"));
}

TEST_F(PlaceTest, BeamFormBetweenTwoLinesWithItsSides)
{
    arm(25, 8, [](SinInpForm& f) {
        f.InpTx[5]->setText(QStringLiteral("200"));
        f.InpTx[6]->setText(QStringLiteral("600"));
    });
    MessageScript script;
    EXPECT_FLOAT_EQ(CurScale, 10.0f);
    // Pick the room's top side, then its bottom side; the strip follows the pointer.
    click(40, 10.2f);
    move(45, 30);
    EXPECT_EQ(form_->Inp.DrawnCount, 1);
    EXPECT_NEAR(form_->Inp.PreviewX1[0], 45.0f, 1e-3);  // the normal from the top side
    EXPECT_NEAR(form_->Inp.PreviewY1[0], 10.0f, 1e-3);
    click(45, 69.8f);
    move(50, 40);
    EXPECT_EQ(form_->Inp.DrawnCount, 3);
    const qsizetype undo = UndoList.size();
    form_->MainPict_MouseUp(1, 0, 50, 40);
    move(50, 40);
    EXPECT_TRUE(script.messages.isEmpty());
    const MainDRec& r = MainDList[room_];
    ASSERT_EQ(r.Areas.size(), 1);
    const ElemRec& a = r.Areas[0];
    EXPECT_EQ(a.BuiCode, QStringLiteral("25"));
    EXPECT_EQ(a.Shape, QStringLiteral("0"));
    EXPECT_EQ(a.Section, QStringLiteral("8"));
    EXPECT_EQ(a.Value, QStringLiteral("200･600"));
    // 200 mm at 10 mm a unit: 20 units wide, centred on the pointer, from wall to wall.
    // The first side runs across the gap on the far side of the centre line's normal.
    EXPECT_EQ(a.Coords, QStringLiteral("60･60･40･40･60:10･70･70･10･10"));
    EXPECT_EQ(a.LabelPos, QStringLiteral("50:40"));
    ASSERT_EQ(a.KoumokuList.size(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(a.KoumokuList[k], QStringLiteral("25･-1･%1").arg(k) + kTail.mid(2)) << k;
    // The lines of part 1 along sides 0 and 2.
    const qsizetype n = r.Lines.size();
    ASSERT_GE(n, 2);
    EXPECT_EQ(r.Lines[n - 2].BuiCode, QStringLiteral("1"));
    EXPECT_EQ(r.Lines[n - 2].Shape, QStringLiteral("3"));
    EXPECT_EQ(r.Lines[n - 2].Coords, QStringLiteral("60･10･60･70"));
    EXPECT_EQ(r.Lines[n - 2].LabelPos, QStringLiteral("60:40"));
    EXPECT_EQ(r.Lines[n - 1].Coords, QStringLiteral("40･70･40･10"));
    EXPECT_EQ(r.Lines[n - 1].KoumokuList, QStringList{QStringLiteral("1･-1") + kTail});
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    // Once an item set is given to its face, the engine measures it: 0.2 x 0.6 m.
    addSet(25, 2, "PB:9.5", "m2", "水平長さ×入力値");
    MainDList[room_].Areas[0].KoumokuList[0] = SetField(MainDList[room_].Areas[0].KoumokuList[0],
                                                          QStringLiteral("･"), 1, QStringLiteral("2"));
    quint8 missing = 0;
    const SuryoRec q = CalcBuiSuryo(25, {room_}, missing);
    ASSERT_EQ(q.Rows.size(), 1);
    EXPECT_EQ(q.Rows[0].Suryo.trimmed(), QStringLiteral("0.12"));  // 0.60 long, 0.20 wide
    EXPECT_TRUE(marked(room_));
}

TEST_F(PlaceTest, BeamFormBetweenWallsThatAreNotParallelEndsOnBoth)
{
    const int room = StoreKukaku(MainDList, QStringLiteral("1"), QStringLiteral("1:T"),
                                 MakeKukakuOutline({{200, 10}, {300, 10}, {300, 90}, {200, 70}}), 200.0f);
    arm(25, 8, [](SinInpForm& f) {
        f.InpTx[5]->setText(QStringLiteral("200"));
        f.InpTx[6]->setText(QStringLiteral("600"));
    });
    MessageScript script;
    click(250, 10.2f);
    click(250, 80.2f);
    move(250, 40);
    form_->MainPict_MouseUp(1, 0, 250, 40);
    move(250, 40);
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[room].Areas.size(), 1);
    const QStringList xy = MainDList[room].Areas[0].Coords.split(QLatin1Char(':'));
    ASSERT_EQ(xy.size(), 2);
    const QStringList xs = xy[0].split(QStringLiteral("･"));
    const QStringList ys = xy[1].split(QStringLiteral("･"));
    ASSERT_EQ(xs.size(), 5);
    // Corners 0 and 3 on the top wall, 1 and 2 on the slanted one: a quadrilateral.
    for (int k : {0, 3})
        EXPECT_NEAR(ys[k].toFloat(), 10.0f, 1e-3) << k;
    for (int k : {1, 2})
        EXPECT_NEAR(ys[k].toFloat(), 70.0f + (xs[k].toFloat() - 200.0f) * 0.2f, 1e-2) << k;
    EXPECT_GT(std::fabs(ys[1].toFloat() - ys[2].toFloat()), 1.0f);
}

TEST_F(PlaceTest, BeamFormAlongOneLineFollowsThePointersSide)
{
    arm(25, 15, [](SinInpForm& f) {
        f.InpTx[5]->setText(QStringLiteral("200"));
        f.InpTx[6]->setText(QStringLiteral("600"));
    });
    MessageScript script;
    click(40, 10.2f);
    move(70, 5);  // outside: the strip lies above the side
    EXPECT_NEAR(form_->Inp.PreviewY1[1], -10.0f, 1e-3);
    move(70, 30);  // inside: below it
    EXPECT_NEAR(form_->Inp.PreviewY1[1], 30.0f, 1e-3);
    form_->MainPict_MouseUp(1, 0, 70, 30);
    move(70, 30);
    EXPECT_TRUE(script.messages.isEmpty());
    const MainDRec& r = MainDList[room_];
    ASSERT_EQ(r.Areas.size(), 1);
    EXPECT_EQ(r.Areas[0].Section, QStringLiteral("15"));
    EXPECT_EQ(r.Areas[0].Coords, QStringLiteral("10･110･110･10･10:10･10･30･30･10"));
    // Only the line along side 2 (the moved side).
    EXPECT_EQ(r.Lines.last().Coords, QStringLiteral("110･30･10･30"));
    EXPECT_EQ(r.Lines.last().BuiCode, QStringLiteral("1"));
}

TEST_F(PlaceTest, FittingAcrossAWallIsDeductedFromIt)
{
    addSet(20, 1, "壁", "m2", "水平長さ×入力値");
    const int wall = StoreGroupLine(MainDList, QStringLiteral("1"), 20, {10, 10}, {110, 10}, QStringLiteral("1"),
                                    QString(), QStringLiteral("2400"));
    TateguSizeRec s;
    s.Key = QStringLiteral("AD-1");
    s.Fugo = QStringLiteral("AD");
    s.No = QStringLiteral("1");
    s.W = 800;
    s.H = 2000;
    TateguSizeList.append(s);
    arm(5, 6);
    MessageScript script;
    for (int i : {2, 3, 25, 26})
        form_->InpTx[i]->clear();
    form_->InpTx[3]->setText(QStringLiteral("800"));
    form_->InpTx[25]->setText(QStringLiteral("2000"));
    form_->InpTx[26]->setText(QStringLiteral("0"));
    const qsizetype records = MainDList.size();
    // Without the sign: refused, nothing stored.
    click(30, 10.3f);
    move(30, 10.3f);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("建具符号を入力してください。"));
    EXPECT_EQ(MainDList.size(), records);
    EXPECT_EQ(form_->Inp.InpStep, 0);

    form_->InpTx[2]->setText(QStringLiteral("AD-1"));
    move(30, 12);
    // The symbol: a square of 3 units with its centre line.
    EXPECT_EQ(form_->Inp.DrawnCount, 5);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX1[0], 28.5f);
    click(30, 10.3f);
    move(30, 10.3f);
    ASSERT_EQ(script.messages.size(), 1);
    ASSERT_EQ(MainDList.size(), records + 1);
    const MainDRec& r = MainDList.last();
    EXPECT_EQ(r.Name, QStringLiteral("Kaiko"));
    EXPECT_EQ(r.BuiCode, QStringLiteral("5"));
    EXPECT_EQ(r.Info[0], QStringLiteral("200"));
    EXPECT_EQ(r.Info[2], QStringLiteral("AD-1"));
    EXPECT_EQ(r.Info[5], QStringLiteral("30"));
    EXPECT_EQ(r.Info[6], QStringLiteral("10"));
    ASSERT_EQ(r.Lines.size(), 1);
    // Across the line: on the point of the line, not the pointer.
    EXPECT_EQ(r.Lines[0].Coords, QStringLiteral("30･8.5･30･11.5"));
    EXPECT_EQ(r.Lines[0].LabelPos, QStringLiteral("30:10"));
    EXPECT_EQ(r.Lines[0].Value, QStringLiteral("0"));
    EXPECT_TRUE(r.Lines[0].KoumokuList.isEmpty());
    EXPECT_TRUE(marked(int(MainDList.size()) - 1));

    // The opening deduction of the wall finds it.
    float kaikoH = -1;
    QStringList sizes;
    const QStringList rows = CalcKaikoKoujyo(QStringLiteral("1"), 20, 10, 10, 110, 10, QStringLiteral("2400"),
                                             CurScale, kaikoH, sizes);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("0.80*2.00･1.60･AD-1"))) << rows[0].toStdString();
    quint8 missing = 0;
    const SuryoRec q = CalcBuiSuryo(20, {wall}, missing);
    bool deducted = false;
    for (const auto& row : q.Rows)
        for (const QString& f : row.Formulas)
            deducted = deducted || f.contains(QStringLiteral("AD-1"));
    EXPECT_TRUE(deducted);

    // A sign typed with "," and ":" is cleaned.
    form_->InpTx[2]->setText(QStringLiteral("A,D:2"));
    click(80, 10.3f);
    move(80, 10.3f);
    EXPECT_EQ(MainDList.last().Info[2], QStringLiteral("A、D：2"));
}

TEST_F(PlaceTest, FittingSegmentStandsAcrossThePickedLine)
{
    arm(5, 6);
    MessageScript script;
    for (int i : {2, 3, 25, 26})
        form_->InpTx[i]->setText(QStringLiteral("1"));
    // A line at 30 degrees, picked with the point on it; then the same line reversed.
    const PointRec a{20, 20};
    const PointRec b = GetPolarPoint(a.X, a.Y, 40.0f, 30.0f);
    QList<QList<PointRec>> stored;
    for (const SegRec& l : {SegRec{a.X, a.Y, b.X, b.Y}, SegRec{b.X, b.Y, a.X, a.Y}}) {
        form_->Inp.HitLines[0] = l;
        LinePoint = GetMidPoint(a.X, a.Y, b.X, b.Y);
        form_->Inp.InpStep = 1;
        form_->TrackTategu(0, 0);
        const QStringList c = MainDList.last().Lines[0].Coords.split(QStringLiteral("･"));
        ASSERT_EQ(c.size(), 4);
        stored.append({{c[0].toFloat(), c[1].toFloat()}, {c[2].toFloat(), c[3].toFloat()}});
    }
    EXPECT_TRUE(script.messages.isEmpty());
    const QList<PointRec>& s = stored[0];
    const PointRec mid = GetMidPoint(s[0].X, s[0].Y, s[1].X, s[1].Y);
    EXPECT_NEAR(mid.X, LinePoint.X, 1e-3);
    EXPECT_NEAR(mid.Y, LinePoint.Y, 1e-3);
    EXPECT_NEAR(GetDistanceRaw(s[0].X, s[0].Y, s[1].X, s[1].Y), 3.0f, 1e-3);
    // At right angles to the line.
    const float dot = (s[1].X - s[0].X) * (b.X - a.X) + (s[1].Y - s[0].Y) * (b.Y - a.Y);
    EXPECT_NEAR(dot, 0.0f, 1e-2);
    // The reversed line swaps the two ends.
    EXPECT_NEAR(stored[1][0].X, s[1].X, 1e-3);
    EXPECT_NEAR(stored[1][0].Y, s[1].Y, 1e-3);
    EXPECT_NEAR(stored[1][1].X, s[0].X, 1e-3);
}

TEST(PlaceStore, FittingSegmentFollowsTheLinesDirection)
{
    MainStore data;
    EXPECT_EQ(StoreTategu(data, QStringLiteral("1"), QStringLiteral("5"), {5, 5}, {5, 5}, QStringLiteral("K"),
                          QStringLiteral("0"), 200),
              -1);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(NewKoumokuTupleSub(QStringLiteral("25"), QStringLiteral("-1"), 3),
              QStringLiteral("25･-1･3") + kTail.mid(2));
}
