// The HTTP client against scripted servers on loopback: bodies, failures, redirects, cookies,
// connection reuse, the wait limits, and the events that run while a fetch waits.
#include "HostileAnswers.h"
#include "HttpLogCapture.h"
#include "LoopbackListener.h"
#include "Responses.h"
#include "ScriptedServer.h"

#include "platform/inet/client/EIdException.h"
#include "platform/inet/client/TIdAntiFreeze.h"
#include "platform/inet/client/TIdCookieManager.h"
#include "platform/inet/client/TIdHTTP.h"
#include "platform/inet/message/ResponseReader.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

using ParserError = HttpResponseParser::Error;
using HostileAnswers::brokeTheRules;
using HostileAnswers::failed;
using HostileAnswers::failedWithStatus;
using HostileAnswers::Fetched;
using HostileAnswers::page;

// Each test scripts what a server sends, lets the client fetch from it, and compares the outcome
// as one Fetched value, so a page, a failure kind, a status code and a parser error are all
// checked by one comparison. The server's record of requests and connections then shows what the
// client really sent and whether it reused a connection. Client, cookie store and server are built
// anew for every data row, so no state passes between rows. The log tests at the end also share a
// global pointer with a message handler, and must put both back before they compare.
Q_DECLARE_METATYPE(Fetched)
Q_DECLARE_METATYPE(FetchError)

namespace QTest
{
// QCOMPARE prints both sides through this when they differ. It frees the text with delete[], so
// the text has to be a copy made by qstrdup, not a pointer into the temporary byte array.
template <> char *toString(const Fetched &f)
{
    return qstrdup(HostileAnswers::describe(f).constData());
}
} // namespace QTest

using namespace Responses;

class TestHttp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every data row and cleanup() after it, but calls a _data function
    // before init(), so rows cannot use m_server or m_http.
    void init();
    void cleanup();

    void hostileAnswers_data();
    void hostileAnswers();
    void requestBytesOnTheWire();
    void redirectToAnotherHostUsesItsOwnConnection();
    void redirectLimit_data();
    void redirectLimit();
    void failedFetchDoesNotUseUpRedirects();
    void cookiesGoBackWithinAndAcrossFetches();
    void cookieRulesOnTheWire();
    void cookiesOfAFailedAnswerAreKept_data();
    void cookiesOfAFailedAnswerAreKept();
    void endlessInterimAnswersEndTheFetch();
    void skippedBodyEndsAtItsOwnLimit();
    void skippedBodyAtItsLimit_data();
    void skippedBodyAtItsLimit();
    void unusableRedirectKeepsItsConnection_data();
    void unusableRedirectKeepsItsConnection();
    void connectionReuse_data();
    void connectionReuse();
    void keptConnectionServesItsOwnServerOnly_data();
    void keptConnectionServesItsOwnServerOnly();
    void serverClosedBetweenFetches();
    void requestFailedInItsHeaderBlockLeavesNoConnection_data();
    void requestFailedInItsHeaderBlockLeavesNoConnection();
    void failureBodyIsReadBeforeTheFailure();
    void waitLimits_data();
    void waitLimits();
    void nameThatResolvesIsReached();
    void nameThatDoesNotResolve();
    void connectLimitKeepsEventsRunning();
    void clickDuringAFetchIsHandled();
    void secondFetchDuringAFetchFails();
    void abortEndsTheFetchAtOnce();
    void logOnlyWhenAsked_data();
    void logOnlyWhenAsked();
    void logNamesTheCause_data();
    void logNamesTheCause();

private:
    // Lets a failure through as an exception, so it suits fetches that must succeed; fetched() is
    // for those whose failure is the result.
    QByteArray get(const QByteArray &target);
    Fetched fetched(const QByteArray &url);

    std::unique_ptr<TIdAntiFreeze> m_antiFreeze;
    std::unique_ptr<TIdCookieManager> m_cookies;
    std::unique_ptr<TIdHTTP> m_http;
    std::unique_ptr<ScriptedServer> m_server;
    // Ends a test's fetches past a bound, so that a fetch that hangs fails its test at once.
    QTimer m_watchdog;
    bool m_hung = false;
};

namespace
{

// A fetch that has not ended after this long has hung: far beyond any fetch of these tests, and
// beyond a sanitized build's on a loaded machine of two processors.
constexpr int fetchBoundMs = 120'000;

// A listener on loopback whose accept queue is full, so that a further connection attempt is
// never answered. The descriptors are closed when it goes.
struct FullBacklog {
    FullBacklog()
    {
        const sockaddr_in &address = listener.address();
        // The sockets are non-blocking because the attempts beyond the queue's room would
        // otherwise hold up the constructor itself. The result of connect is of no interest here:
        // an attempt still in progress fills the queue just as well.
        for (int i = 0; i < 3; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address);
            fillers.append(client);
        }
    }
    // The body runs before the members are destroyed, so the fillers are closed while the listener
    // still exists.
    ~FullBacklog()
    {
        for (const int fd : fillers)
            ::close(fd);
    }
    LoopbackListener listener{0};
    QList<int> fillers;
};

} // namespace

