// Every number box of the trace editor at the edges of what it takes: the value dialog by
// the label that opens it, the scale length and multiplier dialogs, the copy to another
// part, the boxes of the processing panels, the spacings of the auxiliary lines and the
// formula cells. A taken text is stored in its plain form; a refused one is named with
// what the box takes, the dialog stays open with the focus in the box (or no shape is
// stored), and neither the store nor the undo list changes.
#include "editor_fixture.h"
#include "editor/boxrules.h"
#include "editor/dialogs/copyform.h"
#include "editor/dialogs/inpbaisuform.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/dialogs/inpkoujyoform.h"
#include "editor/dialogs/inpscform.h"
#include "editor/edit/commit.h"
#include "editor/formulainput.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace tv;

namespace {

// Every literal the tests compare against is turned into a QString through this, so the Japanese
// texts compare as the editor's own strings do.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Each constant is the whole text a refusal shows, compared in full against the message script, so
// any change of wording in the editor must be matched here or every case using it fails.
const char* const kHeight = "数値が不正です。\r\n1～100000の数値（小数点以下2桁まで）を入力してください。";
// The refusal of the walls' height box, which also takes a lower-upper pair such as 1000-1600 as
// long as the lower end is below the upper one.
const char* const kBand = "数値が不正です。\r\n1～100000の数値（小数点以下2桁まで）か、その範囲の「1000-1600」のような"
                          "下端-上端（下端＜上端）を入力してください。";
const char* const kSill = "数値が不正です。\r\n0～100000の数値（小数点以下2桁まで）を入力してください。";
const char* const kCoef = "数値が不正です。\r\n0～9999の数値（小数点以下4桁まで）を入力してください。";
const char* const kClass = "数値が不正です。\r\n1～14の整数を入力してください。";
const char* const kThickness = "数値が不正です。\r\n0～1000の数値（小数点以下2桁まで）を入力してください。";
const char* const kCount = "数値が不正です。\r\n0～9999999.99の数値（小数点以下2桁まで）を入力してください。";
const char* const kWhole = "数値が不正です。\r\n1～9999の整数を入力してください。";
const char* const kScale = "数値が不正です。\r\n1～1000000の数値（小数点以下2桁まで）を入力してください。";
const char* const kSide = "数値が不正です。\r\n0～1000000の数値（小数点以下2桁まで）を入力してください。";
const char* const kSection = "数値が不正です。\r\n0.01～10000の数値（小数点以下2桁まで）を入力してください。";
const char* const kSizes = "数値が不正です。\r\nサイズの寸法は、それぞれ0.01～10000の数値（小数点以下2桁まで）を入力してください。";
// Three lines joined by \r\n; the second names the point that parts several spacings.
const char* const kSpacing = "数値が不正です。\r\n-1000000～1000000の整数を入力してください。\r\n"
                             "間隔が複数のときは「900.900.-450」のように.(ドット)で区切ります。";
// Both formula tests (addition rows and formula points) expect this one text for every refused
// formula.
const char* const kFormula = "計算式が不正です。\r\n数字と + - * / ( ) で計算できる式で、値が-9999999.99～9999999.99"
                             "になるものを入力してください。";
// The empty-box refusal of the value dialogs; EdgeCases gets it as emptyMessage, so it stands
// apart from the range refusal.
const char* const kEnterNumber = "数値を入力してください。";

// One text typed into a box: what is stored when it is taken (nullopt: refused), and the
// refusal when it is not the box's own (for a taken text: what is said after the store).
struct Case {
    QString typed;
    // nullopt marks the text as refused; otherwise this is the exact text the store must hold
    // afterwards.
    std::optional<QString> stored;
    // Empty for a refused text means the box's own refusal (Opener::refusal or PanelBox::refusal)
    // is expected; empty for a taken text means no message at all.
    QString message;
};

// The message stays empty, so the loops expect a taken text to show nothing.
Case Taken(const char* typed, const char* stored) { return {S(typed), S(stored), {}}; }
// With no message given, the QString stays empty and the loops fall back to the box's refusal; the
// null check keeps fromUtf8 from being called on nullptr.
Case Refused(const char* typed, const char* message = nullptr) { return {S(typed), std::nullopt, message ? S(message) : QString()}; }

// The edges of a range as typed: both ends, just outside both ends, a place too many, and a
// value in full-width digits with its stored form.
struct Edges {
    const char* lowIn;
    const char* highIn;
    const char* lowOut;
    const char* highOut;
    // One decimal place more than the box takes; for the class and whole-number boxes it is a
    // value like 2.5.
    const char* places;
    // Full-width digits and marks; wideStored shows they are stored as plain ASCII, e.g. "２４００．５"
    // as "2400.5", with no padding to two places.
    const char* wide;
    const char* wideStored;
};

// For a 1 to 100000 box with two places: 0.99 and 100000.01 sit one hundredth outside the ends.
const Edges kHeightEdges{"1", "100000", "0.99", "100000.01", "2400.001", "２４００．５", "2400.5"};
const Edges kSillEdges{"0", "100000", "-0.01", "100000.01", "900.001", "９００", "900"};
const Edges kCoefEdges{"0", "9999", "-0.0001", "9999.0001", "1.00001", "１．２５", "1.25"};
// Class numbers are whole, so the case with too many places is 2.5 rather than an extra decimal.
const Edges kClassEdges{"1", "14", "0", "15", "2.5", "１２", "12"};
const Edges kThicknessEdges{"0", "1000", "-0.01", "1000.01", "0.001", "２５", "25"};
// The high refusal is 10000000, a whole number, rather than the top value plus one hundredth.
const Edges kCountEdges{"0", "9999999.99", "-0.01", "10000000", "0.001", "１２．５", "12.5"};
const Edges kWholeEdges{"1", "9999", "0", "10000", "2.5", "３", "3"};
const Edges kScaleEdges{"1", "1000000", "0.99", "1000000.01", "1.001", "３６００", "3600"};
const Edges kSideEdges{"0", "1000000", "-0.01", "1000000.01", "100.001", "１０００", "1000"};
// The low end is 0.01, so 0 itself is the value just outside it.
const Edges kSectionEdges{"0.01", "10000", "0", "10000.01", "300.001", "３００", "300"};

// The edges, twenty digits, an exponent, a text and the empty box (refused with
// emptyMessage, or taken as emptyStored).
QList<Case> EdgeCases(const Edges& e, const char* emptyMessage, std::optional<QString> emptyStored = std::nullopt)
{
    // Nine cases: two taken ends, six refusals, and the full-width value, in this order; the
    // beam-form entries keep just these nine through first(9).
    QList<Case> cases{Taken(e.lowIn, e.lowIn),   Taken(e.highIn, e.highIn),
                      Refused(e.lowOut),          Refused(e.highOut),
                      Refused(e.places),          Refused("12345678901234567890"),
                      Refused("1e1"),             Refused("abc"),
                      Taken(e.wide, e.wideStored)};
    // A box that takes the empty text gets a taken case with no message, storing emptyStored.
    if (emptyStored)
        cases.append({QString(), emptyStored, {}});
    else
        cases.append(Refused("", emptyMessage));
    // Ten cases, the empty one last; callers append their own cases after it.
    return cases;
}

// Fields count from 0: in the column Section "1:250*125*6*9:2:30", field 2 is "2", the class.
QString FieldOf(const QString& text, const char* sep, int k) { return GetField(text, S(sep), qint16(k)); }

// The fixture loads the KoumokuData.ini item data; SetUp builds one drawing, and fresh() puts that
// drawing back before each case.
class BoxesTest : public tvtest::EditorFixture {
protected:
    BoxesTest() : EditorFixture(QStringLiteral("editor/KoumokuData.ini")) {}

