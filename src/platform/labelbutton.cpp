/*
 * LabelButton paints its text by setting its palette's WindowText colour: the normal colour, or
 * the hover colour on entering or moving over it. showNormal goes back to the normal colour.
 * ResetLabelButtons calls it for every button in a scope, and MoveResetFilter runs that on each
 * pointer move over an area. A left press and release inside the button emits clicked with its
 * index through RunAction.
 */
#include "platform/labelbutton.h"

#include "platform/core/messages.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>

namespace tv {

QColor ToQColor(Colour colour)
{
    return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

Colour FromQColor(const QColor& colour)
{
    return MakeColour(colour.red(), colour.green(), colour.blue());
}

LabelButton::LabelButton(const QString& text, QWidget* parent, int index)
    : QLabel(text, parent), index_(index)
{
    setMouseTracking(true);
    setAutoFillBackground(false);
    paintText(normal_);
}

void LabelButton::setNormalColour(Colour colour)
{
    normal_ = colour;
    // While hovered, the new normal colour is only stored and shows at the next showNormal.
    if (!hovered_)
        paintText(normal_);
}

// Read back from the palette, so it is whatever paintText set last.
Colour LabelButton::textColour() const { return FromQColor(palette().color(QPalette::WindowText)); }

void LabelButton::paintText(Colour colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(pal);
}

void LabelButton::showHover()
{
    hovered_ = true;
    paintText(hoverColour());
}

void LabelButton::showNormal()
{
    hovered_ = false;
    paintText(normal_);
}

void LabelButton::click()
{
    // Every window's buttons act here: memory that runs out in an action stops that
    // action with a message, never the program.
    const int index = index_;
    RunAction([this, index] { emit clicked(index); });
}

void LabelButton::enterEvent(QEnterEvent* event)
{
    showHover();
    QLabel::enterEvent(event);
}

void LabelButton::mouseMoveEvent(QMouseEvent* event)
{
    // Accepting the move keeps it from reaching the parent, whose reset filter would paint this
    // button normal again.
    showHover();
    event->accept();
}

void LabelButton::mousePressEvent(QMouseEvent* event)
{
    // A press of another mouse button clears pressed_, so its release is no click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void LabelButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    // A click is a press and a release of the left button on the same button.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void ResetLabelButtons(QWidget* scope)
{
    if (!scope)
        return;
    for (LabelButton* b : scope->findChildren<LabelButton*>())
        b->showNormal();
}

namespace {

class MoveResetFilter : public QObject {
public:
    // The filter is a child of area and dies with it; a deleted scope turns scope_ null, which
    // ResetLabelButtons ignores.
    MoveResetFilter(QWidget* area, QWidget* scope) : QObject(area), scope_(scope) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && watched == parent())
            ResetLabelButtons(scope_);
        // Returning false lets area handle the move as usual.
        return false;
    }

private:
    QPointer<QWidget> scope_;
};

} // namespace

void ResetLabelButtonsOnMove(QWidget* area, QWidget* scope)
{
    if (!area)
        return;
    // Without tracking, area would get moves only while a button is held.
    area->setMouseTracking(true);
    area->installEventFilter(new MoveResetFilter(area, scope));
}

} // namespace tv
