/*
 * Runs a GET as a loop of request and response until NextStep says to deliver the page, fail or
 * give up. exchange gets a connection, sends the request and reads the headers; readBody reads the
 * rest and decides whether the connection may be kept. Waiting goes through wait, which runs the
 * application's events, so a handler can call abort() or Get while a fetch is under way.
 * m_reusable is false from just before a request until its response has been read whole, and
 * m_pending carries surplus bytes from one read to the next.
 */
#include "TIdHTTP.h"

#include "EIdException.h"
#include "HostLookup.h"
#include "HttpResponseParser.h"
#include "NextStep.h"
#include "RequestWriter.h"
#include "TIdAntiFreeze.h"
#include "TIdCookieManager.h"
#include "TcpConnection.h"

#include <QLoggingCategory>

namespace
{

Q_LOGGING_CATEGORY(httpLog, "horoscope.http", QtWarningMsg)

// What one receive takes from the socket at most.
constexpr std::size_t receiveBytes = std::size_t{256} * 1024;

QByteArray hostAndPort(const Url &url)
{
    return url.host + ':' + QByteArray::number(url.port);
}

QByteArray milliseconds(int ms)
{
    return QByteArray::number(ms) + " ms";
}

} // namespace

TIdHTTP::TIdHTTP(TIdAntiFreeze *antiFreeze, QObject *owner)
    : QObject(owner), m_antiFreeze(antiFreeze)
{
}

// Defined here because the header only declares TcpConnection, and the unique_ptr needs the
// complete type to delete it.
TIdHTTP::~TIdHTTP() = default;

void TIdHTTP::abort()
{
    // Set before the wake, since the woken wait tests this flag. With no fetch running it has no
    // effect: the next Get clears it.
    m_aborted = true;
    m_antiFreeze->wake();
}

QByteArray TIdHTTP::Get(const QByteArray &url)
{
    try {
        // Waits run event handlers, so a handler may call Get inside a running Get. This throw
        // comes before EndOfFetch exists, so the refused call leaves the outer fetch's m_busy and
        // connection alone.
        if (m_busy)
            throw EIdException(FetchError::Busy);
        const std::optional<Url> parsed = Url::parse(url);
        if (!parsed)
            throw EIdException(FetchError::BadUrl, url);
        if (parsed->scheme != "http")
            throw EIdException(FetchError::NoTls, parsed->scheme);
        m_busy = true;
        m_aborted = false;
        // Runs on return and on a throw alike. The connection outlives the fetch only if readBody
        // found it reusable, which can also be so after a failure status whose body was read
        // whole.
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
    } catch (const EIdException &failure) {
        qCInfo(httpLog, "fetch of %s failed: %s", url.constData(), failure.what());
        throw;
    }
}

QByteArray TIdHTTP::fetch(Url url)
{
    for (int requests = 1;; ++requests) {
        // Each response gets a fresh parser; the connection may be the same one.
        HttpResponseParser parser(m_settings.limits);
        exchange(url, parser);
        // Decided from the status and headers alone, before the body is read, so that an unwanted
        // body can be discarded as it comes.
        const NextStep step = NextStep::after(parser.statusCode(), parser.header("location"),
                                              requests, m_settings.redirectMaximum, url);
        if (step.action == NextStep::Action::Deliver)
            return readPage(parser);
        parser.discardBody();
        if (step.action == NextStep::Action::Fail) {
            // The result is ignored: reading the body only gives the connection a chance to be
            // reused, and NextStep's failure is thrown even if that read times out. An abort
            // during it throws Abandoned instead.
            readBody(parser, m_settings.failureBodyWaitMs);
            throw *step.failure;
        }
        // A redirect's body is thrown away; a failure while reading it does not matter.
        readBody(parser, m_settings.redirectBodyWaitMs);
        if (step.action == NextStep::Action::GiveUp) {
            qCInfo(httpLog, "redirect limit of %d requests reached: an empty page",
                   m_settings.redirectMaximum);
            return {};
        }
        qCInfo(httpLog, "redirected to %s%s", hostAndPort(step.next).constData(),
               step.next.target.constData());
        url = step.next;
    }
}

void TIdHTTP::exchange(const Url &url, HttpResponseParser &parser)
{
    ensureConnection(url);
    // Comes after ensureConnection, which still needs the old value. From here any throw leaves
    // the connection marked for closing, since a half-read response would spoil the next one.
    m_reusable = false;
    const QByteArray cookies = m_cookieManager ? m_cookieManager->cookieHeader(url) : QByteArray();
    qCInfo(httpLog, "GET %s HTTP/1.1 to %s", url.target.constData(), hostAndPort(url).constData());
    send(RequestWriter::get(url, cookies));
    readHeaders(parser);
    // Done before a redirect is followed, so cookies set by the redirecting response are with the
    // manager when the next request asks for its own.
    if (m_cookieManager)
        m_cookieManager->take(parser.setCookies(), url);
}

