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
    const QFontMetrics metrics = fontMetrics();
    const int width = textWidth();
    return {metrics.elidedText(folder, Qt::ElideMiddle, width),
            metrics.elidedText(info.fileName(), Qt::ElideMiddle, width)};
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
