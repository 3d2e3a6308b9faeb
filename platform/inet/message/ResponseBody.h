#pragma once

#include <QByteArray>

#include <span>

// The body of a response as it comes: bytes appended, or received by the caller straight into
// room it asks for and then appended where they lie, which keeps them without a copy; once
// discarded, nothing is kept. A body of announced length is given that room at its first byte,
// within the limit; any other grows fourfold, up to the limit, so that a large body is copied
// into new room a few times, not a dozen.
class ResponseBody
{
public:
    explicit ResponseBody(qint64 limit) : m_limit(limit) {}

    // The length the response announces; the room is made for it when the first byte comes, so
    // that a body discarded before then takes none.
    void expect(qint64 bytes) { m_expected = bytes; }

    // Room for up to atMost further bytes, to be handed to append() where they lie; empty once
    // discarded. Room given before and not appended is given again.
    std::span<char> prepare(qsizetype atMost);
    // The next bytes: from the start of the room prepare() gave they are kept where they are;
    // from memory of the caller's own, copied after the bytes before them.
    void append(QByteArrayView bytes);
    // From now on the bytes are not kept.
    void discard();

    const QByteArray &bytes() const { return m_bytes; }

private:
    // The bytes lie at the start of the room that prepare() gave.
    bool inRoom(QByteArrayView bytes) const;
    // Makes room for `needed` bytes in all.
    void grow(qsizetype needed);

    qint64 m_limit;
    qint64 m_expected = 0;
    bool m_kept = true;
    // Where the room that prepare() gave begins, while it is not yet appended.
    qsizetype m_roomAt = 0;
    bool m_roomOpen = false;
    QByteArray m_bytes;
};
