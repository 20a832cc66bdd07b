#pragma once
// The per-work-type export: the items of one work type of the totals window's grid laid
// out in pages, and the whole list, one page or one line sent to the clipboard as
// tab-separated text for a spreadsheet.
#include "totals/uchiwake.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tv {

class Grid;
class LabelButton;
class SyukeiKousyuForm;

class UchiWakeForm : public QDialog {
    Q_OBJECT
public:
    // Reads the totals window's grid and lies over that window.
    explicit UchiWakeForm(SyukeiKousyuForm* totals);
    ~UchiWakeForm() override;

    // 0 "戻る" (saves the options and closes), 1 "実　行" (sends).
    void CmdGd_Click(int index);
    // A click on the work type list's current entry.
    void KousyuList_Click();
    // A click on the column order options and the send mode options.
    void SyosikiOp_Click();
    void BunruiOp_Click();
    // A click on a row of the list.
    void HyojiGrid_Click(int row);

    int selRow() const { return selRow_; }

    QListWidget* KousyuList = nullptr;
    Grid* HyojiGrid = nullptr;
    QRadioButton* SyosikiOp[2] = {};
    QRadioButton* BunruiOp[3] = {};
    QCheckBox* KousyuCh = nullptr;
    QLineEdit* InpTx[4] = {};
    LabelButton* CmdGd[2] = {};
    QFrame* OpFrame[4] = {};

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Widens the unit and quantity columns to their widest texts, narrowing 仕様 by as much.
    void FitColumns();
    void ClearUchiWake(quint8 deselect);
    void BuildUchiWake(const QString& heading);
    void Send();
    UchiWakeLayout layout() const;

    SyukeiKousyuForm* totals_;
    int selRow_ = -1;
};

} // namespace tv