    void SetUp() override
    {
        // The fixture's form_ must exist before anything below uses it; after a fatal failure
        // there SetUp stops at once.
        EditorFixture::SetUp();
        if (HasFatalFailure())
            return;
        SinInpForm& f = *form_;
        // Row 1 of the drawing grid is clicked before zoom and view offsets are fixed.
        f.ClickZumenRow(1);
        // A fixed zoom and zero offsets put the points given to click and move at the same drawing
        // positions in every case.
        BaseZoom = 200.0f;
        CurZoom = 200.0f;
        f.Disp.ViewOffsetX = 0.0f;
        f.Disp.ViewOffsetY = 0.0f;
        // Drawing 1 (scale 10) holds its scale line and two partition lines; a room
        // (10,10)-(110,70) with an area and a counted point, a column, a beam and a fitting.
        room_ = StoreKukaku(MainDList, QStringLiteral("1"), QStringLiteral("1:R"),
                            MakeKukakuOutline({{10, 10}, {110, 10}, {110, 70}, {10, 70}}), 200.0f);
        // The area of part 13 is Areas[0] of the room, which the concrete height, area coefficient
        // and ヶ所入力 (concrete) openers select with marks(room_, 0).
        MainDList[room_].Areas.append(NewLineElem(QStringLiteral("13"), QStringLiteral("20･40･40･20･20:20･20･40･40･20"),
                                                  QStringLiteral("30:30"), NewKoumokuTuple(QStringLiteral("13"), QStringLiteral("-1"))));
        // This counted point of part 7 is Dots[0], the one whose Value the 数量変更 opener reads.
        MainDList[room_].Dots.append(NewDotElem(QStringLiteral("7"), {50, 50}, QStringLiteral("1"), QStringLiteral("0"),
                                                NewKoumokuTuple(QStringLiteral("7"), QStringLiteral("-1"))));
        // The index of the group record the column is stored in; the openers pass it to marks and
        // read back Dots[0].
        column_ = FindOrAddGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("8"));
        // Section fields used below: 1 is the size, 2 the class, 3 the thickness; Value "3000" is
        // what the column height opener changes.
        MainDList[column_].Dots.append(NewDotElem(QStringLiteral("8"), {80, 50}, QStringLiteral("3000"),
                                                  QStringLiteral("1:250*125*6*9:2:30"),
                                                  NewKoumokuTuple(QStringLiteral("8"), QStringLiteral("-1"))));
        // The beam's Section holds the size at field 0, class at 1 and thickness at 2, which the
        // beam openers read through section().
        beam_ = StoreGroupLine(MainDList, QStringLiteral("1"), 18, {20, 60}, {90, 60}, QStringLiteral("-1"),
                               QStringLiteral("250*125*6*9:2:20"), QString());
        // The fitting's "900" Value is the field read by the 下端H変更 opener after marks(fitting_,
        // 0).
        fitting_ = StoreTategu(MainDList, QStringLiteral("1"), QStringLiteral("5"), {30, 9}, {30, 11},
                               QStringLiteral("AW-1"), QStringLiteral("900"), 200.0f);
        // Both records are located by name after the stores; the asserts stop the test if the
        // drawing data lacks either.
        partition_ = lastIndexOf(QStringLiteral("Partition"));
        scale_ = lastIndexOf(QStringLiteral("Scale"));
        ASSERT_GE(partition_, 0);
        ASSERT_GE(scale_, 0);
        // Indices of the room's side lines of parts 16 and 22, used by the wall height and
        // coefficient openers.
        side16_ = sideLine(room_, 0, QStringLiteral("16"));
        side22_ = sideLine(room_, 0, QStringLiteral("22"));
        // The snapshots are taken after every store above, so fresh() brings back exactly this
        // room, column, beam and fitting.
        base_ = MainDList;
        zumenBase_ = ZumenList;
    }

    // The store as its work file would hold it.
    static QStringList Store()
    {
        // MainDataLines is given a copy, so the store compared before and after a case is read
        // without touching MainDList.
        QList<MainDRec> copy = MainDList;
        return MainDataLines(copy);
    }
    // Each case starts from the base store, an empty undo list, no selection and
    // ValueFormMode/ValueFormSub at 0; the undo counts checked afterwards depend on this.
    void fresh()
    {
        MainDList = base_;
        ZumenList = zumenBase_;
        UndoList.clear();
        form_->Edit.SelLineList.clear();
        form_->Edit.SelMarkList.clear();
        ValueFormMode = 0;
        ValueFormSub = 0;
    }
    // Exactly one line is selected, the given element of the given record.
    void lines(int rec, int elem) { form_->Edit.SelLineList = {SelLineRec{rec, elem, 0}}; }
    // Exactly one mark is selected; fields of MarkRec not set here keep their defaults.
    void marks(int rec, int elem)
    {
        MarkRec m;
        m.MainIdx = rec;
        m.ElemIdx = elem;
        form_->Edit.SelMarkList = {m};
    }
    // The part's panel shown and the tool armed, its boxes filled by fill first.
    void arm(int part, int kind, const std::function<void(SinInpForm&)>& fill)
    {
        SinInpForm& f = *form_;
        // Row 1 of the classification list first, then the part, so the part's panel is the one
        // shown.
        f.BunruiTx_Click(1);
        f.BuiTx_Click(part);
        fill(f);
        // Arming must show no message; one here means fill left a box the tool refuses, and the
        // assert names part and kind.
        MessageScript script;
        f.SelectInputKind(kind, 1);
        ASSERT_EQ(script.texts(), QStringList()) << part << " " << kind;
        ASSERT_EQ(CurInputKind, kind);
        // The same DegOp option is checked and DegTx cleared for each case, so no earlier case's
        // setting carries over into the shape.
        f.DegOp[1]->setChecked(false);
        f.DegOp[0]->setChecked(true);
        f.DegTx->clear();
    }
    // Counts the elements of the last record with this name; a group not stored yet counts 0, so a
    // before-count of 0 is valid.
    int elemCount(const QString& group, QList<ElemRec> MainDRec::*list) const
    {
        const int rec = lastIndexOf(group);
        return rec < 0 ? 0 : int((MainDList[rec].*list).size());
    }

    // All indices stay -1 until SetUp finds or stores their records.
    int room_ = -1;
    int column_ = -1;
    int beam_ = -1;
    int fitting_ = -1;
    int partition_ = -1;
    int scale_ = -1;
    int side16_ = -1;
    int side22_ = -1;
    // Copies of the store and drawing table as SetUp leaves them, restored by fresh().
    QList<MainDRec> base_;
    QList<ZumenRec> zumenBase_;
};

