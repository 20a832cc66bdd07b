#pragma once
// Small builders of the trace editor's controls, all placed in twips inside their
// container, in the window's colours.
#include "store/globals.h"

#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace tv {

class BlockShape;
class LabelButton;

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// A borderless frame in the window colour.
QFrame* EdFrame(QWidget* parent, const QString& name, int left, int top, int width, int height);
// A transparent label sized to its text.
QLabel* EdLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                Colour colour, double points = 9, bool bold = false, const QString& family = {});
// A label button in the command style ("ＭＳ Ｐゴシック" 9 pt underlined).
LabelButton* EdCommand(QWidget* parent, const QString& name, int index, const QString& text,
                       int left, int top, double points = 9);
// A number box: 270 twips high, "ＭＳ ゴシック" 9 pt, centred, input method off.
QLineEdit* EdNumberBox(QWidget* parent, const QString& name, int left, int top, int width,
                       int height = 270);
// A locked display box in the window colour.
QLineEdit* EdDisplayBox(QWidget* parent, const QString& name, int left, int top, int width,
                        int height);
QCheckBox* EdCheck(QWidget* parent, const QString& name, const QString& text, int left, int top,
                   double points = 9);
QRadioButton* EdOption(QWidget* parent, const QString& name, const QString& text, int left,
                       int top);
// A filled box with a border behind a group of labels.
BlockShape* EdBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  Colour fill, Colour border, int borderWidth);
// A straight line of the given colour and width in pixels (horizontal or vertical).
QFrame* EdLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, Colour colour,
               int widthPx);
// A list box.
QListWidget* EdList(QWidget* parent, const QString& name, int left, int top, int width, int height);

// A label showing the picture draw gives, drawn the first time the label is shown: most
// of the window's pictures lie on panels that stay hidden until their tab is chosen.
QLabel* EdPicture(QWidget* parent, const QString& name, const QRect& geometry,
                  std::function<QPixmap()> draw);

// The picture of a tool image: a caption in a framed button (selection buttons) or a
// small drawing with its hint (tool icons); width and height in pixels.
QLabel* EdToolImage(QWidget* parent, int index, const QString& caption, bool icon, int left,
                    int top, int widthPx, int heightPx);

} // namespace tv
