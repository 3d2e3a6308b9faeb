#include "ResponseReader.h"

#include <algorithm>
#include <cstring>

ResponseReader::ResponseReader(const HttpLimits &limits, HttpResponse::CookieTaker takeCookie)
    : m_response(limits.bodyBytes, std::move(takeCookie)), m_parser(m_response, limits)
{
}

std::span<char> ResponseReader::bodyRoom()
{
    const qint64 ahead = std::min<qint64>(m_parser.plainBodyAhead(), receiveBytes);
    return ahead > 0 ? m_response.bodyRoom(static_cast<qsizetype>(ahead)) : std::span<char>();
}

std::span<char> ResponseReader::room()
{
    m_room = bodyRoom();
    if (!m_room.empty())
        return m_room;
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(receiveBytes));
    m_room = {m_buffer.get(), static_cast<std::size_t>(receiveBytes)};
    return m_room;
}

qsizetype ResponseReader::received(qsizetype bytes)
{
    // Room of the body's that nothing came into is given back, so that the body ends where its
    // bytes do, whatever comes next.
    if (bytes == 0 && m_room.data() != m_buffer.get())
        m_response.bodyRoom(0);
    return m_parser.feed(QByteArrayView(m_room.data(), bytes));
}

qsizetype ResponseReader::feed(QByteArrayView bytes)
{
    qsizetype taken = 0;
    while (taken < bytes.size() && !ended()) {
        const QByteArrayView rest = bytes.sliced(taken);
        m_room = bodyRoom();
        // Bytes in memory need no buffer of the reader's: the parser reads them where they lie.
        if (m_room.empty())
            return taken + m_parser.feed(rest);
        const qsizetype size = std::min(qsizetype(m_room.size()), rest.size());
        std::memcpy(m_room.data(), rest.data(), static_cast<std::size_t>(size));
        taken += received(size);
    }
    return taken;
}

void ResponseReader::feedAll(std::span<const QByteArrayView> pieces)
{
    for (const QByteArrayView piece : pieces) {
        if (ended())
            break;
        feed(piece);
    }
}

bool ResponseReader::ended() const
{
    const HttpResponseParser::Phase phase = m_parser.phase();
    return phase == HttpResponseParser::Phase::Complete ||
           phase == HttpResponseParser::Phase::Failed;
}
