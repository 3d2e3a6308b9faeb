#pragma once

#include "platform/inet/net/Connection.h"

#include <QByteArray>

#include <memory>

class HttpResponseParser;

// The connection the client keeps between requests: where it goes, whether it may carry
// another request and, when it may not, why. A request marks it in use; only the response to
// that request read to its end, by a parser that allows reuse, with nothing after it, on a
// connection still open, makes it reusable again: a request that fails on it, wherever it
// fails, leaves it unusable.
class KeptConnection
{
public:
    enum class Verdict {
        Reusable,
        None,     // no connection is kept, or none that a request has gone on
        InUse,    // a request went on it and its response was not read to its end
        CutShort, // the server closed it before the body's Content-Length
        Refused,  // the response does not allow reuse (see HttpResponseParser::allowsReuse)
        Surplus,  // bytes came past the end of the response
        Broken,   // it is not connected any more
    };

    // What a verdict means, in a few words.
    static const char *describe(Verdict verdict);

    // Keeps a new connection to host and port, for the request about to go on it.
    void keep(std::unique_ptr<Connection> connection, const QByteArray &host, int port);
    // Whether it may carry a request to host and port: reusable, to them, and still open with
    // nothing waiting (asked of the system).
    bool servesAgain(const QByteArray &host, int port);
    // A request goes on it.
    void startRequest();
    // Bytes came past the end of the response being read.
    void surplusCame() { m_surplus = true; }
    // The response to the request was read to its end, or as far as it came: decides whether
    // the connection may carry another.
    void responseRead(const HttpResponseParser &parser);
    void close();

    Connection &connection() { return *m_connection; }
    const Connection &connection() const { return *m_connection; }
    Verdict verdict() const { return m_verdict; }
    bool reusable() const { return m_verdict == Verdict::Reusable; }

private:
    std::unique_ptr<Connection> m_connection;
    QByteArray m_host;
    int m_port = 0;
    Verdict m_verdict = Verdict::None;
    bool m_surplus = false;
};
