#pragma once

#include <QByteArray>
#include <QImage>

// Writes a picture as the oldest BMP form: the 12-byte core header, 24 bits per pixel, no
// palette, rows from bottom to top, each padded to a multiple of 4 bytes.
class BmpWriter
{
public:
    static QByteArray encode(const QImage &image);
};
