#pragma once
// The quantity list window: the raw quantities of the trace editor's current part on the
// open drawing, per selected compartment or for the whole drawing, one block of lines per
// item set, with a preview of the listed elements, the clipboard export of the list and
// the hidden send sheet for the sibling estimation product.
#include "totals/suryolist.h"
#include "totals/suryopict.h"
#include "totals/suryosendsheet.h"

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <array>
#include <memory>

namespace tv {

class Grid;
class LabelButton;

// The preview picture: its pixels are kept in an image of its own.
class SuryoPictBox : public QWidget {
    Q_OBJECT
public:
    explicit SuryoPictBox(QWidget* parent);
    void setBoxSize(const QSize& pixels);
    void clear();
    QImage& surface() { return surface_; }
    const QImage& surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage surface_;
};

class SuryoForm : public QDialog {
    Q_OBJECT
public:
    // The list of part on drawing zumenNo (the trace editor's current part and drawing).
    SuryoForm(QWidget* parent, qint16 part, const QString& zumenNo);
    ~SuryoForm() override;

    // Fills the list grid with the rows of part; recIndexes serve the parts computed over
    // given records. What the "計" lines leave out is named (SuryoLeftOut::Tell).
    void ShowBuiSuryo(qint16 part, const QList<int>& recIndexes);
    // The lines the grid shows now (without its heading and trailing empty lines).
    const QList<SuryoListLine>& shownLines() const { return lines_; }

    // Events.
    void KukakuNameList_MouseDown();
    void KukakuNameList_Click();
    void HyojiGrid_Click(int row);
    void CmdGd_Click(int index);
    void TitleGd_MouseUp(Qt::KeyboardModifiers modifiers);
    void CmdGd10_MouseUp(Qt::KeyboardModifiers modifiers);
    // Redraws the preview from the store and the controls.
    void DrawSuryoPict();
    // The scene of the last preview drawing.
    const SuryoPictScene& pictScene() const { return scene_; }
    // Selects the compartments with these keys as clicks on the list would, the last one
    // current, and lists them.
    void SelectKukaku(const QStringList& keys);

    QLabel* TitleGd = nullptr;
    QLabel* SentakuGd = nullptr;
    std::array<QLabel*, 6> Label1{};
    QListWidget* KukakuNameList = nullptr;
    Grid* HyojiGrid = nullptr;
    SuryoPictBox* SuryoPict = nullptr;
    QCheckBox* NbCh = nullptr;
    QCheckBox* TateguCh = nullptr;
    std::array<LabelButton*, 16> CmdGd{};
    QWidget* MoxFrame = nullptr;
    Grid* SendMoxAllGrid = nullptr;
    Grid* CopyGrid = nullptr;
    std::array<QRadioButton*, 6> Option1{};
    QLineEdit* GyoInpTx = nullptr;
    SuryoSendSheet* sendSheet() { return send_.get(); }

    quint8 HeightMissing = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid(int lines);
    // ShowBuiSuryo, with what is left out added to leftOut rather than named.
    void ShowBuiSuryo(qint16 part, const QList<int>& recIndexes, SuryoLeftOut& leftOut);
    void writeLines();
    // Widens the formula and quantity columns to their widest texts.
    void fitColumns();
    void importSendSheet();
    void selectAll();
    void clearSelection();
    int optionChosen() const;

    qint16 part_;
    QString zumenNo_;
    quint8 LoadDone = 0;
    QList<SuryoListLine> lines_;
    SuryoPictScene scene_;
    std::unique_ptr<SuryoSendSheet> send_;
};

// Opens the quantity list of part on drawing zumenNo modally (the trace editor's
// "全体数量表示"). For a part taken per compartment, the compartments whose keys stand in
// kukaku come selected and listed; the whole drawing is listed for every other part.
// Nothing happens without a part (part below 0).
void RunSuryoForm(QWidget* parent, qint16 part, const QString& zumenNo,
                  const QStringList& kukaku = {});

} // namespace tv
