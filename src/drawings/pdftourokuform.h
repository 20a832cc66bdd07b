#pragma once
// The drawing register: the 50 drawing slots of the open project, images pasted in from
// the clipboard and kept as bitmaps in the project folder, renaming, registering the image
// on hand under another number, and a preview with pan and zoom keys.
#include <QDialog>
#include <QImage>
#include <QList>

class QFrame;
class QLabel;

namespace tv {

class BlockShape;
class Grid;
class LabelButton;
struct ZumenRec;

// The preview box: a white picture whose pixels are kept in an image of its own.
class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent);
    // Takes a new size in pixels; the picture starts white.
    void setBoxSize(const QSize& pixels);
    void clear();
    QImage& surface() { return surface_; }
    const QImage& surface() const { return surface_; }
    // Width in twips, as the preview drawing measures it.
    float widthTwips() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage surface_;
};

class PdfTourokuForm : public QDialog {
    Q_OBJECT
public:
    explicit PdfTourokuForm(QWidget* mainWindow);
    ~PdfTourokuForm() override;

    // 1 "戻る", 2 paste registration, 3 whole view, 4 register under another number,
    // 5 rename.
    void CmdGd_Click(int index);
    // Shows the slot of the grid's current row.
    void KaiNameGrid_Click();
    // A key the window sees before the focused control (which gets it as well).
    void Form_KeyDown(int key);

    // The image last pasted or loaded; null when none is held.
    const QImage& TorikomiImg() const { return held_; }
    PreviewBox* MainPict = nullptr;
    QFrame* PreFrame = nullptr;
    Grid* KaiNameGrid = nullptr;
    LabelButton* CmdGd[6] = {};
    QLabel* Label1[3] = {};
    BlockShape* WakuSp[3] = {};

    // Leaving is only through "戻る".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowSlotImage();
    void WholeView();
    void PasteRegistration();
    void RegisterUnderAnotherNumber();
    void Rename();
    // The registration shared by paste and "register under another number"; dropped are
    // the scale records the slot picker marked, saved or made live again here.
    bool Register(const QList<qsizetype>& dropped = {});
    void FillGrid();
    void ShowInGrid(int row, const ZumenRec& r);
    bool closing_ = false;
    void DrawHeld(float x, float y, float zoom);
    float clientWidthTwips() const;
    float clientHeightTwips() const;

    QImage held_;
};

// Opens the register modally over the main window.
void RunPdfTourokuForm(QWidget* mainWindow);

} // namespace tv