void TestHttp::init()
{
    m_antiFreeze = std::make_unique<TIdAntiFreeze>();
    m_cookies = std::make_unique<TIdCookieManager>();
    m_http = std::make_unique<TIdHTTP>(m_antiFreeze.get());
    m_http->setCookieManager(m_cookies.get());
    HttpSettings quick;
    quick.silenceLimitMs = 5000;
    m_http->setSettings(quick);
    m_server = std::make_unique<ScriptedServer>();
    QVERIFY(m_server->listen());
    // Once a fetch has hung, the client is broken: later tests fail at once, so that the run
    // ends after one bound rather than one for each test.
    if (m_hung)
        QFAIL("an earlier fetch did not end: this test is not run");
    // Past the bound the fetch under way is abandoned, as often as it takes.
    m_watchdog.disconnect();
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        m_hung = true;
        m_watchdog.setInterval(100);
        m_http->abort();
    });
    m_watchdog.start(fetchBoundMs);
}

void TestHttp::cleanup()
{
    const bool hungNow = m_watchdog.isActive() && m_hung;
    m_watchdog.stop();
    if (hungNow)
        QFAIL(qPrintable(QStringLiteral("a fetch of this test did not end within %1 s: it was "
                                        "abandoned")
                             .arg(fetchBoundMs / 1000)));
    m_http.reset();
    m_server.reset();
    m_cookies.reset();
    m_antiFreeze.reset();
}

QByteArray TestHttp::get(const QByteArray &target)
{
    return m_http->Get(m_server->url(target));
}

// Turns both ways a fetch can end into one comparable value: a page on success, or the kind,
// status and parser error of the exception with an empty body. Exceptions that are not an
// EIdException pass through and fail the test.
Fetched TestHttp::fetched(const QByteArray &url)
{
    try {
        return page(m_http->Get(url));
    } catch (const EIdException &failure) {
        return {failure.kind(), failure.statusCode(), failure.parserError(), {}};
    }
}

void TestHttp::hostileAnswers_data()
{
    QTest::addColumn<QList<Script>>("scripts");
    QTest::addColumn<Fetched>("outcome");
    // The answers and the outcomes expected of them come from one shared table, so a row added
    // there is run here without a change to this file.
    for (const HostileAnswers::Answer &answer : HostileAnswers::all())
        QTest::newRow(answer.name.constData()) << answer.scripts << answer.fetched;
}

void TestHttp::hostileAnswers()
{
    QFETCH(QList<Script>, scripts);
    QFETCH(Fetched, outcome);
    // The outcomes in the table belong to these settings, which replace those of init().
    m_http->setSettings(HostileAnswers::settings());
    m_server->setHandler(inTurn(scripts));
    QCOMPARE(fetched(m_server->url("/prediction/aries/today")), outcome);
}

void TestHttp::requestBytesOnTheWire()
{
    m_server->setHandler(inTurn(replies({redirect("/x"), ok("done")})));
    QCOMPARE(get("/prediction/aries/today"), QByteArray("done"));
    // The port differs from run to run, so the Host line is put together from the server's own.
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(m_server->port()) + "\r\n";
    // The requests are compared whole, so the order of the headers, their spelling and the closing
    // blank line are all fixed. No Cookie line is expected, because the cookie store starts empty.
    const QByteArray rest = "Accept: text/html, */*\r\n"
                            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n";
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->requests()[0].bytes,
             "GET /prediction/aries/today HTTP/1.1\r\nContent-Type: text/html\r\n" + host + rest);
    QCOMPARE(m_server->requests()[1].bytes,
             "GET /x HTTP/1.1\r\nContent-Type: text/html\r\n" + host + rest);
    QCOMPARE(m_server->requests()[1].connection, 1);
}

void TestHttp::redirectToAnotherHostUsesItsOwnConnection()
{
    ScriptedServer other;
    QVERIFY(other.listen(QHostAddress("127.0.0.2")));
    other.setHandler(inTurn(replies({ok("from the other host")})));
    m_server->setHandler(inTurn(replies({redirect(other.url("/elsewhere"), 301), ok("home")})));

    QCOMPARE(get("/prediction/aries/today"), QByteArray("from the other host"));
    QCOMPARE(other.requests().size(), 1);
    QCOMPARE(other.requests()[0].target, QByteArray("/elsewhere"));
    QVERIFY(other.requests()[0].bytes.contains(
        "\r\nHost: 127.0.0.2:" + QByteArray::number(other.port()) + "\r\n"));

    // The first server sees a second connection for this fetch: its first one was not kept while
    // the client went to the other host.
    QCOMPARE(get("/prediction/aries/today"), QByteArray("home"));
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->connectionCount(), 2);
}

