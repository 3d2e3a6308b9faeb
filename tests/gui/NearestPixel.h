#pragma once

#include <QImage>

#include <cmath>

// The picture pixel a picture box shows at (x, y) when it draws the picture at the given size:
// the one under the centre of the drawn pixel.
inline QRgb nearestPixel(const QImage &picture, QSize drawn, int x, int y)
{
    const double sx = (x + 0.5) * picture.width() / drawn.width();
    const double sy = (y + 0.5) * picture.height() / drawn.height();
    return picture.pixel(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)));
}
