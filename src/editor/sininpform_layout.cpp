// The controls of the trace editor window and where they stand after the load.
#include "editor/sininpform.h"

#include "editor/display/mainpict.h"
#include "editor/layout.h"
#include "platform/blockshape.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "store/parts.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <array>
#include <utility>

namespace tv {

namespace {

const Colour kWhite = MakeColour(255, 255, 255);
const Colour kFieldColour = MakeColour(128, 128, 255);
const Colour kBlue = MakeColour(0, 0, 255);
const Colour kGreenHeading = MakeColour(0, 128, 0);
const Colour kGroupHeading = MakeColour(0, 192, 0);
const Colour kNoteColour = MakeColour(255, 128, 0);
const Colour kBoxBorder = MakeColour(192, 192, 255);
const Colour kBoxFillA = MakeColour(250, 255, 218);
const Colour kBoxFillB = MakeColour(250, 226, 218);
const Colour kBoxFillC = MakeColour(225, 254, 206);

// Builds object names as base, underscore, index; for example N("CmdGd", 29) gives "CmdGd_29".
// Members of one array therefore get distinct names, and their indices match the array slots they
// are stored in.
QString N(const char* base, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); }

// The tool images: index, panel, place, kind and caption (icons carry a hint).
enum class ImgKind { Icon, Select, SmallSelect, SmallIcon };
// One row per tool image. The row gives the SentakuImg slot, the SyoriFrame panel it is made on,
// and its position inside that panel. It also gives the kind, which decides both the pixel size
// and whether EdToolImage treats it as an icon, and the caption text drawn on it.
struct ImgDef {
    int index;
    int panel;
    int left;
    int top;
    ImgKind kind;
    const char* caption;
    bool hidden;
};
// The lookups scan this table from the top and take the first row whose index matches.
// buildPanelControls creates only the rows whose panel equals the panel being built. The selection
// heading of a panel is placed from the smallest top among that panel's Select and SmallSelect
// rows.
constexpr ImgDef kImages[] = {
    {0, 4, 1020, 1740, ImgKind::SmallIcon, "1 | | 2", false},
    {1, 4, 1020, 1125, ImgKind::SmallIcon, "╳", false},
    {2, 4, 1020, 315, ImgKind::SmallIcon, "編集", false},
    {3, 1, 60, 2085, ImgKind::Select, "直接選択", false},
    {4, 0, 45, 2250, ImgKind::Select, "区画選択", false},
    {5, 0, 45, 420, ImgKind::Icon, "╋", false},
    {6, 1, 75, 495, ImgKind::Icon, "□", false},
    {7, 2, 1560, 300, ImgKind::Icon, "1·2·3", false},
    {8, 3, 225, 420, ImgKind::Icon, "1 = 2", false},
    {9, 2, 60, 2235, ImgKind::Select, "直接選択", false},
    {10, 6, 15, 1230, ImgKind::Icon, "切断", false},
    {11, 2, 60, 2625, ImgKind::Select, "名称選択", false},
    {12, 5, 150, 405, ImgKind::Icon, "┤", false},
    {13, 5, 195, 2475, ImgKind::Select, "直接選択", false},
    {14, 2, 60, 315, ImgKind::Icon, "B×D", false},
    {15, 3, 960, 420, ImgKind::Icon, "1 ▭", false},
    {16, 6, 90, 2115, ImgKind::Select, "直接選択", false},
    {17, 6, 30, 330, ImgKind::Icon, "⌐", false},
    {18, 6, 750, 330, ImgKind::Icon, "1 ▫ 2", false},
    {19, 6, 90, 2460, ImgKind::Select, "名称選択", false},
    {20, 0, 765, 420, ImgKind::Icon, "1 □ 2", false},
    {21, 5, 1380, 2835, ImgKind::SmallSelect, "全選択", true},
    {22, 1, 1230, 2085, ImgKind::SmallSelect, "全選択", true},
    {23, 8, 225, 1575, ImgKind::SmallSelect, "選択", false},
    {24, 7, 120, 450, ImgKind::Icon, "⯃", false},
    {25, 8, 240, 525, ImgKind::Icon, "1 ↔ 2", false},
    {26, 3, 75, 2550, ImgKind::Select, "名称選択", false},
    {27, 3, 75, 2190, ImgKind::Select, "直接選択", false},
    {28, 3, 1260, 2550, ImgKind::Select, "側面選択", false},
    {29, 3, 1260, 2190, ImgKind::Select, "底選択", false},
    {30, 7, 180, 7305, ImgKind::Select, "直接選択", false},
    {31, 9, 240, 510, ImgKind::Icon, "┤", false},
    {32, 9, 210, 6570, ImgKind::Select, "直接選択", false},
    {33, 6, 1260, 2460, ImgKind::Select, "連線選択", false},
    {34, 2, 1245, 2625, ImgKind::Select, "計算式表示", false},
    {35, 6, 1260, 2805, ImgKind::Select, "計算式表示", false},
    {36, 5, 195, 2835, ImgKind::Select, "計算式表示", false},
    {37, 3, 1260, 2910, ImgKind::Select, "計算式表示", false},
    {38, 9, 1395, 6570, ImgKind::Select, "計算式表示", false},
    {39, 10, 165, 2640, ImgKind::Select, "計算式表示", false},
    {40, 10, 105, 480, ImgKind::Icon, "B×D", false},
    {41, 10, 1350, 2280, ImgKind::SmallSelect, "全選択", true},
    {42, 10, 165, 2280, ImgKind::Select, "直接選択", false},
    {43, 10, 825, 480, ImgKind::Icon, "1·2·3", false},
    {44, 11, 60, 2445, ImgKind::Select, "名称選択", false},
    {45, 11, 75, 495, ImgKind::Icon, "↗·", false},
    {46, 11, 60, 2085, ImgKind::Select, "直接選択", false},
    {47, 11, 1230, 2445, ImgKind::Select, "計算式表示", false},
    {48, 7, 1365, 7320, ImgKind::Select, "計算式表示", false},
    {49, 12, 150, 870, ImgKind::Select, "計算式表示", false},
    {50, 12, 1335, 495, ImgKind::SmallSelect, "全選択", true},
    {51, 12, 150, 495, ImgKind::Select, "直接選択", false},
    {52, 13, 1245, 2040, ImgKind::Select, "修正選択", false},
    {53, 13, 60, 2040, ImgKind::Select, "直接選択", false},
    {54, 13, 1230, 2400, ImgKind::Select, "計算式表示", false},
    {55, 13, 75, 495, ImgKind::Icon, "↗·", false},
    {56, 6, 720, 1245, ImgKind::Icon, "結合", false},
    {57, 2, 810, 300, ImgKind::Icon, "◇B×D", false},
    {58, 6, 1260, 2115, ImgKind::Select, "項目別選択", false},
    {59, 2, 1245, 2235, ImgKind::Select, "項目別選択", false},
    {60, 0, 1485, 405, ImgKind::Icon, "変形", false},
    {61, 11, 1230, 2085, ImgKind::Select, "項目別選択", false},
    {62, 0, 1215, 2250, ImgKind::Select, "補助線選択", false},
    {63, 0, 60, 1305, ImgKind::Icon, "1·2·3", false},
    {64, 5, 165, 1455, ImgKind::Icon, "切断", false},
    {65, 5, 900, 1440, ImgKind::Icon, "結合", false},
};

// The input boxes of the panels: index, panel, label, label place, box place.
struct BoxDef {
    // Index of the InpTx slot the box fills.
    int index;
    int panel;
    const char* label;
    // The label has its own position. Labels beside their box sit 30 lower than the box so the
    // texts line up: box 0 has its label at (105, 1260) and its box at (315, 1230). Labels above
    // their box share the box's left: box 4 has its label at (855, 1395) and its box at (855,
    // 1635).
    int labelLeft;
    int labelTop;
    int left;
    int top;
    int width;
};
// Box 23 is not listed here. It is made separately inside CmdFrame[5] on panel 6, and InpTxPanel
// answers for it before scanning this table.
constexpr BoxDef kBoxes[] = {
    {0, 2, "B", 105, 1260, 315, 1230, 630},
    {1, 2, "D", 1005, 1260, 1170, 1230, 615},
    {2, 1, "符号", 900, 405, 1440, 375, 1095},
    {3, 1, "W=", 900, 690, 1440, 660, 735},
    {4, 0, "[指定間隔]", 855, 1395, 855, 1635, 1620},
    {5, 3, "巾", 195, 1410, 495, 1380, 615},
    {6, 3, "成", 1185, 1410, 1455, 1380, 750},
    {8, 7, "サイズ", 210, 1440, 210, 1650, 1380},
    {10, 7, "高さ", 1635, 1440, 1635, 1650, 660},
    {11, 7, "分類No", 150, 1980, 840, 1950, 345},
    {12, 7, "厚", 1440, 1980, 1770, 1950, 465},
    {14, 9, "分類No", 150, 1920, 915, 1890, 345},
    {15, 9, "サイズ", 105, 1560, 690, 1530, 1380},
    {16, 9, "厚", 1320, 1920, 1620, 1890, 465},
    {19, 5, "H=", 1005, 420, 1365, 390, 750},
    {21, 10, "B", 105, 1395, 300, 1365, 615},
    {22, 10, "D", 990, 1395, 1185, 1365, 615},
    {24, 11, "数量", 1230, 405, 1230, 645, 525},
    {25, 1, "H=", 900, 975, 1440, 945, 735},
    {26, 1, "下端H=", 780, 1260, 1410, 1230, 735},
    {27, 10, "H=", 1545, 675, 1800, 645, 645},
};

// The command containers: panel, top and their labels top to bottom.
struct CmdDef {
    // CmdGd slot of the command label and the caption it shows.
    int index;
    const char* caption;
};
// sub is the SubFrame slot, panel is the SyoriFrame it is made on, and left/top is its position
// there. cmds are stacked in the order listed, each 225 below the previous one.
struct SubDef {
    int sub;
    int panel;
    int left;
    int top;
    std::initializer_list<CmdDef> cmds;
};
// Every command index here must be below kCmdGdCount, because the CmdGdPanel table is written at
// that index unchecked. Subs 9 and 10 both sit at (60, 2760) on panel 13 and overlap. Subs 12 and
// 14 both sit at (0, 2475) on panel 1.
const SubDef kSubs[] = {
    {0, 2, 0, 3075, {{20, "追加・控除入力"}, {4, "削除"}, {65, "控除対象項目入力"}, {24, "部位間コピー"},
                     {66, "図面内コピー"}, {43, "項目初期化"}, {77, "別図へ送る"}, {78, "別図から貼付け"}}},
    {1, 6, 0, 3135, {{19, "追加・控除入力"}, {8, "削除"}, {70, "控除対象項目入力"}, {2, "部位間コピー"},
                     {68, "図面内コピー"}, {10, "項目初期化"}, {80, "別図へ送る"}, {79, "別図から貼付け"}}},
    {2, 5, 0, 3150, {{9, "削除"}, {21, "追加・控除入力"}, {18, "高さ変更"}, {67, "図面内コピー"},
                     {75, "ヶ所入力"}, {81, "別図へ送る"}, {82, "別図から貼付け"}}},
    {3, 3, 0, 3270, {{44, "項目初期化"}, {31, "削除"}, {30, "追加・控除入力"}}},
    {4, 9, 0, 7035, {{42, "削除"}, {38, "追加・控除入力"}, {41, "図面内コピー"}, {40, "分類変更"},
                     {39, "厚変更"}, {85, "別図へ送る"}, {86, "別図から貼付け"}}},
    {5, 10, 75, 3150, {{48, "削除"}, {47, "追加・控除入力"}, {83, "控除対象項目入力"}, {34, "図面内コピー"},
                       {49, "項目初期化"}, {22, "高さ変更"}, {46, "ヶ所入力"}}},
    {6, 11, 0, 2850, {{54, "図面内コピー"}, {52, "削除"}, {51, "数量変更"}, {53, "追加・控除入力"}}},
    {7, 7, 0, 7710, {{11, "削除"}, {37, "追加・控除入力"}, {0, "図面内コピー"}, {32, "分類変更"},
                     {35, "高さ変更"}, {36, "厚変更"}, {87, "別図へ送る"}, {88, "別図から貼付け"}}},
    {8, 12, 0, 1335, {{57, "項目初期化"}, {56, "片側・両側切り替え"}}},
    {9, 13, 60, 2760, {{60, "削除"}, {6, "図面内コピー"}}},
    {10, 13, 60, 2760, {{59, "修正実行"}, {61, "クリア"}}},
    {11, 0, 0, 2610, {{3, "削除"}, {33, "名称変更"}, {62, "ヶ所セット"}, {84, "図面内移動"}, {69, "図面内コピー"}}},
    {12, 1, 0, 2475, {{14, "削除"}, {15, "下端H変更"}, {63, "符号変更"}}},
    {13, 8, 0, 2055, {{12, "削除"}, {13, "数値変更"}}},
    {14, 1, 0, 2475, {{45, "追加登録"}}},
};

// "配置時に項目色セット" by index: panel and top.
constexpr std::pair<int, int> kHaiti[kHaitiSetChCount] = {{11, 1230}, {13, 1230}, {6, 990}, {2, 1620},
                                                          {5, 1155}, {10, 1755}, {9, 1260}, {7, 1215}};

// The panel of each inner frame of the area and length command containers.
constexpr int kCmdFramePanels[kCmdFrameCount] = {2, 2, 6, 6, 6, 6};

// The command labels of the panels outside the command containers: index and panel.
constexpr std::pair<int, int> kPanelCmds[] = {{25, 2}, {73, 10}, {26, 2}, {27, 6}, {16, 6}, {50, 6}};

// Part-menu label tops inside their menu frame, by part code; -1 not in that menu.
struct MenuPlace {
    // menu picks BunruiFrame[0] or BunruiFrame[1]. top is the label's top inside that frame.
    int menu;
    int top;
};
// The lookups resolve on first match: code 13 gives {0, 450} and code 5 gives {1, 435}. The tables
// are static, so they are built once and shared by every call.
MenuPlace PartPlace(int code)
{
    static const std::pair<int, int> menu0[] = {{13, 450}, {14, 735}, {22, 1020}, {16, 1305}, {23, 1590},
                                                {24, 1875}, {1, 2160}, {25, 2700}, {3, 3390}, {4, 3675},
                                                {30, 3960}, {17, 4245}, {15, 4530}, {31, 4815}, {9, 5100},
                                                {7, 5730}, {11, 6015}, {26, 6300}, {29, 6585}, {10, 6870},
                                                {28, 7170}};
    static const std::pair<int, int> menu1[] = {{5, 435}, {19, 1080}, {34, 1365}, {35, 1650}, {36, 1935},
                                                {37, 2220}, {38, 2505}, {12, 3120}, {21, 3420}, {8, 4065},
                                                {18, 4350}, {6, 5025}, {20, 5310}, {2, 5595}, {0, 5880},
                                                {27, 6165}, {32, 7755}, {33, 8145}, {39, 7935}};
    // menu0 is searched first, so a code listed in both menus would be placed in menu 0.
    for (const auto& [c, t] : menu0)
        if (c == code)
            return {0, t};
    for (const auto& [c, t] : menu1)
        if (c == code)
            return {1, t};
    // Codes in neither table still get a place: menu 1 at top 8400. buildLeftColumn asks for every
    // code below kBuiLabelCount, so all such codes end up stacked at that same spot.
    return {1, 8400};
}

// The B/D size heading of an area panel, one line between the tool icons and the B and D
// boxes, with the 50 mm note after it at the panel's right edge.
void BDHeadingWithNote(QWidget* panel, int top)
{
    // The heading starts near the panel's left edge. Its geometry is read right after this call to
    // keep the note clear of it.
    QLabel* heading = EdLabel(panel, QStringLiteral("BDHeading"), QStringLiteral("[B・D指定]単位ミリ"), 30, top,
                              kFieldColour);
    // The note is made at x 0 and 15 lower than the heading, in the smaller 8.25 font. It is moved
    // to its final x on the next line.
    QLabel* note = EdLabel(panel, QStringLiteral("Note50"), QStringLiteral("※50㍉単位"), 0, top + 15, kNoteColour, 8.25);
    // The note is right-aligned to the panel's edge, but never placed left of the heading's right
    // end plus one pixel. For a 170-pixel panel, a 60-pixel note and a heading ending at 120, x =
    // max(121, 110) = 121. On a narrow panel the note therefore runs past the edge rather than
    // covering the heading.
    note->move(std::max(heading->geometry().right() + 1, panel->width() - note->width()), note->y());
}

} // namespace

