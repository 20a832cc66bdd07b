#pragma once
// The trace editor window: the drawing list, the tabs and part menus, the drawing
// picture, the item-colour and formula panels, the input-assist panel and the fourteen
// processing panels. The window is made once per run and shown again on every later
// opening; its view and input state carry over, its controls go back to their design
// values at every load.
//
// The window is thin: its values live in the state of each subsystem (Win, Disp, Inp,
// Edit), and every handler is a public routine, so that tests drive it without showing it.
//
// The processing panels stay hidden until a tab or a part shows one, so each panel's
// controls are made the first time the panel is shown or one of them is reached; the
// opening makes and styles only what it shows.
#include "editor/display/displaystate.h"
#include "editor/display/keptview.h"
#include "editor/display/renderer.h"
#include "editor/edit/editstate.h"
#include "editor/editorstate.h"
#include "editor/hooks.h"
#include "editor/input/inputstate.h"

#include "editor/dialogs/dialogresults.h"

#include <QDialog>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tv {

class BlockShape;
class Grid;
class LabelButton;
class MainPictBox;
enum class ToolCheck;

class SinInpForm;

// Controls of one kind across the trace editor, some of which lie on processing panels
// that are made when first needed (panelOf gives an element's panel, -1 for one that is
// always there). Reaching an element by index makes its panel first, and so does walking
// the array; ifBuilt gives an element only when it exists now, for what needs nothing of
// a panel not yet made.
template <typename T, std::size_t N>
class PanelControls {
public:
    using PanelOf = int (*)(std::size_t);
    PanelControls(SinInpForm* owner, PanelOf panelOf) : owner_(owner), panelOf_(panelOf) {}
    PanelControls(const PanelControls&) = delete;
    PanelControls& operator=(const PanelControls&) = delete;

    T*& operator[](std::size_t i) { reach(i); return items_[i]; }
    T* operator[](std::size_t i) const { reach(i); return items_[i]; }
    T* ifBuilt(std::size_t i) const { return items_[i]; }
    int panelOf(std::size_t i) const { return panelOf_(i); }
    static constexpr std::size_t size() { return N; }
    T** begin() { reachAll(); return items_.data(); }
    T** end() { return items_.data() + N; }
    T* const* begin() const { reachAll(); return items_.data(); }
    T* const* end() const { return items_.data() + N; }

private:
    inline void reach(std::size_t i) const;
    inline void reachAll() const;
    SinInpForm* owner_;
    PanelOf panelOf_;
    std::array<T*, N> items_{};
};

// One control on a processing panel, made with its panel; reaching it makes the panel.
template <typename T>
class PanelControl {
public:
    PanelControl(SinInpForm* owner, int panel) : owner_(owner), panel_(panel) {}
    PanelControl(const PanelControl&) = delete;
    PanelControl& operator=(const PanelControl&) = delete;
    PanelControl& operator=(T* control)
    {
        item_ = control;
        return *this;
    }

    T* get() const { reach(); return item_; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    T* ifBuilt() const { return item_; }

private:
    inline void reach() const;
    SinInpForm* owner_;
    int panel_;
    T* item_ = nullptr;
};

// Counts of the window's control arrays.
constexpr int kCmdGdCount = 89;
constexpr int kSentakuImgCount = 66;
constexpr int kSyoriFrameCount = 14;
constexpr int kSubFrameCount = 15;
constexpr int kCmdFrameCount = 6;
constexpr int kInpTxCount = 28;
constexpr int kHaitiSetChCount = 8;
constexpr int kInpWakuSpCount = 8;
constexpr int kGdRabelCount = 106;
constexpr int kBuiLabelCount = 40;

// The drawing list's name and multiplier columns (twips). The multiplier column widens to
// show its widest figure whole, the name column giving up the room, down to kZumenNameMin.
constexpr int kZumenNameTwips = 1500;
constexpr int kZumenBaisuTwips = 350;
constexpr int kZumenNameMin = 1000;

class SinInpForm : public QDialog {
    Q_OBJECT
public:
    explicit SinInpForm(QWidget* parent = nullptr);
    ~SinInpForm() override;

    // --- State -------------------------------------------------------------------------
    EditorWindowState Win;
    DisplayState Disp;
    // The picture of the compartment tab kept for the repaint after a room's commit.
    KeptView Kept;
    InputState Inp;
    EditState Edit;

