#include "TBitmap.h"

#include "MappingRelease.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>

namespace
{

quint64 nextSerial()
{
    static quint64 last = 0;
    return ++last;
}

// The picture row or column under the centre of drawn pixel i of drawn, for a picture source
// pixels long.
int sourceIndex(int i, int drawn, int source)
{
    return static_cast<int>((2 * qint64{i} + 1) * source / (2 * qint64{drawn}));
}

// Before each row, rowRead(picture row) is told which picture row is read.
template <typename PixelAt, typename RowRead>
QImage sample(QSize source, QSize size, PixelAt pixelAt, RowRead rowRead)
{
    QImage out(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        const int sourceY = sourceIndex(y, size.height(), source.height());
        rowRead(sourceY);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = pixelAt(sourceIndex(x, size.width(), source.width()), sourceY);
    }
    return out;
}

// The size the header of a BMP file gives, or an empty size when it is none. An uncompressed
// 24-bit file is read here; only other kinds take Qt's image reader, whose first use loads the
// image format plugins.
QSize headerSize(const QByteArray &bmp)
{
    if (const auto file = BmpPixels::of(bmp))
        return file->size();
    QBuffer buffer;
    buffer.setData(bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    if (!reader.canRead())
        return {};
    // The header of a file stored top row first gives its height negative.
    return {reader.size().width(), std::abs(reader.size().height())};
}

} // namespace

bool TBitmap::loadFromData(const QByteArray &bmp)
{
    const QSize size = headerSize(bmp);
    if (size.isEmpty())
        return false;
    m_pixels = std::make_shared<Pixels>(Pixels{bmp, {}, size, nextSerial()});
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

QSize TBitmap::size() const
{
    return m_pixels ? m_pixels->size : QSize();
}

quint64 TBitmap::serial() const
{
    return m_pixels ? m_pixels->serial : 0;
}

std::optional<BmpPixels> TBitmap::undecoded() const
{
    if (!m_pixels || m_pixels->file.isNull())
        return std::nullopt;
    return BmpPixels::of(m_pixels->file);
}

QImage TBitmap::sampled(QSize size) const
{
    if (size.isEmpty())
        return {};
    if (const auto file = undecoded()) {
        // A file compiled into the program stays where it is; what the sampling has read is
        // given back as it goes.
        MappingRelease release(file->rows());
        return sample(
            file->size(), size, [&](int x, int y) { return file->pixel(x, y); },
            [&](int y) { release.reading(file->row(y)); });
    }
    const QImage &pixels = image();
    if (pixels.isNull())
        return {};
    return sample(
        pixels.size(), size, [&](int x, int y) { return pixels.pixel(x, y); }, [](int) {});
}

QRgb TBitmap::transparentColor() const
{
    if (const auto file = undecoded())
        return file->pixel(0, file->size().height() - 1);
    const QImage &pixels = image();
    if (pixels.isNull() || pixels.depth() == 1)
        return qRgb(255, 255, 255);
    return pixels.pixel(0, pixels.height() - 1) | 0xff000000u;
}
