// The response parser fed every case in pieces: split at every byte boundary for the small
// cases, in fixed pieces for the large ones. Every split must give the same outcome.
#include "platform/inet/HttpResponseParser.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <QTest>
#include <cstring>

using Phase = HttpResponseParser::Phase;
using Error = HttpResponseParser::Error;
Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Error)
Q_DECLARE_METATYPE(HttpLimits)

class TestParser : public QObject
{
    Q_OBJECT

private slots:
    void splitsGiveTheSameOutcome_data();
    void splitsGiveTheSameOutcome();
    void stopsAfterTheHeaderBlock();
    void discardedBodyIsCountedNotKept();
    void limitsGiven_data();
    void limitsGiven();
    void closeInsideABody_data();
    void closeInsideABody();
    void announcedLengthReservesNoMemory();
    void bodyWrittenInPlace_data();
    void bodyWrittenInPlace();
    void largeBodyKeepsEveryByte_data();
    void largeBodyKeepsEveryByte();
    void largeBodyLiesInLargePages();
    void errorsHaveTexts();
    void headersAndReuse();
};

namespace
{

struct Outcome {
    Phase phase;
    Error error;
    int status;
    QByteArray body;
    QList<QByteArray> cookies;
    bool operator==(const Outcome &) const = default;
};

char *toString(const Outcome &o)
{
    return qstrdup(QByteArray("phase " + QByteArray::number(int(o.phase)) + " error " +
                              QByteArray::number(int(o.error)) + " status " +
                              QByteArray::number(o.status) + " body " + o.body.left(40) +
                              " cookies " + o.cookies.join(','))
                       .constData());
}

// Feeds the pieces as a connection would deliver them, then the close if asked.
Outcome run(const QList<QByteArrayView> &pieces, bool close)
{
    HttpResponseParser parser;
    for (const QByteArrayView piece : pieces) {
        qsizetype used = 0;
        while (used < piece.size() && parser.phase() != Phase::Complete &&
               parser.phase() != Phase::Failed)
            used += parser.feed(piece.sliced(used));
    }
    if (close)
        parser.finish();
    return {parser.phase(), parser.error(), parser.statusCode(), parser.body(),
            parser.setCookies()};
}

QList<QList<QByteArrayView>> splits(const QByteArray &input)
{
    QList<QList<QByteArrayView>> all;
    const QByteArrayView view(input);
    if (input.size() <= 2048) {
        for (qsizetype at = 0; at <= input.size(); ++at)
            all.append({view.first(at), view.sliced(at)});
        QList<QByteArrayView> bytes;
        for (qsizetype i = 0; i < input.size(); ++i)
            bytes.append(view.sliced(i, 1));
        all.append(bytes);
    } else {
        for (const qsizetype size : {qsizetype(1000), qsizetype(4096), qsizetype(16385)}) {
            QList<QByteArrayView> pieces;
            for (qsizetype at = 0; at < input.size(); at += size)
                pieces.append(view.sliced(at, std::min(size, input.size() - at)));
            all.append(pieces);
        }
        all.append({view});
    }
    return all;
}

QByteArray ok(const QByteArray &headers, const QByteArray &body = {})
{
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

const QByteArray chunked = "Transfer-Encoding: chunked\r\n";

// 9 MiB in which no run of bytes repeats within a room, so that a piece copied to the wrong
// place, or lost when the room grows, shows.
constexpr qsizetype largeBodySize = 9 * 1024 * 1024 + 7;

QByteArray largeBody()
{
    QByteArray body(largeBodySize, Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}

QByteArray inChunks(const QByteArray &body, qsizetype size)
{
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += size) {
        const QByteArray piece = body.mid(at, size);
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Writes the body in the room the parser gives, in pieces a connection might bring.
void writeInPlace(HttpResponseParser &parser, const QByteArray &body)
{
    for (qsizetype at = 0; at < body.size();) {
        const std::span<char> room = parser.bodyRoom(256 * 1024);
        const qsizetype written = std::min<qsizetype>(65000, qsizetype(room.size()));
        std::memcpy(room.data(), body.constData() + at, static_cast<size_t>(written));
        parser.bodyWritten(written);
        at += written;
    }
}

} // namespace

void TestParser::splitsGiveTheSameOutcome_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("close");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<Error>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    const Phase done = Phase::Complete;
    const Phase failed = Phase::Failed;
    const Error none = Error::None;
    QTest::newRow("length") << ok("Content-Length: 5\r\n", "hello") << false << done << none << 200
                            << QByteArray("hello");
    QTest::newRow("length-ignores-what-follows")
        << ok("Content-Length: 2\r\n", "okHTTP/1.1") << false << done << none << 200
        << QByteArray("ok");
    QTest::newRow("length-cut-short-by-close") << ok("Content-Length: 10\r\n", "hello") << true
                                               << done << none << 200 << QByteArray("hello");
    QTest::newRow("length-zero") << ok("Content-Length: 0\r\n") << false << done << none << 200
                                 << QByteArray();
    QTest::newRow("same-length-twice") << ok("Content-Length: 2\r\nContent-Length: 2\r\n", "ok")
                                       << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("chunked") << ok(chunked, "5\r\nhello\r\n6;name=value\r\n world\r\n0\r\n\r\n")
                             << false << done << none << 200 << QByteArray("hello world");
    QTest::newRow("chunked-with-trailers") << ok(chunked, "2\r\nok\r\n0\r\nX-Trailer: 1\r\n\r\n")
                                           << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("chunked-upper-case-hex") << ok(chunked, "A\r\n0123456789\r\n0\r\n\r\n") << false
                                            << done << none << 200 << QByteArray("0123456789");
    QTest::newRow("chunked-wins-over-length")
        << ok("Content-Length: 3\r\n" + chunked, "5\r\nhello\r\n0\r\n\r\n") << false << done << none
        << 200 << QByteArray("hello");
    QTest::newRow("chunk-size-of-16-digits") << ok(chunked, "0000000000000002\r\nok\r\n0\r\n\r\n")
                                             << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("until-close") << ok("", "all of it") << true << done << none << 200
                                 << QByteArray("all of it");
    QTest::newRow("no-content-204") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false
                                    << done << none << 204 << QByteArray();
    QTest::newRow("not-modified-304") << QByteArray("HTTP/1.1 304 Not Modified\r\n\r\n") << false
                                      << done << none << 304 << QByteArray();
    QTest::newRow("not-found-body-read")
        << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone") << false << done
        << none << 404 << QByteArray("gone");
    QTest::newRow("continue-skipped")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") + ok("Content-Length: 2\r\n", "ok") << false
        << done << none << 200 << QByteArray("ok");
    QTest::newRow("continue-then-close")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << true << failed
        << Error::ClosedBeforeStatusLine << -1 << QByteArray();
    QTest::newRow("bare-lf-line-ends") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nok")
                                       << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("status-without-number")
        << QByteArray("HTTP/1.1 OK fine\r\nContent-Length: 0\r\n\r\n") << false << done << none
        << -1 << QByteArray();
    QTest::newRow("status-with-extra-blanks")
        << QByteArray("HTTP/1.1   302   Found\r\nContent-Length: 0\r\n\r\n") << false << done
        << none << 302 << QByteArray();
    QTest::newRow("reset-before-status-line")
        << QByteArray() << true << failed << Error::ClosedBeforeStatusLine << -1 << QByteArray();
    QTest::newRow("answer-without-status-line")
        << QByteArray("<html>hello</html>") << true << failed << Error::ClosedBeforeStatusLine << -1
        << QByteArray();
    QTest::newRow("answer-of-lines-without-status")
        << QByteArray("<html>\n<body>hello\n") << true << failed << Error::ClosedInHeaderBlock << -1
        << QByteArray();
    QTest::newRow("close-in-header-block")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Le") << true << failed
        << Error::ClosedInHeaderBlock << 200 << QByteArray();
    QTest::newRow("close-in-chunk") << ok(chunked, "5\r\nhel") << true << failed
                                    << Error::ClosedInChunkedBody << 200 << QByteArray("hel");
    QTest::newRow("close-before-last-chunk")
        << ok(chunked, "2\r\nok\r\n") << true << failed << Error::ClosedInChunkedBody << 200
        << QByteArray("ok");
    QTest::newRow("close-in-trailers-after-last-chunk")
        << ok(chunked, "2\r\nok\r\n0\r\nX: 1\r\n") << true << done << none << 200
        << QByteArray("ok");
    QTest::newRow("chunk-size-of-17-digits")
        << ok(chunked, "00000000000000002\r\nok\r\n0\r\n\r\n") << false << failed << Error::BadChunk
        << 200 << QByteArray();
    QTest::newRow("chunk-size-not-hex") << ok(chunked, "2g\r\nok\r\n0\r\n\r\n") << false << failed
                                        << Error::BadChunk << 200 << QByteArray();
    QTest::newRow("chunk-size-empty")
        << ok(chunked, "\r\n") << false << failed << Error::BadChunk << 200 << QByteArray();
    QTest::newRow("chunk-without-line-end") << ok(chunked, "2\r\nokX\r\n0\r\n\r\n") << false
                                            << failed << Error::BadChunk << 200 << QByteArray("ok");
    QTest::newRow("chunk-over-the-cap") << ok(chunked, "FFFFFFFFFFFF\r\n") << false << failed
                                        << Error::BodyTooLarge << 200 << QByteArray();
    QTest::newRow("length-rubbish") << ok("Content-Length: 12abc\r\n", "x") << false << failed
                                    << Error::BadContentLength << 200 << QByteArray();
    QTest::newRow("length-negative") << ok("Content-Length: -5\r\n", "x") << false << failed
                                     << Error::BadContentLength << 200 << QByteArray();
    QTest::newRow("two-different-lengths")
        << ok("Content-Length: 2\r\nContent-Length: 3\r\n", "ok") << false << failed
        << Error::ConflictingContentLength << 200 << QByteArray();
    QTest::newRow("length-list-that-differs")
        << ok("Content-Length: 2, 3\r\n", "ok") << false << failed
        << Error::ConflictingContentLength << 200 << QByteArray();
    QTest::newRow("length-over-the-cap") << ok("Content-Length: 1000000000000\r\n") << false
                                         << failed << Error::BodyTooLarge << 200 << QByteArray();
    QTest::newRow("nul-in-header") << ok(QByteArray("X-A: a\0b\r\nContent-Length: 0\r\n", 29))
                                   << false << failed << Error::NulInHeader << 200 << QByteArray();
    QTest::newRow("nul-in-status-line")
        << QByteArray("HTTP/1.1 200\0 OK\r\nContent-Length: 0\r\n\r\n", 38) << false << failed
        << Error::NulInHeader << -1 << QByteArray();

    // Interim answers and what comes before a status line.
    const QByteArray earlyHints = "HTTP/1.1 103 Early Hints\r\nLink: </style.css>\r\n\r\n";
    QTest::newRow("early-hints-103-skipped") << earlyHints + ok("Content-Length: 2\r\n", "ok")
                                             << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("interim-102-and-199-skipped")
        << "HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 199 Misc\r\n\r\n" +
               ok("Content-Length: 2\r\n", "ok")
        << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("switching-protocols-101-is-final")
        << QByteArray("HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n") << false << done
        << none << 101 << QByteArray();
    QTest::newRow("empty-lines-before-the-status-line")
        << "\r\n\n\r\n" + ok("Content-Length: 2\r\n", "ok") << false << done << none << 200
        << QByteArray("ok");
    QTest::newRow("empty-line-after-an-interim-answer")
        << earlyHints + "\r\n" + ok("Content-Length: 2\r\n", "ok") << false << done << none << 200
        << QByteArray("ok");
    QTest::newRow("only-empty-lines-then-close")
        << QByteArray("\r\n\r\n") << true << failed << Error::ClosedBeforeStatusLine << -1
        << QByteArray();

    // Transfer-Encoding is a list; the body is chunked only when its last coding is chunked,
    // and otherwise runs to the close.
    const QByteArray chunks = "5\r\nhello\r\n0\r\n\r\n";
    QTest::newRow("codings-identity-then-chunked")
        << ok("Transfer-Encoding: identity, chunked\r\n", chunks) << false << done << none << 200
        << QByteArray("hello");
    QTest::newRow("codings-over-two-fields")
        << ok("Transfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n", chunks) << false
        << done << none << 200 << QByteArray("hello");
    QTest::newRow("coding-in-capitals") << ok("Transfer-Encoding: CHUNKED\r\n", chunks) << false
                                        << done << none << 200 << QByteArray("hello");
    QTest::newRow("codings-with-empty-elements")
        << ok("Transfer-Encoding: ,chunked ,\r\n", chunks) << false << done << none << 200
        << QByteArray("hello");
    for (const char *coding : {"chunkedchunked", "xchunked", "chunked abc", "chunked, identity"}) {
        QTest::addRow("coding-%s-runs-to-the-close", coding)
            << ok("Transfer-Encoding: " + QByteArray(coding) + "\r\nContent-Length: 2\r\n", chunks)
            << true << done << none << 200 << chunks;
    }

    // Chunk lines: the size, then extensions.
    QTest::newRow("chunk-extensions")
        << ok(chunked, "5 ; a ;b=c; d = \"x;\\\"y\"\r\nhello\r\n0\r\n\r\n") << false << done << none
        << 200 << QByteArray("hello");
    for (const char *line : {"5;", "5;=v", "5;a=", "5;a=\"open", "5;a b", "5;a=b c", "5 x"}) {
        QTest::addRow("chunk-line-%s", line)
            << ok(chunked, QByteArray(line) + "\r\nhello\r\n0\r\n\r\n") << false << failed
            << Error::BadChunk << 200 << QByteArray();
    }
    QTest::newRow("nul-in-chunk-extension")
        << ok(chunked, QByteArray("5;a\0\r\nhello\r\n0\r\n\r\n", 19)) << false << failed
        << Error::BadChunk << 200 << QByteArray();

    // A CR must end a line; a field name holds no blank.
    QTest::newRow("bare-cr-in-status-line")
        << QByteArray("HTTP/1.1 200 OK\rContent-Length: 2\r\n\r\nok") << false << failed
        << Error::BareCarriageReturn << -1 << QByteArray();
    QTest::newRow("bare-cr-in-header")
        << ok("X-A: a\rTransfer-Encoding: chunked\r\nContent-Length: 2\r\n", "ok") << false
        << failed << Error::BareCarriageReturn << 200 << QByteArray();
    QTest::newRow("bare-cr-in-chunk-line")
        << ok(chunked, "5\r;a\r\nhello\r\n0\r\n\r\n") << false << failed
        << Error::BareCarriageReturn << 200 << QByteArray();
    QTest::newRow("cr-before-crlf-in-header")
        << ok("X-A: a\r\r\nContent-Length: 2\r\n", "ok") << false << failed
        << Error::BareCarriageReturn << 200 << QByteArray();
    for (const char *field :
         {"Transfer-Encoding : chunked", "Content-Length\t: 2", "Content Length: 2"}) {
        QTest::addRow("blank-in-field-name-%s", field)
            << ok(QByteArray(field) + "\r\n", chunks) << false << failed << Error::BlankInFieldName
            << 200 << QByteArray();
    }

    const QByteArray longest = "X-Long: " + QByteArray(HttpLimits{}.lineBytes - 8, 'a');
    QTest::newRow("header-line-at-the-limit") << ok(longest + "\r\nContent-Length: 2\r\n", "ok")
                                              << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("header-line-at-the-limit-bare-lf")
        << QByteArray("HTTP/1.1 200 OK\n" + longest + "\nContent-Length: 2\n\nok") << false << done
        << none << 200 << QByteArray("ok");
    QTest::newRow("header-line-one-over")
        << ok(longest + "a\r\nContent-Length: 2\r\n", "ok") << false << failed << Error::LineTooLong
        << 200 << QByteArray();
    QTest::newRow("status-line-over")
        << "HTTP/1.1 200 " + QByteArray(16384, 'O') + "\r\n\r\n"
        << false << failed << Error::LineTooLong << -1 << QByteArray();
    QTest::newRow("chunk-line-over")
        << ok(chunked, "2;" + QByteArray(16384, 'e') + "\r\nok") << false << failed
        << Error::LineTooLong << 200 << QByteArray();
    QByteArray manyHeaders;
    for (int i = 0; i < 5000; ++i)
        manyHeaders += "X-Header-" + QByteArray::number(i) + ": value\r\n";
    QTest::newRow("5000-header-lines") << ok(manyHeaders + "Content-Length: 2\r\n", "ok") << false
                                       << done << none << 200 << QByteArray("ok");
    QByteArray hugeHeaders;
    while (hugeHeaders.size() <= HttpLimits{}.headerBlockBytes + 20000)
        hugeHeaders += "X-Big: " + QByteArray(16000, 'b') + "\r\n";
    QTest::newRow("header-block-over-the-cap")
        << ok(hugeHeaders) << false << failed << Error::HeaderBlockTooLarge << 200 << QByteArray();
}

void TestParser::splitsGiveTheSameOutcome()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, close);
    QFETCH(Phase, phase);
    QFETCH(Error, error);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    const Outcome expected{phase, error, status, body, {}};
    for (const QList<QByteArrayView> &pieces : splits(input)) {
        Outcome outcome = run(pieces, close);
        outcome.cookies.clear();
        QCOMPARE(outcome, expected);
    }
}

