#pragma once

#include <QByteArray>

// 9 MiB in which no run of bytes repeats within a room of the page, so that a piece copied to
// the wrong place, or lost when the room grows, shows.
constexpr qsizetype largeBodySize = 9 * 1024 * 1024 + 7;

inline QByteArray largeBody()
{
    QByteArray body(largeBodySize, Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}
