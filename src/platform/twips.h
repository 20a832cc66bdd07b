#pragma once
// Window layouts are given in twips, fifteen to a screen pixel.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tv {

constexpr int kTwipsPerPixel = 15;
// Millimetre scale modes: 56.7 twips to the millimetre.
constexpr double kTwipsPerMm = 56.7;

// Twips to pixels, truncating as the screen grid does.
constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QPoint TwipsPoint(int x, int y) { return QPoint(TwipsToPixels(x), TwipsToPixels(y)); }
inline QSize TwipsSize(int w, int h) { return QSize(TwipsToPixels(w), TwipsToPixels(h)); }
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsPoint(left, top), TwipsSize(width, height));
}

} // namespace tv