    // --- Load and close ----------------------------------------------------------------
    // The load: controls back to their design values, the grids, the element store, the
    // item sets and fittings reloaded, the scale factors completed, the starting state.
    // False when the element store or the item sets could not be read (reported): the
    // window must not open, so that it can never write back what it could not read.
    bool Form_Load();
    // Writes the element store and the item sets without a message; false when a write
    // failed (reported) and the window is to stay open.
    bool Form_QueryUnload();
    void Form_Unload();
    // Every way of closing ends here: the close box, Alt+F4, the session ending and
    // reject(). False when the window stays open.
    bool CloseEditor();
    // The hidden save buttons: "Save" on a plain mouse-up (with its message), "保存".
    void Command5_MouseUp(int button, int shift);
    void Command2_Click();

    // --- Drawing list and switch ---------------------------------------------------------
    void FillZumenGrids();
    void KaiNameGrid_Click();
    void OpenZumen();
    void ShowBuiInputMarks();
    // Clicks the drawing list's row (as a click on its name cell).
    void ClickZumenRow(int row);

    // --- View, background and repaint ----------------------------------------------------
    void SetMainPictProc(int syoriFlg);
    void RedrawMainPict();
    void ShowWholeView();
    void SetMainPictCursor();
    void ZoomCh_Click(int index);
    void GdRabel_MouseUp(int index, int button, int shift);
    // Rebuilds the segments the pointer may snap to for the current input kind.
    void BuildPickList();
    // The display check boxes' values as the renderer reads them.
    std::array<bool, kZoomChCount> ZoomChValues() const;
    // What the renderer reads of the window now.
    RenderEnv RenderEnvNow() const;

    // --- Input reset and picture events ------------------------------------------------
    void ResetInput(int mode);
    void MainPict_MouseDown(int button, int shift, float x, float y);
    void MainPict_GotFocus();
    void MainPict_LostFocus();
    // 1 when end-point snapping is on now ("任意点" / "端点" and the Ctrl key).
    quint8 IsTanbuSnap() const;

    // --- Zoom steps, window zoom, view history and the wheel ------------------------------
    void ZoomStep(int zoomOut);
    void ToggleMouseZoom();
    void SaveView();
    // Swaps the current and the saved view and repaints.
    void ShowPrevView();
    // The window zoom started by F2 or the label "窓指定拡大(F2)".
    void StartZoomWindow();
    void TrackZoomWindow(float x, float y);
    // A mouse-up of the picture while a window zoom is pending: fixes the next corner.
    void ZoomWindowMouseUp(int button, float x, float y);
    void ViewCmdGd_Click(int index);
    void m_CWheel_MouseWheel(int iniVector);

    // --- Keyboard ------------------------------------------------------------------------
    // Key codes as the handlers take them: Enter 13, Esc 27, Space 32, PgUp 33, PgDn 34,
    // Left 37 .. Down 40, F1 112 .. F12 123; Shift 1 Shift, 2 Ctrl, 4 Alt, added.
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyUp(int keyCode, int shift);
    // True when the key was Enter (swallowed).
    bool InpTx_KeyDown(int index, int keyCode, int shift);

    // --- Formula display and formula input grid -------------------------------------------
    void FillHyojiGrid();
    void EditSikiInpRow(int row);
    void SikiInpGrid_Click();
    void SikiInpTx_Change();
    void SikiInpTx_KeyDown(int keyCode);
    void SikiInpTx_GotFocus();
    void LoadSikiInpGrid();
    // The ten rows of the formula grid as the addition rows of a formula point store them.
    QStringList SikiInpRows() const;
    // Whether every formula of the grid gives a quantity the totals carry (FormulaTaken);
    // else the refusal is shown and the editor opened on the first row that does not.
    bool CheckSikiInpFormulas();

    // --- Number boxes of the panels ---------------------------------------------------------
    // Whether panel box index holds nothing or a text its rule takes (PanelBoxRule); else
    // the refusal is shown and the focus put into the box. Emptiness is the caller's.
    bool CheckPanelBox(int index);
    // What panel box index stores: the text in the form its rule takes it, "" for an empty
    // box or one the rule refuses.
    QString PanelBoxText(int index);
    // The checks of a tool's input boxes (emptiness, ranges, section form), as choosing
    // the tool runs them and the clicks of the column and beam tools run them again; false
    // when one refused (reported, the focus on its box where it has one).
    bool CheckToolBoxes(ToolCheck check);

    // --- Value-memory lists and compartment-name list --------------------------------------
    void InpTx_Click(int index);
    void ShowHariKiokuList(int index);
    void HariKiokuList_Click(int index);
    void FillKukakuNameList();
    void KukakuNameList_Click();

    // Routines of the pointer input and the commands that the keys and the picture call.
    EditorHooks Hooks;

