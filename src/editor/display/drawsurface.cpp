#include "editor/display/drawsurface.h"

#include "editor/display/mainpict.h"
#include "platform/labelbutton.h"
#include "store/geometry.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <vector>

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

// A font with its metrics in the surface's resolution and the widths of the texts
// measured in it, in pixels.
struct DrawSurface::MeasuredFont {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    QFont font;
    std::optional<QFontMetricsF> metrics;
    double ascent = 0;
    double height = 0;
    QHash<QString, double> widths;
    // Told apart from every other font ever measured (the painter's font in force is
    // known by it), and when it was last asked for.
    quint64 serial = 0;
    quint64 used = 0;
};

namespace {

// The fonts measured so far, most of them the few sizes of the zoom in force. When more
// fonts than this have been asked for, the one asked for longest ago is forgotten.
constexpr size_t kMaxFonts = 48;
// The texts a font keeps the widths of; beyond it the font starts again with none.
constexpr qsizetype kMaxWidths = 20000;

struct FontCache {
    std::vector<std::shared_ptr<DrawSurface::MeasuredFont>> fonts;
    quint64 tick = 0;
    quint64 serials = 0;
};

FontCache& Fonts()
{
    // Never destroyed: fonts must not be freed after the application object.
    static FontCache* cache = new FontCache;
    return *cache;
}

std::shared_ptr<DrawSurface::MeasuredFont> MeasureFont(const QString& name, double size, bool bold, bool italic)
{
    FontCache& cache = Fonts();
    ++cache.tick;
    for (const auto& f : cache.fonts) {
        if (f->size == size && f->bold == bold && f->italic == italic && f->name == name) {
            f->used = cache.tick;
            return f;
        }
    }
    auto f = std::make_shared<DrawSurface::MeasuredFont>();
    f->name = name;
    f->size = size;
    f->bold = bold;
    f->italic = italic;
    f->font.setFamily(name);
    f->font.setPointSizeF(size);
    if (bold)
        f->font.setBold(true);
    if (italic)
        f->font.setItalic(true);
    f->metrics.emplace(f->font, &MetricsImage());
    f->ascent = f->metrics->ascent();
    f->height = f->metrics->height();
    f->serial = ++cache.serials;
    f->used = cache.tick;
    if (cache.fonts.size() >= kMaxFonts) {
        auto oldest = std::min_element(cache.fonts.begin(), cache.fonts.end(),
                                       [](const auto& a, const auto& b) { return a->used < b->used; });
        cache.fonts.erase(oldest);
    }
    cache.fonts.push_back(f);
    return f;
}

} // namespace

DrawSurface::DrawSurface(QImage* image, QList<DrawCall>* record)
    : image_(image), record_(record), fontName_(QStringLiteral("ＭＳ ゴシック"))
{
    if (image_) {
        image_->setDotsPerMeterX(kDotsPerMeter);
        image_->setDotsPerMeterY(kDotsPerMeter);
    }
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

DrawSurface::MeasuredFont& DrawSurface::font()
{
    if (!font_)
        font_ = MeasureFont(fontName_, fontSize_, fontBold_, fontItalic_);
    return *font_;
}

void DrawSurface::setFontName(const QString& face)
{
    if (fontName_ == face)
        return;
    fontName_ = face;
    font_.reset();
}

void DrawSurface::setFontSize(double points)
{
    // A size the font cannot take stays as it was.
    if (!(points > 0) || points == fontSize_)
        return;
    fontSize_ = points;
    font_.reset();
}

void DrawSurface::setFontBold(bool bold)
{
    if (fontBold_ == bold)
        return;
    fontBold_ = bold;
    font_.reset();
}

void DrawSurface::setFontItalic(bool italic)
{
    if (fontItalic_ == italic)
        return;
    fontItalic_ = italic;
    font_.reset();
}

DrawSurface::State DrawSurface::state() const
{
    return State{DrawWidth, ForeColor, CurrentX, CurrentY, fontName_, fontSize_, fontBold_, fontItalic_};
}

void DrawSurface::setState(const State& s)
{
    DrawWidth = s.DrawWidth;
    ForeColor = s.ForeColor;
    CurrentX = s.CurrentX;
    CurrentY = s.CurrentY;
    setFontName(s.FontName);
    setFontSize(s.FontSize);
    setFontBold(s.FontBold);
    setFontItalic(s.FontItalic);
}

void DrawSurface::setPen(QPainter* p, DrawCall::Kind kind, Colour colour, int width)
{
    if (penKind_ == kind && penColour_ == colour && penWidth_ == width)
        return;
    penKind_ = kind;
    penColour_ = colour;
    penWidth_ = width;
    if (kind == DrawCall::Text) {
        p->setPen(ToQColor(colour));
        return;
    }
    QPen pen(ToQColor(colour));
    pen.setWidth(std::max(1, width));
    if (kind == DrawCall::Line)
        pen.setCapStyle(Qt::RoundCap);
    p->setPen(pen);
}

void DrawSurface::Line(double x1, double y1, double x2, double y2, Colour colour)
{
    if (record_)
        record_->append(DrawCall{DrawCall::Line, x1, y1, x2, y2, colour, DrawWidth, {}, 0, false});
    QPainter* p = painter();
    if (!p)
        return;
    setPen(p, DrawCall::Line, colour, DrawWidth);
    p->drawLine(QPointF(MmToPx(x1), MmToPx(y1)), QPointF(MmToPx(x2), MmToPx(y2)));
}

void DrawSurface::Circle(double cx, double cy, double r, Colour colour)
{
    if (record_)
        record_->append(DrawCall{DrawCall::Circle, cx, cy, r, 0, colour, DrawWidth, {}, 0, false});
    QPainter* p = painter();
    if (!p)
        return;
    setPen(p, DrawCall::Circle, colour, DrawWidth);
    const double rp = MmToPx(r);
    p->drawEllipse(QPointF(MmToPx(cx), MmToPx(cy)), rp, rp);
}

void DrawSurface::Print(const QString& text)
{
    if (record_)
        record_->append(DrawCall{DrawCall::Text, CurrentX, CurrentY, 0, 0, ForeColor, 0, text, fontSize_, fontBold_});
    MeasuredFont& f = font();
    if (QPainter* p = painter()) {
        if (painterFont_ != f.serial) {
            p->setFont(f.font);
            painterFont_ = f.serial;
        }
        setPen(p, DrawCall::Text, ForeColor, 0);
        const QPointF corner(MmToPx(CurrentX), MmToPx(CurrentY));
        p->drawText(QPointF(corner.x(), corner.y() + f.ascent), text);
    }
    CurrentY += PxToMm(f.height);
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

double DrawSurface::TextWidth(const QString& text)
{
    MeasuredFont& f = font();
    auto at = f.widths.constFind(text);
    if (at == f.widths.constEnd()) {
        if (f.widths.size() >= kMaxWidths)
            f.widths.clear();
        at = f.widths.insert(text, f.metrics->horizontalAdvance(text));
    }
    return PxToMm(*at);
}

double DrawSurface::TextHeight(const QString& text)
{
    Q_UNUSED(text);
    return PxToMm(font().height);
}

} // namespace tv