void TestParser::stopsAfterTheHeaderBlock()
{
    const QByteArray input = ok("Content-Length: 2\r\n", "ok");
    HttpResponseParser parser;
    const qsizetype used = parser.feed(input);
    QCOMPARE(used, input.size() - 2);
    QCOMPARE(parser.phase(), Phase::Body);
    QCOMPARE(parser.feed(QByteArrayView(input).sliced(used)), 2);
    QCOMPARE(parser.phase(), Phase::Complete);
    QCOMPARE(parser.feed("more"), 0);
}

void TestParser::discardedBodyIsCountedNotKept()
{
    HttpResponseParser parser;
    const QByteArray input = "HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 5\r\n\r\nhello";
    const qsizetype used = parser.feed(input);
    parser.discardBody();
    parser.feed(QByteArrayView(input).sliced(used));
    QCOMPARE(parser.phase(), Phase::Complete);
    QVERIFY(parser.body().isEmpty());
    QCOMPARE(parser.header("LOCATION"), QByteArray("/x"));
}

void TestParser::limitsGiven_data()
{
    QTest::addColumn<HttpLimits>("limits");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Error>("error");
    HttpLimits small;
    small.lineBytes = 100;
    small.headerBlockBytes = 300;
    small.bodyBytes = 1000;
    QTest::newRow("line-at-the-limit")
        << small << ok("X-A: " + QByteArray(95, 'a') + "\r\nContent-Length: 1\r\n", "x")
        << Error::None;
    QTest::newRow("line-over") << small
                               << ok("X-A: " + QByteArray(96, 'a') + "\r\nContent-Length: 1\r\n",
                                     "x")
                               << Error::LineTooLong;
    QTest::newRow("header-block-over")
        << small << ok(QByteArray("X-A: " + QByteArray(90, 'a') + "\r\n").repeated(4), "x")
        << Error::HeaderBlockTooLarge;
    QTest::newRow("length-body-at-the-limit")
        << small << ok("Content-Length: 1000\r\n", QByteArray(1000, 'b')) << Error::None;
    QTest::newRow("length-body-over")
        << small << ok("Content-Length: 1001\r\n", QByteArray(1001, 'b')) << Error::BodyTooLarge;
    QTest::newRow("chunked-body-over")
        << small << ok(chunked, "3e8\r\n" + QByteArray(1000, 'b') + "\r\n1\r\nb\r\n0\r\n\r\n")
        << Error::BodyTooLarge;
    QTest::newRow("body-to-the-close-over")
        << small << ok("", QByteArray(1001, 'b')) << Error::BodyTooLarge;
}