// --- The dialogs opened by the command labels -------------------------------------------------

enum class Dlg { Value, Scale, Multiplier };

struct Opener {
    const char* name;
    // The command label index passed to CmdGd_Click.
    int label;
    int part;  // the current part (-1: the compartment or scale tab)
    int kind;  // the current input kind
    Dlg dialog;
    // The box's own refusal, expected when a refused case has no message.
    const char* refusal;
    QList<Case> cases;
    // Sets the selection the command acts on; the multiplier needs none.
    std::function<void()> select;
    // Reads the stored text at call time, so it sees the store after the dialog has closed.
    std::function<QString()> field;
    int undoTaken;    // undo copies after a taken text
    int undoRefused;  // after a refused one and the cancel that follows
};

// Types into the dialog's box and presses its OK; a dialog still open afterwards was
// refused: it is asked where the focus is and cancelled.
DialogScript Answer(Dlg dialog, const QString& typed, bool* open, bool* focusInBox)
{
    // The dialog is answered inside the script; open and focusInBox are written through the
    // pointers for the test to check after the guard closes.
    return [=](QDialog* d) {
        QLineEdit* box = nullptr;
        std::function<void(int)> click;
        int ok = 0;
        int cancel = 1;
        // The value dialog types into box 1 when frame 3 is shown (the height asked by a copy) and
        // into box 0 otherwise.
        if (dialog == Dlg::Value) {
            auto* f = static_cast<Inp_HeightForm*>(d);
            box = f->InpTx[f->shownFrame() == 3 ? 1 : 0];
            click = [f](int i) { f->CmdGd_Click(i); };
        } else if (dialog == Dlg::Scale) {
            auto* f = static_cast<Inp_ScForm*>(d);
            box = f->InpTx;
            click = [f](int i) { f->CmdGd_Click(i); };
        } else {
            auto* f = static_cast<Inp_BaisuForm*>(d);
            box = f->InpTx;
            click = [f](int i) { f->CmdGd_Click(i); };
            // The multiplier dialog's OK and cancel are buttons 1 and 0, the other way round from
            // the value and scale dialogs.
            ok = 1;
            cancel = 0;
        }
        // The focus is taken off the box first, so focusInBox is true only when the refusal itself
        // puts the focus back.
        box->setText(typed);
        box->clearFocus();
        // A result of 0 after OK means the dialog did not close, i.e. the text was refused.
        click(ok);
        *open = d->result() == 0;
        *focusInBox = d->focusWidget() == box;
        // A refused dialog is cancelled so its run ends and the command goes on.
        if (*open)
            click(cancel);
        return d->result();
    };
}

