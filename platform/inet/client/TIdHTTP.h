#pragma once

#include "HttpSettings.h"
#include "KeptConnection.h"
#include "Waits.h"
#include "platform/inet/message/HttpResponseParser.h"
#include "platform/inet/net/IpAddress.h"
#include "platform/inet/net/Network.h"
#include "platform/inet/net/SocketNetwork.h"
#include "platform/inet/rules/Url.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <limits>
#include <memory>

struct NextStep;
class ResponseReader;
class TIdCookieManager;

// The HTTP/1.1 client: one GET at a time, redirects followed, cookies through the cookie
// manager. It runs a fetch's loop of requests and does its waits, through the waits it is given
// (the anti-freeze's in the program, which run the application's events); names and connections
// come from the network it is given (the system's unless a test gives another), and the
// connection between fetches is its KeptConnection's to judge. What a response leads to is
// decided by NextStep; what is logged goes to the log of HttpLog.h.
class TIdHTTP : public QObject
{
    Q_OBJECT

public:
    // Neither the waits nor the network are owned; both outlive the client.
    explicit TIdHTTP(Waits *waits, QObject *owner = nullptr,
                     Network *network = SocketNetwork::system());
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
    void sendAndReadHeaders(const Url &url, ResponseReader &reader);
    void ensureConnection(const Url &url);
    QList<IpAddress> resolve(const QByteArray &host);
    // Connects to the first of the addresses that answers, as ConnectionRace tries them.
    std::unique_ptr<Connection> open(const QList<IpAddress> &addresses, int port);
    void send(const QByteArray &request);
    void readHeaders(ResponseReader &reader);
    QByteArray readPage(ResponseReader &reader);
    void throwUnlessReached(ReadEnd end, const char *when) const;
    static void throwIfRulesBroken(const ResponseReader &reader);
    void skipBody(ResponseReader &reader, int waitMs);
    ReadEnd readBody(ResponseReader &reader, int waitMs,
                     qint64 bodyLimit = std::numeric_limits<qint64>::max());
    ReadEnd readUntil(ResponseReader &reader, HttpResponseParser::Phase goal, int waitMs,
                      qint64 bodyLimit = std::numeric_limits<qint64>::max());
    Connection::Received::Outcome receive(ResponseReader &reader);
    // Throws the failure that step names.
    [[noreturn]] static void throwFailure(const NextStep &step);
    // Runs events until done() holds (true) or the time is up (false); throws when the fetch
    // is abandoned.
    bool wait(const std::function<bool()> &done, int timeoutMs, const char *what);
    // Runs the window's events once when eventTurnMs have passed since they last ran; throws
    // when the fetch is abandoned meanwhile.
    void runEventsWhenDue();
    // Throws when the fetch was abandoned while the window's events ran, or the application
    // quits.
    void throwIfAbandoned(WaitEnd result, const char *what);
    // Closes the kept connection unless it may carry another request.
    void closeUnlessReusable();

    Waits *m_waits;
    Network *m_network;
    TIdCookieManager *m_cookieManager = nullptr;
    HttpSettings m_settings;
    KeptConnection m_kept;
    bool m_busy = false;
    bool m_aborted = false;
    // When the window's events last ran during this fetch, on the network's clock.
    qint64 m_eventsRanAtMs = 0;
};
