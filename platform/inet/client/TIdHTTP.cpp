/*
 * Runs a fetch as a loop on the calling thread: connect or reuse, send, read the headers, let
 * NextStep decide, then read the page or skip the body and go round again. Waiting goes through
 * wait(), and a due turn of events through runEventsWhenDue(); both can run handlers that call
 * back into this object, which is why m_busy and m_aborted exist. Failures travel as EIdException
 * up to Get, whose guard closes the connection unless KeptConnection has judged it reusable. That
 * judgement is made in readBody, so a fetch that throws earlier leaves the connection marked in
 * use.
 */
#include "TIdHTTP.h"

#include "EIdException.h"
#include "NextStep.h"
#include "TIdCookieManager.h"
#include "platform/inet/message/HttpResponse.h"
#include "platform/inet/message/RequestWriter.h"
#include "platform/inet/message/ResponseReader.h"
#include "platform/inet/net/ConnectionRace.h"
#include "platform/inet/rules/HttpLog.h"

#include <QScopeGuard>

namespace
{

QByteArray hostAndPort(const Url &url)
{
    return url.host + ':' + QByteArray::number(url.port);
}

QByteArray milliseconds(int ms)
{
    return QByteArray::number(ms) + " ms";
}

} // namespace

TIdHTTP::TIdHTTP(Waits *waits, QObject *owner, Network *network)
    : QObject(owner), m_waits(waits), m_network(network)
{
}

TIdHTTP::~TIdHTTP() = default;

void TIdHTTP::abort()
{
    // The flag is set before the wake, because the wake makes the wait test its condition again
    // and that condition reads the flag. The exception is thrown from the waiting fetch, not from
    // here.
    m_aborted = true;
    m_waits->wake();
}

QByteArray TIdHTTP::Get(const QByteArray &url)
{
    try {
        // A handler run during a wait can call Get again. It is turned away before the guard below
        // exists, so the refused call neither closes the running fetch's connection nor clears
        // m_busy.
        if (m_busy)
            throw EIdException(FetchError::Busy);
        const std::optional<Url> parsed = Url::parse(url);
        if (!parsed)
            throw EIdException(FetchError::BadUrl, url);
        if (parsed->scheme != "http")
            throw EIdException(FetchError::NoTls, parsed->scheme);
        m_busy = true;
        // An abort() that came while no fetch was running is forgotten here and does not end this
        // one.
        m_aborted = false;
        m_eventsRanAtMs = m_waits->clockMs();
        // Runs on return and on throw alike, so a failed fetch cannot leave the client busy or
        // keep a half-read connection.
        const auto end = qScopeGuard([this] {
            closeUnlessReusable();
            m_busy = false;
        });
        return fetch(*parsed);
    } catch (const EIdException &exception) {
        qCInfo(httpLog, "fetch of %s failed: %s", url.constData(), exception.what());
        throw;
    }
}

// The URL is taken by value because each redirect replaces it.
QByteArray TIdHTTP::fetch(Url url)
{
    for (int requests = 1;; ++requests) {
        // Each request gets a reader of its own. The callback holds a copy of the URL requested,
        // so a cookie is stored under the URL that set it, and one set by a redirect is in the
        // manager before the next request asks for its cookies.
        ResponseReader reader(m_settings.limits, [this, url](const QByteArray &setCookie) {
            if (m_cookieManager)
                m_cookieManager->take({setCookie}, url);
        });
        sendAndReadHeaders(url, reader);
        const NextStep step =
            NextStep::after(reader.parser().statusCode(), reader.response().header("location"),
                            requests, m_settings.requestLimit, url);
        if (step.action == NextStep::Action::Deliver)
            return readPage(reader);
        // The body is read even though nobody wants it: only a response read to its end lets the
        // connection carry the next request.
        skipBody(reader,
                 step.redirect ? m_settings.redirectBodyLimitMs : m_settings.failureBodyLimitMs);
        if (step.action == NextStep::Action::Fail)
            throwFailure(step);
        if (step.action == NextStep::Action::GiveUp) {
            qCInfo(httpLog, "redirect limit of %d requests reached: an empty page",
                   m_settings.requestLimit);
            return {};
        }
        qCInfo(httpLog, "redirected to %s%s", hostAndPort(step.next).constData(),
               step.next.target.constData());
        url = step.next;
    }
}

