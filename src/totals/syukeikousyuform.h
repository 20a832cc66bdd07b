#pragma once
// The totals by work type: the work-type store shown as numbered groups of items, a run
// that renews the quantities through the quantity engine, and the doors to the item order
// editor, the per-work-type export, the print dialog and the reset.
#include "store/globals.h"
#include "totals/syukeikousyu.h"

#include <QDialog>

class QLabel;

namespace tv {

class BlockShape;
class Grid;
class LabelButton;

class SyukeiKousyuForm : public QDialog {
    Q_OBJECT
public:
    explicit SyukeiKousyuForm(QWidget* parent = nullptr);
    ~SyukeiKousyuForm() override;

    // 0 "戻る", 1 "集計開始", 2 "並べ替え", 4 "印刷", 5 "集計結果リセット", 6 "外部送り";
    // 3 and 7 are hidden and do nothing.
    void CmdGd_Click(int index);
    // A mouse button released over the grid with these modifiers: Shift+Ctrl (no Alt)
    // in the unit column converts the units.
    void HyojiGrid_MouseUp(Qt::KeyboardModifiers modifiers);

    // The store shown again from scratch.
    void ShowSyukeiKousyu();

    // The work-type order and the part order of a run.
    const QStringList& SekisanKousyuList() const { return kousyuOrder_; }
    const QStringList& BuiList() const { return buiOrder_; }

    Grid* HyojiGrid = nullptr;
    LabelButton* CmdGd[8] = {};
    BlockShape* WakuSp[4] = {};
    QLabel* InfoGd = nullptr;

    // The window's place and colour, which the export window takes over.
    static constexpr int kTop = 0;
    static constexpr int kLeft = 350;
    static constexpr int kWidth = 14880;
    static constexpr int kHeight = 14895;

    // Leaving is only through "戻る" (or the system's close command).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widens 数量 to its widest figure, narrowing 仕様 by as much.
    void FitColumns();
    void Run();
    void Print();
    void Reset();

    QStringList kousyuOrder_;
    QStringList buiOrder_;
    bool running_ = false;
};

// Opens the window modally over the main window.
void RunSyukeiKousyuForm(QWidget* mainWindow);

// The colour of the totals windows.
inline constexpr Colour kSyukeiBackColor = MakeColour(248, 245, 217);
// The fill of the boxes behind their main buttons.
inline constexpr Colour kSyukeiBoxColor = MakeColour(214, 241, 236);
// The fixed cells of the result grid.
inline constexpr Colour kSyukeiFixedColor = MakeColour(235, 255, 209);

} // namespace tv
