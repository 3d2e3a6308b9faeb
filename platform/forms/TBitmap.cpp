#include "TBitmap.h"

#include <QBuffer>
#include <QImageReader>

bool TBitmap::loadFromData(const QByteArray &bmp)
{
    QBuffer buffer;
    buffer.setData(bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    if (!reader.canRead() || reader.size().isEmpty())
        return false;
    m_pixels = std::make_shared<Pixels>(Pixels{bmp, {}});
    return true;
}

const QImage &TBitmap::image() const
{
    static const QImage none;
    if (!m_pixels)
        return none;
    if (!m_pixels->file.isNull()) {
        m_pixels->image = QImage::fromData(m_pixels->file, "BMP");
        m_pixels->file = QByteArray();
    }
    return m_pixels->image;
}

QRgb TBitmap::transparentColor() const
{
    const QImage &pixels = image();
    if (pixels.isNull() || pixels.depth() == 1)
        return qRgb(255, 255, 255);
    return pixels.pixel(0, pixels.height() - 1) | 0xff000000u;
}
