#pragma once

#include "BmpPixels.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>

// A device-independent bitmap. It keeps the BMP file and decodes it only when all its pixels
// are asked for; drawing an uncompressed 24-bit file reads just the pixels drawn. Copies share
// the file and the decoded pixels; they would be copied only when one side changed them, which
// the program never does.
class TBitmap
{
public:
    // Takes a BMP file, checking its header; returns false and keeps the earlier bitmap when
    // it is not one.
    bool loadFromData(const QByteArray &bmp);

    // The pixels, decoded on the first call; none for an empty bitmap.
    const QImage &image() const;
    // The size the file's header gives; known without decoding.
    QSize size() const;

    // The bitmap stretched to the given size by nearest-neighbour sampling: each drawn pixel
    // takes the picture pixel under its centre. An uncompressed 24-bit file not yet decoded is
    // sampled where it lies, without decoding the rest of it.
    QImage sampled(QSize size) const;

    // The colour left out when the bitmap is drawn transparently: that of the bottom-left
    // pixel, or white for a monochrome bitmap.
    QRgb transparentColor() const;

    // Tells one loaded file from another; copies share it. 0 for an empty bitmap.
    quint64 serial() const;

private:
    struct Pixels {
        QByteArray file;
        QImage image;
        QSize size;
        quint64 serial = 0;
    };

    // The file's pixels where they lie, while it is not decoded and is of the kind that can be
    // read so.
    std::optional<BmpPixels> undecoded() const;

    std::shared_ptr<Pixels> m_pixels;
};
