#pragma once
// The trace editor window: the drawing list, the tabs and part menus, the drawing
// picture, the item-colour and formula panels, the input-assist panel and the fourteen
// processing panels. The window is made once per run and shown again on every later
// opening; its view and input state carry over, its controls go back to their design
// values at every load.
//
// The window is thin: its values live in the state of each subsystem (Win, Disp, Inp,
// Edit), and every handler is a public routine, so that tests drive it without showing it.
#include "editor/display/displaystate.h"
#include "editor/display/renderer.h"
#include "editor/edit/editstate.h"
#include "editor/editorstate.h"
#include "editor/hooks.h"
#include "editor/input/inputstate.h"

#include "editor/dialogs/dialogresults.h"

#include <QDialog>

#include <array>
#include <functional>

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

class SinInpForm : public QDialog {
    Q_OBJECT
public:
    explicit SinInpForm(QWidget* parent = nullptr);
    ~SinInpForm() override;

    // --- State -------------------------------------------------------------------------
    EditorWindowState Win;
    DisplayState Disp;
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
    QFrame* RensenFrame = nullptr;
    QFrame* TekkotuFrame = nullptr;
    QFrame* InputBunruiFrame = nullptr;
    std::array<QFrame*, 2> BunruiFrame{};
    std::array<QFrame*, kSubFrameCount> SubFrame{};
    std::array<QFrame*, kCmdFrameCount> CmdFrame{};
    std::array<QLabel*, kGdRabelCount> GdRabel{};
    std::array<LabelButton*, kCmdGdCount> CmdGd{};
    std::array<LabelButton*, 3> ViewCmdGd{};
    std::array<QLabel*, 3> BunruiTx{};
    std::array<QLabel*, kBuiLabelCount> BuiTx{};
    std::array<BlockShape*, kBuiLabelCount> BuiSp{};
    QList<QLabel*> BuiTitleGd;
    std::array<QLabel*, kSentakuImgCount> SentakuImg{};
    std::array<QFrame*, kSyoriFrameCount> WakuSp{};
    std::array<QLineEdit*, kInpTxCount> InpTx{};
    QLineEdit* DegTx = nullptr;
    QLineEdit* ZoomTx = nullptr;
    QLineEdit* infoSizeTx = nullptr;
    QLineEdit* LenHyojiTx = nullptr;
    QLineEdit* GuideTxt = nullptr;
    QLineEdit* SikiInpTx = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QCheckBox*, kHaitiSetChCount> HaitiSetCh{};
    std::array<QCheckBox*, kZoomChCount> ZoomCh{};
    std::array<QCheckBox*, 2> LineCh{};
    std::array<QRadioButton*, 2> DegOp{};
    std::array<QRadioButton*, 2> MouseOp{};
    std::array<QRadioButton*, 2> InputBunruiOp{};
    std::array<QRadioButton*, 2> RensenOp{};
    std::array<QRadioButton*, 3> TekkotuOp{};
    std::array<QListWidget*, 2> TateguList{};
    std::array<QListWidget*, 3> HariKiokuList{};
    QListWidget* KukakuNameList = nullptr;
    std::array<QLabel*, 4> TekkotuImg{};
    QLabel* InfoImg = nullptr;
    std::array<BlockShape*, kInpWakuSpCount> InpWakuSp{};
    Grid* KaiNameGrid = nullptr;
    Grid* ColorGrid = nullptr;
    Grid* HyojiGrid = nullptr;
    Grid* SikiInpGrid = nullptr;

    // Leaving goes through CloseEditor.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildLeftColumn();
    void buildTabBar();
    void buildDrawingArea();
    void buildBottomPanels();
    void buildInputAssist();
    void buildProcessingPanels();
    void buildCompartmentPanel();
    void layOut();
    void resetControls();
    void setUpGrids();
    void fillColourRows();
    void paintPartLabelsByBack();
    void connectModeControls();
    // Runs the end handler of the current tool before another tool (or none) replaces it.
    void endCurrentTool();
    void showPartPanel(int part);
    bool checkToolBoxes(ToolCheck check);
    void selectByItem(int kind);
    QLabel* InpLabel(int index) const;
    // Wires the keys, the wheel, the window-zoom mouse handling, the formula grid and the
    // value lists to their handlers.
    void connectViewAndKeys();

    // Sees the keys of the picture and the input boxes before they do; it reads this
    // window's parts, so it goes before they do.
    QObject* keyFilter_ = nullptr;
};

// Opens the trace editor modally over the main window; the window object is made on the
// first opening and shown again on every later one.
void RunSinInpForm(QWidget* mainWindow);
// The one editor window of the run; nullptr before the first opening.
SinInpForm* TheSinInpForm();
// Destroys the editor window (the end of a run, or a test starting afresh).
void DropSinInpForm();

} // namespace tv
