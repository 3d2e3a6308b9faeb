#pragma once

#include <QByteArrayView>
#include <QList>

// The bytes cut into pieces of the given size, the last one shorter, as a connection might
// deliver them.
inline QList<QByteArrayView> piecesOf(QByteArrayView bytes, qsizetype size)
{
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += size)
        pieces.append(bytes.sliced(at, std::min(size, bytes.size() - at)));
    return pieces;
}
