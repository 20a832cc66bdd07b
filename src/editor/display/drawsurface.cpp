#include "editor/display/drawsurface.h"

#include "editor/display/mainpict.h"
#include "platform/labelbutton.h"
#include "store/geometry.h"

#include <QPainter>

#include <algorithm>

namespace tv {

namespace {

// The surface's images are measured at 96 dots to the inch, as the screen the picture
// stands for.
constexpr int kDotsPerMeter = 3780;

QImage& MetricsImage()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(kDotsPerMeter);
        i.setDotsPerMeterY(kDotsPerMeter);
        return i;
    }();
    return img;
}

} // namespace

DrawSurface::DrawSurface(QImage* image, QList<DrawCall>* record) : image_(image), record_(record)
{
    if (image_) {
        image_->setDotsPerMeterX(kDotsPerMeter);
        image_->setDotsPerMeterY(kDotsPerMeter);
    }
    font_.setFamily(QStringLiteral("ＭＳ ゴシック"));
    font_.setPointSizeF(9);
}

DrawSurface::~DrawSurface() = default;

QPainter* DrawSurface::painter()
{
    if (!image_)
        return nullptr;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        painter_->setBrush(Qt::NoBrush);
    }
    return painter_.get();
}

const QFontMetricsF& DrawSurface::metrics()
{
    if (!metrics_)
        metrics_.emplace(font_, image_ ? static_cast<QPaintDevice*>(image_) : &MetricsImage());
    return *metrics_;
}

void DrawSurface::setFontName(const QString& face)
{
    if (font_.family() == face)
        return;
    font_.setFamily(face);
    metrics_.reset();
}

void DrawSurface::setFontSize(double points)
{
    // A size the font cannot take stays as it was.
    if (!(points > 0) || points == font_.pointSizeF())
        return;
    font_.setPointSizeF(points);
    metrics_.reset();
}

void DrawSurface::setFontBold(bool bold)
{
    if (font_.bold() == bold)
        return;
    font_.setBold(bold);
    metrics_.reset();
}

void DrawSurface::setFontItalic(bool italic)
{
    if (font_.italic() == italic)
        return;
    font_.setItalic(italic);
    metrics_.reset();
}

void DrawSurface::Line(double x1, double y1, double x2, double y2, Colour colour)
{
    if (record_)
        record_->append(DrawCall{DrawCall::Line, x1, y1, x2, y2, colour, DrawWidth, {}, 0, false});
    QPainter* p = painter();
    if (!p)
        return;
    if (penWidth_ != DrawWidth || penColour_ != colour) {
        QPen pen(ToQColor(colour));
        pen.setWidth(std::max(1, DrawWidth));
        pen.setCapStyle(Qt::RoundCap);
        p->setPen(pen);
        penWidth_ = DrawWidth;
        penColour_ = colour;
    }
    p->drawLine(QPointF(MmToPx(x1), MmToPx(y1)), QPointF(MmToPx(x2), MmToPx(y2)));
}

void DrawSurface::Circle(double cx, double cy, double r, Colour colour)
{
    if (record_)
        record_->append(DrawCall{DrawCall::Circle, cx, cy, r, 0, colour, DrawWidth, {}, 0, false});
    QPainter* p = painter();
    if (!p)
        return;
    QPen pen(ToQColor(colour));
    pen.setWidth(std::max(1, DrawWidth));
    p->setPen(pen);
    penWidth_ = -1;
    const double rp = MmToPx(r);
    p->drawEllipse(QPointF(MmToPx(cx), MmToPx(cy)), rp, rp);
}

void DrawSurface::Print(const QString& text)
{
    if (record_)
        record_->append(DrawCall{DrawCall::Text, CurrentX, CurrentY, 0, 0, ForeColor, 0, text, font_.pointSizeF(),
                                 font_.bold()});
    const double h = TextHeight(text);
    if (QPainter* p = painter()) {
        if (p->font() != font_)
            p->setFont(font_);
        p->setPen(ToQColor(ForeColor));
        penWidth_ = -1;
        const QPointF corner(MmToPx(CurrentX), MmToPx(CurrentY));
        p->drawText(QPointF(corner.x(), corner.y() + metrics().ascent()), text);
    }
    CurrentY += h;
}

bool DrawSurface::VisibleSpan(double x1, double y1, double x2, double y2, double margin, double& from,
                              double& to) const
{
    from = 0.0;
    to = 1.0;
    if (!image_)
        return true;
    return ClipSegmentSpan(x1, y1, x2, y2, -margin, -margin, PxToMm(image_->width()) + margin,
                           PxToMm(image_->height()) + margin, from, to);
}

double DrawSurface::TextWidth(const QString& text) { return PxToMm(metrics().horizontalAdvance(text)); }

double DrawSurface::TextHeight(const QString& text)
{
    Q_UNUSED(text);
    return PxToMm(metrics().height());
}

} // namespace tv