void TestHttp::redirectLimit_data()
{
    QTest::addColumn<int>("redirects");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("requests");
    // The limit counts responses: with 14 redirects the page is the 15th response and is returned.
    // With 15 the last response read is itself a redirect, which is not followed; the fetch then
    // ends with an empty page instead of a failure, and the page waiting as 16th response is never
    // asked for.
    QTest::newRow("14-redirects-then-the-page") << 14 << QByteArray("page") << 15;
    QTest::newRow("15th-response-still-a-redirect") << 15 << QByteArray() << 15;
    // The -1 asks for no real redirect, but for one 200 answer that carries a Location header. Its
    // own body, "ignored", must not be returned: the header is followed, which makes two requests.
    QTest::newRow("200-with-location-is-followed") << -1 << QByteArray("page") << 2;
}

void TestHttp::redirectLimit()
{
    QFETCH(int, redirects);
    QFETCH(QByteArray, page);
    QFETCH(int, requests);
    QList<QByteArray> responses;
    if (redirects < 0)
        responses << ok("ignored", "Location: /next\r\n");
    // Does nothing for the -1 row, which already has its first response.
    for (int i = 0; i < redirects; ++i)
        responses << redirect("/hop" + QByteArray::number(i));
    responses << ok("page");
    m_server->setHandler(inTurn(replies(responses)));
    QCOMPARE(get("/start"), page);
    QCOMPARE(m_server->requests().size(), requests);
}

void TestHttp::failedFetchDoesNotUseUpRedirects()
{
    // Nothing listens any more on the port of a server that has gone: the connection is refused.
    auto gone = std::make_unique<ScriptedServer>();
    // Listening first makes the system assign a real port, and the URL has to be taken before the
    // server goes.
    QVERIFY(gone->listen());
    const QByteArray refused = gone->url("/refused");
    gone.reset();
    QCOMPARE(fetched(refused), failed(FetchError::Connect));

    // Fourteen redirects use the full allowance. Had the refused fetch before them counted as even
    // one, the page would be out of reach and the result empty.
    QList<QByteArray> responses;
    for (int i = 0; i < 14; ++i)
        responses << redirect("/hop" + QByteArray::number(i));
    responses << ok("page");
    m_server->setHandler(inTurn(replies(responses)));
    QCOMPARE(get("/start"), QByteArray("page"));
}

void TestHttp::cookiesGoBackWithinAndAcrossFetches()
{
    // The sign cookie names no path, so it gets that of the request that set it,
    // /prediction/aries, while site is valid for the whole host. Both therefore go with the
    // redirect and with the second fetch. The answer "second" then removes site through max-age=0,
    // and /prediction/leo/today lies outside the path of sign, so the last request carries no
    // cookie at all.
    m_server->setHandler(inTurn(replies({
        "HTTP/1.1 302 Found\r\nSet-Cookie: sign=aries\r\nSet-Cookie: site=1; path=/\r\n"
        "Location: /prediction/aries/tomorrow\r\nContent-Length: 0\r\n\r\n",
        ok("first"),
        ok("second", "Set-Cookie: site=; max-age=0; path=/\r\n"),
        ok("third"),
    })));
    QCOMPARE(get("/prediction/aries/today"), QByteArray("first"));
    QCOMPARE(get("/prediction/aries/today"), QByteArray("second"));
    QCOMPARE(get("/prediction/leo/today"), QByteArray("third"));
    const QList<ReceivedRequest> &seen = m_server->requests();
    // The cookies arrive with the first answer, so the first request cannot have any.
    QVERIFY(!seen[0].bytes.contains("Cookie:"));
    QVERIFY(seen[1].bytes.endsWith("Cookie: sign=aries; site=1\r\n\r\n"));
    QVERIFY(seen[2].bytes.endsWith("Cookie: sign=aries; site=1\r\n\r\n"));
    QVERIFY(!seen[3].bytes.contains("Cookie:"));
}

