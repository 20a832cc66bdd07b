#include "platform/cursors.h"

#include "platform/core/datatree.h"
#include "platform/core/textfile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

namespace tv {

namespace {

// A cursor file holds one or a few small pictures; anything far larger is no cursor.
constexpr qint64 kMaxCursorBytes = 1 << 20;

// The .cur header: an icon directory (reserved 0, type 2, count) and, for its first
// picture, a 16-byte entry whose bytes 4 to 7 are the hot spot x and y.
constexpr int kDirBytes = 6;
constexpr int kEntryBytes = 16;

quint16 ReadU16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

bool ReadHotSpot(const QByteArray& bytes, int& x, int& y)
{
    if (bytes.size() < kDirBytes + kEntryBytes)
        return false;
    if (ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 2 || ReadU16(bytes, 4) < 1)
        return false;
    x = ReadU16(bytes, kDirBytes + 4);
    y = ReadU16(bytes, kDirBytes + 6);
    return true;
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

} // namespace

QCursor LoadTreeCursor(const QString& fileName)
{
    const QCursor fallback(Qt::CrossCursor);
    if (!IsPlainFileName(fileName))
        return fallback;
    QFile file;
    if (OpenPlainFile(TreePath({QStringLiteral("set"), fileName}), file) != ReadStatus::Ok
        || file.size() > kMaxCursorBytes)
        return fallback;
    const QByteArray bytes = file.readAll();

    int hotX = 0;
    int hotY = 0;
    if (!ReadHotSpot(bytes, hotX, hotY))
        return fallback;

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "cur");
    const QImage image = reader.read();
    if (image.isNull())
        return fallback;

    // A hot spot outside the picture would leave the pointer's point off the cursor.
    if (hotX >= image.width() || hotY >= image.height()) {
        hotX = image.width() / 2;
        hotY = image.height() / 2;
    }
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

} // namespace tv
