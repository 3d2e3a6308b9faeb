#pragma once

#include <QByteArray>

#include <span>

// The body of a response as it comes: bytes appended, or written by the caller straight into
// room it asks for, or counted and thrown away once discarded. The room grows fourfold, up to
// a limit, so that a large page is copied into new room a few times, not a dozen, and where
// untouched room is free it takes the whole limit once it is large; its memory comes from
// PageMemory.
class PageBody
{
public:
    explicit PageBody(qint64 limit) : m_limit(limit) {}

    void append(QByteArrayView bytes);
    // Room for up to atMost further bytes, to be told with written(); empty once discarded.
    // Room given before and not written is given again.
    std::span<char> room(qsizetype atMost);
    void written(qsizetype bytes);
    // From now on the bytes are not kept.
    void discard();

    const QByteArray &bytes() const { return m_bytes; }

private:
    // Makes room for `needed` bytes in all.
    void grow(qsizetype needed);

    qint64 m_limit;
    bool m_kept = true;
    // Where the room that room() gave begins, while it is not yet written.
    qsizetype m_roomAt = 0;
    bool m_roomOpen = false;
    QByteArray m_bytes;
};
