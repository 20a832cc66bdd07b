#pragma once
// Fitting a label's text into the room its window gives it: the fonts that stand in for
// the Windows ones are wider and taller, so a text that fitted there may not here.
#include <QFont>
#include <QLabel>
#include <QSize>

namespace tv {

// Sets the label's font to the largest point size, from its own size down to 6 points in
// half points, at which its text fits room (pixels, from the label's top-left corner):
// on one line for a label that does not wrap (which is then sized to its text), in its
// wrapped lines at its width for one that does. The label keeps its top-left corner.
inline void FitLabelFont(QLabel* label, const QSize& room)
{
    QFont font = label->font();
    for (double points = font.pointSizeF(); points >= 6.0; points -= 0.5) {
        font.setPointSizeF(points);
        label->setFont(font);
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) <= room.height())
                return;
        } else {
            label->adjustSize();
            if (label->width() <= room.width() && label->height() <= room.height())
                return;
        }
    }
}

} // namespace tv