TEST_F(BoxesTest, TheValueScaleAndMultiplierDialogsTakeTheirRangeOnly)
{
    // " 1 - 100000 " shows blanks around both ends and the dash are dropped; equal ends, a missing
    // upper end and three ends are refused.
    const QList<Case> band{Taken("1000-1600", "1000-1600"), Taken("１０００－１６００", "1000-1600"),
                           Taken(" 1 - 100000 ", "1-100000"), Refused("1600-1000"), Refused("1000-1000"),
                           Refused("0-1600"), Refused("1000-100000.01"), Refused("1000-"), Refused("1000-1600-2000")};
    // "3a" is stored just as typed and "＋３" as "3", while a comma, a blank, an exponent and a
    // trailing point are refused.
    const QList<Case> whole{Taken("3a", "3a"),      Taken("＋３", "3"),    Refused("12,5"),
                            Refused("3 4"),        Refused("3e2"),       Refused("3.")};
    // Returns a reader of one line's field by member pointer, evaluated only when called.
    auto line = [](int rec, int elem, QString ElemRec::*field) {
        return [rec, elem, field] { return MainDList[rec].Lines[elem].*field; };
    };
    // Reads field k of the Section of element 0 in the chosen list of record rec.
    auto section = [](QList<ElemRec> MainDRec::*list, int rec, int k) {
        return [list, rec, k] { return FieldOf((MainDList[rec].*list)[0].Section, ":", k); };
    };
    // One entry per command label that opens a number dialog; the same label can appear with
    // different parts and kinds when the box takes a different range, as label 16 does for walls,
    // 腰壁 and partitions.
    const QList<Opener> openers{
        {"下端H変更", 15, 5, 3, Dlg::Value, kSill, EdgeCases(kSillEdges, kEnterNumber),
         [&] { marks(fitting_, 0); }, line(fitting_, 0, &ElemRec::Value), 1, 0},
        {"高さ変更 (walls: a band)", 16, 16, 16, Dlg::Value, kBand, EdgeCases(kHeightEdges, kEnterNumber) + band,
         [&] { lines(room_, side16_); }, line(room_, side16_, &ElemRec::Value), 1, 0},
        {"高さ変更 (腰壁)", 16, 22, 16, Dlg::Value, kHeight,
         EdgeCases(kHeightEdges, kEnterNumber) + QList<Case>{Refused("1000-1600", kHeight)},
         [&] { lines(room_, side22_); }, line(room_, side22_, &ElemRec::Value), 1, 0},
        {"高さ変更 (partitions)", 18, 19, 13, Dlg::Value, kHeight, EdgeCases(kHeightEdges, kEnterNumber),
         [&] { lines(partition_, 0); }, line(partition_, 0, &ElemRec::Value), 1, 0},
        {"高さ変更 (concrete)", 22, 0, 42, Dlg::Value, kHeight, EdgeCases(kHeightEdges, kEnterNumber),
         [&] { marks(room_, 0); }, [&] { return MainDList[room_].Areas[0].Value; }, 1, 0},
        {"係数セット (areas)", 26, 13, 9, Dlg::Value, kCoef, EdgeCases(kCoefEdges, kEnterNumber),
         [&] { marks(room_, 0); }, [&] { return MainDList[room_].Areas[0].Coef; }, 1, 0},
        {"ヶ所入力 (concrete)", 46, 0, 42, Dlg::Value, kCoef, EdgeCases(kCoefEdges, kEnterNumber),
         [&] { marks(room_, 0); }, [&] { return MainDList[room_].Areas[0].Coef; }, 1, 0},
        // The coefficient of lines takes its undo copy before the dialog opens.
        {"係数セット (lines)", 27, 16, 16, Dlg::Value, kCoef, EdgeCases(kCoefEdges, kEnterNumber),
         [&] { lines(room_, side16_); }, line(room_, side16_, &ElemRec::Coef), 1, 1},
        {"分類変更 (columns)", 32, 8, 30, Dlg::Value, kClass, EdgeCases(kClassEdges, kEnterNumber),
         [&] { marks(column_, 0); }, section(&MainDRec::Dots, column_, 2), 1, 0},
        {"高さ変更 (columns)", 35, 8, 30, Dlg::Value, kHeight, EdgeCases(kHeightEdges, kEnterNumber),
         [&] { marks(column_, 0); }, [&] { return MainDList[column_].Dots[0].Value; }, 1, 0},
        {"厚変更 (columns)", 36, 8, 30, Dlg::Value, kThickness, EdgeCases(kThicknessEdges, kEnterNumber),
         [&] { marks(column_, 0); }, section(&MainDRec::Dots, column_, 3), 1, 0},
        {"厚変更 (beams)", 39, 18, 32, Dlg::Value, kThickness, EdgeCases(kThicknessEdges, kEnterNumber),
         [&] { lines(beam_, 0); }, section(&MainDRec::Lines, beam_, 2), 1, 0},
        {"分類変更 (beams)", 40, 18, 32, Dlg::Value, kClass, EdgeCases(kClassEdges, kEnterNumber),
         [&] { lines(beam_, 0); }, section(&MainDRec::Lines, beam_, 1), 1, 0},
        {"数量変更", 51, 7, 46, Dlg::Value, kCount, EdgeCases(kCountEdges, kEnterNumber),
         [&] { marks(room_, 0); }, [&] { return MainDList[room_].Dots[0].Value; }, 1, 0},
        {"ヶ所セット", 62, -1, 4, Dlg::Value, kWhole, EdgeCases(kWholeEdges, kEnterNumber) + whole,
         [&] { marks(room_, 0); }, [&] { return MainDList[room_].Kasyo; }, 1, 0},
        {"ヶ所入力 (partitions)", 75, 19, 13, Dlg::Value, kWhole, EdgeCases(kWholeEdges, kEnterNumber) + whole,
         [&] { lines(partition_, 0); }, line(partition_, 0, &ElemRec::Kasyo), 1, 0},
        {"数値変更 (scale)", 13, -1, 23, Dlg::Scale, kScale, EdgeCases(kScaleEdges, "寸法を入力してください。"),
         [&] { lines(scale_, 0); }, [&] { return MainDList[scale_].Info[2]; }, 1, 0},
        // The multiplier goes into the drawing table, which has no undo.
        {"倍数変更", 58, -1, 4, Dlg::Multiplier, kWhole, EdgeCases(kWholeEdges, kWhole) + whole, [] {},
         [] { return ZumenList[0].Baisu; }, 0, 0},
    };
    // Every case of every opener runs from a fresh store, so a stored text or an undo copy of one
    // case cannot reach the next.
    for (const Opener& o : openers) {
        for (const Case& c : o.cases) {
            SCOPED_TRACE(std::string(o.name) + " typed \"" + c.typed.toStdString() + "\"");
            fresh();
            // The part and input kind are set directly instead of through arm, since the label
            // acts on whatever is current.
            CurBuiCode = o.part;
            CurInputKind = o.kind;
            o.select();
            // Field, store and drawing table are captured before the dialog so a refused case can
            // be checked for no change at all.
            const QString before = o.field();
            const QStringList store = Store();
            const QList<ZumenRec> table = ZumenList;
            MessageScript script;
            bool open = false;
            bool focusInBox = false;
            {
                // The guard answers the dialog the label opens; exactly one dialog must open per
                // case.
                DialogScriptGuard guard;
                guard.add(Answer(o.dialog, c.typed, &open, &focusInBox));
                form_->CmdGd_Click(o.label);
                EXPECT_EQ(guard.opened.size(), 1);
            }
            if (c.stored) {
                EXPECT_FALSE(open);
                EXPECT_EQ(script.texts(), QStringList());
                EXPECT_EQ(o.field(), *c.stored);
                // Most openers leave one undo copy after a taken text; the multiplier leaves none
                // because the drawing table has no undo.
                EXPECT_EQ(UndoList.size(), o.undoTaken);
            } else {
                EXPECT_TRUE(open);
                EXPECT_TRUE(focusInBox);
                // The case's own message if it has one, otherwise the opener's refusal.
                EXPECT_EQ(script.texts(), QStringList{c.message.isEmpty() ? S(o.refusal) : c.message});
                EXPECT_EQ(script.messages.value(0).title, QStringLiteral("確認"));
                EXPECT_EQ(o.field(), before);
                EXPECT_EQ(Store(), store);
                // The multiplier lives in the drawing table, not the store, so it is checked apart
                // from Store().
                EXPECT_EQ(ZumenList[0].Baisu, table[0].Baisu);
                // Zero for most openers; the line coefficient keeps the undo copy it took before
                // its dialog opened.
                EXPECT_EQ(UndoList.size(), o.undoRefused);
            }
        }
    }
}

// The height asked when lines are copied into part 15, 16, 17, 22 or 23: a band only for
// the walls of part 16; a refused height copies nothing.
TEST_F(BoxesTest, TheHeightOfACopyToAnotherPartIsTheTargetsHeight)
{
    struct CopyCase {
        int from;
        int target;
        Case c;
    };
    // Part 14 into 16 takes a band; part 16 into 22 takes only a single height, so "1000-1600" is
    // refused there with kHeight.
    const CopyCase cases[] = {
        {14, 16, Taken("１０００－１６００", "1000-1600")}, {14, 16, Refused("1600-1000", kBand)},
        {16, 22, Taken("２４００", "2400")},                {16, 22, Refused("1000-1600", kHeight)},
        {16, 22, Refused("2.4e3", kHeight)},               {16, 22, Refused("100000.01", kHeight)},
        {16, 22, Refused("", kEnterNumber)},
    };
    for (const CopyCase& cc : cases) {
        SCOPED_TRACE(cc.c.typed.toStdString());
        fresh();
        // Input kind 16 with the source part's panel; no box needs filling.
        arm(cc.from, 16, [](SinInpForm&) {});
        // A free line of the part inside the room.
        MainDList[room_].Lines.append(NewLineElem(QString::number(cc.from), SegmentText(20, 30, 80, 30),
                                                  QStringLiteral("50:30"), NewKoumokuTuple(QString::number(cc.from), QStringLiteral("-1"))));
        // The free line just appended is the one selected and copied.
        const int src = int(MainDList[room_].Lines.size()) - 1;
        lines(room_, src);
        // The target's row in the copy dialog's list is its index in the codes CopyTargetCodes
        // gives for the source part.
        const QList<int> codes = CopyTargetCodes(cc.from);
        const int row = int(codes.indexOf(cc.target));
        ASSERT_GE(row, 0);
        const QStringList store = Store();
        MessageScript script;
        bool open = false;
        bool focusInBox = false;
        {
            DialogScriptGuard guard;
            // The copy dialog picks the target row and presses button 1; the height dialog then
            // follows as the second script.
            guard.add([row](QDialog* d) {
                auto* f = static_cast<CopyForm*>(d);
                f->CopyBuiList->setCurrentRow(row);
                f->CmdGd_Click(1);
                return f->result();
            });
            guard.add([&](QDialog* d) {
                // The height for a copy is asked in frame 3, which makes Answer type into box 1.
                EXPECT_EQ(static_cast<Inp_HeightForm*>(d)->shownFrame(), 3);
                return Answer(Dlg::Value, cc.c.typed, &open, &focusInBox)(d);
            });
            ValueFormMode = 0;
            form_->CmdGd_Click(2);
        }
        ValueFormMode = 0;
        if (cc.c.stored) {
            EXPECT_FALSE(open);
            // The source line plus the one copy appended after it.
            ASSERT_EQ(MainDList[room_].Lines.size(), src + 2);
            EXPECT_EQ(MainDList[room_].Lines.last().BuiCode, QString::number(cc.target));
            EXPECT_EQ(MainDList[room_].Lines.last().Value, *cc.c.stored);
        } else {
            EXPECT_TRUE(open);
            EXPECT_TRUE(focusInBox);
            // A refused height is followed by the cancellation message, and the store is left as
            // it was.
            EXPECT_EQ(script.texts(), (QStringList{cc.c.message, QStringLiteral("キャンセルされました。")}));
            EXPECT_EQ(Store(), store);
        }
    }
}