void TestHttp::cookieRulesOnTheWire()
{
    // Three cookies are offered. The one for example.org is refused, as it comes from another
    // host; the secure one is stored but not sent over plain HTTP; the one from the older
    // Set-Cookie2 header, in odd capitals, is stored and sent.
    m_server->setHandler(inTurn(replies({
        ok("set", "Set-Cookie: hidden=1; secure; path=/\r\nSet-Cookie: foreign=1; "
                  "domain=example.org; path=/\r\nSet-COOKIE2: kept=1; path=/\r\n"),
        ok("again"),
    })));
    get("/a");
    get("/b");
    // Looks into the store itself, because the wire cannot tell a cookie that was refused from one
    // that is only held back.
    QCOMPARE(m_cookies->jar().cookies().size(), 2);
    QVERIFY(m_server->requests()[1].bytes.endsWith("Cookie: kept=1\r\n\r\n"));
}

void TestHttp::cookiesOfAFailedAnswerAreKept_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<Fetched>("outcome");
    // An interim answer that is complete, blank line included, so its cookie has been read before
    // whatever the row does next.
    const QByteArray hint = "HTTP/1.1 103 Early Hints\r\nSet-Cookie: early=1; path=/\r\n\r\n";
    QTest::newRow("103-with-cookie-then-close")
        << Script{Step::send(hint), Step::close()}
        << brokeTheRules(ParserError::ClosedBeforeStatusLine);
    // The pause lets the client read the bytes first: a reset may make the receiving system drop
    // data that has arrived but was not yet read.
    QTest::newRow("103-with-cookie-then-reset")
        << Script{Step::send(hint), Step::pause(100), Step::reset()} << failed(FetchError::Reset);
    QTest::newRow("103-with-cookie-then-silence")
        << Script{Step::send(hint), Step::hold()} << failed(FetchError::TimeLimit);
    // The interim answer is in order and only the final one breaks the rules, with a carriage
    // return that no line feed follows.
    QTest::newRow("103-with-cookie-then-bare-cr")
        << Script{Step::send(hint + "HTTP/1.1 200 OK\r\nX: a\rb\r\n\r\n")}
        << brokeTheRules(ParserError::BareCarriageReturn);
    // The last line of a header block is held for a folded continuation until the next line,
    // which a reset or a silence never brings.
    const QByteArray lastLine = "Set-Cookie: early=1; path=/\r\n";
    QTest::newRow("cookie-on-the-last-line-then-reset")
        << Script{Step::send("HTTP/1.1 200 OK\r\n" + lastLine), Step::pause(100), Step::reset()}
        << failed(FetchError::Reset);
    QTest::newRow("cookie-on-the-last-line-then-silence")
        << Script{Step::send("HTTP/1.1 200 OK\r\n" + lastLine), Step::hold()}
        << failed(FetchError::TimeLimit);
    QTest::newRow("103-cookie-on-the-last-line-then-reset")
        << Script{Step::send("HTTP/1.1 103 Early Hints\r\n" + lastLine), Step::pause(100),
                  Step::reset()}
        << failed(FetchError::Reset);
    // The start of another line shows that the cookie line has no continuation, so the cookie is
    // complete although the header block is not.
    QTest::newRow("cookie-then-close-in-the-header-block")
        << Script{Step::send("HTTP/1.1 200 OK\r\nSet-Cookie: early=1; path=/\r\nContent-"),
                  Step::close()}
        << brokeTheRules(ParserError::ClosedInHeaderBlock);
}

// Every answer of a fetch is looked at for cookies, and they stay stored whatever happens to
// the fetch afterwards.
void TestHttp::cookiesOfAFailedAnswerAreKept()
{
    QFETCH(Script, script);
    QFETCH(Fetched, outcome);
    HttpSettings shortened;
    // Short, because the rows that end in silence wait for the whole of it.
    shortened.silenceLimitMs = 300;
    m_http->setSettings(shortened);
    // The second script answers a plain fetch of /b, whose request shows whether the cookie
    // survived the failure. The cookies have path=/, so they apply there as well.
    m_server->setHandler(inTurn({script, {Step::send(ok("next"))}}));
    QCOMPARE(fetched(m_server->url("/a")), outcome);
    QCOMPARE(get("/b"), QByteArray("next"));
    QCOMPARE(m_server->requests().size(), 2);
    QVERIFY2(m_server->requests()[1].bytes.endsWith("Cookie: early=1\r\n\r\n"),
             m_server->requests()[1].bytes.constData());
}

