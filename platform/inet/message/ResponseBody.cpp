#include "ResponseBody.h"

#include <algorithm>
#include <utility>

std::span<char> ResponseBody::prepare(qsizetype atMost)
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

bool ResponseBody::inRoom(QByteArrayView bytes) const
{
    return m_roomOpen && bytes.data() == m_bytes.constData() + m_roomAt &&
           bytes.size() <= m_bytes.size() - m_roomAt;
}

void ResponseBody::append(QByteArrayView bytes)
{
    if (!m_kept)
        return;
    if (inRoom(bytes)) {
        // Received where they are to be kept.
        m_roomOpen = false;
        m_bytes.truncate(m_roomAt + bytes.size());
        return;
    }
    if (std::exchange(m_roomOpen, false))
        m_bytes.truncate(m_roomAt);
    grow(m_bytes.size() + bytes.size());
    m_bytes.append(bytes);
}

void ResponseBody::discard()
{
    m_kept = false;
    m_roomOpen = false;
    m_bytes = QByteArray();
}

// Room for the announced length, when it holds what is needed; otherwise fourfold what there
// was. Never beyond the limit, unless more is needed: the parser, not the room, enforces the
// limit.
void ResponseBody::grow(qsizetype needed)
{
    if (needed <= m_bytes.capacity())
        return;
    const qint64 wanted = needed <= m_expected ? m_expected : m_bytes.capacity() * qint64{4};
    const qint64 room = std::max<qint64>(std::min(wanted, m_limit), needed);
    // Grown where it lies when the system can: a large body's room is then moved by its address,
    // not copied, and the old room and the new are never both taken.
    m_bytes.reserve(static_cast<qsizetype>(room));
}