// Builds every control of the window that exists from the start. Among siblings, Qt stacks a
// later-created widget above an earlier one, so the order of these calls decides which overlapping
// parts are on top. The separator lines are drawn after all the panels so they lie over them.
void SinInpForm::buildControls()
{
    buildLeftColumn();
    buildTabBar();
    buildDrawingArea();
    buildBottomPanels();
    buildInputAssist();
    buildProcessingPanels();
    buildCompartmentPanel();
    // Separator lines of the window.
    EdLine(this, QStringLiteral("BorderLine_3"), 2595, 0, 2595, 14800, MakeColour(128, 128, 128), 2);
    // Horizontal line under the tab bar, from the left separator to the right one.
    EdLine(this, QStringLiteral("BorderLine_2"), 2595, 425, 16360, 425, MakeColour(128, 128, 128), 2);
    EdLine(this, QStringLiteral("BorderLine_1"), 16360, 0, 16360, 14800, MakeColour(128, 128, 128), 2);
    // Headings and field labels lie over the boxes beside them.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->testAttribute(Qt::WA_TransparentForMouseEvents))
            l->raise();
    // The second input-assist layer covers the first one's headings when it is shown.
    HojyoFrame->raise();
}

void SinInpForm::buildLeftColumn()
{
    // Fixed left column spanning the window height. Its children are placed in coordinates
    // relative to it.
    QFrame* col = WakuFrame[0] = EdFrame(this, N("WakuFrame", 0), 0, 0, 2570, 14300);
    GdRabel[101] = EdLabel(col, N("GdRabel", 101), QStringLiteral("【トレース図面】"), 375, 100, kGreenHeading, 9.75);
    // Unlike the other headings, this one takes mouse events. Its event filter sends clicks to the
    // form's eventFilter. Because of this it is also left out of the raise loop in buildControls.
    GdRabel[101]->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The size is fixed rather than fitted to the text, with two extra pixels of height, so that
    // the centred text keeps one size however the font measures.
    GdRabel[101]->setFixedSize(TwipsSize(1275, 195) + QSize(0, 2));
    GdRabel[101]->setAlignment(Qt::AlignCenter);
    GdRabel[101]->installEventFilter(this);

    // Geometry of the grid is not set here.
    KaiNameGrid = new Grid(col);
    KaiNameGrid->setObjectName(QStringLiteral("KaiNameGrid"));

    CmdGd[29] = EdCommand(col, N("CmdGd", 29), 29, QStringLiteral("図面間全コピー"), 125, 5100);
    CmdGd[58] = EdCommand(col, N("CmdGd", 58), 58, QStringLiteral("倍数変更"), 1525, 5100);
    CmdGd[76] = EdCommand(col, N("CmdGd", 76), 76, QStringLiteral("図面内データ位置調整"), 125, 5360);
    // Separator between the command labels above it (whose lowest row is at 5360) and the
    // part-menu area below.
    EdLine(col, N("BorderLine", 6), 0, 5670, 2570, 5670, kBoxBorder, 2);

    // The two part menus under the menu switch, which lies on top of them.
    const int menuHeights[2] = {8970, 8685};
    // Both menus share the same position and differ only in height. Each part label's parent is
    // chosen by PartPlace, not by this loop.
    for (int m = 0; m < 2; ++m)
        BunruiFrame[m] = EdFrame(col, N("BunruiFrame", m), 200, 6750, 2295, menuHeights[m]);
    // One label and one colour box per part code, placed into the menu and at the top that
    // PartPlace returns.
    for (int i = 0; i < kBuiLabelCount; ++i) {
        const MenuPlace place = PartPlace(i);
        QFrame* menu = BunruiFrame[place.menu];
        auto* l = new QLabel(BuiName(qint16(i)), menu);
        l->setObjectName(N("BuiTx", i));
        l->setFont(MakeFont(9, false, false));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // Names starting with "雑" are left-aligned; all other names are centred.
        l->setAlignment(BuiName(qint16(i)).startsWith(QStringLiteral("雑")) ? Qt::AlignLeft | Qt::AlignVCenter
                                                                            : Qt::AlignCenter);
        // Every label is 2085 wide and 240 tall. The rows in the PartPlace tables are mostly 285
        // apart, which leaves a 45 gap between labels.
        l->setGeometry(TwipsRect(0, place.top, 2085, 240));
        l->setCursor(Qt::ArrowCursor);
        // Mouse tracking, together with the event filter, lets the form see the pointer moving
        // over a label even when no button is pressed.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        BuiTx[i] = l;
        // A narrow colour box 20 to the right of the label's end (2085), at the same top and
        // height.
        BuiSp[i] = EdBox(menu, N("BuiSp", i), 2085 + 20, place.top, 105, 240, MakeColour(101, 166, 96), 0, 0);
        // Codes 32, 33 and 39 get a label and a box like the others, but the label starts hidden.
        // Their box is not hidden.
        if (i == 32 || i == 33 || i == 39)
            l->hide();
    }
    // Group titles of menu 0, each a pair of text and top inside the frame.
    const std::pair<const char*, int> titles0[] = {{"----基本部位----", 195}, {"----雑・汎用----", 3135}, {"--雑・直接入力--", 5460}};
    const std::pair<const char*, int> titles1[] = {{"----建   具----", 165}, {"----間仕切り----", 810}, {"----鉄骨塗装----", 2880},
                                                   {"----耐火被覆----", 3795}, {"--雑・直接入力--", 4710}};
    for (const auto& [t, top] : titles0)
        BuiTitleGd.append(EdLabel(BunruiFrame[0], QStringLiteral("BuiTitleGd"), QString::fromUtf8(t), 150, top,
                                  kGroupHeading, 9.75, true, kGothic));
    for (const auto& [t, top] : titles1)
        BuiTitleGd.append(EdLabel(BunruiFrame[1], QStringLiteral("BuiTitleGd"), QString::fromUtf8(t), 150, top,
                                  kGroupHeading, 9.75, true, kGothic));
    // Divider in menu 0 at 2565, between code 1 (at 2160) and code 25 (at 2700).
    EdLine(BunruiFrame[0], QStringLiteral("Line2"), 0, 2565, 2085, 2565, MakeColour(192, 192, 192), 1);

    // The switch's bottom (5745 + 1155 = 6900) reaches 150 into the menus, which start at 6750.
    QFrame* sw = InputBunruiFrame = EdFrame(col, QStringLiteral("InputBunruiFrame"), 155, 5745, 2550, 1155);
    GdRabel[102] = EdLabel(sw, N("GdRabel", 102), QStringLiteral("【部位メニュー】"), 405, 75, kGreenHeading, 9.75);
    InpWakuSp[1] = EdBox(sw, N("InpWakuSp", 1), 105, 420, 2040, 675, kBoxFillC, kBoxBorder, 2);
    InputBunruiOp[0] = EdOption(sw, N("InputBunruiOp", 0), QStringLiteral("区画内計上"), 465, 510);
    InputBunruiOp[1] = EdOption(sw, N("InputBunruiOp", 1), QStringLiteral("区画外計上"), 465, 780);
    // Keeps the switch above the part menus where the two overlap.
    sw->raise();
}