void TestHttp::endlessInterimAnswersEndTheFetch()
{
    HttpSettings shortened;
    shortened.silenceLimitMs = 2000;
    m_http->setSettings(shortened);
    // The -1 makes the stream endless. Bytes keep coming, so the silence limit never applies, and
    // each interim answer is tiny. Only a limit on the header bytes of all the answers together
    // can end this fetch.
    m_server->setHandler(
        inTurn({{Step::stream(-1, "HTTP/1.1 103 x\r\n\r\n")}, {Step::send(ok("next"))}}));
    // A fetch that never ended would be abandoned here, and the comparison below would fail.
    QTimer::singleShot(30000, [&] { m_http->abort(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(fetched(m_server->url("/a")), brokeTheRules(ParserError::HeaderBlockTooLarge));
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    // The next fetch works, so the flood left nothing behind that would disturb it.
    QCOMPARE(get("/b"), QByteArray("next"));
}

// A redirect's body that goes past the limit of a body thrown away is given up with its
// connection, without waiting for the rest: here the rest never comes, and the redirect's wait
// is far longer than the fetch is given.
void TestHttp::skippedBodyEndsAtItsOwnLimit()
{
    HttpSettings settings;
    settings.redirectBodyLimitMs = 600'000;
    m_http->setSettings(settings);
    const qint64 announced = 4 * settings.skippedBodyLimitBytes;
    const QByteArray head =
        "HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Length: " + QByteArray::number(announced) +
        "\r\n\r\n";
    m_server->setHandler(inTurn(
        {{Step::send(head), Step::stream(announced / 2, QByteArray(65536, 'x')), Step::hold()},
         {Step::send(ok("next"))}}));
    // A fetch that waited for the rest would be abandoned here, and the comparison would fail.
    QTimer::singleShot(30000, [&] { m_http->abort(); });
    QCOMPARE(fetched(m_server->url("/a")), page("next"));
    QCOMPARE(m_server->connectionCount(), 2);
}

// A redirect's body of exactly the limit of a body thrown away is read whole and its connection
// kept. The limit is looked at between receives, so a body is read up to the receive that takes
// it past the limit: one of more than a receive beyond the limit leaves the connection.
void TestHttp::skippedBodyAtItsLimit_data()
{
    QTest::addColumn<qint64>("extra");
    QTest::addColumn<int>("connections");
    QTest::newRow("exactly-the-limit") << qint64{0} << 1;
    QTest::newRow("more-than-a-receive-past-the-limit")
        << qint64{ResponseReader::receiveBytes + 1} << 2;
}

void TestHttp::skippedBodyAtItsLimit()
{
    QFETCH(qint64, extra);
    QFETCH(int, connections);
    // The limit the client is known by: 1 MiB.
    const qint64 size = qint64{1024} * 1024 + extra;
    const QByteArray redirect =
        "HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Length: " + QByteArray::number(size) +
        "\r\n\r\n" + QByteArray(static_cast<qsizetype>(size), 'x');
    m_server->setHandler(inTurn(replies({redirect, ok("next")})));
    QCOMPARE(fetched(m_server->url("/a")), page("next"));
    QCOMPARE(m_server->connectionCount(), connections);
}

void TestHttp::unusableRedirectKeepsItsConnection_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<FetchError>("failure");
    // The first target is a proper URL that needs TLS, the second has a blank in its host name and
    // is no URL at all. The two are reported as different failures.
    QTest::newRow("to-https") << QByteArray("https://127.0.0.1/x") << FetchError::NoTls;
    QTest::newRow("to-no-url") << QByteArray("http://bad host/") << FetchError::BadLocation;
}

// A redirect that cannot be followed still has a redirect's body: read with the redirect's
// wait, after which the connection serves the next fetch.
void TestHttp::unusableRedirectKeepsItsConnection()
{
    QFETCH(QByteArray, location);
    QFETCH(FetchError, failure);
    HttpSettings shortened;
    shortened.failureBodyLimitMs = 100;
    shortened.redirectBodyLimitMs = 3000;
    m_http->setSettings(shortened);
    const QByteArray head =
        "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 10\r\n\r\n";
    m_server->setHandler(
        inTurn({{Step::send(head + "12345"), Step::pause(500), Step::send("67890")},
                {Step::send(ok("next"))}}));
    QCOMPARE(fetched(m_server->url("/a")), failed(failure));
    QCOMPARE(get("/b"), QByteArray("next"));
    QCOMPARE(m_server->connectionCount(), 1);
}

void TestHttp::connectionReuse_data()
{
    QTest::addColumn<QByteArray>("firstResponse");
    QTest::addColumn<int>("connections");
    // Without a Connection header the connection stays open and serves both fetches.
    QTest::newRow("kept-open") << ok("one") << 1;
    QTest::newRow("connection-close") << ok("one", "Connection: close\r\n") << 2;
    // The older header name counts as well, and the value is matched without regard to case.
    QTest::newRow("proxy-connection-close") << ok("one", "Proxy-Connection: Close\r\n") << 2;
    // The value stands on a continuation line, so the header has to be unfolded before it is
    // compared.
    QTest::newRow("folded-connection-close") << ok("one", "Connection:\r\n close\r\n") << 2;
    // HTTP/1.0 closes by default, but the client goes by the headers alone and keeps the
    // connection.
    QTest::newRow("http-1.0-status-line-does-not-matter")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\none") << 1;
}

void TestHttp::connectionReuse()
{
    QFETCH(QByteArray, firstResponse);
    QFETCH(int, connections);
    m_server->setHandler(inTurn(replies({firstResponse, ok("two")})));
    QCOMPARE(get("/a"), QByteArray("one"));
    QCOMPARE(get("/b"), QByteArray("two"));
    QCOMPARE(m_server->connectionCount(), connections);
}

// A kept connection goes to one host name and port: another port of the same address is
// another server, and another name for the same server is another host.
void TestHttp::keptConnectionServesItsOwnServerOnly_data()
{
    QTest::addColumn<bool>("otherPort");
    QTest::addColumn<QByteArray>("otherHost");
    QTest::newRow("same-address-another-port") << true << QByteArray("127.0.0.1");
    QTest::newRow("another-name-same-port") << false << QByteArray("localhost");
}

void TestHttp::keptConnectionServesItsOwnServerOnly()
{
    QFETCH(bool, otherPort);
    QFETCH(QByteArray, otherHost);
    ScriptedServer other;
    QVERIFY(other.listen());
    m_server->setHandler(inTurn(replies({ok("one"), ok(otherPort ? "wrong server" : "two")})));
    other.setHandler(inTurn(replies({ok("two")})));
    const ScriptedServer &second = otherPort ? other : *m_server;
    const QByteArray hostAndPort = otherHost + ':' + QByteArray::number(second.port());
    QCOMPARE(get("/a"), QByteArray("one"));
    QCOMPARE(m_http->Get("http://" + hostAndPort + "/b"), QByteArray("two"));
    QVERIFY(second.requests().last().bytes.contains("\r\nHost: " + hostAndPort + "\r\n"));
    QCOMPARE(m_server->connectionCount(), otherPort ? 1 : 2);
}

void TestHttp::serverClosedBetweenFetches()
{
    m_server->setHandler(inTurn(replies({ok("one"), ok("two")})));
    QCOMPARE(get("/a"), QByteArray("one"));
    // The client still holds its end of a connection that is now closed. It has to notice this and
    // connect again, without reporting a failure to the caller.
    m_server->closeConnections();
    QCOMPARE(get("/b"), QByteArray("two"));
    QCOMPARE(m_server->connectionCount(), 2);
}

void TestHttp::requestFailedInItsHeaderBlockLeavesNoConnection_data()
{
    QTest::addColumn<QByteArray>("half");
    QTest::addColumn<FetchError>("failure");
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n";
    QTest::newRow("silent-in-the-header-block") << head << FetchError::TimeLimit;
    QTest::newRow("nul-in-a-field") << head + QByteArray("X-A: \0\r\n", 9) << FetchError::Protocol;
}

// A kept connection that a request then failed on is open and idle, but its next bytes could be
// the rest of the failed response: the next fetch opens another.
void TestHttp::requestFailedInItsHeaderBlockLeavesNoConnection()
{
    QFETCH(QByteArray, half);
    QFETCH(FetchError, failure);
    HttpSettings shortened;
    shortened.silenceLimitMs = 300;
    m_http->setSettings(shortened);
    m_server->setHandler(inTurn(
        {{Step::send(ok("one"))}, {Step::send(half), Step::hold()}, {Step::send(ok("three"))}}));
    QCOMPARE(get("/a"), QByteArray("one"));
    QCOMPARE(fetched(m_server->url("/b")).failure, failure);
    QCOMPARE(m_server->connectionCount(), 1);
    QCOMPARE(get("/c"), QByteArray("three"));
    QCOMPARE(m_server->connectionCount(), 2);
}

void TestHttp::failureBodyIsReadBeforeTheFailure()
{
    // The body is exactly the nine bytes announced, so its end is known without the server
    // closing.
    m_server->setHandler(inTurn(replies({
        "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found",
        ok("found"),
    })));
    QCOMPARE(fetched(m_server->url("/missing")), failedWithStatus(404));
    QCOMPARE(get("/there"), QByteArray("found"));
    // The body was read whole, so the connection could serve the next fetch.
    QCOMPARE(m_server->connectionCount(), 1);
}

void TestHttp::waitLimits_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<Fetched>("outcome");
    // Each row's minimum is the one of the three limits in waitLimits() that should end its wait:
    // 300 for silence, 100 for the body of a failure, 200 for that of a redirect.
    QTest::addColumn<int>("minimumMs");
    const QByteArray partialRedirect =
        "HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 50\r\n\r\nonly";
    QTest::newRow("silent-server") << Script{Step::hold()} << failed(FetchError::TimeLimit) << 300;
    QTest::newRow("silence-after-the-headers")
        << Script{Step::send("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\npart"), Step::hold()}
        << failed(FetchError::TimeLimit) << 300;
    // The status is already known when the body stops, so the failure reported is the 500 and not
    // the time limit.
    QTest::newRow("failure-body-that-stops")
        << Script{Step::send("HTTP/1.1 500 Oops\r\nContent-Length: 50\r\n\r\npart"), Step::hold()}
        << failedWithStatus(500) << 100;
    // Four of the 50 bytes arrive. Giving up the rest does not fail the fetch: the redirect is
    // still followed, to the page of the second script.
    QTest::newRow("redirect-body-that-stops-is-given-up")
        << Script{Step::send(partialRedirect), Step::hold()} << page("next") << 200;
}

void TestHttp::waitLimits()
{
    QFETCH(Script, script);
    QFETCH(Fetched, outcome);
    QFETCH(int, minimumMs);
    HttpSettings shortened;
    shortened.silenceLimitMs = 300;
    shortened.failureBodyLimitMs = 100;
    shortened.redirectBodyLimitMs = 200;
    m_http->setSettings(shortened);
    m_server->setHandler(inTurn({script, {Step::send(ok("next"))}}));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(fetched(m_server->url("/slow")), outcome);
    // Never before the limit; and ended by it, long before the program's own limits (a minute
    // of silence) would end the wait, however busy the machine.
    QVERIFY2(clock.elapsed() >= minimumMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
}

void TestHttp::nameThatResolvesIsReached()
{
    m_server->setHandler(inTurn(replies({ok("by name")})));
    // Uses a name in place of the address that url() gives, so that the fetch has to go through
    // the name lookup.
    QCOMPARE(m_http->Get("http://localhost:" + QByteArray::number(m_server->port()) + "/x"),
             QByteArray("by name"));
    QCOMPARE(m_server->requests().size(), 1);
}

void TestHttp::nameThatDoesNotResolve()
{
    // The .invalid domain is reserved and never exists, so the lookup fails on every machine.
    QCOMPARE(fetched("http://no-such-host.invalid/prediction/aries/today"),
             failed(FetchError::NameLookup));
}

void TestHttp::connectLimitKeepsEventsRunning()
{
    FullBacklog listener;
    HttpSettings shortened;
    shortened.connectLimitMs = 400;
    m_http->setSettings(shortened);
    // Timer events delivered while the fetch waits show that the window's events run.
    int ticksWhileBusy = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ticksWhileBusy += m_http->busy() ? 1 : 0; });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(fetched("http://127.0.0.1:" + QByteArray::number(listener.listener.port()) + "/"),
             failed(FetchError::TimeLimit));
    // Never before the limit, and long before the program's own two minutes.
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(ticksWhileBusy > 0);
}

