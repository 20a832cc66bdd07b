#pragma once
// The totals by part: for one chosen part, a cross table of compartments, drawings or
// fitting types against the (work type, item) pairs met, with row multipliers applied,
// column totals, a clipboard copy and the printed part totals.
#include "totals/syukeitable.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

namespace tv {

class BlockShape;
class Grid;
class LabelButton;

class SyukeiForm : public QDialog {
    Q_OBJECT
public:
    explicit SyukeiForm(QWidget* mainWindow);
    ~SyukeiForm() override;

    // Events.
    void BunruiOp_Click(int index);
    void KukakuNameList_Click();
    void BuiList_Click();
    // 0 "戻る", 1 "クリップボードに送る", 2 "印刷", 4 "全選択", 5 "選択解除".
    void CmdGd_Click(int index);
    void Form_KeyUp(int key);

    // Procedures.
    void FillBuiList(int mode);
    void RunSyukei();

    // The chosen option (0 inside compartments, 1 per drawing, 2 fittings).
    int bunrui() const;
    // The chosen part's name; "" when none is chosen.
    QString buiText() const;

    std::array<QRadioButton*, 3> BunruiOp{};
    QWidget* OpFrame = nullptr;
    QListWidget* KukakuNameList = nullptr;
    QListWidget* BuiList = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<LabelButton*, 6> CmdGd{};
    QLabel* InfoGd = nullptr;
    Grid* HyojiGrid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The table rows: the named drawings, or the selected compartments (LaySyukeiRows).
    void layDrawingRows();
    void layKukakuRows();
    void placeTable(bool wide);
    void clearBuiChoice();

    // What the table rows stand for (their drawing slots or records), as they were laid.
    SyukeiRowKeys rowKeys_;
    // The compartment rows last laid out: the selected entries, their keys with their
    // multipliers and records, and what those were worked out from (the store's record
    // groups and the drawings' multipliers), so that choosing one part after another lays
    // out the same rows without working them out again.
    struct KukakuRows {
        QList<int> selected;
        QStringList keys;
        QStringList baisus;
        QList<int> records;
        quint64 groups = 0;
        QStringList zumenBaisus;
    };
    KukakuRows kukakuRows_;
    bool filling_ = false;
};

// Opens the window modally over the main window.
void RunSyukeiForm(QWidget* mainWindow);

} // namespace tv