void TestParser::limitsGiven()
{
    QFETCH(HttpLimits, limits);
    QFETCH(QByteArray, input);
    QFETCH(Error, error);
    HttpResponseParser parser(limits);
    qsizetype used = 0;
    while (used < input.size() && parser.phase() != Phase::Complete &&
           parser.phase() != Phase::Failed)
        used += parser.feed(QByteArrayView(input).sliced(used));
    QCOMPARE(parser.error(), error);
    if (error == Error::None)
        QCOMPARE(parser.phase(), Phase::Complete);
}

void TestParser::closeInsideABody_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("before-the-length")
        << ok("Content-Length: 9\r\n", "hello") << Phase::Complete << true << QByteArray("hello");
    QTest::newRow("at-the-length-nothing-yet")
        << ok("Content-Length: 5\r\n", "") << Phase::Complete << true << QByteArray();
    QTest::newRow("body-to-the-close")
        << ok("", "hello") << Phase::Complete << false << QByteArray("hello");
    QTest::newRow("inside-a-chunk") << ok("Transfer-Encoding: chunked\r\n", "9\r\nhello")
                                    << Phase::Failed << false << QByteArray("hello");
}

void TestParser::closeInsideABody()
{
    QFETCH(QByteArray, input);
    QFETCH(Phase, phase);
    QFETCH(bool, cutShort);
    QFETCH(QByteArray, body);
    HttpResponseParser parser;
    const qsizetype used = parser.feed(input);
    parser.feed(QByteArrayView(input).sliced(used));
    parser.finish();
    QCOMPARE(parser.phase(), phase);
    QCOMPARE(parser.bodyCutShort(), cutShort);
    QCOMPARE(parser.body(), body);
}

