#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QRgb>
#include <QSize>

#include <optional>

// Where the pixels of an uncompressed 24-bit BMP file lie, so that single pixels can be read
// without decoding the file.
class BmpPixels
{
public:
    // The layout of the file, or nothing when it is another kind of BMP or is cut short.
    static std::optional<BmpPixels> of(const QByteArray &file);

    QSize size() const { return {m_width, m_height}; }
    // Row 0 is the top row.
    QRgb pixel(int x, int y) const;
    // The bytes of row y, padding included.
    QByteArrayView row(int y) const;
    // The bytes of all rows.
    QByteArrayView rows() const;

private:
    BmpPixels(const QByteArray &file, qsizetype offset, int width, int height, bool topDown);

    QByteArray m_file;
    qsizetype m_offset = 0;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_topDown = false;
};