void SinInpForm::buildTabBar()
{
    // Tab bar along the top, to the right of the left column. The right separator stands at 16360,
    // just past its end at 16345.
    QFrame* bar = WakuFrame[3] = EdFrame(this, N("WakuFrame", 3), 2620, 0, 13725, 405);
    const struct {
        int index;
        const char* text;
        int left;
        int width;
    } tabs[] = {{2, "スケールセット", 45, 1680}, {0, "区画（部屋周）入力", 1755, 2160}, {1, "積算項目入力", 3930, 1710}};
    for (const auto& t : tabs) {
        auto* l = new QLabel(QString::fromUtf8(t.text), bar);
        l->setObjectName(N("BunruiTx", t.index));
        l->setFont(MakeFont(11.25, false, false));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        SetBackColour(l, kWhite);
        // All tabs share top 60 and height 300 inside the 405-high bar. Only left and width
        // differ.
        l->setGeometry(TwipsRect(t.left, 60, t.width, 300));
        l->setCursor(Qt::ArrowCursor);
        l->setMouseTracking(true);
        // Like the part labels, the tabs get hover tracking and the form's event filter.
        l->installEventFilter(this);
        BunruiTx[t.index] = l;
    }
    // Bordered background boxes are made before the labels and commands that sit on them, so those
    // come out on top.
    InpWakuSp[4] = EdBox(bar, N("InpWakuSp", 4), 5685, 45, 1170, 330, kBoxFillA, kBoxBorder, 2);
    GdRabel[84] = EdLabel(bar, N("GdRabel", 84), QStringLiteral("【共通処理】"), 5820, 120, kBlue);
    InpWakuSp[7] = EdBox(bar, N("InpWakuSp", 7), 6825, 45, 2415, 330, kBoxFillC, kBoxBorder, 2);
    CmdGd[17] = EdCommand(bar, N("CmdGd", 17), 17, QStringLiteral("全体数量表示"), 7020, 120);
    CmdGd[7] = EdCommand(bar, N("CmdGd", 7), 7, QStringLiteral("前回選択"), 8265, 120);
    InpWakuSp[5] = EdBox(bar, N("InpWakuSp", 5), 9240, 45, 4455, 330, kBoxFillC, kBoxBorder, 2);
    GdRabel[13] = EdLabel(bar, N("GdRabel", 13), QStringLiteral("【画面操作】"), 9345, 120, kBlue);
    const char* views[3] = {"全体図(F1)", "窓指定拡大(F2)", "前画面(F3)"};
    const int viewLeft[3] = {10335, 11340, 12705};
    // The loop counter is passed both as the slot and as the command id, so ViewCmdGd 0 to 2 are
    // the F1 to F3 commands in that order.
    for (int i = 0; i < 3; ++i)
        ViewCmdGd[i] = EdCommand(bar, N("ViewCmdGd", i), i, QString::fromUtf8(views[i]), viewLeft[i], 120);
    // Below the bar's visible height: never seen.
    Text1 = EdNumberBox(bar, N("Text1", 0), 0, 600, 600);
}

