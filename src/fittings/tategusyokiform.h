#pragma once
// The fitting settings shared by every project: the six allowances ("KaikoSasihiki.ini")
// and the candidate lists of the fitting editor, with the window that edits them.
#include "fittings/tategurows.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace tv {

class LabelButton;

// The list file of settings list i (0 to 9) and of the editor's candidate list k (0 to 12;
// "" for the fixed class list 1).
QString TateguSyokiListFile(int i);
QString TateguKouhoFile(int k);
// The path of a settings file inside "set".
QString TateguSetPath(const QString& file);

// The non-empty lines of a settings file; a missing file reads as empty.
QStringList ReadTateguListFile(const QString& file);
// The allowances: the numbers at the start of the first six lines (0 where missing).
TateguAllowances ReadTateguAllowances();

// The entries of the editor's candidate list k as the editor shows them: sorted (but the
// work types), the fixed classes, "無" after the glass sealing 仕様.
QStringList LoadTateguKouhoEntries(int k);

class TateguSyokiForm : public QDialog {
    Q_OBJECT
public:
    explicit TateguSyokiForm(QWidget* parent);

    // 0 "OK"; odd 1 to 19 add to a list; even 2 to 20 delete from it.
    void CmdGd_Click(int index);
    // A list entry picked: its text goes into the list's entry box.
    void KouhoList_Click(int list);
    // 0 reads the files into the window, 1 writes the window into the files.
    bool LoadSaveTateguSyoki(int mode);

    // The entries of list i in their (sorted) order.
    QStringList entries(int list) const;

    QLineEdit* InpTx[6] = {};
    QLineEdit* KouhoTx[10] = {};
    QListWidget* KouhoList[10] = {};
    LabelButton* CmdGd[21] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setEntries(int list, const QStringList& entries);
    QStringList lists_[10];
    // The settings files whose read failed when the window was filled.
    QStringList unread_;
};

} // namespace tv