bool TIdHTTP::connectionReusableFor(const Url &url)
{
    // The order matters: the pointer is tested before it is used, and idle() comes last because it
    // asks the socket. A server that closed the kept connection meanwhile makes idle() false, and
    // a new one is opened.
    return m_connection && m_reusable && m_host == url.host && m_port == url.port &&
           m_connection->idle();
}

void TIdHTTP::ensureConnection(const Url &url)
{
    if (connectionReusableFor(url))
        return;
    closeConnection();
    open(resolve(url.host), url.port);
    // Recorded only once open has succeeded; if it throws, m_reusable is still false, so the old
    // host and port cannot match.
    m_host = url.host;
    m_port = url.port;
}

QHostAddress TIdHTTP::resolve(const QByteArray &host)
{
    QHostAddress literal;
    if (literal.setAddress(QString::fromLatin1(host)) &&
        literal.protocol() == QAbstractSocket::IPv4Protocol)
        return literal;
    const HostLookup lookup(host, [this] { m_antiFreeze->wake(); });
    // False means the time ran out. A lookup that finished without an address comes through as
    // true and is caught by the null test below.
    if (!wait([&] { return lookup.finished(); }, m_settings.resolveTimeoutMs, "resolving"))
        throw EIdException(FetchError::TimeLimit, "no address for " + host + " within " +
                                                      milliseconds(m_settings.resolveTimeoutMs));
    if (lookup.address().isNull())
        throw EIdException(FetchError::NameLookup, host);
    return lookup.address();
}

void TIdHTTP::open(const QHostAddress &address, int port)
{
    // The receive buffer is made with the first connection, not with the window.
    m_buffer.resize(receiveBytes);
    m_connection = std::make_unique<TcpConnection>([this] { m_antiFreeze->wake(); });
    m_connection->connectTo(address, static_cast<quint16>(port));
    // Settled means only that the attempt is no longer pending: a refusal ends the wait as well,
    // and the state is tested afterwards to tell the two apart.
    const bool settled =
        wait([this] { return m_connection->state() != TcpConnection::State::Connecting; },
             m_settings.connectTimeoutMs, "connecting");
    const QByteArray peer = address.toString().toLatin1() + ':' + QByteArray::number(port);
    if (!settled)
        throw EIdException(FetchError::TimeLimit, "no connection to " + peer + " after " +
                                                      milliseconds(m_settings.connectTimeoutMs));
    if (m_connection->state() != TcpConnection::State::Connected)
        throw EIdException(FetchError::Connect, peer);
}

void TIdHTTP::send(const QByteArray &request)
{
    m_connection->send(request);
    const bool settled = wait(
        [this] {
            // The state is part of the condition so that a broken connection ends the wait at once
            // instead of using up the time limit.
            return m_connection->allSent() ||
                   m_connection->state() != TcpConnection::State::Connected;
        },
        m_settings.silenceLimitMs, "sending");
    if (!settled)
        throw EIdException(FetchError::TimeLimit, "the request was not taken within " +
                                                      milliseconds(m_settings.silenceLimitMs));
    // Only unsent bytes count as failure here. If the connection ended after the whole request was
    // taken, the response may still be readable, and the read reports what happened.
    if (!m_connection->allSent())
        throw EIdException(FetchError::Connect, "the connection broke while the request was sent");
}

void TIdHTTP::readHeaders(HttpResponseParser &parser)
{
    requireWhole(readUntil(parser, true, m_settings.silenceLimitMs), parser,
                 "before the header block was complete");
    qCInfo(httpLog, "%s", parser.statusLine().constData());
}

QByteArray TIdHTTP::readPage(HttpResponseParser &parser)
{
    requireWhole(readBody(parser, m_settings.silenceLimitMs), parser, "while the page was read");
    // A page that the server ended, in order, before its Content-Length is the page that came.
    if (parser.bodyCutShort())
        qCInfo(httpLog, "the page ended at %lld bytes, before its Content-Length",
               static_cast<long long>(parser.body().size()));
    return parser.body();
}

// Throws for a read that ran out of time, was reset, or brought a response that broke the rules.
void TIdHTTP::requireWhole(ReadEnd end, const HttpResponseParser &parser, const char *when) const
{
    // Reached says only that reading stopped, which a response that broke the rules also causes,
    // so the parser's phase is tested after the switch.
    switch (end) {
    case ReadEnd::TimedOut:
        throw EIdException(FetchError::TimeLimit,
                           "nothing for " + milliseconds(m_settings.silenceLimitMs) + ' ' + when);
    case ReadEnd::Reset:
        throw EIdException(FetchError::Reset, when);
    case ReadEnd::Reached:
        break;
    }
    if (parser.phase() == HttpResponseParser::Phase::Failed)
        throw EIdException::protocol(parser.error());
}