void TestHttp::clickDuringAFetchIsHandled()
{
    QPushButton other;
    bool clickedWhileBusy = false;
    connect(&other, &QPushButton::clicked, [&] { clickedWhileBusy = m_http->busy(); });
    // The click comes when the request has arrived, before its answer is sent.
    m_server->setHandler([&](const ReceivedRequest &) {
        QTest::mouseClick(&other, Qt::LeftButton);
        return Script{Step::send(ok("late"))};
    });
    QCOMPARE(get("/slow"), QByteArray("late"));
    QVERIFY(clickedWhileBusy);
}

void TestHttp::secondFetchDuringAFetchFails()
{
    // The second fetch is asked for when the first one's request has arrived.
    Fetched second;
    // The first fetch gets its answer only when this handler returns. The second must therefore
    // fail at once: if it waited for the first, neither could ever end.
    m_server->setHandler([&](const ReceivedRequest &) {
        second = fetched(m_server->url("/second"));
        return Script{Step::send(ok("first"))};
    });
    QCOMPARE(get("/first"), QByteArray("first"));
    QCOMPARE(second, failed(FetchError::Busy));
    // The second fetch was refused before anything was sent, and the first still got its page.
    QCOMPARE(m_server->requests().size(), 1);
}

void TestHttp::abortEndsTheFetchAtOnce()
{
    // With no other event the fetch would wait for the silence limit of init(); the failure kind
    // tells the two ends apart.
    m_server->setHandler(inTurn({{Step::hold()}}));
    QTimer::singleShot(100, [&] { m_http->abort(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(fetched(m_server->url("/never")), failed(FetchError::Abandoned));
    // The server never answers: only the abort, not a minute's silence, can end this soon.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    // Once abandoned, the client is free for another fetch.
    QVERIFY(!m_http->busy());
}

namespace
{

// What the system calls an error of its sockets.
QString systemText(int code)
{
    // The expected text is taken from the system at run time, as its wording differs between
    // systems.
    return QString::fromStdString(std::generic_category().message(code));
}

// What the system's resolver says when it looks host up and finds no address.
QString lookupFailure(const QByteArray &host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int failure = getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (failure == 0) {
        freeaddrinfo(found);
        return QStringLiteral("the host was found");
    }
    return QString::fromLatin1(gai_strerror(failure));
}

} // namespace

void TestHttp::logOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("shown");
    // Empty rules leave Qt's settings as they are, and the category then shows nothing.
    QTest::newRow("by-default-nothing") << QString() << false;
    QTest::newRow("info-turned-on") << QStringLiteral("horoscope.http.info=true") << true;
    QTest::newRow("whole-category-on") << QStringLiteral("horoscope.http=true") << true;
}

void TestHttp::logOnlyWhenAsked()
{
    QFETCH(QString, rules);
    QFETCH(bool, shown);
    m_server->setHandler(inTurn(replies({
        redirect("/missing"),
        "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
    })));
    QStringList messages;
    Fetched outcome;
    {
        const HttpLogCapture log(rules);
        outcome = fetched(m_server->url("/start"));
        messages = log.messages();
    }
    QCOMPARE(outcome, failedWithStatus(404));
    if (!shown) {
        QCOMPARE(messages, QStringList());
        return;
    }
    const QString peer = QStringLiteral("127.0.0.1:%1").arg(m_server->port());
    const QStringList expected = {
        QStringLiteral("connecting to ") + peer,
        QStringLiteral("connected to ") + peer,
        QStringLiteral("GET /start HTTP/1.1 to ") + peer,
        QStringLiteral("HTTP/1.1 302 Moved"),
        QStringLiteral("redirected to ") + peer + QStringLiteral("/missing"),
        QStringLiteral("GET /missing HTTP/1.1 to ") + peer,
        QStringLiteral("HTTP/1.1 404 Not Found"),
        QStringLiteral("fetch of http://") + peer +
            QStringLiteral("/start failed: failure status: 404"),
    };
    QCOMPARE(messages, expected);
}

void TestHttp::logNamesTheCause_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("failure");
    // Nothing listens any more on the port of a server that has gone.
    auto gone = std::make_unique<ScriptedServer>();
    QVERIFY(gone->listen());
    const QByteArray refused = gone->url("/");
    gone.reset();
    // The message names the address and port, so the port is read back from the URL of the server
    // that has gone.
    const QString peer = QStringLiteral("127.0.0.1:%1").arg(QUrl(refused).port());
    // The script is empty because this fetch never reaches the test's server.
    QTest::newRow("refused") << refused << Script{}
                             << "no connection: " + peer + " (" + systemText(ECONNREFUSED) + ")";
    const QByteArray host = "no-such-host.invalid";
    QTest::newRow("name-that-does-not-exist")
        << "http://" + host + "/" << Script{}
        << "name lookup failed: " + host + " (" + lookupFailure(host) + ")";
    // An empty URL stands for the test's own server, whose port is not yet known when the rows are
    // made.
    QTest::newRow("reset") << QByteArray() << Script{Step::reset()}
                           << "connection reset by the server: before the header block was "
                              "complete (" +
                                  systemText(ECONNRESET) + ")";
    // The 300 in the text is the silence limit that logNamesTheCause() sets; the two have to
    // change together.
    QTest::newRow("time-limit") << QByteArray() << Script{Step::hold()}
                                << QStringLiteral("time limit reached: nothing for 300 ms before "
                                                  "the header block was complete");
}

// Whatever fails, the log says why in the system's own words.
void TestHttp::logNamesTheCause()
{
    QFETCH(QByteArray, url);
    QFETCH(Script, script);
    QFETCH(QString, failure);
    HttpSettings shortened;
    shortened.silenceLimitMs = 300;
    m_http->setSettings(shortened);
    m_server->setHandler(inTurn({script}));
    const QByteArray asked = url.isEmpty() ? m_server->url("/") : url;
    QStringList messages;
    Fetched outcome;
    {
        const HttpLogCapture log;
        outcome = fetched(asked);
        messages = log.messages();
    }
    QVERIFY(outcome.failure.has_value());
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.last(), "fetch of " + QString::fromLatin1(asked) + " failed: " + failure);
}

// Creates a full application object, which the QPushButton of the click test needs.
QTEST_MAIN(TestHttp)
#include "tst_http.moc"
