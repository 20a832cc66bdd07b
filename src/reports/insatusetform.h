#pragma once
// The print settings dialog: edits the print options every report applies and keeps them
// in "set/Printinfo.ini" when "終了" is pressed.
#include "reports/printoptionpanel.h"

#include <QDialog>

namespace tv {

class LabelButton;

class InsatuSetForm : public QDialog {
    Q_OBJECT
public:
    explicit InsatuSetForm(QWidget* mainWindow);

    // 0 "終了": writes the options and closes; a failed write keeps the dialog open.
    void CmdGd_Click(int index);

    LabelButton* CmdGd[1] = {};
    PrintOptionPanel& Panel() { return panel_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PrintOptionPanel panel_;
};

void RunInsatuSetForm(QWidget* mainWindow);

} // namespace tv
