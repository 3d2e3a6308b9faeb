#include "ResponseReader.h"

#include <algorithm>
#include <cstring>

ResponseReader::ResponseReader(const HttpLimits &limits, HttpResponse::CookieTaker takeCookie)
    : m_response(limits.bodyBytes, std::move(takeCookie)), m_parser(m_response, limits)
{
}

std::span<char> ResponseReader::room()
{
    const qint64 ahead = std::min<qint64>(m_parser.plainBodyAhead(), receiveBytes);
    const std::span<char> body =
        ahead > 0 ? m_response.body().room(static_cast<qsizetype>(ahead)) : std::span<char>();
    m_bodyRoom = !body.empty();
    if (m_bodyRoom)
        return body;
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(receiveBytes));
    return {m_buffer.get(), static_cast<std::size_t>(receiveBytes)};
}

qsizetype ResponseReader::received(qsizetype bytes)
{
    if (!m_bodyRoom)
        return m_parser.feed(QByteArrayView(m_buffer.get(), bytes));
    m_bodyRoom = false;
    m_response.body().written(bytes);
    m_parser.plainBodyTaken(bytes);
    return bytes;
}

qsizetype ResponseReader::feed(QByteArrayView bytes)
{
    qsizetype taken = 0;
    for (qsizetype at = 0; at < bytes.size() && !ended();) {
        const std::span<char> into = room();
        const qsizetype size = std::min(qsizetype(into.size()), bytes.size() - at);
        std::memcpy(into.data(), bytes.data() + at, static_cast<std::size_t>(size));
        taken += received(size);
        at += size;
    }
    return taken;
}

qsizetype ResponseReader::feedAll(std::span<const QByteArrayView> pieces)
{
    qsizetype taken = 0;
    for (const QByteArrayView piece : pieces) {
        if (ended())
            break;
        taken += feed(piece);
    }
    return taken;
}

bool ResponseReader::ended() const
{
    const HttpResponseParser::Phase phase = m_parser.phase();
    return phase == HttpResponseParser::Phase::Complete ||
           phase == HttpResponseParser::Phase::Failed;
}
