#include "PageBody.h"

#include "PageMemory.h"

#include <algorithm>

void PageBody::append(QByteArrayView bytes)
{
    if (!m_kept)
        return;
    grow(m_bytes.size() + bytes.size());
    m_bytes.append(bytes);
}

std::span<char> PageBody::room(qsizetype atMost)
{
    if (!m_kept)
        return {};
    if (m_roomOpen)
        m_bytes.truncate(m_roomAt);
    m_roomAt = m_bytes.size();
    m_roomOpen = true;
    grow(m_roomAt + atMost);
    m_bytes.resize(m_roomAt + atMost);
    return {m_bytes.data() + m_roomAt, static_cast<std::size_t>(atMost)};
}

void PageBody::written(qsizetype bytes)
{
    if (!m_roomOpen)
        return;
    m_roomOpen = false;
    m_bytes.truncate(m_roomAt + bytes);
}

void PageBody::discard()
{
    m_kept = false;
    m_roomOpen = false;
    m_bytes = QByteArray();
}

// Room grows fourfold as the bytes come, up to the body's limit. Once it is large enough that
// room never written takes no memory, it is all of the limit at once: a large page is then
// copied into new room twice at its start, and never again. Room not yet written takes no
// memory beyond the page of memory being written.
void PageBody::grow(qsizetype needed)
{
    if (needed <= m_bytes.capacity())
        return;
    qint64 room = std::max<qint64>(needed, m_bytes.capacity() * qint64{4});
    if (PageMemory::untouchedRoomIsFreeFrom >= 0 && room >= PageMemory::untouchedRoomIsFreeFrom)
        room = m_limit;
    room = std::max<qint64>(std::min(room, m_limit), needed);
    QByteArray grown = PageMemory::room(static_cast<qsizetype>(room));
    grown.append(QByteArrayView(m_bytes));
    m_bytes = std::move(grown);
}
