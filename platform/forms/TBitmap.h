#pragma once

#include <QByteArray>
#include <QImage>

// A device-independent bitmap. Copies share the pixel data; they would be copied only when
// one side changed them, which the program never does.
class TBitmap
{
public:
    // Decodes a BMP file; returns false and keeps the earlier pixels when it is not one.
    bool loadFromData(const QByteArray &bmp);

    const QImage &image() const { return m_image; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    bool isEmpty() const { return m_image.isNull(); }

    // The colour left out when the bitmap is drawn transparently: that of the bottom-left
    // pixel, or white for a monochrome bitmap.
    QRgb transparentColor() const;

private:
    QImage m_image;
};
