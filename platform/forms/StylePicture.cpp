#include "StylePicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

#include <cstddef>
#include <utility>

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

StylePicture::StylePicture(QString resource) : m_resource(std::move(resource)) {}

void StylePicture::cache() const
{
    const QString key = cacheKey();
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(m_resource, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

// The name QPixmap::load gives a file it has read: the file's path, its time and size, and the
// kind of pixmap (0, an ordinary one).
QString StylePicture::cacheKey() const
{
    const QFileInfo file(m_resource);
    return QLatin1String("qt_pixmap") + file.absoluteFilePath() +
           bytesInHex(static_cast<quint32>(file.lastModified().toSecsSinceEpoch())) +
           bytesInHex(static_cast<quint64>(file.size())) + bytesInHex(quint32{0});
}
