#pragma once
#include <QSize>

namespace tv {

// The primary screen's size in pixels (the pixels the window layouts are measured in);
// an empty size when no screen is known.
QSize PrimaryScreenPixels();

// The smallest screen the windows are laid out for.
constexpr int kMinScreenWidth = 1280;
constexpr int kMinScreenHeight = 1024;

// True when the primary screen is at least kMinScreenWidth x kMinScreenHeight.
bool ScreenLargeEnough(QSize screen);

} // namespace tv
