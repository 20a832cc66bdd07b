// The operation guide.
#include "editor/guide.h"
#include "editor/sininpform.h"

#include "editor/input/inputstate.h"

#include <QLineEdit>
#include <QRadioButton>

namespace tv {

namespace {

// Picks the guide text from the tab (Category), the input kind and the clicks fixed (InpStep). Any
// combination it does not list returns start unchanged, so the caller's fallback stands.
QString ByTab(const GuideInput& in, const QString& start)
{
    const int s = in.InpStep;
    auto t = [](const char16_t* text) { return QString::fromUtf16(text); };
    // These suffixes are appended to several step texts below; bd adds the hint that a size can be
    // given as B and D.
    const QString shiftPoint = t(u"Shiftキー併用で線上点。");
    const QString bd = t(u"Shiftキー併用で線上点。サイズを指定する場合はB・Dを入力。");
    switch (in.Category) {
    case 0:
        switch (in.Kind) {
        case 5:
            // Steps 0 to 3 give the plain point prompt, and step 4 onward adds the F5/F6 alignment
            // hint. A negative step falls through to start.
            if (s >= 0 && s <= 3)
                return t(u"【ポイント指示】");
            if (s >= 4)
                return t(u"【ポイント指示】F5キーでX合わせ、F6キーでY方向合わせになります。");
            return start;
        case 20: return s == 0 ? t(u"【対角基点ポイント指示】") : t(u"【対角終点ポイント指示】");
        case 60:
            // Step 1 asks for the position; every other step, 0 included, asks for the compartment
            // edge.
            return s == 1 ? t(u"【変形位置を指示】※区画内の面積入力は変形されません。")
                          : t(u"【変形する区画の辺を選択】※区画内の面積入力は変形されません。");
        case 63:
            if (s == 0)
                return t(u"【区画線または補助線を選択】複数線を作図する場合は、指定間隔の数値をドット区切りで入力");
            if (s == 1)
                return t(u"【基点指示】");
            if (s == 2)
                return t(u"【終点指示】");
            return start;
        default: return start;
        }
    case 1:
        switch (in.Kind) {
        case 6: return t(u"【配置位置を指示】※必ず区画線上か間仕切り線上に配置されます。（任意点には配置できません）");
        case 7: case 43: {
            const QString tail = t(u"Shiftキー併用で線上点。（サイズは指定できません）");
            if (s == 1)
                return t(u"【巾ポイント指示】") + tail;
            if (s == 2)
                return t(u"【頂点ポイント指示】") + tail;
            // Kinds 7 and 43 treat steps 1 and 2 specially, and any other step is the base point.
            return t(u"【基点ポイント指示】") + tail;
        }
        case 8:
            if (s == 0)
                return t(u"【基点壁線又は梁線を選択】");
            if (s == 1)
                return t(u"【終点壁線又は梁線を選択】");
            if (s == 2)
                return t(u"【配置位置指示】");
            return start;
        case 10: return t(u"【切断したい要素の切断位置を指示】");
        case 12:
            if (s == 0)
                return t(u"【ポイント指示】") + shiftPoint;
            // At step 1 the continuous-line option decides whether Enter is offered to finish;
            // Rensen true gives the text ending in the Enter hint.
            if (s == 1)
                return in.Rensen ? t(u"【ポイントを指示】Shiftキー併用で線上点。Enterキーで完了")
                                 : t(u"【ポイントを指示】") + shiftPoint;
            return start;
        case 14: case 40: return (s == 0 ? t(u"【基点ポイント指示】") : t(u"【対角ポイント指示】")) + bd;
        case 15:
            if (s == 0)
                return t(u"【巾の基点になる壁線を選択】");
            if (s == 1)
                return t(u"【方向を指示】");
            return start;
        case 17:
            if (s == 0 || s == 1)
                return t(u"【ポイント指示】") + shiftPoint;
            if (s >= 2)
                return t(u"【ポイントを指示】Shiftキー併用で線上点。Enterキーで完了");
            return start;
        case 18: return (s == 0 ? t(u"【基点ポイント指示】") : t(u"【対角ポイント指示】")) + shiftPoint;
        case 24: return t(u"【配置位置を指示】");
        case 31: return t(u"【ポイント指示】") + shiftPoint;
        case 45: case 55: return t(u"【配置位置を指示】F8キーで角度変更");
        case 56:
            if (s == 0)
                return t(u"【結合する線1を指示】");
            if (s == 1)
                return t(u"【結合する線2を指示】線1と連続する線のみが対象。");
            return start;
        case 57:
            if (s == 1)
                return t(u"【B側ポイント指示】") + bd;
            if (s == 2)
                return t(u"【D側ポイント指示】") + bd;
            return t(u"【基点ポイント指示】") + bd;
        default: return start;
        }
    case 2:
        // Only kind 25 has a guide on this tab. Steps 0 and 1 ask for the two ends, and every
        // later step asks for the value in millimetres.
        if (in.Kind != 25)
            return start;
        if (s == 0)
            return t(u"【基点指示】寸法線の基点または、寸法が解っている部位の基点");
        if (s == 1)
            return t(u"【終点指示】寸法線の終点または、寸法が解っている部位の終点");
        return t(u"【数値入力】単位ミリ");
    default: return start;
    }
}

} // namespace

// Builds the text in three passes, each able to overwrite the last: first the tab-based text, then
// texts tied to the input kind alone whatever the tab, then the copy/move placement text, which
// wins over both.
QString GuideText(const GuideInput& in)
{
    auto t = [](const char16_t* text) { return QString::fromUtf16(text); };
    QString text = ByTab(in, t(u"処理を選択してください。"));

    // KukakuNai only changes the Ctrl hint: Ctrl selects everything inside the compartment rather
    // than everything.
    const QString select = in.KukakuNai
                               ? t(u"【要素を選択し[選択後の処理]を実行】※Ctrlキー併用で区画内の要素全てを選択。※再選択で解除。")
                               : t(u"【要素を選択し[選択後の処理]を実行】※Ctrlキー併用で全選択。※再選択で解除。");
    switch (in.Kind) {
    case 3: case 9: case 32: case 42: text = select; break;
    case 13: case 23: case 27: case 29: case 30: case 46: case 51: case 53:
        // Right after command label 54 or 6 these tools show the placement prompt instead of the
        // selection prompt. For example, kind 13 with LastCmdNo 54 asks for a position, while with
        // LastCmdNo -1 it asks for a selection.
        text = (in.LastCmdNo == 54 || in.LastCmdNo == 6) ? t(u"【配置位置を指示】F8キーで角度変更") : select;
        break;
    case 16:
        text = in.KukakuNai ? t(u"【要素を選択し[選択後の処理]を実行】※Ctrlキー併用で区画内要素全て、Shiftキー併用で連続要素を選択。※再選択で解除。")
                            : t(u"【要素を選択し[選択後の処理]を実行】※Shiftキー併用で連続要素を選択。※再選択で解除。");
        break;
    case 4: case 28: case 62: text = t(u"【要素を選択し[選択後の処理]を実行】※再選択で解除。"); break;
    case 52: text = t(u"【要素を選択し、修正後[修正実行]をクリック】※再選択で解除。"); break;
    case 11: case 19: case 44: text = t(u"【区画名にチェックを入れ[選択後の処理]を実行】"); break;
    case 59: case 61: text = t(u"【[選択後の処理]を実行】"); break;
    // Steps other than 0 and 1 keep the text from ByTab.
    case 33:
        if (in.InpStep == 0)
            text = t(u"【開始線選択】連続の方向は、線中間点より連続指示したい側をクリック。");
        else if (in.InpStep == 1)
            text = t(u"【終了線選択】");
        break;
    // These are the kinds InputKindTool marks FormulaDisplay, so they share one prompt.
    case 34: case 35: case 36: case 37: case 38: case 39: case 47: case 48: case 49: case 54:
        text = t(u"【要素を選択】単独要素の計算式を表示します。（複数要素の計算式は「全体数量表示」で表示します。)");
        break;
    default: break;
    }

    // PlaceText 0, or any value above 3, leaves the text as built.
    switch (in.PlaceText) {
    case 1: text = t(u"【図面内コピー】配置位置を指示。"); break;
    case 2: text = t(u"【図面内コピー】配置位置を指示。F8キーで左右反転・上下反転"); break;
    case 3: text = t(u"【図面内移動】配置位置を指示。F8キーで左右反転・上下反転"); break;
    default: break;
    }
    return text;
}

// Copies the form's current state into a GuideInput and shows the result. placeText is not stored,
// so each call decides afresh whether the placement text shows.
void SinInpForm::ShowGuideText(quint8 placeText)
{
    GuideInput in;
    in.Category = Win.CurCategory;
    in.Kind = CurInputKind;
    in.InpStep = Inp.InpStep;
    in.LastCmdNo = LastCmdNo;
    // The line panel not made yet has its option at the design's 単線.
    in.Rensen = RensenOp.ifBuilt(1) && RensenOp[1]->isChecked();
    in.KukakuNai = InputBunruiOp[0]->isChecked();
    in.PlaceText = placeText;
    GuideTxt->setText(GuideText(in));
}

} // namespace tv