    // --- Pointer input: capture, rubber band, hover tests, dispatch, clicks ------------
    // The move handler of the picture (also re-run by Enter, F7 and F8): hover test of
    // the tool, item-colour check, the tool's tracker (its MouseMove entry), the guide.
    void MainPict_MouseMove(int button, int shift, float x, float y);
    // The release handler: raises InpStep and runs the tool's MouseUp entry.
    void MainPict_MouseUp(int button, int shift, float x, float y);
    // Stores the snapped point of the click that raised InpStep at InpPoints(InpStep - 1).
    void CapturePoint(float x, float y);
    // True when the surface point lies on the first point of the polygon being traced.
    bool IsPolygonClosed(float x, float y) const;
    // Kind 60, first click: takes the compartment side under the pointer into SelLineList
    // (or frees it when it is there) and keeps its ends in PickedLineX1 .. PickedLineY2.
    void PickDeformSide();
    // Draws entries 0 .. count - 1 of the preview buffers and the two axis guides with the
    // inverting pen; the erase draws what was drawn once more.
    void DrawPreviewLines(int count);
    void ErasePreviewLines(int count);
    // The axis angle of DegTx (empty = 0) and whether "＠45" is chosen.
    float AxisAngle() const;
    bool IsAt45() const;
    // The end of a rubber band from s towards t (surface), snapped by "＠45".
    PointRec RubberEnd(PointRec s, PointRec t) const;
    // Drawing units to surface millimetres and back at the current zoom and pan.
    PointRec ToSurface(PointRec p) const;
    PointRec ToDrawing(PointRec p) const;

    // --- Trackers ------------------------------------------------------------------------
    void TrackKukakuPolygon(float x, float y);
    void TrackLineOrScale(float x, float y);
    // Columns (kind 24), counted and formula points (45, 55), beam forms (8, 15), fittings (6).
    void TrackHasira(float x, float y);
    void TrackKasyo(float x, float y);
    void TrackHarikata(float x, float y);
    void TrackTategu(float x, float y);
    // Rectangles (kinds 14, 18, 20, 40: base and diagonal point; 57: base, B side, depth),
    // the length polyline (17), the three-point shapes (7, 43) and the auxiliary lines
    // parallel to a picked line (63).
    void TrackRectangle(float x, float y);
    void TrackBDRectangle(float x, float y);
    void TrackPolyline(float x, float y);
    void TrackTriangle(float x, float y);
    void TrackHojyoLines(float x, float y);

    // --- Commits -------------------------------------------------------------------------
    // The compartment traced with kind 5 (InpPoints) or 20 (ShapePoints 0 to 7).
    void SaveKukaku(const QString& zumenNo);
    // Whether the preview segments (mode 0: 1 .. count - 1, else 0 .. count - 1) overlap
    // a live compartment of the drawing other than record skip.
    bool IsKukakuOverlap(const QString& zumenNo, int count, int skip, int mode);
    // The line ShapePoints(0)-(1) of the current part into the drawing's group record.
    void SaveBuiGroupLines(const QString& zumenNo);
    // The line ShapePoints(0)-(1) as the drawing's scale, with the length asked.
    void SaveScale(const QString& zumenNo);
    // The point ShapePoints(0) as a column, counted item or formula point of the current part.
    void SaveDotElement(const QString& zumenNo);
    // The rectangle ShapePoints(0 to 7) as a beam form in the compartment under its centre.
    void SaveHarikata(const QString& zumenNo);
    // The fitting across the line, ShapePoints(0)-(1), as an opening record.
    void SaveTategu(const QString& zumenNo);
    // The rectangle (ShapePoints 0 to 7) or three-point shape (InpPoints 0 to 2) of the
    // current part: an area element, or four side lines for kind 18.
    void SaveAreaShape(const QString& zumenNo);
    // Preview segments 1 to InpStep - 1 as length lines of the current part.
    void SaveNagasaLines();
    // Preview segments 0 to count - 1 as auxiliary lines of the drawing's "SubLine" record.
    void SaveHojyoLines(int count);

    // --- Undo and command labels -------------------------------------------------------------
    void UndoProc();
    // A command label clicked: runs the label's entry of the command table.
    void CmdGd_Click(int index);

    // --- Selection ---------------------------------------------------------------------
    void ClearSel();
    void KeepPrevSel(quint8 mode);
    // Shows "前回選択" while the previous selection holds a taken entry, hides it otherwise.
    void ShowPrevSelLabel();
    void ClearUndoStack();

