#pragma once
// The image of the drawing picture with the background it shows. A background asked for
// is painted when the picture is next looked at or drawn on, so that a repaint that puts
// the kept picture in its place (which holds that same background) never paints it; to
// anyone who looks, the picture is always as if it had been painted at once.
#include "editor/display/displaystate.h"

#include <QImage>
#include <QSize>

#include <optional>

namespace tv {

class ViewPicture {
public:
    explicit ViewPicture(QSize size);

    // The image, with the background asked for last painted first.
    QImage& image();
    const QImage& image() const;
    QSize size() const { return image_.size(); }

    // The drawing's bitmap for painting mode syoriFlg at the view (PaintBackground);
    // plain white for a null bitmap.
    void SetBackground(const QImage& bitmap, int syoriFlg, float offsetX, float offsetY, float curZoom,
                       float baseZoom);
    // Plain white at once (syoriFlg -1: no painting mode).
    void Clear(int syoriFlg = -1);
    // The background shown (or about to be).
    const BackgroundKey& Background() const { return background_; }
    // True while the picture is its background with nothing over it.
    bool Fresh() const;
    // Puts picture in place of the image; a background not painted yet is not painted.
    void Replace(QImage&& picture);

private:
    void settle() const;

    mutable QImage image_;
    // The bitmap of a background asked for and not painted yet (painted as background_
    // says).
    mutable std::optional<QImage> pending_;
    // The image's cache key when its background was last painted (it changes with every
    // change to the image), and when it was last cleared to white.
    mutable qint64 freshKey_ = 0;
    qint64 clearedKey_ = 0;
    BackgroundKey background_;
};

} // namespace tv