void TIdHTTP::throwFailure(const NextStep &step)
{
    // The optional is read without a test: NextStep sets fetchError for every Fail.
    if (*step.fetchError == FetchError::Status)
        throw EIdException::status(step.status);
    throw EIdException(*step.fetchError, step.detail);
}

void TIdHTTP::sendAndReadHeaders(const Url &url, ResponseReader &reader)
{
    ensureConnection(url);
    // Marked in use before anything is sent, so that a failure while sending or reading leaves the
    // connection to be closed at the end of the fetch.
    m_kept.startRequest();
    const QByteArray cookies = m_cookieManager ? m_cookieManager->cookieHeader(url) : QByteArray();
    qCInfo(httpLog, "GET %s HTTP/1.1 to %s", url.target.constData(), hostAndPort(url).constData());
    send(RequestWriter::get(url, cookies));
    readHeaders(reader);
}

void TIdHTTP::ensureConnection(const Url &url)
{
    if (m_kept.servesAgain(url.host, url.port))
        return;
    // The old connection goes first. If the lookup or the connecting then throws, the verdict is
    // None and there is nothing left to close.
    m_kept.close();
    m_kept.keep(open(resolve(url.host), url.port), url.host, url.port);
}

QList<IpAddress> TIdHTTP::resolve(const QByteArray &host)
{
    // A host that is already an IPv4 address needs no lookup and no wait.
    if (const auto literal = Ipv4Address::parse(host))
        return {IpAddress(*literal)};
    // The callback only wakes the wait, which then asks finished() again. The lookup object lives
    // until this method is left, also when the wait throws.
    const std::unique_ptr<NameLookup> lookup = m_network->lookup(host, [this] { m_waits->wake(); });
    if (!wait([&] { return lookup->finished(); }, m_settings.resolveLimitMs, "resolving"))
        throw EIdException(FetchError::TimeLimit, "no address for " + host + " within " +
                                                      milliseconds(m_settings.resolveLimitMs));
    QList<IpAddress> addresses = lookup->addresses();
    if (addresses.isEmpty())
        throw EIdException(FetchError::NameLookup, host, lookup->error());
    return addresses;
}

std::unique_ptr<Connection> TIdHTTP::open(const QList<IpAddress> &addresses, int port)
{
    ConnectionRace race(*m_network, addresses, static_cast<quint16>(port),
                        m_settings.connectLimitMs, [this] { m_waits->wake(); });
    // Each round advances the race to the present time, then looks for a winner, then for a loss,
    // and only then waits. The wait's result is not needed: whether an attempt settled or the next
    // due time came, the next advance deals with it.
    for (race.advance(m_waits->clockMs());; race.advance(m_waits->clockMs())) {
        if (std::unique_ptr<Connection> winner = race.takeWinner())
            return winner;
        if (race.lost())
            break;
        wait([&race] { return race.settled(); }, race.msUntilDue(m_waits->clockMs()), "connecting");
    }
    const ConnectionRace::Loss &loss = race.lastLoss();
    if (loss.timedOut)
        throw EIdException(FetchError::TimeLimit, "no connection to " + loss.peer + " after " +
                                                      milliseconds(m_settings.connectLimitMs));
    throw EIdException(FetchError::Connect, loss.peer, loss.error);
}