    // --- Tabs, part menus, tools, guide and item colours ---------------------------------
    void BunruiTx_Click(int index);
    void InputBunruiOp_Click(int index);
    void BuiTx_Click(int index);
    // part is written back as the caller's remembered part (MenuLastBui).
    void SelectBui(int& part, quint8 redraw);
    void ResetBuiMenu();
    void SentakuImg_Click(int index);
    // Makes kind the current tool and arms it; repaint 1 repaints the background too.
    void SelectInputKind(int kind, quint8 repaint);
    void MouseOp_Click(int index);
    void TateguList_Click(int index);
    void TekkotuOp_Click(int index);
    void ShowGuideText(quint8 placeText);
    void FillColorGrid(int part);
    // True when the open drawing has a live scale record.
    bool IsScaleSet() const;
    // The drawing frame's rectangle in screen twips, as the dialogs place themselves on it.
    FrameTwips PreFrameTwips() const;
    // Asks the item-set choice dialog (mode 0 deduction target, 1 select by item).
    QString PickKoumokuSet(int mode);

    // --- Processing panels ---------------------------------------------------------------
    // Makes the controls of processing panel p (0 .. 13) unless they exist: they come up
    // as the window's state leaves them, as if they had been there from the start. Showing
    // the panel or reaching one of its controls does it too.
    void BuildPanel(int p)
    {
        if (p >= 0 && p < kSyoriFrameCount && !panelBuilt_[p])
            buildPanel(p);
    }
    bool IsPanelBuilt(int p) const { return panelBuilt_[p]; }

    // --- Hover convention --------------------------------------------------------------
    void BunruiTx_MouseMove(int index);
    void BuiTx_MouseMove(int index);
    void WakuFrame_MouseMove();
    void EditFrame_MouseMove();
    void BunruiFrame_MouseMove();
    void SyoriFrame_MouseMove(int index);

    // --- Controls ----------------------------------------------------------------------
    MainPictBox* MainPict = nullptr;
    QFrame* PreFrame = nullptr;
    std::array<QFrame*, 4> WakuFrame{};
    std::array<QFrame*, 2> BaseFrame{};
    QFrame* ColorFrame = nullptr;
    std::array<QFrame*, kSyoriFrameCount> SyoriFrame{};
    std::array<QFrame*, 1> EditFrame{};
    QFrame* HojyoFrame = nullptr;
    QFrame* DegFrame = nullptr;
    QFrame* MouseFrame = nullptr;
    PanelControl<QFrame> RensenFrame{this, 5};
    PanelControl<QFrame> TekkotuFrame{this, 7};
    QFrame* InputBunruiFrame = nullptr;
    std::array<QFrame*, 2> BunruiFrame{};
    PanelControls<QFrame, kSubFrameCount> SubFrame{this, &SubFramePanel};
    PanelControls<QFrame, kCmdFrameCount> CmdFrame{this, &CmdFramePanel};
    PanelControls<QLabel, kGdRabelCount> GdRabel{this, &GdRabelPanel};
    PanelControls<LabelButton, kCmdGdCount> CmdGd{this, &CmdGdPanel};
    std::array<LabelButton*, 3> ViewCmdGd{};
    std::array<QLabel*, 3> BunruiTx{};
    std::array<QLabel*, kBuiLabelCount> BuiTx{};
    std::array<BlockShape*, kBuiLabelCount> BuiSp{};
    QList<QLabel*> BuiTitleGd;
    PanelControls<QLabel, kSentakuImgCount> SentakuImg{this, &SentakuImgPanel};
    PanelControls<QFrame, kSyoriFrameCount> WakuSp{this, &WakuSpPanel};
    PanelControls<QLineEdit, kInpTxCount> InpTx{this, &InpTxPanel};
    QLineEdit* DegTx = nullptr;
    QLineEdit* ZoomTx = nullptr;
    QLineEdit* infoSizeTx = nullptr;
    QLineEdit* LenHyojiTx = nullptr;
    QLineEdit* GuideTxt = nullptr;
    PanelControl<QLineEdit> SikiInpTx{this, 13};
    QLineEdit* Text1 = nullptr;
    PanelControls<QCheckBox, kHaitiSetChCount> HaitiSetCh{this, &HaitiSetChPanel};
    std::array<QCheckBox*, kZoomChCount> ZoomCh{};
    std::array<QCheckBox*, 2> LineCh{};
    std::array<QRadioButton*, 2> DegOp{};
    std::array<QRadioButton*, 2> MouseOp{};
    std::array<QRadioButton*, 2> InputBunruiOp{};
    PanelControls<QRadioButton, 2> RensenOp{this, [](std::size_t) { return 5; }};
    PanelControls<QRadioButton, 3> TekkotuOp{this, [](std::size_t) { return 7; }};
    PanelControls<QListWidget, 2> TateguList{this, [](std::size_t) { return 1; }};
    PanelControls<QListWidget, 3> HariKiokuList{this, &HariKiokuListPanel};
    QListWidget* KukakuNameList = nullptr;
    PanelControls<QLabel, 4> TekkotuImg{this, [](std::size_t i) { return i < 2 ? 7 : 9; }};
    PanelControl<QLabel> InfoImg{this, 6};
    std::array<BlockShape*, kInpWakuSpCount> InpWakuSp{};
    Grid* KaiNameGrid = nullptr;
    Grid* ColorGrid = nullptr;
    Grid* HyojiGrid = nullptr;
    PanelControl<Grid> SikiInpGrid{this, 13};