void SinInpForm::buildDrawingArea()
{
    // The picture frame sits right under the tab bar. Its right edge, 2620 + 13695 = 16315, lies
    // inside the right separator.
    PreFrame = EdFrame(this, QStringLiteral("PreFrame"), 2620, 460, 13695, 9000);
    // The picture is made 14000 by 10000, larger than the 13695 by 9000 frame. The frame clips the
    // part that lies outside it.
    MainPict = new MainPictBox(PreFrame, 14000, 10000);
    MainPict->move(TwipsPoint(20, 0));

    QFrame* guide = WakuFrame[1] = EdFrame(this, N("WakuFrame", 1), 2645, 9510, 13695, 400);
    GdRabel[29] = EdLabel(guide, N("GdRabel", 29), QStringLiteral("【操作ガイド】"), 30, 135, kFieldColour);
    GuideTxt = EdDisplayBox(guide, QStringLiteral("GuideTxt"), 1140, 120, 10395, 210);
    // The Text role, the one text-entry widgets draw their contents with, is set on the palette as
    // well.
    SetTextColour(GuideTxt, MakeColour(0, 0, 192));
    {
        QPalette pal = GuideTxt->palette();
        pal.setColor(QPalette::Text, ToQColor(MakeColour(0, 0, 192)));
        GuideTxt->setPalette(pal);
    }
    // The light red box behind the undo command at the guide's right end.
    InpWakuSp[6] = EdBox(guide, N("InpWakuSp", 6), 11580, 15, 2115, 330, kBoxFillB, kBoxBorder, 2);
    CmdGd[1] = EdCommand(guide, N("CmdGd", 1), 1, QStringLiteral("入力・処理を元に戻す"), 11835, 90);
    // Thick line at the guide strip's bottom edge (390 of 400), separating it from the bottom
    // panels.
    EdLine(guide, QStringLiteral("Line3"), 0, 390, 13695, 390, MakeColour(128, 128, 128), 4);
}

void SinInpForm::buildBottomPanels()
{
    // Both base frames share one position and size. Later code decides which of the two is seen.
    for (int i = 0; i < 2; ++i)
        BaseFrame[i] = EdFrame(this, N("BaseFrame", i), 2620, 9910, 13695, 4500);
    // The item-colour area on the first base frame. It starts 10 down and is 4600 tall, so its
    // bottom is clipped by the 4500-high base.
    ColorFrame = EdFrame(BaseFrame[0], QStringLiteral("ColorFrame"), 30, 10, 11385, 4600);
    GdRabel[30] = EdLabel(ColorFrame, N("GdRabel", 30),
                          QStringLiteral("【積算項目】 ※対象要素を選択状態にして、該当欄をクリックすると入力されます。"), 15,
                          180, kFieldColour);
    InpWakuSp[0] = EdBox(ColorFrame, N("InpWakuSp", 0), 9045, 75, 2130, 360, kBoxFillC, kBoxBorder, 2);
    CmdGd[23] = EdCommand(ColorFrame, N("CmdGd", 23), 23, QStringLiteral("積算項目登録・修正"), 9345, 150);
    // Neither grid gets a geometry here.
    ColorGrid = new Grid(ColorFrame);
    ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
    HyojiGrid = new Grid(BaseFrame[1]);
    HyojiGrid->setObjectName(QStringLiteral("HyojiGrid"));
}

