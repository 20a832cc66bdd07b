#pragma once
// What every dialog of the trace editor shares: it places itself on the editor's drawing
// frame, takes the form back colour, and is left only through its own labels or its
// close box (Escape does nothing of its own).
#include "editor/dialogs/dialogresults.h"
#include "platform/formparts.h"
#include "store/globals.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>

namespace tv {

class EditorDialog : public QDialog {
public:
    explicit EditorDialog(QWidget* parent) : QDialog(parent)
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        SetWindowColour(this, FormBackColor);
        setFont(MakeFont(9, false, false));
    }

    // The window's outer top-left corner at (left, top) twips of the screen.
    void placeAt(int left, int top) { move(TwipsPoint(left, top)); }
    // The top-left corner on the frame's top-left corner.
    void placeOnFrameCorner(const FrameTwips& frame) { placeAt(frame.left(), frame.top()); }
    // The top on the frame's top, the right edge on the frame's right edge; widthTwips is
    // the window's outer width, its frame included.
    void placeOnFrameRight(const FrameTwips& frame, int widthTwips)
    {
        placeAt(frame.left() + frame.width() - widthTwips, frame.top());
    }

    // A note label wrapped within widthTwips, its top-left corner at (left, top) twips.
    QLabel* makeNote(const QString& name, const QString& text, int left, int top, int widthTwips)
    {
        QLabel* l = MakeLabel(this, name, text, left, top, MakeColour(0, 0, 192));
        l->setWordWrap(true);
        l->setFixedWidth(TwipsToPixels(widthTwips));
        l->adjustSize();
        return l;
    }

    // Paints only the ground of w: the boxes, lists and grids inside keep their own white.
    static void SetWindowColour(QWidget* w, Colour c)
    {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, ToQColor(c));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }

    // What the window's frame adds to its inner width and height (twips).
    static constexpr int kFrameWidth = 90;
    static constexpr int kFrameHeight = 495;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace tv