// --- The boxes of the processing panels ------------------------------------------------------

struct PanelBox {
    const char* name;
    int part;
    int kind;
    int box;
    // Fills every box of the tool with a text it takes, so only the box under test can cause a
    // refusal.
    std::function<void(SinInpForm&)> fill;  // every box of the tool taken
    const char* refusal;
    QList<Case> cases;
    std::function<void()> enter;     // traces the shape, or commits it
    std::function<int()> count;      // the elements the tool stored so far
    std::function<QString()> field;  // the stored text of the last one; null: the box shapes only
};

TEST_F(BoxesTest, ThePanelBoxesStoreNoShapeWithATextTheyDoNotTake)
{
    SinInpForm& f = *form_;
    // A rectangle (40,30)-(60,50): the first click, and the move the tool checks its boxes on.
    auto rectangle = [&] {
        click(40, 30);
        move(60, 50);
        if (f.Inp.InpStep == 0)
            return;
        click(60, 50);
        move(61, 51);
    };
    // y is copied into the inner lambda, so each entry keeps its own height of the two points.
    auto twoPoints = [&](float y) {
        return [&, y] {
            click(20, y);
            move(40, y);
            if (f.Inp.InpStep == 0)
                return;
            click(40, y);
            move(41, y);
        };
    };
    auto onePoint = [&] {
        click(50, 50);
        move(50, 50);
    };
    // Reads a field of the last line of record rec, the one a stored shape appends.
    auto lastLine = [](int rec, QString ElemRec::*field) {
        return [rec, field] { return MainDList[rec].Lines.last().*field; };
    };
    // The record is found by name when the reader runs, since a shape of a new group creates its
    // record during the case.
    auto lastOf = [this](const char* group, QList<ElemRec> MainDRec::*list, std::function<QString(const ElemRec&)> read) {
        return [this, group, list, read] { return read((MainDList[lastIndexOf(S(group))].*list).last()); };
    };
    auto countOf = [this](const char* group, QList<ElemRec> MainDRec::*list) {
        return [this, group, list] { return elemCount(S(group), list); };
    };
    auto roomCount = [this](QList<ElemRec> MainDRec::*list) {
        return [this, list] { return int((MainDList[room_].*list).size()); };
    };
    auto value = [](const ElemRec& e) { return e.Value; };
    auto sectionField = [](int k) { return [k](const ElemRec& e) { return FieldOf(e.Section, ":", k); }; };
    // Size in box 8, height 10, class 11, thickness 12; each column case then overwrites one of
    // these.
    auto fillColumn = [](SinInpForm& g) {
        g.TekkotuOp[1]->setChecked(true);
        g.InpTx[8]->setText(QStringLiteral("250*125*6*9"));
        g.InpTx[10]->setText(QStringLiteral("3000"));
        g.InpTx[11]->setText(QStringLiteral("2"));
        g.InpTx[12]->setText(QStringLiteral("30"));
    };
    // Size in box 15, class 14, thickness 16.
    auto fillBeam = [](SinInpForm& g) {
        g.InpTx[15]->setText(QStringLiteral("250*125*6*9"));
        g.InpTx[14]->setText(QStringLiteral("2"));
        g.InpTx[16]->setText(QStringLiteral("20"));
    };
    auto fillFitting = [](SinInpForm& g) {
        g.InpTx[2]->setText(QStringLiteral("AW-1"));
        g.InpTx[3]->setText(QStringLiteral("900"));
        g.InpTx[25]->setText(QStringLiteral("2000"));
        g.InpTx[26]->setText(QStringLiteral("900"));
    };
    // 巾 in box 5 and 成 in box 6.
    auto fillCasing = [](SinInpForm& g) {
        g.InpTx[5]->setText(QStringLiteral("300"));
        g.InpTx[6]->setText(QStringLiteral("600"));
    };
    // Sets one box only; the other boxes of such tools are taken empty or set by the tool.
    auto height = [](int box, const char* text) {
        return [box, text](SinInpForm& g) { g.InpTx[box]->setText(S(text)); };
    };
    // The beam form and the fitting take their shape from lines picked on the drawing;
    // their commits are given the shape the tracker leaves.
    auto casing = [&] {
        // The rectangle (40,30)-(60,50) as four sides, each given by its two ends.
        f.Inp.ShapePoints = {{40, 30}, {60, 30}, {60, 30}, {60, 50}, {60, 50}, {40, 50}, {40, 50}, {40, 30}};
        f.SaveHarikata(CurZumenNo);
    };
    auto fitting = [&] {
        // A vertical pair of points at x = 70 crossing the room's top edge at y = 10.
        f.Inp.ShapePoints = {{70, 9}, {70, 11}};
        f.SaveTategu(CurZumenNo);
    };
    // A size mark other than a digit, "*" or "." gets this message from the size-form check
    // instead of the range refusal.
    const QString kind = QStringLiteral("サイズは[入力凡例]のように入力してください。");
    // The refusal for a class outside those the chosen section takes.
    const QString badClass = QStringLiteral("分類番号が正しくありません。");
    // A size is checked after its form: a mark that is no digit, "*" or "." is the form's.
    const QList<Case> sizes{Taken("250*125*6*0.01", "250*125*6*0.01"), Taken("10000*125*6*9", "10000*125*6*9"),
                            Refused("250*125*6*0"),                  Refused("250*125*6*10000.01"),
                            Refused("250*125*6*9.001"),              Refused("250*125*6*12345678901234567890"),
                            Refused("250*125**9"),                   {S("250*125*6*9e0"), std::nullopt, kind},
                            {S("250*125*6*abc"), std::nullopt, kind}, Taken("２５０＊１２５＊６＊９", "250*125*6*9"),
                            Taken(" 250*125*6*9 ", "250*125*6*9"),    Refused("", "サイズを入力してください。")};
    // Each entry names the box under test, the filler, the refusal, the cases, how the shape is
    // entered, and how the stored elements are counted and read.
    const QList<PanelBox> boxes{
        {"H= of the walls (a band)", 16, 18, 23, height(23, "2400"), kBand,
         EdgeCases(kHeightEdges, "Hを入力してください。")
             + QList<Case>{Taken("1000-1600", "1000-1600"), Refused("1600-1000")},
         rectangle, roomCount(&MainDRec::Lines), lastLine(room_, &ElemRec::Value)},
        {"H= of 腰壁", 22, 18, 23, height(23, "2400"), kHeight,
         EdgeCases(kHeightEdges, "Hを入力してください。") + QList<Case>{Refused("1000-1600")}, rectangle,
         roomCount(&MainDRec::Lines), lastLine(room_, &ElemRec::Value)},
        {"H= of partitions", 19, 12, 19, height(19, "2400"), kHeight, EdgeCases(kHeightEdges, "Hを入力してください。"),
         twoPoints(100), countOf("Partition", &MainDRec::Lines), lastOf("Partition", &MainDRec::Lines, value)},
        {"H= of concrete", 0, 40, 27, height(27, "2400"), kHeight, EdgeCases(kHeightEdges, "Hを入力してください。"),
         rectangle, countOf("0", &MainDRec::Areas), lastOf("0", &MainDRec::Areas, value)},
        {"B of the area rectangle", 2, 14, 0, [](SinInpForm&) {}, kSide, EdgeCases(kSideEdges, nullptr, QString()),
         rectangle, countOf("2", &MainDRec::Areas), nullptr},
        {"D of the area rectangle", 2, 14, 1, [](SinInpForm&) {}, kSide, EdgeCases(kSideEdges, nullptr, QString()),
         rectangle, countOf("2", &MainDRec::Areas), nullptr},
        {"B of the concrete rectangle", 0, 40, 21, height(27, "2400"), kSide, EdgeCases(kSideEdges, nullptr, QString()),
         rectangle, countOf("0", &MainDRec::Areas), nullptr},
        {"D of the concrete rectangle", 0, 40, 22, height(27, "2400"), kSide, EdgeCases(kSideEdges, nullptr, QString()),
         rectangle, countOf("0", &MainDRec::Areas), nullptr},
        {"数量 of counted points", 7, 45, 24, height(24, "1"), kCount, EdgeCases(kCountEdges, kEnterNumber), onePoint,
         roomCount(&MainDRec::Dots), [this] { return MainDList[room_].Dots.last().Value; }},
        {"サイズ of columns", 8, 24, 8, fillColumn, kSizes, sizes, onePoint, countOf("8", &MainDRec::Dots),
         lastOf("8", &MainDRec::Dots, sectionField(1))},
        {"高さ of columns", 8, 24, 10, fillColumn, kHeight, EdgeCases(kHeightEdges, "高さ入力してください。"), onePoint,
         countOf("8", &MainDRec::Dots), lastOf("8", &MainDRec::Dots, value)},
        // An H section takes the classes 1 to 6; a class of the range beyond them is the
        // form's refusal.
        {"分類No of columns", 8, 24, 11, fillColumn, kClass,
         {Taken("1", "1"), Taken("6", "6"), {S("14"), std::nullopt, badClass}, Refused("0"), Refused("15"),
          Refused("2.5"), Refused("12345678901234567890"), Refused("1e0"), Refused("abc"), Taken("２", "2"),
          Refused("", "分類Noを入力してください。")},
         onePoint, countOf("8", &MainDRec::Dots), lastOf("8", &MainDRec::Dots, sectionField(2))},
        {"厚 of columns", 8, 24, 12, fillColumn, kThickness, EdgeCases(kThicknessEdges, "厚を入力してください。"),
         onePoint, countOf("8", &MainDRec::Dots), lastOf("8", &MainDRec::Dots, sectionField(3))},
        {"サイズ of beams", 18, 31, 15, fillBeam, kSizes, sizes, twoPoints(120), countOf("Beam", &MainDRec::Lines),
         lastOf("Beam", &MainDRec::Lines, sectionField(0))},
        {"分類No of beams", 18, 31, 14, fillBeam, kClass, EdgeCases(kClassEdges, "分類Noを入力してください。"),
         twoPoints(120), countOf("Beam", &MainDRec::Lines), lastOf("Beam", &MainDRec::Lines, sectionField(1))},
        {"厚 of beams", 18, 31, 16, fillBeam, kThickness, EdgeCases(kThicknessEdges, "厚を入力してください。"),
         twoPoints(120), countOf("Beam", &MainDRec::Lines), lastOf("Beam", &MainDRec::Lines, sectionField(2))},
        // An empty box of a beam form is stored empty, as it always was; the tool, chosen
        // again after the store, then asks for it.
        {"巾 of beam forms", 25, 15, 5, fillCasing, kSection,
         EdgeCases(kSectionEdges, nullptr, QString()).first(9) + QList<Case>{{QString(), QString(), S("巾をしてください。")}},
         casing, roomCount(&MainDRec::Areas), [this] { return FieldOf(MainDList[room_].Areas.last().Value, "･", 0); }},
        {"成 of beam forms", 25, 15, 6, fillCasing, kSection,
         EdgeCases(kSectionEdges, nullptr, QString()).first(9) + QList<Case>{{QString(), QString(), S("成をしてください。")}},
         casing, roomCount(&MainDRec::Areas), [this] { return FieldOf(MainDList[room_].Areas.last().Value, "･", 1); }},
        {"下端H of fittings", 5, 6, 26, fillFitting, kSill, EdgeCases(kSillEdges, "下端Hを入力してください。"), fitting,
         [] {
             // Counts alive records named Kaiko across the whole store.
             int n = 0;
             for (const MainDRec& r : std::as_const(MainDList))
                 n += r.Name == QStringLiteral("Kaiko") && r.Status == kStatusAlive ? 1 : 0;
             return n;
         },
         [] { return MainDList.last().Lines[0].Value; }},
    };
    // Each case is armed again from a fresh store, so a shape stored by one case is not counted in
    // the next.
    for (const PanelBox& b : boxes) {
        for (const Case& c : b.cases) {
            SCOPED_TRACE(std::string(b.name) + " typed \"" + c.typed.toStdString() + "\"");
            fresh();
            arm(b.part, b.kind, b.fill);
            // An ASSERT inside arm only leaves arm, so the fatal failure is checked here to stop
            // the test.
            if (HasFatalFailure())
                return;
            const int before = b.count();
            const QStringList store = Store();
            // The box is overwritten after arming, so the tool was chosen with the valid text and
            // meets the tested one only when the shape is entered.
            f.InpTx[b.box]->setText(c.typed);
            MessageScript script;
            b.enter();
            if (c.stored) {
                // A taken beam-form box left empty has a message here, shown after the store.
                EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
                EXPECT_GT(b.count(), before);
                // The stored field is read only when something was stored, so a failed count does
                // not lead to reading the wrong element.
                if (b.field && b.count() > before) {
                    EXPECT_EQ(b.field(), *c.stored);
                }
                EXPECT_GT(UndoList.size(), 0);
            } else {
                EXPECT_EQ(script.texts(), QStringList{c.message.isEmpty() ? S(b.refusal) : c.message});
                EXPECT_EQ(b.count(), before);
                EXPECT_EQ(Store(), store);
                EXPECT_EQ(UndoList.size(), 0);
                // A refused text stays in the box as typed.
                EXPECT_EQ(f.InpTx[b.box]->text(), c.typed);
            }
        }
    }
}