void SinInpForm::buildInputAssist()
{
    // The input-assist column at the right of the bottom area. Its left, 13955, lies inside the
    // bottom panels' span.
    QFrame* panel = WakuFrame[2] = EdFrame(this, N("WakuFrame", 2), 13955, 9910, 2385, 4900);
    EdLine(panel, QStringLiteral("Line4"), 60, 0, 60, 4900, kBoxBorder, 2);
    GdRabel[92] = EdLabel(panel, N("GdRabel", 92), QStringLiteral("----【入力補助】--(1)--"), 150, 90, kBlue);
    GdRabel[105] = EdLabel(panel, N("GdRabel", 105), QStringLiteral("[ ポイント距離 ]"), 150, 405, kBlue);
    // Read-only readout of the point distance, in bold with a brown-red text colour.
    LenHyojiTx = EdDisplayBox(panel, QStringLiteral("LenHyojiTx"), 1425, 375, 825, 225);
    {
        QFont f = LenHyojiTx->font();
        f.setBold(true);
        LenHyojiTx->setFont(f);
        QPalette pal = LenHyojiTx->palette();
        pal.setColor(QPalette::Text, ToQColor(MakeColour(192, 64, 0)));
        LenHyojiTx->setPalette(pal);
    }
    DegFrame = EdFrame(panel, QStringLiteral("DegFrame"), 180, 630, 2130, 825);
    GdRabel[11] = EdLabel(DegFrame, N("GdRabel", 11), QStringLiteral("[ マウス角度 ]"), 0, 0, kBlue);
    DegOp[0] = EdOption(DegFrame, N("DegOp", 0), QStringLiteral("フリー"), 60, 225);
    DegOp[1] = EdOption(DegFrame, N("DegOp", 1), QStringLiteral("＠45"), 960, 225);
    GdRabel[12] = EdLabel(DegFrame, N("GdRabel", 12), QStringLiteral("[軸角度]"), 0, 510, kBlue);
    // The axis-angle entry sits between its heading and the unit label.
    DegTx = EdNumberBox(DegFrame, QStringLiteral("DegTx"), 750, 480, 495);
    GdRabel[10] = EdLabel(DegFrame, N("GdRabel", 10), QStringLiteral("度"), 1290, 510, kBlue);
    CmdGd[64] = EdCommand(DegFrame, N("CmdGd", 64), 64, QStringLiteral("リセット"), 1530, 510, 8.25);
    {
        // The label ends at the frame's right edge: the substitute font sets kana wider
        // than the design's proportional font, so it is set a little tighter to stay whole.
        QFont f = CmdGd[64]->font();
        // 88 percent letter spacing narrows the text. adjustSize then shrinks the label to that
        // narrower width so it ends within the frame.
        f.setLetterSpacing(QFont::PercentageSpacing, 88);
        CmdGd[64]->setFont(f);
        CmdGd[64]->adjustSize();
    }
    GdRabel[93] = EdLabel(panel, N("GdRabel", 93), QStringLiteral("[ 画面表示 ]"), 150, 1500, kBlue);
    const struct {
        int index;
        const char* text;
        int top;
    } checks[] = {{0, "強調", 1500}, {1, "情報文字を表示", 1770}, {2, "補助線を表示", 3300},
                  {3, "要素番号を表示", 3045}, {4, "区画名を表示", 2550}, {5, "線長さ表示", 2025},
                  {6, "符号を表示", 2280}, {7, "建具情報を表示", 2805}, {8, "画像を非表示", 3555}};
    // The rows are listed by slot, but their tops are not in slot order: slot 2 is at 3300, below
    // slot 3 at 3045. The screen order therefore comes only from the top values.
    for (const auto& c : checks)
        ZoomCh[c.index] = EdCheck(panel, N("ZoomCh", c.index), QString::fromUtf8(c.text), 285, c.top);
    LineCh[0] = EdCheck(panel, N("LineCh", 0), QStringLiteral("実線"), 285, 3810);
    // The second line check has no caption.
    LineCh[1] = EdCheck(panel, N("LineCh", 1), QString(), 1200, 3810);
    // Switches to the second layer. The second layer's switch back sits at the same (1305, 4215)
    // inside HojyoFrame, which is itself offset 100 from the panel.
    CmdGd[72] = EdCommand(panel, N("CmdGd", 72), 72, QStringLiteral("補助(2)"), 1305, 4215);

    // The second assist layer is made after all of the first layer's controls, so it starts on top
    // of them. It begins at left 100, just right of the divider line at 60.
    HojyoFrame = EdFrame(panel, QStringLiteral("HojyoFrame"), 100, 0, 2235, 4750);
    GdRabel[97] = EdLabel(HojyoFrame, N("GdRabel", 97), QStringLiteral("----【入力補助】--(2)--"), 50, 90, kBlue);
    MouseFrame = EdFrame(HojyoFrame, QStringLiteral("MouseFrame"), 120, 435, 2205, 615);
    GdRabel[63] = EdLabel(MouseFrame, N("GdRabel", 63), QStringLiteral("[ Ctrlキー併用時動作 ]"), 0, 0, kBlue);
    MouseOp[0] = EdOption(MouseFrame, N("MouseOp", 0), QStringLiteral("任意点"), 60, 285);
    MouseOp[1] = EdOption(MouseFrame, N("MouseOp", 1), QStringLiteral("端点"), 1065, 285);
    GdRabel[28] = EdLabel(HojyoFrame, N("GdRabel", 28), QStringLiteral("[ F4キー拡大率 ]"), 120, 1170, kBlue);
    ZoomTx = EdNumberBox(HojyoFrame, QStringLiteral("ZoomTx"), 1680, 1140, 420, 285);
    GdRabel[71] = EdLabel(HojyoFrame, N("GdRabel", 71), QStringLiteral("[ 情報文字サイズ ]"), 120, 1545, kBlue);
    infoSizeTx = EdNumberBox(HojyoFrame, QStringLiteral("infoSizeTx"), 1695, 1515, 420, 285);
    // ZoomTx and infoSizeTx get blue text.
    for (QLineEdit* e : {ZoomTx, infoSizeTx}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, Qt::blue);
        e->setPalette(pal);
    }
    CmdGd[71] = EdCommand(HojyoFrame, N("CmdGd", 71), 71, QStringLiteral("補助(1)"), 1305, 4215);
}

// Makes every processing panel, all at one position down the right side. Their controls are filled
// in later by buildPanelControls.
void SinInpForm::buildProcessingPanels()
{
    // The panels themselves; the controls on each are made when it is first needed.
    const int heights[kSyoriFrameCount] = {7000, 13700, 7000, 7000, 7000, 7000, 7335,
                                           10155, 7000, 9060, 7000, 7000, 7000, 7000};
    // Each panel takes one height from the list above. Panel 1 is the tallest, at 13700, to hold
    // the fitting lists of sub 14.
    for (int p = 0; p < kSyoriFrameCount; ++p) {
        SyoriFrame[p] = EdFrame(this, N("SyoriFrame", p), 16415, 550, 2550, heights[p]);
        // Mouse tracking plus the form's event filter let the form follow the pointer over an
        // empty panel.
        SyoriFrame[p]->setMouseTracking(true);
        SyoriFrame[p]->installEventFilter(this);
    }
    // The hidden save button "Save" lies in the left column, "保存" in the work panel;
    // neither is ever shown, their routines stay callable.
}

