/*
 * Judges whether one connection may carry a further request. startRequest marks it in use,
 * responseRead settles the verdict from the parser, the surplus flag and the connection's state,
 * and servesAgain weighs that verdict with host and port before the next request.
 */
#include "KeptConnection.h"

#include "platform/inet/message/HttpResponseParser.h"

const char *KeptConnection::describe(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Reusable:
        return "reusable";
    case Verdict::None:
        return "no connection";
    case Verdict::InUse:
        return "the response was not read to its end";
    case Verdict::CutShort:
        return "closed before the body's Content-Length";
    case Verdict::Refused:
        return "the response does not allow another request";
    case Verdict::Surplus:
        return "bytes came past the end of the response";
    case Verdict::Broken:
        return "no longer connected";
    }
    return "unknown";
}

void KeptConnection::keep(std::unique_ptr<Connection> connection, const QByteArray &host, int port)
{
    // The verdict is left alone here, so after close() it stays None until startRequest.
    m_connection = std::move(connection);
    m_host = host;
    m_port = port;
}

void KeptConnection::startRequest()
{
    m_surplus = false;
    m_verdict = Verdict::InUse;
}

bool KeptConnection::servesAgain(const QByteArray &host, int port)
{
    // The verdict is tested first, so the system is asked only about a connection that is held and
    // was read to its end.
    return reusable() && m_host == host && m_port == port && m_connection->pollIdle();
}

void KeptConnection::responseRead(const HttpResponseParser &parser)
{
    // A response not read to its end leaves the connection in use.
    if (m_verdict != Verdict::InUse || parser.phase() != HttpResponseParser::Phase::Complete)
        return;
    // The first reason that applies is kept: a body cut short is reported as that, even when the
    // connection is no longer connected either.
    if (parser.bodyCutShort())
        m_verdict = Verdict::CutShort;
    else if (!parser.allowsReuse())
        m_verdict = Verdict::Refused;
    else if (m_surplus)
        m_verdict = Verdict::Surplus;
    else if (m_connection->state() != Connection::State::Connected)
        m_verdict = Verdict::Broken;
    else
        m_verdict = Verdict::Reusable;
}

void KeptConnection::close()
{
    m_connection.reset();
    m_verdict = Verdict::None;
}
