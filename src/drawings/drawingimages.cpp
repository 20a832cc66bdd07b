#include "drawings/drawingimages.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <Qt>

#include <algorithm>
#include <functional>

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

constexpr int kBmpHeaderBytes = 14 + 40;
// Rows are handed on in pieces of about this size.
constexpr qsizetype kBmpPieceBytes = qsizetype(1) << 20;

qsizetype BmpRowBytes(int width) { return (qsizetype(width) * 3 + 3) & ~qsizetype(3); }

// The picture in a form the bitmap writer reads row by row: the held pictures are RGB32 and
// are taken as they are; any other form becomes bytes of red, green and blue. Null when
// there is no picture or it can't be converted.
QImage BmpSource(const QImage& image)
{
    if (image.isNull() || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_RGB888);
}

// Hands the picture (from BmpSource, not null) on as a 24-bit Windows bitmap: the headers,
// then the rows from the bottom up, each padded to four bytes, a few rows at a time. False
// once write has failed; nothing more is handed on then.
bool WriteBmp24(const QImage& src, const std::function<bool(QByteArrayView)>& write)
{
    const bool rgb32 = src.format() == QImage::Format_RGB32;
    const int w = src.width();
    const int h = src.height();
    const qsizetype rowBytes = BmpRowBytes(w);
    const qint64 pixelBytes = qint64(rowBytes) * h;

    char head[kBmpHeaderBytes] = {};
    head[0] = 'B';
    head[1] = 'M';
    qToLittleEndian<quint32>(quint32(kBmpHeaderBytes + pixelBytes), head + 2);
    qToLittleEndian<quint32>(kBmpHeaderBytes, head + 10);
    qToLittleEndian<quint32>(40, head + 14);
    qToLittleEndian<qint32>(w, head + 18);
    qToLittleEndian<qint32>(h, head + 22);
    qToLittleEndian<quint16>(1, head + 26);
    qToLittleEndian<quint16>(24, head + 28);
    qToLittleEndian<quint32>(quint32(pixelBytes), head + 34);
    qToLittleEndian<qint32>(src.dotsPerMeterX(), head + 38);
    qToLittleEndian<qint32>(src.dotsPerMeterY(), head + 42);
    if (!write(QByteArrayView(head, kBmpHeaderBytes)))
        return false;

    const int rowsPerPiece = int(std::max<qsizetype>(1, kBmpPieceBytes / std::max<qsizetype>(rowBytes, 1)));
    QByteArray piece;
    piece.reserve(qsizetype(std::min(h, rowsPerPiece)) * rowBytes);
    for (int y = h - 1; y >= 0; --y) {
        const qsizetype at = piece.size();
        piece.resize(at + rowBytes);
        uchar* out = reinterpret_cast<uchar*>(piece.data()) + at;
        if (rgb32) {
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                *out++ = uchar(qBlue(in[x]));
                *out++ = uchar(qGreen(in[x]));
                *out++ = uchar(qRed(in[x]));
            }
        } else {
            const uchar* in = src.constScanLine(y);
            for (int x = 0; x < w; ++x, in += 3) {
                *out++ = in[2];
                *out++ = in[1];
                *out++ = in[0];
            }
        }
        for (qsizetype pad = qsizetype(w) * 3; pad < rowBytes; ++pad)
            *out++ = 0;
        if (piece.size() + rowBytes > kBmpPieceBytes || y == 0) {
            if (!write(QByteArrayView(piece)))
                return false;
            piece.resize(0);
        }
    }
    return true;
}

} // namespace

bool ZumenImageFits(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    if (size.width() > kMaxZumenImageSide || size.height() > kMaxZumenImageSide)
        return false;
    return qint64(size.width()) * size.height() * 4 <= kMaxZumenImageBytes;
}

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
    // Three bytes a pixel, no alpha: the form every reader of drawing bitmaps takes.
    const QImage src = BmpSource(image);
    if (src.isNull())
        return {};
    QByteArray bytes;
    bytes.reserve(kBmpHeaderBytes + BmpRowBytes(src.width()) * src.height());
    WriteBmp24(src, [&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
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
    const QImage src = BmpSource(image);
    if (src.isNull()) {
        ReportWriteFailure(path);
        return false;
    }
    // The project folder normally exists; a missing one is made rather than losing the image.
    MakeFolders(QFileInfo(path).absolutePath());
    return SafeWritePieces(path, [&src](const PieceWriter& write) { WriteBmp24(src, write); });
}

bool LoadZumenImage(const QString& path, QImage& out)
{
    out = QImage();
    if (path.isEmpty())
        return false;
    // A plain file only: a FIFO or a device there would keep the reader waiting. The kind of
    // picture is known by its bytes.
    QFile file;
    if (OpenPlainFile(path, file) != ReadStatus::Ok) {
        ReportReadFailure(path);
        return false;
    }
    QImageReader reader(&file);
    // The size the file states is known before anything is decoded: a picture larger than a
    // drawing may be is refused without taking its memory.
    const QSize stated = reader.size();
    if (stated.isValid() && !ZumenImageFits(stated)) {
        ReportReadFailure(path);
        return false;
    }
    // The reader's own limit (program-wide; the drawings are the largest pictures the
    // program reads) is at least what a drawing may take.
    const int limitMb = int(kMaxZumenImageBytes >> 20);
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < limitMb)
        QImageReader::setAllocationLimit(limitMb);
    QImage loaded = reader.read();
    if (loaded.isNull() || !ZumenImageFits(loaded.size())) {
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
    for (int i : MainDList.OfDrawing(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status == kStatusAlive && r.ZumenNo == zumenNo && r.Name == kScaleName) {
            MainDList[i].Status = kStatusDel;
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
    // The table file stores the name cleaned, its look-alikes in their stored form; the slot
    // holds it so from the start, so that the list shown, the table in memory and the file
    // read the same.
    const QString cleaned = StoredName(name);
    if (slot < 1 || slot > kZumenSlots || slot > ZumenList.size() || cleaned.isEmpty()) {
        RestoreZumenScale(dropped);
        return false;
    }
    const QString rawPath = ZumenImagePath(slot);
    // A picture the drawing's editor could never open is not registered: its file would
    // answer every opening with the read-failure message.
    if (!image.isNull() && !ZumenImageFits(image.size())) {
        ReportReadFailure(rawPath.isEmpty() ? TreePath({QStringLiteral("Data"), BukkenName}) : rawPath);
        RestoreZumenScale(dropped);
        return false;
    }
    // The picture the slot had, to be put back should a later file of the registration
    // fail.
    const QString picturePath = rawPath.isEmpty() ? QString() : ResolveCase(rawPath);
    QByteArray oldPicture;
    bool hadPicture = false;
    if (!picturePath.isEmpty() && QFileInfo(picturePath).isFile()) {
        QFile f;
        if (OpenPlainFile(picturePath, f) != ReadStatus::Ok) {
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
