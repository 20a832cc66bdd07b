#pragma once
// The palette window: the twelve palette colours changed with three sliders, each change
// previewed at once as two-colour dashed lines and boxes against every other colour;
// saved to "set/Linecolor.ini", or put back to the default palette.
#include "store/globals.h"

#include <QDialog>
#include <QImage>
#include <QList>

class QKeyEvent;
class QLabel;
class QScrollBar;

namespace tv {

class LabelButton;

// One dash of a two-colour dashed segment: from (x1, y1) to (x2, y2), in the first
// colour when colour is 0, the second when 1.
struct Dash {
    float x1, y1, x2, y2;
    int colour;
};
// The dashes of a segment: 2 pixels each, alternating from the first colour; the last
// one may reach up to a dash beyond the segment's end.
QList<Dash> TwoColourDashes(float x1, float y1, float x2, float y2);

// The preview surface: its pixels live in an image that the drawing goes into.
class DrawPicture : public QWidget {
    Q_OBJECT
public:
    explicit DrawPicture(QWidget* parent);
    QImage& surface() { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage surface_;
};

class ColorSetForm : public QDialog {
    Q_OBJECT
public:
    explicit ColorSetForm(QWidget* parent);

    // A click on swatch i.
    void ColorPict_Click(int i);
    // Slider k moved (a change or a scroll).
    void ApplyScBar(int k);
    void PaintColorPict(int s);
    // 0 "戻る", 1 "保存して終了", 2 "初期値に戻す".
    void CmdGd_Click(int index);

    QList<PaletteRec> EditPalette;
    int CurColorNo = 0;

    QWidget* ColorPict[12] = {};
    QLabel* NbRb[12] = {};
    QWidget* WakuSp = nullptr;
    QScrollBar* scBar[3] = {};
    QLabel* cntGd[3] = {};
    DrawPicture* DrawPict = nullptr;
    LabelButton* CmdGd[3] = {};

private:
    Colour SwatchColour(int i) const;
    void DrawDashed(float x1, float y1, float x2, float y2, Colour c0, Colour c1);

protected:
    // Esc is no command of the window: what was entered stays.
    void keyPressEvent(QKeyEvent* event) override;
};

void RunColorSetForm(QWidget* mainWindow);

} // namespace tv