// Linear scan of kImages. Returns the panel of the first row with this index, or -1 for any index
// not in the table.
int SinInpForm::SentakuImgPanel(std::size_t i)
{
    for (const ImgDef& d : kImages)
        if (std::size_t(d.index) == i)
            return d.panel;
    return -1;
}

// Box 23 has no kImages-style row, so its panel, 6, is answered here. Every other index comes from
// kBoxes, or -1 when not listed.
int SinInpForm::InpTxPanel(std::size_t i)
{
    if (i == 23)  // the height box of the length panel, in its own inner frame
        return 6;
    for (const BoxDef& b : kBoxes)
        if (std::size_t(b.index) == i)
            return b.panel;
    return -1;
}

// Index i is the HaitiSetCh slot. Out-of-range indices give -1.
int SinInpForm::HaitiSetChPanel(std::size_t i) { return i < kHaitiSetChCount ? kHaiti[i].first : -1; }

// Looks up the panel of a SubFrame by its sub number, or -1 when not listed.
int SinInpForm::SubFramePanel(std::size_t i)
{
    for (const SubDef& s : kSubs)
        if (std::size_t(s.sub) == i)
            return s.panel;
    return -1;
}

// Each inner frame maps directly to its panel. Indices at or past kCmdFrameCount give -1.
int SinInpForm::CmdFramePanel(std::size_t i) { return i < kCmdFrameCount ? kCmdFramePanels[i] : -1; }

int SinInpForm::CmdGdPanel(std::size_t i)
{
    // Built once, on the first call. The lambda fills a table with -1, then writes the panel of
    // each command in the containers. The commands placed directly on panels come last and
    // override any earlier entry. For example, 25 is in no container and gets panel 2 from
    // kPanelCmds, while 45 in sub 14 gets panel 1.
    static const std::array<qint8, kCmdGdCount> panels = []() {
        std::array<qint8, kCmdGdCount> t;
        t.fill(-1);
        for (const SubDef& s : kSubs)
            for (const CmdDef& c : s.cmds)
                t[std::size_t(c.index)] = qint8(s.panel);
        for (const auto& [index, panel] : kPanelCmds)
            t[std::size_t(index)] = qint8(panel);
        return t;
    }();
    // Any command never named in kSubs or kPanelCmds stays -1, as does any index past the table.
    return i < panels.size() ? panels[i] : -1;
}

int SinInpForm::GdRabelPanel(std::size_t i)
{
    // Only GdRabel 60 and 61 (panel 9) and 72 (panel 6) are made inside processing panels. Every
    // other GdRabel slot answers -1.
    switch (i) {
    case 60: case 61: return 9;
    case 72: return 6;
    default: return -1;
    }
}

// Marker p is made on panel p, so the panel is the index itself, for indices below
// kSyoriFrameCount.
int SinInpForm::WakuSpPanel(std::size_t i) { return i < kSyoriFrameCount ? int(i) : -1; }

int SinInpForm::HariKiokuListPanel(std::size_t i)
{
    // HariKiokuList slots 0, 1 and 2 are made on panels 3, 9 and 7.
    constexpr int panels[3] = {3, 9, 7};
    return i < 3 ? panels[i] : -1;
}