TIdHTTP::ReadEnd TIdHTTP::readBody(HttpResponseParser &parser, int waitMs)
{
    const ReadEnd end = readUntil(parser, false, waitMs);
    // Each condition guards the next request: surplus bytes in m_pending, for example, would be
    // taken for the start of the next response. Anything short of a complete, orderly read closes
    // the connection.
    m_reusable = end == ReadEnd::Reached && parser.phase() == HttpResponseParser::Phase::Complete &&
                 !parser.bodyCutShort() && parser.allowsReuse() && m_pending.isEmpty() &&
                 m_connection->state() == TcpConnection::State::Connected;
    return end;
}

// Receives into the parser until it has the header block (untilHeaders) or the whole
// response, or has failed.
TIdHTTP::ReadEnd TIdHTTP::readUntil(HttpResponseParser &parser, bool untilHeaders, int waitMs)
{
    // m_pending is emptied first because feed appends what it leaves over to it again. The call
    // matters even with no bytes: a response already complete after its headers returns here,
    // instead of waiting for data that will not come.
    if (feed(parser, std::exchange(m_pending, {}), untilHeaders))
        return ReadEnd::Reached;
    for (;;) {
        // The bytes of a body of known length go straight into the page.
        const std::span<char> room = parser.bodyRoom(static_cast<qsizetype>(m_buffer.size()));
        const bool intoBody = !room.empty();
        const std::span<char> into = intoBody ? room : std::span<char>(m_buffer);
        const TcpConnection::Received got =
            m_connection->receive(into.data(), static_cast<qint64>(into.size()));
        // Called for every room handed out, with 0 when nothing came, so that the parser knows how
        // much of it was filled. If 1460 bytes arrive in a larger room, it is told 1460.
        if (intoBody)
            parser.bodyWritten(got.outcome == TcpConnection::Received::Outcome::Data ? got.bytes
                                                                                     : 0);
        switch (got.outcome) {
        case TcpConnection::Received::Outcome::Data:
            if (intoBody ? parser.phase() == HttpResponseParser::Phase::Complete
                         : feed(parser, QByteArrayView(m_buffer.data(), got.bytes), untilHeaders))
                return ReadEnd::Reached;
            break;
        case TcpConnection::Received::Outcome::Nothing:
            // waitMs limits each silence, not the whole read: every time the socket runs dry the
            // wait starts with the full limit.
            if (!wait([this] { return m_connection->readable(); }, waitMs, "reading"))
                return ReadEnd::TimedOut;
            break;
        case TcpConnection::Received::Outcome::Closed:
            // The end of the stream may be the proper end of a body or a break in the middle. The
            // parser judges that, and its phase tells the caller.
            parser.finish();
            return ReadEnd::Reached;
        case TcpConnection::Received::Outcome::Reset:
            return ReadEnd::Reset;
        }
    }
}

// Feeds bytes until the parser has what was asked for; what is left waits for the next read.
bool TIdHTTP::feed(HttpResponseParser &parser, QByteArrayView bytes, bool untilHeaders)
{
    const auto reached = [&] {
        const HttpResponseParser::Phase phase = parser.phase();
        return phase == HttpResponseParser::Phase::Complete ||
               phase == HttpResponseParser::Phase::Failed ||
               (untilHeaders && parser.headersComplete());
    };
    qsizetype used = 0;
    while (used < bytes.size() && !reached()) {
        const qsizetype taken = parser.feed(bytes.sliced(used));
        // A parser that takes nothing would keep this loop turning forever; the bytes are kept in
        // m_pending instead.
        if (taken == 0)
            break;
        used += taken;
    }
    // If the goal is reached after 300 of 1000 bytes, the other 700 are copied here, as the
    // receive buffer is overwritten by the next receive.
    if (used < bytes.size())
        m_pending.append(bytes.sliced(used));
    return reached();
}

bool TIdHTTP::wait(const std::function<bool()> &done, int timeoutMs, const char *what)
{
    const TIdAntiFreeze::Wait result =
        m_antiFreeze->waitUntil([&] { return m_aborted || done(); }, timeoutMs);
    // m_aborted is tested again so that an abort wins even when the condition came true in the
    // same wait.
    if (m_aborted || result == TIdAntiFreeze::Wait::Interrupted) {
        m_reusable = false;
        throw EIdException(FetchError::Abandoned, QByteArray("while ") + what);
    }
    return result == TIdAntiFreeze::Wait::Done;
}

void TIdHTTP::closeConnection()
{
    m_reusable = false;
    // These bytes belong to the connection being dropped and must not reach the parser of a
    // response from the next one.
    m_pending.clear();
    m_connection.reset();
}