void TestParser::announcedLengthReservesNoMemory()
{
    // A header alone must not make the client take memory for bytes that never come.
    HttpResponseParser parser;
    parser.feed("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
    QCOMPARE(parser.phase(), Phase::Body);
    QVERIFY2(parser.body().capacity() <= 64 * 1024,
             qPrintable(QString::number(parser.body().capacity())));
}

void TestParser::bodyWrittenInPlace_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("discard");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("length") << QByteArray("Content-Length: 11\r\n") << false << true;
    QTest::newRow("length-thrown-away") << QByteArray("Content-Length: 11\r\n") << true << false;
    QTest::newRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << false << false;
    QTest::newRow("to-the-close") << QByteArray() << false << false;
}

void TestParser::bodyWrittenInPlace()
{
    QFETCH(QByteArray, headers);
    QFETCH(bool, discard);
    QFETCH(bool, inPlace);
    HttpResponseParser parser;
    const QByteArray head = ok(headers);
    QCOMPARE(parser.feed(head), head.size());
    if (discard)
        parser.discardBody();
    QCOMPARE(!parser.bodyRoom(100).empty(), inPlace);
    if (!inPlace)
        return;
    // Written in pieces of at most four bytes, as a connection might bring them.
    const QByteArray body = "hello world";
    for (qsizetype at = 0; at < body.size();) {
        const std::span<char> room = parser.bodyRoom(4);
        QCOMPARE(qsizetype(room.size()), std::min<qsizetype>(4, body.size() - at));
        const qsizetype written = std::min<qsizetype>(3, qsizetype(room.size()));
        std::memcpy(room.data(), body.constData() + at, static_cast<size_t>(written));
        parser.bodyWritten(written);
        at += written;
    }
    QCOMPARE(parser.phase(), Phase::Complete);
    QCOMPARE(parser.body(), body);
    QVERIFY(parser.bodyRoom(100).empty());
}

