#pragma once
// The framed blocks drawn behind groups of a window's controls.
#include "platform/core/colour.h"

#include <QWidget>

namespace tv {

// A filled rectangle with a border, drawn inside a frame; the pointer passes through it
// to the frame.
class BlockShape : public QWidget {
    Q_OBJECT
public:
    explicit BlockShape(QWidget* parent);
    void setFillColour(Colour c) { fill_ = c; update(); }
    void setBorderColour(Colour c) { border_ = c; update(); }
    void setBorderWidth(int w) { borderWidth_ = w; update(); }
    Colour fillColour() const { return fill_; }
    Colour borderColour() const { return border_; }
    int borderWidth() const { return borderWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colour fill_ = MakeColour(255, 255, 255);
    Colour border_ = 0;
    int borderWidth_ = 1;
};

} // namespace tv
