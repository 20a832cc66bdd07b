#pragma once
// The drawing picture of the trace editor. Everything shown on it is painted into one
// RGB32 image; the paint event only copies that image out, so what was drawn stays until
// the program draws over it. The picture is measured in millimetres (56.7 twips, 3.78
// pixels to the millimetre) from its top-left corner, y downward.
//
// Between repaints the picture is left in the inverting pen (XOR of source and
// destination, antialiasing off, width 1), so that a rubber band drawn twice in the same
// place disappears again.
#include "editor/display/viewpicture.h"
#include "store/globals.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/twips.h"

#include <functional>
#include <memory>

namespace tv {

// Surface millimetres to pixels and back (56.7 twips to the millimetre, 15 to a pixel).
constexpr double kPxPerMm = kTwipsPerMm / 15.0;
inline double MmToPx(double mm) { return mm * kPxPerMm; }
inline double PxToMm(double px) { return px / kPxPerMm; }

// The two pen modes the picture is drawn with.
enum class DrawMode { CopyPen = 13, XorPen = 7 };

class MainPictBox : public QWidget {
    Q_OBJECT
public:
    // widthTwips x heightTwips is the picture's size (14000 x 10000 in the editor).
    MainPictBox(QWidget* parent, int widthTwips, int heightTwips);

    QImage& surface() { return picture_.image(); }
    const QImage& surface() const { return picture_.image(); }
    // The image with the background it shows.
    ViewPicture& picture() { return picture_; }
    // Size in twips and in millimetres, as the view computations measure it.
    int widthTwips() const { return widthTwips_; }
    int heightTwips() const { return heightTwips_; }
    double widthMm() const { return widthTwips_ / kTwipsPerMm; }
    double heightMm() const { return heightTwips_ / kTwipsPerMm; }

    // Clears the picture to its back colour (white).
    void Cls();

    // Pen state: mode, width in pixels, colour.
    DrawMode drawMode = DrawMode::CopyPen;
    int DrawWidth = 1;
    int DrawStyle = 0;  // 0 solid
    Colour ForeColor = 0;

    // A painter on the picture's image in the current pen mode, without antialiasing.
    // The caller's drawing shows on the screen after flush() (or the next event loop
    // turn, when the painter is gone).
    std::unique_ptr<QPainter> painter();
    // Draws one segment (surface millimetres) with the current pen.
    void Line(double x1, double y1, double x2, double y2, Colour colour);
    // Asks for the picture to be copied to the screen.
    void flush() { update(); }

    // The pointer shape: 1 arrow, 2 cross, 99 the custom cursor MouseIcon.
    void setMousePointer(int pointer);
    int MousePointer() const { return mousePointer_; }
    QCursor MouseIcon;

    // Pointer and focus events, in surface millimetres; Button 1 left, 2 right, 4 middle;
    // Shift 1 Shift, 2 Ctrl, 4 Alt, added.
    std::function<void(int button, int shift, float x, float y)> onMouseDown;
    std::function<void(int button, int shift, float x, float y)> onMouseMove;
    std::function<void(int button, int shift, float x, float y)> onMouseUp;
    std::function<void()> onGotFocus;
    // A wheel notch: 1 forward, -1 backward.
    std::function<void(int vector)> onWheel;
    std::function<void()> onLostFocus;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ViewPicture picture_;
    int widthTwips_;
    int heightTwips_;
    int mousePointer_ = 2;
};

// Button and Shift values of a Qt mouse event as the handlers take them.
int MouseButtonValue(Qt::MouseButton button);
int MouseButtonsValue(Qt::MouseButtons buttons);
int ShiftValue(Qt::KeyboardModifiers modifiers);

} // namespace tv
