#pragma once
// A label used as a button: its text turns to the hover colour when the pointer comes onto
// it and back to its normal colour when the pointer moves over the surrounding window or
// frame; a click on it is reported with its index in its group of buttons.
#include "platform/core/colour.h"

#include <QLabel>

namespace tv {

class LabelButton : public QLabel {
    Q_OBJECT
public:
    explicit LabelButton(const QString& text = QString(), QWidget* parent = nullptr,
                         int index = -1);

    // The button's number within its window's group (the menu's button 0 to 18); -1 alone.
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }

    // Colour of the text when the pointer is not on the button; black unless set.
    void setNormalColour(Colour colour);
    Colour normalColour() const { return normal_; }
    // Colour of the text under the pointer; the program-wide HoverColor unless set.
    void setHoverColour(Colour colour) { hover_ = colour; hoverSet_ = true; }
    Colour hoverColour() const { return hoverSet_ ? hover_ : HoverColor; }

    // The colour the text is painted in now.
    Colour textColour() const;
    bool hovered() const { return hovered_; }
    void showHover();
    void showNormal();

    // Acts as a mouse click on the button: the click runs as an action (RunAction).
    void click();

signals:
    void clicked(int index);

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is no new press: a double click is one click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintText(Colour colour);

    int index_;
    Colour normal_ = 0;
    Colour hover_ = 255;
    bool hoverSet_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
};

// Paints every label button inside scope in its normal colour.
void ResetLabelButtons(QWidget* scope);

// From now on a pointer move over area itself (its background, or a child that lets mouse
// events through, such as a drawn block) paints every label button inside scope in its
// normal colour. Install it on the window and on each frame that holds buttons.
void ResetLabelButtonsOnMove(QWidget* area, QWidget* scope);

// QColor of a stored colour value (red + 256 * green + 65536 * blue).
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

} // namespace tv
