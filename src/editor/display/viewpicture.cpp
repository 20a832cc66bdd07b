#include "editor/display/viewpicture.h"

#include "editor/display/view.h"

namespace tv {

ViewPicture::ViewPicture(QSize size) : image_(size, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    clearedKey_ = image_.cacheKey();
    freshKey_ = clearedKey_;
}

QImage& ViewPicture::image()
{
    settle();
    return image_;
}

const QImage& ViewPicture::image() const
{
    settle();
    return image_;
}

void ViewPicture::settle() const
{
    if (!pending_)
        return;
    const QImage bitmap = std::move(*pending_);
    pending_.reset();
    const BackgroundKey& b = background_;
    PaintBackground(image_, bitmap, b.SyoriFlg, b.OffsetX, b.OffsetY, b.CurZoom, b.BaseZoom);
    freshKey_ = image_.cacheKey();
}

void ViewPicture::SetBackground(const QImage& bitmap, int syoriFlg, float offsetX, float offsetY, float curZoom,
                                float baseZoom)
{
    if (bitmap.isNull()) {
        Clear(syoriFlg);
        return;
    }
    const BackgroundKey key{syoriFlg, false, bitmap.cacheKey(), offsetX, offsetY, curZoom, baseZoom};
    // The picture shows that very background and nothing over it already.
    if (key == background_ && Fresh())
        return;
    background_ = key;
    pending_ = bitmap;
}

void ViewPicture::Clear(int syoriFlg)
{
    pending_.reset();
    // While the image has the key of its last clearing, nothing has drawn on it since and
    // it is white already.
    if (image_.cacheKey() != clearedKey_) {
        image_.fill(Qt::white);
        clearedKey_ = image_.cacheKey();
    }
    freshKey_ = image_.cacheKey();
    background_ = BackgroundKey{syoriFlg, true, 0, 0.0f, 0.0f, 0.0f, 0.0f};
}

bool ViewPicture::Fresh() const { return pending_.has_value() || image_.cacheKey() == freshKey_; }

void ViewPicture::Replace(QImage&& picture)
{
    pending_.reset();
    image_ = std::move(picture);
}

} // namespace tv
