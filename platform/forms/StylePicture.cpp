#include "StylePicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

#include <cstddef>

namespace
{

// QPixmap writes the numbers of its cache names a byte at a time from the lowest, each byte as
// two hexadecimal digits, the low one first.
template <typename Number> QString bytesInHex(Number number)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&number);
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        text += QLatin1Char(digits[bytes[i] & 0xf]);
        text += QLatin1Char(digits[bytes[i] >> 4]);
    }
    return text;
}

} // namespace

void StylePicture::cache(const QString &resource)
{
    if (!cacheNamesChecked)
        return;
    const QString key = cacheKey(resource);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

// The file's path, its time and size, and the kind of pixmap (0, an ordinary one).
QString StylePicture::cacheKey(const QString &resource)
{
    const QFileInfo file(resource);
    return QLatin1String("qt_pixmap") + file.absoluteFilePath() +
           bytesInHex(static_cast<quint32>(file.lastModified().toSecsSinceEpoch())) +
           bytesInHex(static_cast<quint64>(file.size())) + bytesInHex(quint32{0});
}
