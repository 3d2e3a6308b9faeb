#include "TBitmap.h"

bool TBitmap::loadFromData(const QByteArray &bmp)
{
    QImage decoded = QImage::fromData(bmp, "BMP");
    if (decoded.isNull())
        return false;
    m_image = std::move(decoded);
    return true;
}

QRgb TBitmap::transparentColor() const
{
    if (m_image.isNull() || m_image.depth() == 1)
        return qRgb(255, 255, 255);
    return m_image.pixel(0, m_image.height() - 1) | 0xff000000u;
}
