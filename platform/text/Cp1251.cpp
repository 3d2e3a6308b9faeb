/*
 * Converts text between Windows-1251 bytes and UTF-16, one byte for one unit in both directions,
 * so the result has the length of the source. ASCII maps to itself, the main Cyrillic letters by
 * an offset, and the bytes between through a table that encode searches backwards.
 */
#include "Cp1251.h"

#include <array>

namespace
{

// Bytes 0x80 to 0xBF; from 0xC0 on the code page runs straight through U+0410 to U+044F.
constexpr std::array<char16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char16_t cyrillicA = 0x0410;
constexpr unsigned char firstCyrillicByte = 0xC0;

char16_t decode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    // Byte 0xE0 lies 0x20 above the first letter and gives U+0430.
    if (byte >= firstCyrillicByte)
        return static_cast<char16_t>(cyrillicA + (byte - firstCyrillicByte));
    return upperHalf[byte - 0x80];
}

char encode(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<char>(unit);
    if (unit >= cyrillicA && unit < cyrillicA + 64)
        return static_cast<char>(firstCyrillicByte + (unit - cyrillicA));
    // The index is the distance from 0x80: U+20AC stands at 8 and gives 0x88.
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    // A character beyond U+FFFF takes two UTF-16 units and so gives two question marks.
    return '?';
}

} // namespace

QString Cp1251::toUnicode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray Cp1251::fromUnicode(const QString &text)
{
    // The array starts uninitialized, so the loop must write every byte.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = encode(text[i].unicode());
    return bytes;
}
