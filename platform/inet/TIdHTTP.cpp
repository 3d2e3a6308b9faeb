#include "TIdHTTP.h"

#include "EIdException.h"
#include "HttpResponseParser.h"
#include "RequestWriter.h"
#include "TIdAntiFreeze.h"
#include "TIdCookieManager.h"

#include <QHostInfo>
#include <QTcpSocket>

namespace
{

bool isRedirect(int status, const QByteArray &location)
{
    return (status >= 300 && status <= 399 && status != 304) || !location.isEmpty();
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

TIdHTTP::TIdHTTP(TIdAntiFreeze *antiFreeze, QObject *owner)
    : QObject(owner), m_antiFreeze(antiFreeze)
{
}

TIdHTTP::~TIdHTTP() = default;

void TIdHTTP::fail(const QByteArray &why)
{
    throw EIdException(why.toStdString());
}

void TIdHTTP::abort()
{
    m_aborted = true;
    m_antiFreeze->wake();
}

QByteArray TIdHTTP::Get(const QByteArray &url)
{
    if (m_busy)
        fail("a fetch is already running");
    const std::optional<Url> parsed = Url::parse(url);
    if (!parsed)
        fail("not a URL: " + url);
    m_busy = true;
    m_aborted = false;
    struct EndOfFetch {
        TIdHTTP *http;
        ~EndOfFetch()
        {
            if (!http->m_reusable)
                http->closeConnection();
            http->m_busy = false;
        }
    } end{this};
    return fetch(*parsed);
}

QByteArray TIdHTTP::fetch(Url url)
{
    for (int requests = 1;; ++requests) {
        if (url.scheme != "http")
            fail("no TLS: cannot fetch " + url.scheme + " URLs");
        HttpResponseParser parser;
        exchange(url, parser);
        const int status = parser.statusCode();
        const QByteArray location = parser.header("location");
        if (!isRedirect(status, location) && isSuccess(status)) {
            if (readBody(parser, m_settings.silenceLimitMs) == BodyEnd::Failed)
                fail("the body of the page did not come whole");
            return parser.body();
        }
        parser.discardBody();
        if (!isRedirect(status, location)) {
            readBody(parser, m_settings.failureBodyWaitMs);
            fail("status " + QByteArray::number(status));
        }
        // A redirect's body is thrown away; a failure while reading it does not matter.
        readBody(parser, m_settings.redirectBodyWaitMs);
        if (requests >= m_settings.redirectMaximum)
            return {};
        const std::optional<Url> next = url.resolve(location);
        if (!next)
            fail("redirect without a usable Location: " + location);
        url = *next;
    }
}

void TIdHTTP::exchange(const Url &url, HttpResponseParser &parser)
{
    ensureConnection(url);
    m_reusable = false;
    const QByteArray cookies = m_cookieManager ? m_cookieManager->cookieHeader(url) : QByteArray();
    send(RequestWriter::get(url, cookies));
    readHeaders(parser);
    if (m_cookieManager)
        m_cookieManager->take(parser.setCookies(), url);
}

bool TIdHTTP::connectionReusableFor(const Url &url)
{
    if (!m_socket || !m_reusable || m_host != url.host || m_port != url.port)
        return false;
    // Lets the socket notice a close by the server that has not been handled yet.
    m_socket->waitForReadyRead(0);
    return m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesAvailable() == 0;
}

void TIdHTTP::ensureConnection(const Url &url)
{
    if (connectionReusableFor(url))
        return;
    closeConnection();
    open(resolve(url.host), url.port);
    m_host = url.host;
    m_port = url.port;
}

QHostAddress TIdHTTP::resolve(const QByteArray &host)
{
    QHostAddress literal;
    if (literal.setAddress(QString::fromLatin1(host)) &&
        literal.protocol() == QAbstractSocket::IPv4Protocol)
        return literal;
    std::optional<QHostInfo> result;
    // The lookup answers into this frame only while it lives.
    QObject context;
    QHostInfo::lookupHost(QString::fromLatin1(host), &context, [&](const QHostInfo &info) {
        result = info;
        m_antiFreeze->wake();
    });
    wait([&] { return result.has_value(); }, -1, "resolving");
    for (const QHostAddress &address : result->addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    }
    fail("host not found: " + host);
}

void TIdHTTP::open(const QHostAddress &address, int port)
{
    m_socket = new QTcpSocket(this);
    // What a wait may take in before the parser has seen it.
    m_socket->setReadBufferSize(qint64{1024} * 1024);
    connect(m_socket, &QTcpSocket::readyRead, m_antiFreeze, &TIdAntiFreeze::wake);
    connect(m_socket, &QTcpSocket::bytesWritten, m_antiFreeze, &TIdAntiFreeze::wake);
    connect(m_socket, &QTcpSocket::connected, m_antiFreeze, &TIdAntiFreeze::wake);
    connect(m_socket, &QTcpSocket::disconnected, m_antiFreeze, &TIdAntiFreeze::wake);
    connect(m_socket, &QTcpSocket::errorOccurred, m_antiFreeze, &TIdAntiFreeze::wake);
    m_socket->connectToHost(address, static_cast<quint16>(port));
    const bool settled = wait(
        [this] {
            const auto state = m_socket->state();
            return state == QAbstractSocket::ConnectedState ||
                   state == QAbstractSocket::UnconnectedState;
        },
        m_settings.connectTimeoutMs, "connecting");
    if (!settled)
        fail("no connection after " + QByteArray::number(m_settings.connectTimeoutMs) + " ms");
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        fail("cannot connect: " + m_socket->errorString().toUtf8());
}

void TIdHTTP::send(const QByteArray &request)
{
    m_socket->write(request);
    const bool sent = wait(
        [this] {
            return m_socket->bytesToWrite() == 0 ||
                   m_socket->state() != QAbstractSocket::ConnectedState;
        },
        m_settings.silenceLimitMs, "sending");
    if (!sent || m_socket->bytesToWrite() > 0)
        fail("the request could not be sent");
}

void TIdHTTP::readHeaders(HttpResponseParser &parser)
{
    while (!feedPending(parser, true)) {
        if (!waitForData(m_settings.silenceLimitMs))
            fail("no answer for " + QByteArray::number(m_settings.silenceLimitMs) + " ms");
        m_pending += m_socket->readAll();
        if (m_pending.isEmpty() && m_socket->state() != QAbstractSocket::ConnectedState)
            parser.finish();
    }
    if (parser.phase() == HttpResponseParser::Phase::Failed)
        fail("bad response: error " + QByteArray::number(int(parser.error())));
}

TIdHTTP::BodyEnd TIdHTTP::readBody(HttpResponseParser &parser, int waitMs)
{
    while (!feedPending(parser, false)) {
        if (m_pending.isEmpty() && m_socket->state() != QAbstractSocket::ConnectedState &&
            m_socket->bytesAvailable() == 0) {
            parser.finish();
            break;
        }
        if (!waitForData(waitMs)) {
            m_reusable = false;
            return BodyEnd::Failed;
        }
        m_pending += m_socket->readAll();
    }
    const bool complete = parser.phase() == HttpResponseParser::Phase::Complete;
    m_reusable = complete && parser.allowsReuse() && m_pending.isEmpty() &&
                 m_socket->state() == QAbstractSocket::ConnectedState;
    return complete ? BodyEnd::Complete : BodyEnd::Failed;
}

// Feeds what has arrived until the parser has the header block (untilHeaders) or the whole
// response; true once it has, or has failed.
bool TIdHTTP::feedPending(HttpResponseParser &parser, bool untilHeaders)
{
    const auto reached = [&] {
        const HttpResponseParser::Phase phase = parser.phase();
        return phase == HttpResponseParser::Phase::Complete ||
               phase == HttpResponseParser::Phase::Failed ||
               (untilHeaders && parser.headersComplete());
    };
    while (!m_pending.isEmpty() && !reached()) {
        const qsizetype used = parser.feed(m_pending);
        if (used == m_pending.size())
            m_pending.clear();
        else
            m_pending.remove(0, used);
    }
    return reached();
}

bool TIdHTTP::waitForData(int timeoutMs)
{
    return wait(
        [this] {
            return m_socket->bytesAvailable() > 0 ||
                   m_socket->state() != QAbstractSocket::ConnectedState;
        },
        timeoutMs, "reading");
}

bool TIdHTTP::wait(const std::function<bool()> &done, int timeoutMs, const char *what)
{
    const TIdAntiFreeze::Wait result =
        m_antiFreeze->waitUntil([&] { return m_aborted || done(); }, timeoutMs);
    if (m_aborted || result == TIdAntiFreeze::Wait::Interrupted) {
        m_reusable = false;
        fail(QByteArray("abandoned while ") + what);
    }
    return result == TIdAntiFreeze::Wait::Done;
}

void TIdHTTP::closeConnection()
{
    m_reusable = false;
    m_pending.clear();
    if (!m_socket)
        return;
    m_socket->disconnect();
    m_socket->abort();
    delete m_socket;
    m_socket = nullptr;
}
