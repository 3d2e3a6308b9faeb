/*
 * Steers incoming bytes either straight into the response's body or through the parser. A caller
 * fills room() and then reports to received(), or hands bytes already in memory to feed(). Both
 * paths share m_bodyRoom, which records where the last room lay, so received() must follow the
 * room it reports on.
 */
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
    // Empty when no plain body is ahead or the body gives no room; the bytes then go through the
    // parser.
    const std::span<char> body =
        ahead > 0 ? m_response.body().room(static_cast<qsizetype>(ahead)) : std::span<char>();
    m_bodyRoom = !body.empty();
    return body;
}

std::span<char> ResponseReader::room()
{
    if (const std::span<char> body = bodyRoom(); !body.empty())
        return body;
    // Made at first need and reused; feed() never needs it.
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
    // These bytes bypassed the parser, so it must be told of them to keep its count of the body
    // right.
    m_parser.plainBodyTaken(bytes);
    return bytes;
}

qsizetype ResponseReader::feed(QByteArrayView bytes)
{
    qsizetype taken = 0;
    while (taken < bytes.size() && !ended()) {
        const QByteArrayView rest = bytes.sliced(taken);
        const std::span<char> body = bodyRoom();
        // Bytes in memory need no buffer of the reader's: the parser reads them where they lie.
        if (body.empty())
            return taken + m_parser.feed(rest);
        const qsizetype size = std::min(qsizetype(body.size()), rest.size());
        std::memcpy(body.data(), rest.data(), static_cast<std::size_t>(size));
        taken += received(size);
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
    // Failure counts as an end too, which stops feed() and feedAll() from offering further bytes.
    return phase == HttpResponseParser::Phase::Complete ||
           phase == HttpResponseParser::Phase::Failed;
}
