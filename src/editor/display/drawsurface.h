#pragma once
// The drawing picture as the renderer sees it: a pen width, a fore colour, a font and a
// current point that stay in force from one drawing step to the next, and the three
// things it can draw (lines, circles and texts placed by their top-left corner), all in
// the picture's millimetres.
//
// The surface paints into an image through one painter in copy mode, and can record
// every call it paints as data (segment ends, colours, texts and their positions), so
// that what a repaint drew can be compared without looking at pixels. The painter's pen
// and font are handed over only when a call needs others than those in force.
//
// A font's metrics and the widths of the texts measured in it are kept from one surface
// to the next (every repaint makes a surface of its own), so that a repaint measures only
// the texts no repaint has measured before. Surfaces are painted on the GUI thread.
#include "store/globals.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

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
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return fontBold_; }

    // Everything in force that a call reads: a repaint that goes on where another left
    // off starts from the state that one ended with.
    struct State {
        int DrawWidth = 1;
        Colour ForeColor = 0;
        double CurrentX = 0;
        double CurrentY = 0;
        QString FontName;
        double FontSize = 0;
        bool FontBold = false;
        bool FontItalic = false;
        bool operator==(const State&) const = default;
    };
    State state() const;
    void setState(const State& s);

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

    struct MeasuredFont;

private:
    QPainter* painter();
    // The font in force, measured.
    MeasuredFont& font();
    // Hands the painter the pen for a call of kind in colour, of width (lines and circles).
    void setPen(QPainter* p, DrawCall::Kind kind, Colour colour, int width);

    QImage* image_;
    QList<DrawCall>* record_;
    std::unique_ptr<QPainter> painter_;
    // The font in force, and its measured form once a call needed it.
    QString fontName_;
    double fontSize_ = 9;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    std::shared_ptr<MeasuredFont> font_;
    // The pen and font last handed to the painter.
    int penKind_ = -1;
    Colour penColour_ = 0;
    int penWidth_ = 0;
    quint64 painterFont_ = 0;
};

} // namespace tv