// The tools check what they store when they are chosen, as they check an empty box.
TEST_F(BoxesTest, ChoosingAToolRefusesABoxItDoesNotTake)
{
    // Each case fills every other box of the tool and types into one box a text it refuses.
    const struct {
        int part;
        int kind;
        int box;
        std::function<void(SinInpForm&)> fill;
        const char* typed;
        const char* message;
    } cases[] = {
        {25, 15, 5, [](SinInpForm& g) { g.InpTx[6]->setText(QStringLiteral("600")); }, "3e2", kSection},
        {25, 8, 6, [](SinInpForm& g) { g.InpTx[5]->setText(QStringLiteral("300")); }, "0", kSection},
        {7, 45, 24, [](SinInpForm&) {}, "1,000", kCount},
        {18, 31, 16,
         [](SinInpForm& g) {
             g.InpTx[15]->setText(QStringLiteral("250*125*6*9"));
             g.InpTx[14]->setText(QStringLiteral("2"));
         },
         "1000.01", kThickness},
        {8, 24, 10,
         [](SinInpForm& g) {
             g.TekkotuOp[1]->setChecked(true);
             g.InpTx[8]->setText(QStringLiteral("250*125*6*9"));
             g.InpTx[11]->setText(QStringLiteral("2"));
             g.InpTx[12]->setText(QStringLiteral("30"));
         },
         "abc", kHeight},
    };
    // These cases choose the tool by clicking its image, not through arm.
    SinInpForm& f = *form_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh();
        f.BunruiTx_Click(1);
        f.BuiTx_Click(c.part);
        c.fill(f);
        f.InpTx[c.box]->setText(S(c.typed));
        // The form is shown so the focus can go to the refused box; it is hidden again at the end
        // of the case.
        f.show();
        MessageScript script;
        f.SentakuImg_Click(c.kind);
        EXPECT_EQ(script.texts(), QStringList{S(c.message)});
        // Current but not armed.
        EXPECT_EQ(CurInputKind, c.kind);
        EXPECT_EQ(f.focusWidget(), f.InpTx[c.box]);
        f.hide();
    }
}