void TestParser::largeBodyKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<bool>("chunks");
    QTest::addColumn<bool>("close");
    const QByteArray length = "Content-Length: " + QByteArray::number(largeBodySize) + "\r\n";
    QTest::newRow("length-in-place") << length << true << false << false;
    QTest::newRow("length-fed") << length << false << false << false;
    QTest::newRow("chunked") << chunked << false << true << false;
    QTest::newRow("to-the-close") << QByteArray() << false << false << true;
}

// The body grows through room after room, past the size that takes large pages; every byte
// must arrive where it was sent.
void TestParser::largeBodyKeepsEveryByte()
{
    QFETCH(QByteArray, headers);
    QFETCH(bool, inPlace);
    QFETCH(bool, chunks);
    QFETCH(bool, close);
    const QByteArray body = largeBody();
    HttpResponseParser parser;
    const QByteArray head = ok(headers);
    QCOMPARE(parser.feed(head), head.size());
    if (inPlace) {
        writeInPlace(parser, body);
    } else {
        const QByteArray sent = chunks ? inChunks(body, 40000) : body;
        for (qsizetype at = 0; at < sent.size() && parser.phase() == Phase::Body;)
            at += parser.feed(
                QByteArrayView(sent).sliced(at, std::min<qsizetype>(65536, sent.size() - at)));
    }
    if (close)
        parser.finish();
    QCOMPARE(parser.phase(), Phase::Complete);
    QCOMPARE(parser.body().size(), body.size());
    QVERIFY(parser.body() == body);
}

