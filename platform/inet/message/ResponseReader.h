#pragma once

#include "HttpResponse.h"
#include "HttpResponseParser.h"
#include "platform/inet/rules/HttpLimits.h"

#include <QByteArrayView>

#include <memory>
#include <span>

// One response read from a connection: the reader owns the parser, the response it fills and
// the room the next bytes are received into, and is the only way bytes go from a connection
// into a response. Every byte received goes through the parser. Bytes that are plain body (the
// rest of a body of known length, or of a chunk) are received into the room the response
// offers, where the parser hands them on in place; all others into the reader's own buffer,
// made when first needed.
class ResponseReader
{
public:
    // The most one receive brings.
    static constexpr qsizetype receiveBytes = qsizetype{256} * 1024;

    explicit ResponseReader(const HttpLimits &limits = {},
                            HttpResponse::CookieTaker takeCookie = {});

    // Where the next bytes are to be received, at most receiveBytes of them; given again until
    // received() is told.
    std::span<char> room();
    // That many bytes were received into the room last given. Returns how many of them the
    // response took: fewer when it ended, or failed, before their end.
    qsizetype received(qsizetype bytes);
    // Bytes from memory, as a connection would bring them: plain body bytes into the body's
    // room, the others read by the parser where they lie; returns how many the response took.
    qsizetype feed(QByteArrayView bytes);
    // Feeds each piece in turn, as a connection would deliver them, until the response is
    // complete or has failed.
    void feedAll(std::span<const QByteArrayView> pieces);
    // The connection closed: the response ends here.
    void finish() { m_parser.finish(); }
    // The connection broke or fell silent: nothing more of the response will come.
    void interrupt() { m_parser.interrupt(); }
    // From now on the body's bytes are counted against the limit and thrown away.
    void discardBody() { m_response.body().discard(); }

    const HttpResponseParser &parser() const { return m_parser; }
    const HttpResponse &response() const { return m_response; }

private:
    // The response's room for the next bytes when they are plain body; empty otherwise.
    std::span<char> bodyRoom();
    bool ended() const;

    HttpResponse m_response;
    HttpResponseParser m_parser;
    std::unique_ptr<char[]> m_buffer;
    // The room last given.
    std::span<char> m_room;
};