// The spacings of the parallel auxiliary lines: whole millimetres of the range, parted by
// points; what the tracker lays is stored, a text that is no spacing lays nothing.
TEST_F(BoxesTest, SpacingsOfAuxiliaryLinesAreWholeMillimetresOfTheirRange)
{
    // An empty box lays one line, "500.0.500" lays two, and any refused text lays none.
    const struct {
        const char* typed;
        int lines;  // -1: refused
    } cases[] = {
        {"", 1},          {"900.900.-450", 3},  {"1000000", 1},  {"-1000000", 1},  {"９００．９００", 2},
        {"500.0.500", 2}, {"1000001", -1},      {"-1000001", -1}, {"1e3", -1},      {"900.abc", -1},
        {"12345678901234567890", -1},           {"9 00", -1},    {"900,900", -1},
    };
    SinInpForm& f = *form_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh();
        // Classification row 0 and input kind 63 are chosen without arm, so no part is picked.
        f.BunruiTx_Click(0);
        f.SelectInputKind(63, 1);
        f.InpTx[4]->setText(S(c.typed));
        // The base line (0,40)-(200,40), then the start and end points along it.
        f.Inp.PickedLineX1 = 0;
        f.Inp.PickedLineY1 = 40;
        f.Inp.PickedLineX2 = 200;
        f.Inp.PickedLineY2 = 40;
        f.Inp.InpPoints[1] = {20, 40};
        f.Inp.InpPoints[2] = {80, 40};
        f.Inp.InpStep = 3;
        const QStringList store = Store();
        MessageScript script;
        f.TrackHojyoLines(50, 60);
        // A refused spacing shows kSpacing, and both the store and the undo list stay as they
        // were.
        if (c.lines < 0) {
            EXPECT_EQ(script.texts(), QStringList{S(kSpacing)});
            EXPECT_EQ(Store(), store);
            EXPECT_TRUE(UndoList.isEmpty());
        } else {
            EXPECT_EQ(script.texts(), QStringList());
            EXPECT_EQ(elemCount(QStringLiteral("SubLine"), &MainDRec::Lines), c.lines);
        }
    }
}

// --- Formula cells ------------------------------------------------------------------------------

struct FormulaCase {
    // The formula as typed; full-width marks are stored as ASCII and blanks at both ends are
    // dropped.
    const char* typed;
    const char* stored;  // nullptr: refused
};

// A formula is taken when the evaluator reads it as typed and its value is one the totals
// carry, worked out exactly as the quantity engine works it out.
const FormulaCase kFormulas[] = {
    {"1+2", "1+2"},
    {"（１＋２）＊３", "(1+2)*3"},
    {" 1 + 2 ", "1 + 2"},
    {"9999999", "9999999"},
    {"-9999999", "-9999999"},
    {"9999999.99", "9999999.99"},
    {"-9999999.99", "-9999999.99"},
    {"10000000", nullptr},
    {"5000000*2", nullptr},
    {"12345678901234567890", nullptr},
    {"(1+2", nullptr},
    {"1/0", nullptr},
    {"1e3", nullptr},
    {"abc", nullptr},
    {"1,000", nullptr},
    {"3 4", nullptr},
    {"2:3", nullptr},
};

// The additions and deductions of a partition line (its item set has three lines).
TEST_F(BoxesTest, AdditionRowsTakeFormulasTheTotalsCarryOnly)
{
    // Each formula goes through the additions dialog of the first partition line.
    for (const FormulaCase& c : kFormulas) {
        SCOPED_TRACE(c.typed);
        fresh();
        // Part 19 and input kind 13 are set as current directly, as the openers test does.
        CurBuiCode = 19;
        CurInputKind = 13;
        // Rows start at field 3; each empty row "::::" holds five fields, the formula being field
        // 2.
        MainDList[partition_].Lines[0].KoumokuList = {QStringLiteral("19･12･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････")};
        // The store is captured after the item list is set, so a refused case must leave that list
        // as it is.
        const QStringList store = Store();
        lines(partition_, 0);
        MessageScript script;
        bool open = false;
        bool editorOnFormula = false;
        {
            DialogScriptGuard guard;
            guard.add([&](QDialog* d) {
                auto* k = static_cast<Inp_KoujyoForm*>(d);
                // OpenCellEditor takes column then row: target No "1" in row 1, then the formula
                // in column 2.
                k->OpenCellEditor(0, 1);
                k->InpTx->setText(QStringLiteral("1"));
                k->OpenCellEditor(2, 1);
                k->InpTx->setText(S(c.typed));
                // Moving the editor away commits the formula to the grid before OK is pressed.
                k->OpenCellEditor(0, 2);  // the editor elsewhere
                k->CmdGd_Click(0);
                open = k->result() == 0;
                // After a refusal the editor must be back, visible, on row 1's formula cell.
                editorOnFormula = k->DataGrid[1]->row() == 1 && k->DataGrid[1]->col() == 2 && !k->InpTx->isHidden();
                if (open)
                    k->CmdGd_Click(1);
                return k->result();
            });
            // Label 21 opens the additions dialog for the selected line.
            form_->CmdGd_Click(21);
        }
        if (c.stored) {
            EXPECT_EQ(script.texts(), QStringList());
            // Field 3 of the item list is row 1; field 2 of that row is its formula.
            EXPECT_EQ(FieldOf(FieldOf(MainDList[partition_].Lines[0].KoumokuList[0], "･", 3), ":", 2), S(c.stored));
            // One undo copy for the change of the line.
            EXPECT_EQ(UndoList.size(), 1);
        } else {
            EXPECT_TRUE(open);
            EXPECT_TRUE(editorOnFormula);
            EXPECT_EQ(script.texts(), QStringList{S(kFormula)});
            EXPECT_EQ(Store(), store);
            EXPECT_TRUE(UndoList.isEmpty());
        }
    }
}

