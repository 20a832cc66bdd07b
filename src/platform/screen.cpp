/*
 * Reads the primary screen's pixel size and checks it against the smallest screen the window
 * layouts are made for.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tv {

QSize PrimaryScreenPixels()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

bool ScreenLargeEnough(QSize screen)
{
    return screen.width() >= kMinScreenWidth && screen.height() >= kMinScreenHeight;
}

} // namespace tv
