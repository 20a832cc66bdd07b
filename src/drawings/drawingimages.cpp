#include "drawings/drawingimages.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <Qt>

#include <algorithm>

namespace tv {

std::array<QString, 2> ZumenPickResult;
QList<qsizetype> ZumenPickDropped;
QString ReNameResult;

float PreviewX = 0.0f;
float PreviewY = 0.0f;
float PreviewZoom = kPreviewStartZoom;

namespace {
constexpr int kTwipsPerPx = 15;
const QString kScaleName = QStringLiteral("Scale");
const QString kStatusDel = QStringLiteral("del");
} // namespace

QSize NaturalTwips(const QImage& image)
{
    if (image.isNull())
        return {};
    return {image.width() * kTwipsPerPx, image.height() * kTwipsPerPx};
}

bool ApplyPreviewKey(int key, float& x, float& y, float& zoom)
{
    switch (key) {
    case Qt::Key_Right: x -= kPreviewPanStep; break;
    case Qt::Key_Left: x += kPreviewPanStep; break;
    case Qt::Key_Up: y += kPreviewPanStep; break;
    case Qt::Key_Down: y -= kPreviewPanStep; break;
    case Qt::Key_PageUp: zoom += kPreviewZoomStep; break;
    case Qt::Key_PageDown: zoom -= kPreviewZoomStep; break;
    case Qt::Key_F1:
        x = 0.0f;
        y = 0.0f;
        zoom = kPreviewStartZoom;
        break;
    default: return false;
    }
    // Zooming out below the smallest step starts again from the usual view.
    if (zoom <= 0.0f)
        zoom = kPreviewStartZoom;
    return true;
}

void DrawPreview(QImage& surface, const QImage& image, float boxWidth, float clientWidth,
                 float clientHeight, float x, float y, float zoom)
{
    if (surface.isNull() || image.isNull() || boxWidth <= 0.0f || zoom <= 0.0f
        || clientWidth <= 0.0f || clientHeight <= 0.0f)
        return;
    // f natural twips of the image fall on one twip of the box.
    const double f = (double(boxWidth) / kWholeViewTwips) * (double(kPreviewStartZoom) / zoom);
    const double srcW = double(clientWidth) * f / kTwipsPerPx;  // image pixels
    const double srcH = double(clientHeight) * f / kTwipsPerPx;
    // The rectangle may reach beyond the image: draw only what the image holds, at the
    // same scale, so the box keeps its white there.
    const double usedW = std::min(srcW, double(image.width()));
    const double usedH = std::min(srcH, double(image.height()));
    if (usedW <= 0.0 || usedH <= 0.0)
        return;
    const QRectF target(double(x) / kTwipsPerPx, double(y) / kTwipsPerPx, usedW / f, usedH / f);
    QPainter p(&surface);
    // Shrinking averages so that thin lines survive; enlarging keeps pixels sharp.
    p.setRenderHint(QPainter::SmoothPixmapTransform, f > 1.0);
    p.drawImage(target, image, QRectF(0.0, 0.0, usedW, usedH));
}

QImage ToHeldImage(const QImage& image)
{
    if (image.isNull())
        return {};
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    // A bitmap has no transparency: what shows through is the white of the paper.
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

QByteArray EncodeBmp24(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Three bytes a pixel, no alpha: the form every reader of drawing bitmaps takes.
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

QString ZumenImagePath(int slot)
{
    const QString n = QString::number(slot);
    return GetZumenBmpPath(QString(), n, n);
}

bool SaveZumenImage(const QImage& image, int slot)
{
    const QString path = ZumenImagePath(slot);
    if (path.isEmpty()) {
        ReportWriteFailure(TreePath({QStringLiteral("Data"), BukkenName}));
        return false;
    }
    const QByteArray bytes = EncodeBmp24(image);
    if (image.isNull() || bytes.isEmpty()) {
        ReportWriteFailure(path);
        return false;
    }
    // The project folder normally exists; a missing one is made rather than losing the image.
    MakeFolders(QFileInfo(path).absolutePath());
    return SafeWrite(path, bytes);
}

bool LoadZumenImage(const QString& path, QImage& out)
{
    out = QImage();
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        ReportReadFailure(path);
        return false;
    }
    // Palette and other depths are drawn from one form.
    out = ToHeldImage(loaded);
    return true;
}

QList<qsizetype> DropZumenScale(const QString& zumenNo)
{
    QList<qsizetype> marked;
    for (qsizetype i = 0; i < MainDList.size(); ++i) {
        MainDRec& r = MainDList[i];
        if (r.Status == kStatusAlive && r.ZumenNo == zumenNo && r.Name == kScaleName) {
            r.Status = kStatusDel;
            marked.append(i);
        }
    }
    return marked;
}

void RestoreZumenScale(const QList<qsizetype>& marked)
{
    for (qsizetype i : marked)
        if (i >= 0 && i < MainDList.size())
            MainDList[i].Status = kStatusAlive;
}

bool RegisterZumenImage(const QImage& image, int slot, const QString& name,
                        const QList<qsizetype>& dropped)
{
    // The table file stores the name cleaned; the slot holds it so from the start, so that
    // the list shown, the table in memory and the file read the same.
    const QString cleaned = SanitizeText(name);
    if (slot < 1 || slot > kZumenSlots || slot > ZumenList.size() || cleaned.isEmpty()) {
        RestoreZumenScale(dropped);
        return false;
    }
    // The picture the slot had, to be put back should a later file of the registration
    // fail.
    const QString rawPath = ZumenImagePath(slot);
    const QString picturePath = rawPath.isEmpty() ? QString() : ResolveCase(rawPath);
    QByteArray oldPicture;
    bool hadPicture = false;
    if (!picturePath.isEmpty() && QFileInfo(picturePath).isFile()) {
        QFile f(picturePath);
        if (!f.open(QIODevice::ReadOnly)) {
            ReportReadFailure(picturePath);
            RestoreZumenScale(dropped);
            return false;
        }
        oldPicture = f.readAll();
        hadPicture = f.error() == QFileDevice::NoError;
        if (!hadPicture) {
            ReportReadFailure(picturePath);
            RestoreZumenScale(dropped);
            return false;
        }
    }
    auto putPictureBack = [&] {
        if (hadPicture)
            SafeWrite(picturePath, oldPicture, false);
        else if (!rawPath.isEmpty())
            QFile::remove(ResolveCase(rawPath));
    };

    if (!SaveZumenImage(image, slot)) {
        // The old drawing keeps its picture, so it keeps its scale as well.
        RestoreZumenScale(dropped);
        return false;
    }
    if (!dropped.isEmpty() && !SaveMainData(0)) {
        // The store on disk still holds the scale: memory follows it.
        RestoreZumenScale(dropped);
        putPictureBack();
        return false;
    }
    ZumenRec& r = ZumenList[slot - 1];
    const ZumenRec before = r;
    const QString n = QString::number(slot);
    r.No = n;
    r.Name = cleaned;
    r.ImageNo = n;
    r.Baisu = QStringLiteral("1");
    r.Extra = QString();
    if (!LoadSaveZumenName(1)) {
        // The table still names the old drawing: it gets back its picture and its scale.
        ZumenList[slot - 1] = before;
        putPictureBack();
        if (!dropped.isEmpty()) {
            RestoreZumenScale(dropped);
            SaveMainData(0);
        }
        return false;
    }
    return true;
}

} // namespace tv