void TIdHTTP::send(const QByteArray &request)
{
    Connection &connection = m_kept.connection();
    connection.send(request);
    // The wait also ends when the connection breaks; otherwise a broken one would be noticed only
    // after the whole silence limit.
    const bool settled = wait(
        [&connection] {
            return connection.allSent() || connection.state() != Connection::State::Connected;
        },
        m_settings.silenceLimitMs, "sending");
    if (!settled)
        throw EIdException(FetchError::TimeLimit, "the request was not taken within " +
                                                      milliseconds(m_settings.silenceLimitMs));
    // Asks whether all was sent, not whether the connection is still open: a server may close
    // after taking the request, and its response can still be read.
    if (!connection.allSent())
        throw EIdException(FetchError::Connect, "the connection broke while the request was sent",
                           connection.error());
}

void TIdHTTP::readHeaders(ResponseReader &reader)
{
    // The parser hands a field on at the line after it; when the connection breaks, falls
    // silent or is given up before that line, the field goes on all the same.
    const auto interrupted = qScopeGuard([&reader] { reader.interrupt(); });
    throwUnlessReached(
        readUntil(reader, HttpResponseParser::Phase::Body, m_settings.silenceLimitMs),
        "before the header block was complete");
    // A fault in body bytes that came with the header block is the body's: it fails the page,
    // not a body that is thrown away.
    if (!reader.parser().headersComplete())
        throwIfRulesBroken(reader);
    qCInfo(httpLog, "%s", reader.response().statusLine().constData());
}

QByteArray TIdHTTP::readPage(ResponseReader &reader)
{
    // Both checks are needed. Reached also covers a parser that failed, since that phase lies past
    // every goal, so the rules are tested separately.
    throwUnlessReached(readBody(reader, m_settings.silenceLimitMs), "while the page was read");
    throwIfRulesBroken(reader);
    const QByteArray &page = reader.response().body().bytes();
    // A page that the server ended, in order, before its Content-Length is the page that came.
    if (reader.parser().bodyCutShort())
        qCInfo(httpLog, "the page ended at %lld bytes, before its Content-Length",
               static_cast<long long>(page.size()));
    return page;
}

// Throws for a read that ran out of time or was reset.
void TIdHTTP::throwUnlessReached(ReadEnd end, const char *when) const
{
    switch (end) {
    case ReadEnd::TimedOut:
        // The message names silenceLimitMs because the headers and the page, the only reads
        // checked here, both wait with it.
        throw EIdException(FetchError::TimeLimit,
                           "nothing for " + milliseconds(m_settings.silenceLimitMs) + ' ' + when);
    case ReadEnd::Reset:
        throw EIdException(FetchError::Reset, when, m_kept.connection().error());
    case ReadEnd::Reached:
        break;
    }
}

// Throws for a response that broke the rules.
void TIdHTTP::throwIfRulesBroken(const ResponseReader &reader)
{
    const HttpResponseParser &parser = reader.parser();
    if (parser.phase() == HttpResponseParser::Phase::Failed)
        throw EIdException::protocol(parser.error(), parser.errorOffset());
}

// Any body but the page's is read with the wait given and up to a size of its own, and thrown
// away: a failure while reading it, its time running out or its size going past that limit
// change nothing of what the response leads to, but leave the connection unusable.
void TIdHTTP::skipBody(ResponseReader &reader, int waitMs)
{
    // Must come before the reading, so that the bytes that follow are not collected as a page.
    reader.discardBody();
    readBody(reader, waitMs, m_settings.skippedBodyLimitBytes);
}

TIdHTTP::ReadEnd TIdHTTP::readBody(ResponseReader &reader, int waitMs, qint64 bodyLimit)
{
    const ReadEnd end = readUntil(reader, HttpResponseParser::Phase::Complete, waitMs, bodyLimit);
    // Called however the read ended. After a timeout, a reset or a body given up for its size the
    // parser is not Complete, so the verdict stays InUse and the connection is closed later.
    m_kept.responseRead(reader.parser());
    return end;
}

