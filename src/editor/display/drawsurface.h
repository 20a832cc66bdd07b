#pragma once
// The drawing picture as the renderer sees it: a pen width, a fore colour, a font and a
// current point that stay in force from one drawing step to the next, and the three
// things it can draw (lines, circles and texts placed by their top-left corner), all in
// the picture's millimetres.
//
// The surface paints into an image through one painter in copy mode, and can record
// every call it paints as data (segment ends, colours, texts and their positions), so
// that what a repaint drew can be compared without looking at pixels.
#include "store/globals.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

namespace tv {

// One call that reached the picture.
struct DrawCall {
    enum Kind { Line, Circle, Text };
    Kind kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; circle centre and radius in x1, y1, x2; text corner
    Colour colour = 0;
    int width = 1;  // pen width in pixels (lines and circles)
    QString text;
    double fontSize = 0;  // points
    bool bold = false;
};

class DrawSurface {
public:
    // Paints into image (nullptr: measures and records only). record, when given,
    // receives every call.
    DrawSurface(QImage* image, QList<DrawCall>* record = nullptr);
    ~DrawSurface();
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    // State in force.
    int DrawWidth = 1;
    Colour ForeColor = 0;
    double CurrentX = 0;
    double CurrentY = 0;
    void setFontName(const QString& face);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    double fontSize() const { return font_.pointSizeF(); }
    bool fontBold() const { return font_.bold(); }

    // A solid line of the pen width in force (the width is not changed).
    void Line(double x1, double y1, double x2, double y2, Colour colour);
    // A circle outline of the pen width in force.
    void Circle(double cx, double cy, double r, Colour colour);
    // The text in the fore colour and font in force, its top-left corner at the current
    // point; the current point moves below the text, to its left edge.
    void Print(const QString& text);
    // Width and height of the text in the font in force, in millimetres.
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);
    // The part of the segment that can reach the picture, as the fractions of its length
    // where it enters and leaves the picture grown by margin millimetres on every side;
    // false when the segment stays clear of it. A surface without an image has no edges:
    // the whole segment (0 to 1).
    bool VisibleSpan(double x1, double y1, double x2, double y2, double margin, double& from, double& to) const;

private:
    QPainter* painter();
    const QFontMetricsF& metrics();

    QImage* image_;
    QList<DrawCall>* record_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    // The pen last handed to the painter.
    int penWidth_ = -1;
    Colour penColour_ = -1;
};

} // namespace tv
