#pragma once
// The item search window of the item set editor: the item lines of every set that hold
// the editor's search text, or the item sets of another part, for copying into the
// editor's item grid.
#include <QDialog>

class QLabel;

namespace tv {

class Grid;
class KoumokuInputForm;
class LabelButton;

class AnotherKoumokuForm : public QDialog {
    Q_OBJECT
public:
    // Lists by KoumokuSearchMode: 1 the search for the editor's search text, 0 the sets
    // of the part chosen in its list of other parts.
    explicit AnotherKoumokuForm(KoumokuInputForm* editor);

    void ListBuiKoumoku(qint16 part);
    void SearchKoumoku(const QString& text);
    // A mouse-up on the grid over its current row.
    void AnotherGrid_MouseUp(Qt::KeyboardModifiers modifiers);
    // 0 "戻る".
    void CmdGd_Click(int index);

    Grid* AnotherGrid = nullptr;
    QLabel* InfoGd = nullptr;
    LabelButton* CmdGd[1] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QStringList cells;  // columns 0 to 10
    };
    void WriteLineRows(const QString& line, int setNo, bool numbered, QList<Row>& out);
    void ShowRows(const QList<Row>& rows);
    void CopySearched(int row);
    void CopyOtherPart(int row);

    KoumokuInputForm* editor_;
    bool search_;
};

} // namespace tv