    // Leaving goes through CloseEditor.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The panel of each control of the arrays above (-1 when it is always there).
    static int SentakuImgPanel(std::size_t i);
    static int InpTxPanel(std::size_t i);
    static int HaitiSetChPanel(std::size_t i);
    static int SubFramePanel(std::size_t i);
    static int CmdFramePanel(std::size_t i);
    static int CmdGdPanel(std::size_t i);
    static int GdRabelPanel(std::size_t i);
    static int WakuSpPanel(std::size_t i);
    static int HariKiokuListPanel(std::size_t i);

    void buildControls();
    void buildLeftColumn();
    void buildTabBar();
    void buildDrawingArea();
    void buildBottomPanels();
    void buildInputAssist();
    void buildProcessingPanels();
    // Makes, wires and resets panel p's controls, then gives them what the window did to
    // them while they were not there.
    void buildPanel(int p);
    void buildPanelControls(int p);
    void wirePanel(int p);
    // Panel p's controls as the window design leaves them (part of resetControls).
    void resetPanel(int p);
    // Runs action now when panel p is made, else right after it is made; the load's reset
    // drops what is still waiting.
    void whenPanelBuilt(int p, std::function<void()> action);
    // Hides the inner frames of the area and length panels, those not made yet when made.
    void hideCmdFrames();
    void paintFramesBack(QWidget* scope);
    // The parts of connectModeControls and connectViewAndKeys for panel p's controls.
    void wirePanelModeControls(int p);
    void wirePanelKeys(int p);
    void buildCompartmentPanel();
    void layOut();
    void resetControls();
    void setUpGrids();
    void setUpFormulaGrid();
    void fillColourRows();
    void paintPartLabelsByBack();
    void connectModeControls();
    // Runs the end handler of the current tool before another tool (or none) replaces it.
    void endCurrentTool();
    void showPartPanel(int part);
    // Shows processing panel p, made first when it is not yet.
    void showPanel(int p);
    void selectByItem(int kind);
    QLabel* InpLabel(int index) const;
    // Wires the keys, the wheel, the window-zoom mouse handling, the formula grid and the
    // value lists to their handlers.
    void connectViewAndKeys();

    // Sees the keys of the picture and the input boxes before they do; it reads this
    // window's parts, so it goes before they do.
    QObject* keyFilter_ = nullptr;
    // Turns the releases of the tool images and the labels into clicks.
    QObject* labelClicks_ = nullptr;
    std::array<bool, kSyoriFrameCount> panelBuilt_{};
    std::array<std::vector<std::function<void()>>, kSyoriFrameCount> panelPending_;
    std::array<bool, kCmdFrameCount> cmdFrameHidden_{};
    // What the formula display named as left out of the totals at the click before (the
    // quantities, the elements left out for their count): the same element clicked again
    // names nothing.
    QStringList formulaLeftOutTold_;
    QStringList formulaCountLeftOutTold_;
};

template <typename T, std::size_t N>
void PanelControls<T, N>::reach(std::size_t i) const
{
    owner_->BuildPanel(panelOf_(i));
}

template <typename T, std::size_t N>
void PanelControls<T, N>::reachAll() const
{
    for (std::size_t i = 0; i < N; ++i)
        owner_->BuildPanel(panelOf_(i));
}

template <typename T>
void PanelControl<T>::reach() const
{
    owner_->BuildPanel(panel_);
}

// Opens the trace editor modally over the main window; the window object is made on the
// first opening and shown again on every later one.
void RunSinInpForm(QWidget* mainWindow);
// The one editor window of the run; nullptr before the first opening.
SinInpForm* TheSinInpForm();
// Destroys the editor window (the end of a run, or a test starting afresh).
void DropSinInpForm();

} // namespace tv
