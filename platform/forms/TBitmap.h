#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>

// A device-independent bitmap. It keeps the BMP file and decodes the pixels when they are
// first asked for, so a bitmap that is never drawn costs only its file. Copies share the file
// and the decoded pixels; they would be copied only when one side changed them, which the
// program never does.
class TBitmap
{
public:
    // Takes a BMP file, checking its header; returns false and keeps the earlier bitmap when
    // it is not one.
    bool loadFromData(const QByteArray &bmp);

    // The pixels, decoded on the first call; none for an empty bitmap.
    const QImage &image() const;

    // The colour left out when the bitmap is drawn transparently: that of the bottom-left
    // pixel, or white for a monochrome bitmap.
    QRgb transparentColor() const;

private:
    struct Pixels {
        QByteArray file;
        QImage image;
    };

    std::shared_ptr<Pixels> m_pixels;
};
