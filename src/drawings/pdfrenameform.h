#pragma once
// The drawing name dialog: asks for a drawing's name while an image is pasted in and when
// a drawing is renamed. Its answer is ReNameResult (drawingimages.h).
#include <QDialog>

class QLabel;
class QLineEdit;

namespace tv {

class LabelButton;

class PdfReNameForm : public QDialog {
    Q_OBJECT
public:
    // Opens below and to the right of the register window's top-left corner.
    explicit PdfReNameForm(QWidget* registerWindow);

    // 1 "実行" (F12), 0 "キャンセル" (F9).
    void CmdGd_Click(int index);

    QLineEdit* InpTx = nullptr;
    QLabel* Label1 = nullptr;
    LabelButton* CmdGd[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tv
