/*
 * Turns a QImage into BMP bytes in memory: the picture becomes 24-bit RGB, two headers are
 * appended field by field in little-endian order, and the pixel rows follow.
 */
#include "BmpWriter.h"

#include <QtEndian>

namespace
{

constexpr int fileHeaderSize = 14;
constexpr int coreHeaderSize = 12;

void append16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

void append32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

} // namespace

QByteArray BmpWriter::encode(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rounds up to a multiple of 4: a width of 5 gives 15 bytes of pixels and a row of 16.
    const int rowBytes = (rgb.width() * 3 + 3) / 4 * 4;
    const int offset = fileHeaderSize + coreHeaderSize;
    QByteArray out;
    out.reserve(offset + rowBytes * rgb.height());
    out.append("BM");
    append32(out, static_cast<quint32>(offset + rowBytes * rgb.height()));
    append32(out, 0);
    append32(out, offset);
    append32(out, coreHeaderSize);
    append16(out, static_cast<quint16>(rgb.width()));
    append16(out, static_cast<quint16>(rgb.height()));
    append16(out, 1);
    append16(out, 24);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        // Zero-filled, so the padding needs no writing.
        QByteArray row(rowBytes, '\0');
        for (qsizetype x = 0; x < rgb.width(); ++x) {
            // QImage holds red, green, blue; BMP wants blue first, so the ends swap.
            row[3 * x] = static_cast<char>(line[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(line[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(line[3 * x]);
        }
        out.append(row);
    }
    return out;
}
