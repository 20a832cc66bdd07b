#pragma once
// The popup list of the item set editor's work-type and unit cells: offers the editor's
// candidates with the cell's value selected, and writes the chosen one into the cell and
// the editor's text box.
#include <QDialog>

class QLabel;
class QListWidget;

namespace tv {

class KoumokuInputForm;
class LabelButton;

class SentakuForm : public QDialog {
    Q_OBJECT
public:
    explicit SentakuForm(KoumokuInputForm* editor);

    // A mouse-up anywhere in the list, and Enter in it: hands back the selected entry.
    void KouhoList_MouseUp();
    void KouhoList_KeyDown(int key);
    // 0 "閉じる".
    void CmdGd_Click(int index);

    QListWidget* KouhoList = nullptr;
    QLabel* InfoGd = nullptr;
    LabelButton* CmdGd[1] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HandBack();
    KoumokuInputForm* editor_;
};

} // namespace tv
