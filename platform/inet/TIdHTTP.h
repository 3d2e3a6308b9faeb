#pragma once

#include "HttpSettings.h"
#include "Url.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class HttpResponseParser;
class TcpConnection;
class TIdAntiFreeze;
class TIdCookieManager;

// The HTTP/1.1 client: one GET at a time over one connection, which stays open between
// fetches while the server allows it. Redirects are followed, cookies go through the cookie
// manager, and every wait runs the application's events through the anti-freeze. What a
// response leads to is decided by NextStep; this class moves the bytes and does the waiting.
// Requests, status lines, redirects and failures are logged in the category "horoscope.http"
// at the info level, which is off unless QT_LOGGING_RULES turns it on.
class TIdHTTP : public QObject
{
    Q_OBJECT

public:
    explicit TIdHTTP(TIdAntiFreeze *antiFreeze, QObject *owner = nullptr);
    ~TIdHTTP() override;

    void setCookieManager(TIdCookieManager *manager) { m_cookieManager = manager; }
    void setSettings(const HttpSettings &settings) { m_settings = settings; }
    const HttpSettings &settings() const { return m_settings; }

    // Fetches url and returns the body of the response that ends the fetch with success, or
    // an empty body when the redirect limit is reached. Throws EIdException on any failure,
    // and when a fetch is already running.
    QByteArray Get(const QByteArray &url);

    bool busy() const { return m_busy; }
    // Ends the running fetch at once with a failure.
    void abort();

private:
    enum class ReadEnd { Reached, TimedOut, Reset };

    QByteArray fetch(Url url);
    void exchange(const Url &url, HttpResponseParser &parser);
    void ensureConnection(const Url &url);
    bool connectionReusableFor(const Url &url);
    QHostAddress resolve(const QByteArray &host);
    void open(const QHostAddress &address, int port);
    void send(const QByteArray &request);
    void readHeaders(HttpResponseParser &parser);
    QByteArray readPage(HttpResponseParser &parser);
    void requireWhole(ReadEnd end, const HttpResponseParser &parser, const char *when) const;
    ReadEnd readBody(HttpResponseParser &parser, int waitMs);
    ReadEnd readUntil(HttpResponseParser &parser, bool untilHeaders, int waitMs);
    bool feed(HttpResponseParser &parser, QByteArrayView bytes, bool untilHeaders);
    // Runs events until done() holds (true) or the time is up (false); throws when the fetch
    // is abandoned.
    bool wait(const std::function<bool()> &done, int timeoutMs, const char *what);
    void closeConnection();

    TIdAntiFreeze *m_antiFreeze;
    TIdCookieManager *m_cookieManager = nullptr;
    HttpSettings m_settings;
    std::unique_ptr<TcpConnection> m_connection;
    QByteArray m_host;
    int m_port = 0;
    bool m_reusable = false;
    // Bytes received past the end of what the parser was asked for; rare.
    QByteArray m_pending;
    // What each receive fills, straight from the socket.
    std::vector<char> m_buffer;
    bool m_busy = false;
    bool m_aborted = false;
};
