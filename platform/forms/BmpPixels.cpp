/*
 * Checks a BMP file's headers once, in of, then reads pixels straight from the kept bytes. The
 * constructor is reached only through those checks, so pixel, row and rows make none of their own;
 * callers must keep x and y within size().
 */
#include "BmpPixels.h"

namespace
{

const qsizetype fileHeaderSize = 14;
const quint32 coreHeaderSize = 12;
const quint32 infoHeaderSize = 40;

// Rows of 24-bit pixels are padded to whole 32-bit words.
qint64 strideOf(qint64 width)
{
    // Width 3 takes 9 bytes and is padded to 12; width 4 takes 12 and stays 12.
    return (width * 3 + 3) / 4 * 4;
}

// The little-endian unsigned number at the given place; the caller has checked the length.
template <typename T> T readAt(const QByteArray &file, qsizetype at)
{
    T value = 0;
    for (qsizetype i = qsizetype{sizeof(T)} - 1; i >= 0; --i)
        value = static_cast<T>(value << 8 | static_cast<uchar>(file.at(at + i)));
    return value;
}

} // namespace

std::optional<BmpPixels> BmpPixels::of(const QByteArray &file)
{
    // These 30 bytes cover every core header field read below, the last of which ends at byte 26.
    if (file.size() < fileHeaderSize + 16 || !file.startsWith("BM"))
        return std::nullopt;
    const quint32 offset = readAt<quint32>(file, 10);
    const quint32 headerSize = readAt<quint32>(file, fileHeaderSize);
    qint64 width = 0;
    qint64 height = 0;
    quint16 bitCount = 0;
    if (headerSize == coreHeaderSize) {
        width = readAt<quint16>(file, fileHeaderSize + 4);
        height = readAt<quint16>(file, fileHeaderSize + 6);
        bitCount = readAt<quint16>(file, fileHeaderSize + 10);
    } else if (headerSize >= infoHeaderSize && file.size() >= fileHeaderSize + infoHeaderSize) {
        width = static_cast<qint32>(readAt<quint32>(file, fileHeaderSize + 4));
        // Read as signed, since a negative height marks a file that stores its top row first.
        height = static_cast<qint32>(readAt<quint32>(file, fileHeaderSize + 8));
        bitCount = readAt<quint16>(file, fileHeaderSize + 14);
        if (readAt<quint32>(file, fileHeaderSize + 16) != 0) // compressed
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    // With both sides at most 32767, the casts to int below lose nothing.
    if (bitCount != 24 || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return std::nullopt;
    const qint64 stride = strideOf(width);
    // Every row must lie inside the file, after the headers; the slicing in rows depends on it.
    if (offset < fileHeaderSize + headerSize || offset + stride * height > file.size())
        return std::nullopt;
    return BmpPixels(file, offset, static_cast<int>(width), static_cast<int>(height), topDown);
}

BmpPixels::BmpPixels(const QByteArray &file, qsizetype offset, int width, int height, bool topDown)
    : m_file(file), m_offset(offset), m_stride(strideOf(width)), m_width(width), m_height(height),
      m_topDown(topDown)
{
}

QRgb BmpPixels::pixel(int x, int y) const
{
    const auto *bgr = reinterpret_cast<const uchar *>(row(y).data()) + qsizetype{x} * 3;
    return qRgb(bgr[2], bgr[1], bgr[0]);
}

QByteArrayView BmpPixels::row(int y) const
{
    // In a bottom-up file of height 10, row 0 is stored as row 9.
    const int stored = m_topDown ? y : m_height - 1 - y;
    return rows().sliced(stored * m_stride, m_stride);
}

QByteArrayView BmpPixels::rows() const
{
    return QByteArrayView(m_file).sliced(m_offset, m_height * m_stride);
}