// The VmFlags of the mapping that holds address, from /proc/self/smaps.
QByteArray mappingFlags(const void *address)
{
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        // A mapping's first line starts with its range, "from-to", where other lines start
        // with a field's name and a colon.
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.first(space).contains(':')) {
            const quintptr from = line.first(dash).toULongLong(nullptr, 16);
            const quintptr to = line.sliced(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = from <= at && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line;
        }
    }
    return {};
}

// Without large pages every first write to each 4 KiB of a large page is a fault of its own;
// a body of megabytes must lie in memory marked for the kernel's 2 MiB pages.
void TestParser::largeBodyLiesInLargePages()
{
#ifndef Q_OS_LINUX
    QSKIP("large pages are asked for on Linux only");
#endif
    if (!QFileInfo::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        QSKIP("this system has no transparent huge pages");
    const QByteArray body = largeBody();
    HttpResponseParser parser;
    parser.feed(ok("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
    writeInPlace(parser, body);
    const QByteArray flags = mappingFlags(parser.body().constData() + body.size() / 2);
    QVERIFY2(flags.split(' ').contains("hg"), flags.constData());
}

void TestParser::errorsHaveTexts()
{
    QSet<QByteArray> texts;
    for (int e = int(Error::None); e <= int(Error::BodyTooLarge); ++e)
        texts.insert(HttpResponseParser::describe(static_cast<Error>(e)));
    QCOMPARE(texts.size(), int(Error::BodyTooLarge) + 1);
    QVERIFY(!texts.contains("unknown error"));
}

void TestParser::headersAndReuse()
{
    struct Case {
        QByteArray input;
        bool close;
        bool reuse;
    };
    const QList<Case> cases = {
        {ok("Content-Length: 0\r\n"), false, true},
        {ok("Connection: close\r\nContent-Length: 0\r\n"), false, false},
        {ok("connection:  CLOSE \r\nContent-Length: 0\r\n"), false, false},
        {ok("Proxy-Connection: close\r\nContent-Length: 0\r\n"), false, false},
        {ok("Connection: keep-alive\r\nContent-Length: 0\r\n"), false, true},
        {ok("", "body"), true, false},
        // Framed by Transfer-Encoding, with a Content-Length that another reader might follow.
        {ok("Transfer-Encoding: chunked\r\nContent-Length: 0\r\n", "0\r\n\r\n"), false, false},
        {ok("Transfer-Encoding: chunked\r\n", "0\r\n\r\n"), false, true},
    };
    for (const Case &c : cases) {
        HttpResponseParser parser;
        parser.feed(c.input);
        parser.feed(QByteArrayView(c.input).sliced(c.input.indexOf("\r\n\r\n") + 4));
        if (c.close)
            parser.finish();
        QCOMPARE(parser.phase(), Phase::Complete);
        QVERIFY2(parser.allowsReuse() == c.reuse, c.input.constData());
    }

    const QByteArray input = "HTTP/1.1 100 Continue\r\nSet-Cookie: a=1\r\n\r\n"
                             "HTTP/1.1 200 OK\r\nset-COOKIE: b=2\r\nSet-Cookie2: c=3\r\n"
                             "X-Folded: one\r\n  two\r\nNo colon here\r\nContent-Length: 0\r\n\r\n";
    for (const QList<QByteArrayView> &pieces : splits(input)) {
        HttpResponseParser parser;
        for (const QByteArrayView piece : pieces) {
            for (qsizetype used = 0; used < piece.size() && parser.phase() != Phase::Complete;)
                used += parser.feed(piece.sliced(used));
        }
        QCOMPARE(parser.setCookies(), (QList<QByteArray>{"a=1", "b=2", "c=3"}));
        QCOMPARE(parser.header("x-folded"), QByteArray("one two"));
        QCOMPARE(parser.statusCode(), 200);
    }
}

QTEST_APPLESS_MAIN(TestParser)
#include "tst_parser.moc"
