#pragma once
// The save-as dialog: the name of a copy of the current project in its folder.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tv {

class LabelButton;

// The names (without ".qzw") of the copies in the folder of project, sorted by file
// name; the main file is not among them.
QStringList ListCopyNames(const QString& project);

// Cleans the typed copy name and checks it against the refusals of the dialog (empty,
// "基本積算", an existing copy, a character a file name can't hold or the text files can't
// store, a leading or trailing "."). Shows the refusal and gives false; else name
// receives the cleaned name.
bool CheckCopyName(const QString& typed, const QStringList& existing, QString& name);

class BetuNameForm : public QDialog {
    Q_OBJECT
public:
    explicit BetuNameForm(QWidget* mainWindow);

    // 0 "キャンセル", 1 "OK".
    void CmdGd_Click(int index);
    // Leaving the dialog in any other way counts as cancelling.
    void reject() override;

    QLineEdit* InpTx = nullptr;
    QListWidget* KouhoList = nullptr;
    LabelButton* CmdGd[2] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tv
