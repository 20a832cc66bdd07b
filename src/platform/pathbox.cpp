#include "platform/pathbox.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace tv {

namespace {
constexpr int kPadding = 2;
}

PathBox::PathBox(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void PathBox::setPath(const QString& path)
{
    path_ = path;
    setToolTip(QDir::toNativeSeparators(path));
    update();
}

int PathBox::textWidth() const { return std::max(0, contentsRect().width() - 2 * kPadding); }

int PathBox::neededHeight() const
{
    return 2 * fontMetrics().height() + 2 * kPadding + 2 * frameWidth();
}

QStringList PathBox::shownLines() const
{
    if (path_.isEmpty())
        return {};
    const QFileInfo info(path_);
    QString folder = QDir::toNativeSeparators(info.path());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    const QString name = info.fileName();
    const QFontMetrics metrics = fontMetrics();
    const int width = textWidth();
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    if (fits(name))
        return {metrics.elidedText(folder, Qt::ElideMiddle, width), name};

    // The name needs both lines: its end fills the second, its beginning follows what fits
    // of the folder on the first. It breaks after the first "_", "-", "." or blank that
    // leaves each part a line, else after the first character that does, so that the
    // folder keeps the most room.
    qsizetype any = -1;
    for (qsizetype at = 1; at < name.size(); ++at) {
        if (name.at(at).isLowSurrogate())
            continue;
        const QString head = name.left(at);
        if (!fits(head))
            break;
        if (!fits(name.mid(at)))
            continue;
        if (any < 0)
            any = at;
        const QChar last = name.at(at - 1);
        if (last == QLatin1Char('_') || last == QLatin1Char('-') || last == QLatin1Char('.') || last.isSpace()) {
            any = at;
            break;
        }
    }
    if (any > 0) {
        const QString head = name.left(any);
        int room = width - metrics.horizontalAdvance(head);
        QString first = metrics.elidedText(folder, Qt::ElideMiddle, room) + head;
        while (!fits(first) && room > 0)
            first = metrics.elidedText(folder, Qt::ElideMiddle, --room) + head;
        return {first, name.mid(any)};
    }

    // The name alone is too long for the box: its beginning, then "…" and its end.
    const QString ellipsis(QChar(0x2026));
    qsizetype headSize = 0;
    while (headSize < name.size() && fits(name.left(headSize + 1)))
        ++headSize;
    if (headSize > 0 && headSize < name.size() && name.at(headSize).isLowSurrogate())
        --headSize;
    qsizetype tailSize = 0;
    while (tailSize < name.size() - headSize && fits(ellipsis + name.right(tailSize + 1)))
        ++tailSize;
    if (tailSize > 0 && tailSize < name.size() && name.at(name.size() - tailSize).isLowSurrogate())
        --tailSize;
    return {name.left(headSize), ellipsis + name.right(tailSize)};
}

void PathBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect().adjusted(kPadding, 0, -kPadding, 0);
    const int lineHeight = fontMetrics().height();
    const QStringList lines = shownLines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(area.left(), area.top() + kPadding + int(i) * lineHeight, area.width(),
                               lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}

} // namespace tv