// Fills processing panel p, which must be a valid SyoriFrame slot whose frame already exists.
// Controls are created in the order of the steps below, so later ones stack above earlier ones.
// The command labels that other code looks up by slot (CmdGd, InpTx, SubFrame, CmdFrame) exist
// only after this has run for their panel.
void SinInpForm::buildPanelControls(int p)
{
    QFrame* panel = SyoriFrame[p];

    // Input headings (the length panel has all its headings in blue).
    if (p != 4 && p != 12) {
        // Panel 0 gets "【区画入力】", panel 6 "【追加線入力】" and the rest "【入力】". Panels 4 and 12 get no
        // input heading.
        const char* heading = p == 0 ? "【区画入力】" : p == 6 ? "【追加線入力】" : "【入力】";
        EdLabel(panel, QStringLiteral("InputHeading"), QString::fromUtf8(heading), 60, 90, p == 6 ? kBlue : kFieldColour);
    }
    if (p == 0)
        EdLabel(panel, QStringLiteral("SubLineHeading"), QStringLiteral("【補助線入力】"), 60, 1110, kFieldColour);
    if (p == 4)
        EdLabel(panel, QStringLiteral("KasyoLabel"), QStringLiteral("ヶ所"), 1800, 1800, kFieldColour);

    // Tool images.
    for (const ImgDef& d : kImages) {
        if (d.panel != p)
            continue;
        // An Icon is 46 by 40, a Select 76 by 22, a SmallSelect 62 by 22 and a SmallIcon 46 by 35.
        int w = 46, h = 40;
        switch (d.kind) {
        case ImgKind::Icon: break;
        case ImgKind::Select: w = 76; h = 22; break;
        case ImgKind::SmallSelect: w = 62; h = 22; break;
        case ImgKind::SmallIcon: h = 35; break;
        }
        // The icon flag is true for both icon kinds. The image is stored in the slot named by the
        // row's index.
        SentakuImg[d.index] = EdToolImage(panel, d.index, QString::fromUtf8(d.caption),
                                          d.kind == ImgKind::Icon || d.kind == ImgKind::SmallIcon, d.left, d.top, w, h);
    }
    // The selection heading above the panel's first selection button.
    {
        // Panels 7, 9 and 12 have fixed heading tops. For the others, the heading goes 285 above
        // the highest Select or SmallSelect row. On panel 2 the select rows are at 2235, 2625,
        // 2625 and 2235, so the heading lands at 1950. Panel 4 has only SmallIcon rows, so its top
        // stays -1 and no heading is made.
        int top = -1;
        if (p == 7)
            top = 7035;
        else if (p == 9)
            top = 6255;
        else if (p == 12)
            top = 240;
        else {
            for (const ImgDef& d : kImages)
                if (d.panel == p && d.kind != ImgKind::Icon && d.kind != ImgKind::SmallIcon)
                    top = top < 0 ? d.top : std::min(top, d.top);
            if (top >= 0)
                top -= 285;
        }
        if (top >= 0)
            EdLabel(panel, QStringLiteral("SelectHeading"), QStringLiteral("【要素選択】"), 60, top,
                    p == 6 ? kBlue : kFieldColour);
    }

    // Input boxes and their labels.
    for (const BoxDef& b : kBoxes) {
        // Each box on this panel gets its label and then its entry box. The label is named after
        // the box index.
        if (b.panel != p)
            continue;
        EdLabel(panel, N("InpLabel", b.index), QString::fromUtf8(b.label), b.labelLeft, b.labelTop, kFieldColour);
        InpTx[b.index] = EdNumberBox(panel, N("InpTx", b.index), b.left, b.top, b.width);
    }
    // On panel 1, boxes 2, 3 and 25 become frameless read-only displays painted in the form's
    // background colour.
    if (p == 1) {
        for (int i : {2, 3, 25}) {
            InpTx[i]->setReadOnly(true);
            InpTx[i]->setFrame(false);
            InpTx[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            SetBackColour(InpTx[i], FormBackColor);
        }
        // Of the three, only box 2 has input-method support turned on.
        InpTx[2]->setAttribute(Qt::WA_InputMethodEnabled, true);
    }
    if (p == 2) {
        // Places the B/D heading at 915, above the B and D boxes at 1230. The reset command beside
        // the D box matches kPanelCmds, which lists command 25 on panel 2.
        BDHeadingWithNote(panel, 915);
        CmdGd[25] = EdCommand(panel, N("CmdGd", 25), 25, QStringLiteral("リセット"), 1860, 1260, 8.25);
    }
    if (p == 3)
        EdLabel(panel, QStringLiteral("SizeHeading"), QStringLiteral("[サイズ]単位ミリ"), 60, 1125, kFieldColour);
    if (p == 10) {
        // Same heading on panel 10, at 1080 above its boxes at 1365. Its reset command 73 is also
        // listed for panel 10 in kPanelCmds.
        BDHeadingWithNote(panel, 1080);
        CmdGd[73] = EdCommand(panel, N("CmdGd", 73), 73, QStringLiteral("リセット"), 1860, 1395, 8.25);
    }

    // "配置時に項目色セット".
    for (int i = 0; i < kHaitiSetChCount; ++i)
        if (kHaiti[i].first == p)
            HaitiSetCh[i] = EdCheck(panel, N("HaitiSetCh", i), QStringLiteral("配置時に項目色セット"), 105, kHaiti[i].second,
                                    8.25);

    // Panel 5: single or continuous line.
    if (p == 5) {
        // The two options share their own frame.
        RensenFrame = EdFrame(panel, QStringLiteral("RensenFrame"), 900, 645, 1600, 510);
        RensenOp[0] = EdOption(RensenFrame, N("RensenOp", 0), QStringLiteral("単線"), 0, 0);
        RensenOp[1] = EdOption(RensenFrame, N("RensenOp", 1), QStringLiteral("連続線"), 0, 240);
    }

    // Panel 7: columns.
    if (p == 7) {
        // A boxed frame in the form's background colour holding the three section options, one
        // below another 255 apart.
        auto* frame = new QFrame(panel);
        TekkotuFrame = frame;
        frame->setObjectName(QStringLiteral("TekkotuFrame"));
        frame->setFrameShape(QFrame::Box);
        SetBackColour(frame, FormBackColor);
        frame->setGeometry(TwipsRect(1050, 195, 1400, 900));
        TekkotuOp[0] = EdOption(frame, N("TekkotuOp", 0), QStringLiteral("角鋼"), 105, 90);
        TekkotuOp[1] = EdOption(frame, N("TekkotuOp", 1), QStringLiteral("H鋼"), 105, 345);
        TekkotuOp[2] = EdOption(frame, N("TekkotuOp", 2), QStringLiteral("丸鋼"), 105, 600);
        EdLabel(panel, QStringLiteral("Legend"), QStringLiteral("[入力凡例]"), 105, 2340, kFieldColour);
        const char* legends[3] = {"角鋼→500*500", "H鋼→250*125*6*9", "丸鋼→500(直径)"};
        for (int i = 0; i < 3; ++i)
            EdLabel(panel, QStringLiteral("Legend"), QString::fromUtf8(legends[i]), 225, 2580 + 210 * i, 0, 8.25, false,
                    kGothic);
        EdLabel(panel, QStringLiteral("ClassLegend"), QStringLiteral("[分類]※丸鋼は14固定"), 105, 3255, kFieldColour);
    }
    if (p == 9) {
        // The caption and example of the legend: showPartPanel writes those of the part chosen.
        GdRabel[60] = EdLabel(panel, N("GdRabel", 60), QStringLiteral("[入力凡例]※H鋼のみ"), 105, 2250, kFieldColour);
        GdRabel[61] = EdLabel(panel, N("GdRabel", 61), QStringLiteral("250*125*6*9"), 225, 2490, 0, 8.25, false, kGothic);
        EdLabel(panel, QStringLiteral("ClassLegend"), QStringLiteral("[分類]"), 105, 2805, kFieldColour);
    }
    for (int i = 0; i < 4; ++i) {
        // Only those of the four pictures whose panel, as TekkotuImg reports it, is this one are
        // made.
        if (TekkotuImg.panelOf(std::size_t(i)) != p)
            continue;
        // Only the position is converted with TwipsToPixels. The size 131 by 196 is already in
        // pixels, the same size the picture is painted at. Pictures 0 and 1 sit at (225, 3495),
        // pictures 2 and 3 at (150, 3075).
        const QRect place(i < 2 ? TwipsToPixels(225) : TwipsToPixels(150), i < 2 ? TwipsToPixels(3495) : TwipsToPixels(3075),
                          131, 196);
        // The picture's contents come from this function. i is captured by value, so each picture
        // keeps its own index for the mark colour.
        TekkotuImg[i] = EdPicture(panel, N("TekkotuImg", i), place, [i]() {
            QPixmap pm(131, 196);
            pm.fill(Qt::white);
            QPainter p(&pm);
            // Pictures 0 and 3 draw their marks in orange; pictures 1 and 2 in green.
            const QColor mark = (i == 0 || i == 3) ? QColor(255, 140, 0) : QColor(0, 160, 0);
            QFont f(kGothic);
            f.setPixelSize(10);
            p.setFont(f);
            // Fourteen numbered cells in two columns of seven, 65 apart across and 27 down. Cell
            // 13 starts at (69, 166), and its mark ends at y 186, inside the 196-pixel height.
            for (int k = 0; k < 14; ++k) {
                const int x = (k % 2) * 65 + 4;
                const int y = (k / 2) * 27 + 4;
                p.setPen(Qt::black);
                p.drawText(x, y + 12, QString::number(k + 1));
                p.setPen(mark);
                if (k < 6) {
                    p.drawLine(x + 22, y + 2, x + 42, y + 2);
                    p.drawLine(x + 32, y + 2, x + 32, y + 20);
                    p.drawLine(x + 22, y + 20, x + 42, y + 20);
                } else {
                    p.drawRect(x + 22, y + 2, 20, 18);
                }
            }
            p.end();
            return pm;
        });
    }
    if (p == 3)
        HariKiokuList[0] = EdList(panel, N("HariKiokuList", 0), 495, 5985, 1710, 900);
    if (p == 9)
        HariKiokuList[1] = EdList(panel, N("HariKiokuList", 1), 690, 1830, 1710, 1500);
    if (p == 7)
        HariKiokuList[2] = EdList(panel, N("HariKiokuList", 2), 210, 1935, 1710, 1500);

    // Command containers with their labels.
    for (const SubDef& s : kSubs) {
        if (s.panel != p)
            continue;
        // A container spans the full panel width of 2550 and is 4500 tall. Sub 14 is 10000 tall
        // instead, to hold the long fitting lists.
        QFrame* sub = SubFrame[s.sub] = EdFrame(panel, N("SubFrame", s.sub), s.left, s.top, 2550,
                                                s.sub == 14 ? 10000 : 4500);
        sub->setMouseTracking(true);
        // Containers on panels 11 and 12 get the "【選択要素の処理】" heading; all others get "【選択後の処理】".
        const bool own = s.panel == 11 || s.panel == 12;
        EdLabel(sub, QStringLiteral("SubHeading"),
                own ? QStringLiteral("【選択要素の処理】") : QStringLiteral("【選択後の処理】"), 60, 0,
                s.panel == 6 ? kBlue : kFieldColour);
        // Commands stack from 255 down by 225 each. Sub 0's eighth command lands at 255 + 7 × 225
        // = 1830.
        int top = 255;
        for (const CmdDef& c : s.cmds) {
            CmdGd[c.index] = EdCommand(sub, N("CmdGd", c.index), c.index, QString::fromUtf8(c.caption), 180, top);
            top += 225;
        }
    }
    if (p == 13) {
        // Only one row of labels fits above the formula grid: 修正実行 and クリア share it.
        CmdGd[59]->move(TwipsPoint(180, 240));
        CmdGd[61]->move(TwipsPoint(1200, 240));
    }
    if (p == 1) {
        // The fitting lists.
        EdLabel(SubFrame[14], QStringLiteral("TateguHeading"), QStringLiteral("【建具リスト】"), 60, 255, kFieldColour);
        // Moved out of its stacked spot at (180, 255) to the right of the list heading, on the
        // same row.
        CmdGd[45]->move(TwipsPoint(1500, 255));
        EdLabel(SubFrame[14], QStringLiteral("TateguClass"), QStringLiteral("[分類]"), 150, 450, kFieldColour);
        TateguList[0] = EdList(SubFrame[14], N("TateguList", 0), 150, 675, 1710, 1650);
        EdLabel(SubFrame[14], QStringLiteral("TateguFugo"), QStringLiteral("[符号]"), 150, 2565, kFieldColour);
        // The symbol list runs from 2790 for 6870, ending at 9660, inside the 10000 height given
        // to sub 14.
        TateguList[1] = EdList(SubFrame[14], N("TateguList", 1), 150, 2790, 1710, 6870);
    }
    if (p == 13) {
        // The formula grid and its cell editor.
        auto* grid = new Grid(SubFrame[10]);
        SikiInpGrid = grid;
        grid->setObjectName(QStringLiteral("SikiInpGrid"));
        // The cell editor is made at the origin. setUpFormulaGrid runs last, once both the grid
        // and its editor exist.
        QLineEdit* editor = EdNumberBox(SubFrame[10], QStringLiteral("SikiInpTx"), 0, 0, 750);
        SikiInpTx = editor;
        editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        SetBackColour(editor, MakeColour(250, 255, 227));
        setUpFormulaGrid();
    }

    // The inner frames of the area and length command containers.
    if (p == 2) {
        CmdFrame[0] = EdFrame(SubFrame[0], N("CmdFrame", 0), 0, 2100, 2550, 270);
        // Lies from 1875 to 2100, just under the eighth stacked command at 1830. Lowering it keeps
        // it behind the command labels where they overlap.
        CmdFrame[1] = EdFrame(SubFrame[0], N("CmdFrame", 1), 0, 1875, 2550, 225);
        CmdFrame[1]->lower();
        CmdGd[26] = EdCommand(CmdFrame[0], N("CmdGd", 26), 26, QStringLiteral("係数セット"), 180, 0);
    }
    if (p == 6) {
        // Frames 3 and 4 share one top-left corner in SubFrame[1]. Frame 4, made later, lies over
        // the top 400 of frame 3. Frame 5 is placed on the panel itself, not in the container.
        CmdFrame[2] = EdFrame(SubFrame[1], N("CmdFrame", 2), 1320, 1425, 1200, 270);
        CmdFrame[3] = EdFrame(SubFrame[1], N("CmdFrame", 3), 45, 2115, 2500, 2300);
        CmdFrame[4] = EdFrame(SubFrame[1], N("CmdFrame", 4), 45, 2115, 2500, 400);
        CmdFrame[5] = EdFrame(panel, N("CmdFrame", 5), 1450, 195, 1100, 700);
        CmdGd[27] = EdCommand(CmdFrame[2], N("CmdGd", 27), 27, QStringLiteral("係数セット"), 0, 0);
        CmdGd[16] = EdCommand(CmdFrame[3], N("CmdGd", 16), 16, QStringLiteral("高さ変更"), 135, 0);
        // Long note in a word-wrapped label 2400 wide, in the smaller 8.25 font.
        auto* note = new QLabel(QStringLiteral("1000-1600と入力すると、B部分の面積を計上し､建具控除はC部分のみになります。"),
                                CmdFrame[3]);
        note->setObjectName(N("GdRabel", 72));
        GdRabel[72] = note;
        note->setFont(MakeFont(8.25, false, false));
        note->setWordWrap(true);
        note->setGeometry(TwipsRect(60, 255, 2400, 700));
        // The picture is drawn for 115 x 87 pixels. Under the note's three lines the panel
        // leaves less than that above its bottom edge, so it stands just under the note
        // and is drawn a little smaller, in its proportions, to end inside the panel.
        constexpr int kInfoW = 115, kInfoH = 87;
        // The ratios 107/115 and 81/87 are both about 0.93, so the smaller picture keeps the
        // drawing's proportions.
        constexpr int kShownW = 107, kShownH = 81;
        InfoImg = EdPicture(CmdFrame[3], N("InfoImg", 0), QRect(TwipsToPixels(300), TwipsToPixels(840), kShownW, kShownH), []() {
            QPixmap pm(kShownW, kShownH);
            pm.fill(Qt::white);
            QPainter p(&pm);
            // With the painter scaled, every coordinate below stays in the 115 by 87 design space.
            p.scale(double(kShownW) / kInfoW, double(kShownH) / kInfoH);
            p.setPen(Qt::black);
            // An outer box split by two lines into bands A, B 1600 and C 1000, the same numbers
            // the note's example uses.
            p.drawRect(10, 10, 94, 66);
            p.drawLine(10, 40, 104, 40);
            p.drawLine(10, 58, 104, 58);
            p.drawText(QRect(10, 10, 94, 30), Qt::AlignCenter, QStringLiteral("A"));
            p.drawText(QRect(10, 40, 94, 18), Qt::AlignCenter, QStringLiteral("B 1600"));
            p.drawText(QRect(10, 58, 94, 18), Qt::AlignCenter, QStringLiteral("C 1000"));
            p.end();
            return pm;
        });
        CmdGd[50] = EdCommand(CmdFrame[4], N("CmdGd", 50), 50, QStringLiteral("巾木控除対象セット"), 135, 0);
        // Left of the box there is less room than "H=" needs: it stands above the box's left end.
        EdLabel(CmdFrame[5], QStringLiteral("HLabel"), QStringLiteral("H="), 165, 90, kFieldColour);
        // The box that InpTxPanel maps to panel 6.
        InpTx[23] = EdNumberBox(CmdFrame[5], N("InpTx", 23), 165, 315, 930);
    }

    // The green marker over the chosen tool image.
    auto* m = new QFrame(panel);
    m->setObjectName(N("WakuSp", p));
    m->setFrameShape(QFrame::NoFrame);
    m->setStyleSheet(QStringLiteral("border: 2px solid rgb(0,192,0); background: transparent;"));
    m->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts at the panel's top-left corner, 720 by 630, with a 2-pixel green border over a clear
    // inside.
    m->setGeometry(TwipsRect(0, 0, 720, 630));
    // Stored under the panel's own number, which matches WakuSpPanel.
    WakuSp[p] = m;
}

void SinInpForm::buildCompartmentPanel()
{
    // Shares its left edge, 16415, with the processing panels and starts at 7935, over their lower
    // part. It is made after them, so it stacks above them.
    QFrame* panel = EditFrame[0] = EdFrame(this, N("EditFrame", 0), 16415, 7935, 2550, 6500);
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    // Rule across the top of the panel, at 135.
    EdLine(panel, QStringLiteral("Line5"), 0, 135, 2550, 135, kFieldColour, 3);
    GdRabel[88] = EdLabel(panel, N("GdRabel", 88), QStringLiteral("[ 区画名 ]"), 120, 285, kBlue);
    CmdGd[5] = EdCommand(panel, N("CmdGd", 5), 5, QStringLiteral("全選択"), 1050, 270);
    // Fills the panel's width from 555 down, under the heading and the select-all command.
    KukakuNameList = EdList(panel, QStringLiteral("KukakuNameList"), 0, 555, 2450, 6000);
}

} // namespace tv