// The formula grid of the formula points: placing a point (input kind 55) and writing the
// grid back into the selected points ("修正実行").
TEST_F(BoxesTest, FormulaPointRowsTakeFormulasTheTotalsCarryOnly)
{
    SinInpForm& f = *form_;
    // Row 1 gets formula "2" and row 2 the formula under test; the editor then moves to row 4 so
    // row 2 is committed.
    auto typeRow2 = [&](const QString& formula) {
        f.SikiInpGrid->setRow(1);
        f.SikiInpGrid->setCol(1);
        f.SikiInpGrid_Click();
        f.SikiInpTx->setText(QStringLiteral("2"));
        // SikiInpTx_Change passes the box's text on to the grid cell.
        f.SikiInpTx_Change();
        f.SikiInpGrid->setRow(2);
        f.SikiInpGrid->setCol(1);
        f.SikiInpGrid_Click();
        f.SikiInpTx->setText(formula);
        f.SikiInpTx_Change();
        // The editor left for another row.
        f.SikiInpGrid->setRow(4);
        f.SikiInpGrid->setCol(1);
        f.SikiInpGrid_Click();
    };
    // Field 4 of the item list is row 2; its field 2 is the formula.
    auto row2 = [](const ElemRec& e) { return FieldOf(FieldOf(e.KoumokuList.value(0), "･", 4), ":", 2); };
    for (const FormulaCase& c : kFormulas) {
        SCOPED_TRACE(c.typed);
        // Placing a point.
        fresh();
        // Input kind 55 places a formula point with the grid's rows.
        arm(10, 55, [](SinInpForm&) {});
        typeRow2(S(c.typed));
        const int dots = int(MainDList[room_].Dots.size());
        QStringList store = Store();
        MessageScript script;
        // Clicking and moving at (60,40) places the point inside the room.
        click(60, 40);
        move(60, 40);
        if (c.stored) {
            EXPECT_EQ(script.texts(), QStringList());
            ASSERT_EQ(MainDList[room_].Dots.size(), dots + 1);
            EXPECT_EQ(row2(MainDList[room_].Dots.last()), S(c.stored));
        } else {
            EXPECT_EQ(script.texts(), QStringList{S(kFormula)});
            EXPECT_EQ(Store(), store);
            EXPECT_TRUE(UndoList.isEmpty());
        }

        // Writing the grid back into a selected point.
        fresh();
        // Kind 52 with a point holding one row, "+" with formula 5, to be written over by label
        // 59.
        arm(10, 52, [](SinInpForm&) {});
        MainDList[room_].Dots.append(NewDotElem(QStringLiteral("10"), {60, 40}, QString(), QStringLiteral("0"),
                                                SikiInpTuple(10, QStringLiteral("-1"), {SikiRowText("+", "5", "5.00")})));
        typeRow2(S(c.typed));
        marks(room_, int(MainDList[room_].Dots.size()) - 1);
        store = Store();
        script.clear();
        // Label 59 writes the grid back into the marked point.
        form_->CmdGd_Click(59);
        if (c.stored) {
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("修正しました。")});
            EXPECT_EQ(row2(MainDList[room_].Dots.last()), S(c.stored));
            EXPECT_EQ(UndoList.size(), 1);
        } else {
            EXPECT_EQ(script.texts(), QStringList{S(kFormula)});
            EXPECT_EQ(Store(), store);
            EXPECT_TRUE(UndoList.isEmpty());
            // The editor is back on the row's formula, the row as typed.
            EXPECT_EQ(f.SikiInpGrid->row(), 2);
            EXPECT_FALSE(f.SikiInpTx->isHidden());
            EXPECT_EQ(f.SikiInpTx->text(), S(c.typed));
        }
    }
}

// A row signed "-" whose formula is negative would store its value with two minus signs,
// which reads as nothing: it is refused. A formula worth 0 or more is taken, 0 itself and
// a value that rounds to 0.00 included.
TEST_F(BoxesTest, ARowSignedMinusTakesNoNegativeFormula)
{
    // This Case shadows the file's Case; stored is the whole of row 1 after the write.
    struct Case {
        const char* typed;
        const char* stored;  // row 1 as stored; nullptr: refused
    } cases[] = {
        {"2-5", nullptr},
        {"-0.01", nullptr},
        {"1.5*2", "0:-:1.5*2:-3.00:"},
        {"0", "0:-:0::"},
        {"1-1", "0:-:1-1::"},
        {"-0.004", "0:-:-0.004::"},
    };
    SinInpForm& f = *form_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh();
        arm(10, 52, [](SinInpForm&) {});
        MainDList[room_].Dots.append(NewDotElem(QStringLiteral("10"), {60, 40}, QString(), QStringLiteral("0"),
                                                SikiInpTuple(10, QStringLiteral("-1"), {SikiRowText("+", "5", "5.00")})));
        // Row 1 clicked twice on its sign: "-".
        f.SikiInpGrid->setRow(1);
        f.SikiInpGrid->setCol(0);
        f.SikiInpGrid_Click();
        f.SikiInpGrid->setCol(0);
        f.SikiInpGrid_Click();
        ASSERT_EQ(f.SikiInpGrid->textMatrix(1, 0), QStringLiteral("-"));
        // The formula reaches row 1 through the box and SikiInpTx_Change.
        f.SikiInpTx->setText(S(c.typed));
        f.SikiInpTx_Change();
        // The last point, the one appended above, is the one written.
        marks(room_, int(MainDList[room_].Dots.size()) - 1);
        const QStringList store = Store();
        MessageScript script;
        form_->CmdGd_Click(59);
        if (!c.stored) {
            // A negative formula on a "-" row, e.g. 2-5 = -3, is refused with this text.
            EXPECT_EQ(script.texts(), QStringList{S("計算式が不正です。\r\n符号が「-」の行には、値が0以上になる式を入力してください。")});
            EXPECT_EQ(Store(), store);
            EXPECT_TRUE(UndoList.isEmpty());
        } else {
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("修正しました。")});
            // Field 3 of the item list is row 1; e.g. "1.5*2" on a "-" row stores a quantity of
            // -3.00, while 0 and -0.004 leave the quantity empty.
            const QString row1 = FieldOf(MainDList[room_].Dots.last().KoumokuList.value(0), "･", 3);
            EXPECT_EQ(row1, S(c.stored));
        }
    }
}

} // namespace