// Receives until the parser has reached the goal, the header block or the whole response,
// or has failed (the phases come in that order, and failing is the last of them), or until
// more than bodyLimit bytes of the body have come.
TIdHTTP::ReadEnd TIdHTTP::readUntil(ResponseReader &reader, HttpResponseParser::Phase goal,
                                    int waitMs, qint64 bodyLimit)
{
    using Outcome = Connection::Received::Outcome;
    // The size is tested between receives, so the limit can be overshot by part of one. With a
    // limit of 1048576 bytes, reading goes on at exactly 1048576 and stops at 1048577 or more, and
    // the result is still Reached.
    while (reader.parser().phase() < goal && reader.parser().bodyBytes() <= bodyLimit) {
        switch (receive(reader)) {
        case Outcome::Data:
            runEventsWhenDue();
            break;
        case Outcome::Nothing:
            // The short look at the socket comes first and runs no events; only when it finds
            // nothing does the full wait begin. Each silence gets the whole of waitMs anew.
            if (!m_kept.connection().readableWithin(m_settings.socketOnlyWaitMs) &&
                !wait([this] { return m_kept.connection().readable(); }, waitMs, "reading"))
                return ReadEnd::TimedOut;
            break;
        case Outcome::Closed:
            // For a body without a stated length the close is its end, so the parser must be told.
            // Whether the response was whole is for the callers to ask of the parser.
            reader.finish();
            return ReadEnd::Reached;
        case Outcome::Reset:
            return ReadEnd::Reset;
        }
    }
    return ReadEnd::Reached;
}

// One receive, into the room the reader gives.
Connection::Received::Outcome TIdHTTP::receive(ResponseReader &reader)
{
    const std::span<char> room = reader.room();
    const Connection::Received got =
        m_kept.connection().receive(room.data(), static_cast<qint64>(room.size()));
    // For any outcome but Data the count is taken as 0, so the reader is told that none of its
    // room was filled.
    const auto bytes =
        static_cast<qsizetype>(got.outcome == Connection::Received::Outcome::Data ? got.bytes : 0);
    // The reader took fewer bytes than came: the rest lies past the end of the response. This has
    // to be noted before readBody asks for the verdict.
    if (reader.received(bytes) < bytes)
        m_kept.surplusCame();
    return got.outcome;
}

bool TIdHTTP::wait(const std::function<bool()> &done, int timeoutMs, const char *what)
{
    // An abort makes the condition true, so the wait can end as Done without done() holding;
    // throwIfAbandoned must therefore run before the result is used.
    const WaitEnd result = m_waits->waitUntil([&] { return m_aborted || done(); }, timeoutMs);
    m_eventsRanAtMs = m_waits->clockMs();
    throwIfAbandoned(result, what);
    return result == WaitEnd::Done;
}

void TIdHTTP::runEventsWhenDue()
{
    // With a turn of 50 ms and events last run at 1000, a receive at 1049 returns here and one at
    // 1050 runs them.
    if (m_waits->clockMs() - m_eventsRanAtMs < m_settings.eventTurnMs)
        return;
    const WaitEnd result = m_waits->runEvents();
    // The clock is read again after the turn, so time spent in handlers does not count towards the
    // next one.
    m_eventsRanAtMs = m_waits->clockMs();
    throwIfAbandoned(result, "reading");
}

void TIdHTTP::throwIfAbandoned(WaitEnd result, const char *what)
{
    if (m_aborted || result == WaitEnd::Quitting)
        throw EIdException(FetchError::Abandoned, QByteArray("while ") + what);
}

void TIdHTTP::closeUnlessReusable()
{
    if (m_kept.reusable())
        return;
    // None means that no request went on a connection, so there is no closing to log.
    if (m_kept.verdict() != KeptConnection::Verdict::None)
        qCInfo(httpLog, "connection closed: %s", KeptConnection::describe(m_kept.verdict()));
    m_kept.close();
}
