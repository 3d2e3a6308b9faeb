// The response reader fed every case in pieces, as a connection would bring them: split at every
// byte boundary for the small cases, in fixed pieces for the large ones. Every split must give
// the same outcome.
#include "platform/inet/message/HttpResponseSink.h"
#include "platform/inet/message/ResponseReader.h"

#include "HostileAnswers.h"
#include "LargeBody.h"
#include "Pieces.h"

#include <QSet>

#include <cstring>

#include <QTest>

using Phase = HttpResponseParser::Phase;
using Error = HttpResponseParser::Error;
// These types are columns of the test tables, which hold their cells by meta-type.
Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Error)
Q_DECLARE_METATYPE(HttpLimits)

class TestParser : public QObject
{
    Q_OBJECT

private slots:
    void splitsGiveTheSameOutcome_data();
    void splitsGiveTheSameOutcome();
    void hostileAnswers_data();
    void hostileAnswers();
    void takesEveryByteUpToTheEnd();
    void failureTellsWhereItWasFound_data();
    void failureTellsWhereItWasFound();
    void fieldsAndCookiesOfEveryResponse();
    void interimAnswerLeavesNoStatus();
    void statusBelow100HasABody();
    void bodyToTheCloseAtTheLimit();
    void interruptedHeaderBlockKeepsItsLastField_data();
    void interruptedHeaderBlockKeepsItsLastField();
    void discardedBodyIsCountedNotKept();
    void limitsGiven_data();
    void limitsGiven();
    void closeInsideABody_data();
    void closeInsideABody();
    void announcedLengthIsTheRoomOfTheFirstByte();
    void bodyWrittenInPlace_data();
    void bodyWrittenInPlace();
    void everyBodyByteReachesTheSink_data();
    void everyBodyByteReachesTheSink();
    void largeBodyKeepsEveryByte_data();
    void largeBodyKeepsEveryByte();
    void errorsHaveTexts();
    void reuse_data();
    void reuse();
};

namespace
{

// What one run leaves behind, compared as a whole through the defaulted operator, so that a split
// which changes any one of the four fields fails the test.
struct Outcome {
    Phase phase;
    Error error;
    int status;
    QByteArray body;
    bool operator==(const Outcome &) const = default;
};

// QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Outcome. QTest frees the returned text with delete[], which is what qstrdup allocates for. The
// body is cut to 40 bytes, so two outcomes that differ later in the body print alike.
char *toString(const Outcome &o)
{
    return qstrdup(QByteArray("phase " + QByteArray::number(int(o.phase)) + " error " +
                              QByteArray::number(int(o.error)) + " status " +
                              QByteArray::number(o.status) + " body " + o.body.left(40))
                       .constData());
}

// The body limit of the tests of where a failure lies, small enough to go past in a test.
constexpr qint64 smallBodyLimit = 1000;

// Feeds the pieces as a connection would deliver them, then the close if asked.
Outcome run(const QList<QByteArrayView> &pieces, bool close)
{
    // A new reader for each run, so that nothing of one split can reach the next. The Outcome
    // returned holds its own QByteArray and outlives the reader.
    ResponseReader reader;
    reader.feedAll(pieces);
    if (close)
        reader.finish();
    return {reader.parser().phase(), reader.parser().error(), reader.parser().statusCode(),
            reader.response().body().bytes()};
}

// The views returned point into the input, which has to outlive them. A small input of 40 bytes
// gives 41 splits in two, the first and last with an empty piece, and one list of 40 single bytes.
QList<QList<QByteArrayView>> splits(const QByteArray &input)
{
    QList<QList<QByteArrayView>> all;
    const QByteArrayView view(input);
    // Splitting in two at every position feeds the whole input once per position, so the work
    // grows with the square of the size. Past 2048 bytes a few fixed piece sizes and the undivided
    // input take its place.
    if (input.size() <= 2048) {
        for (qsizetype at = 0; at <= input.size(); ++at)
            all.append({view.first(at), view.sliced(at)});
        QList<QByteArrayView> bytes;
        for (qsizetype i = 0; i < input.size(); ++i)
            bytes.append(view.sliced(i, 1));
        all.append(bytes);
    } else {
        // No size here is a multiple of another, so the borders of the pieces mostly fall in
        // different places of the input.
        for (const qsizetype size : {qsizetype(1000), qsizetype(4096), qsizetype(16385)})
            all.append(piecesOf(view, size));
        all.append({view});
    }
    return all;
}

// A 200 response with the header lines given and nothing added to frame the body.
QByteArray ok(const QByteArray &body, const QByteArray &headers)
{
    // Just the empty line that ends the header block is added here, so each header line passed in
    // has to bring its own CRLF. With no headers and no body the result is 19 bytes long.
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

const QByteArray chunked = "Transfer-Encoding: chunked\r\n";

QByteArray inChunks(const QByteArray &body, qsizetype size)
{
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += size) {
        const QByteArray piece = body.mid(at, size);
        // Chunk sizes are hexadecimal: a piece of 40000 bytes is announced as 9c40.
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

} // namespace

// Rows with close set to false must reach their phase from the bytes alone, which shows that the
// parser sees the end, or the fault, without waiting for the connection to close.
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
    QTest::newRow("length") << ok("hello", "Content-Length: 5\r\n") << false << done << none << 200
                            << QByteArray("hello");
    // The body ends after the two announced bytes. What follows on the connection is not part of
    // it, even though it looks like the start of another response.
    QTest::newRow("length-ignores-what-follows")
        << ok("okHTTP/1.1", "Content-Length: 2\r\n") << false << done << none << 200
        << QByteArray("ok");
    // A close before the announced length still completes the response, with the bytes that came.
    // closeInsideABody() checks the flag that tells such a body from a whole one.
    QTest::newRow("length-cut-short-by-close") << ok("hello", "Content-Length: 10\r\n") << true
                                               << done << none << 200 << QByteArray("hello");
    QTest::newRow("length-zero") << ok({}, "Content-Length: 0\r\n") << false << done << none << 200
                                 << QByteArray();
    // A repeated length is accepted when the values agree; the rows with 2 and 3 further down are
    // refused.
    QTest::newRow("same-length-twice") << ok("ok", "Content-Length: 2\r\nContent-Length: 2\r\n")
                                       << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("chunked") << ok("5\r\nhello\r\n6;name=value\r\n world\r\n0\r\n\r\n", chunked)
                             << false << done << none << 200 << QByteArray("hello world");
    QTest::newRow("chunked-with-trailers") << ok("2\r\nok\r\n0\r\nX-Trailer: 1\r\n\r\n", chunked)
                                           << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("chunked-upper-case-hex") << ok("A\r\n0123456789\r\n0\r\n\r\n", chunked) << false
                                            << done << none << 200 << QByteArray("0123456789");
    // Read by its length of 3, the body would be the start of the chunk syntax. The chunked coding
    // decides, and the length is not used.
    QTest::newRow("chunked-wins-over-length")
        << ok("5\r\nhello\r\n0\r\n\r\n", "Content-Length: 3\r\n" + chunked) << false << done << none
        << 200 << QByteArray("hello");
    // Leading zeros count as digits but do not change the value, so sixteen digits are still a
    // size of 2.
    QTest::newRow("chunk-size-of-16-digits") << ok("0000000000000002\r\nok\r\n0\r\n\r\n", chunked)
                                             << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("until-close") << ok("all of it", "") << true << done << none << 200
                                 << QByteArray("all of it");
    // Neither a length nor a close is given, and the response is complete all the same: a 204,
    // like the 304 below, has no body to wait for.
    QTest::newRow("no-content-204") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false
                                    << done << none << 204 << QByteArray();
    QTest::newRow("not-modified-304") << QByteArray("HTTP/1.1 304 Not Modified\r\n\r\n") << false
                                      << done << none << 304 << QByteArray();
    QTest::newRow("not-found-body-read")
        << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone") << false << done
        << none << 404 << QByteArray("gone");
    // The 100 is passed over together with its empty line, and the outcome is that of the 200
    // after it.
    QTest::newRow("continue-skipped")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") + ok("ok", "Content-Length: 2\r\n") << false
        << done << none << 200 << QByteArray("ok");
    QTest::newRow("bare-lf-line-ends") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nok")
                                       << false << done << none << 200 << QByteArray("ok");
    // A status line without a readable number is no failure for the parser. The response is read
    // to its end with status -1, and what to make of that is left to the caller.
    QTest::newRow("status-without-number")
        << QByteArray("HTTP/1.1 OK fine\r\nContent-Length: 0\r\n\r\n") << false << done << none
        << -1 << QByteArray();
    // A status is read up to nine digits, the most an int holds of any digits; ten are none.
    QTest::newRow("status-of-nine-digits")
        << QByteArray("HTTP/1.1 999999999 Odd\r\nContent-Length: 0\r\n\r\n") << false << done
        << none << 999999999 << QByteArray();
    QTest::newRow("status-of-ten-digits")
        << QByteArray("HTTP/1.1 1000000000 Odd\r\nContent-Length: 0\r\n\r\n") << false << done
        << none << -1 << QByteArray();
    QTest::newRow("status-with-extra-blanks")
        << QByteArray("HTTP/1.1   302   Found\r\nContent-Length: 0\r\n\r\n") << false << done
        << none << 302 << QByteArray();
    // Without a line end nothing was ever taken as a status line, so the close comes before one.
    // In the next row the first line is whole and is taken as the status line, so the same close
    // falls in the header block.
    QTest::newRow("answer-without-status-line")
        << QByteArray("<html>hello</html>") << true << failed << Error::ClosedBeforeStatusLine << -1
        << QByteArray();
    QTest::newRow("answer-of-lines-without-status")
        << QByteArray("<html>\n<body>hello\n") << true << failed << Error::ClosedInHeaderBlock << -1
        << QByteArray();
    // The three bytes that came stay in the body although the response fails, because chunk data
    // is handed on as it arrives and not once the chunk is whole.
    QTest::newRow("close-in-chunk") << ok("5\r\nhel", chunked) << true << failed
                                    << Error::ClosedInChunkedBody << 200 << QByteArray("hel");
    QTest::newRow("close-before-last-chunk")
        << ok("2\r\nok\r\n", chunked) << true << failed << Error::ClosedInChunkedBody << 200
        << QByteArray("ok");
    // The zero chunk has already ended the body, so a close among the trailers loses none of it
    // and the response counts as complete.
    QTest::newRow("close-in-trailers-after-last-chunk")
        << ok("2\r\nok\r\n0\r\nX: 1\r\n", chunked) << true << done << none << 200
        << QByteArray("ok");
    QTest::newRow("chunk-size-empty")
        << ok("\r\n", chunked) << false << failed << Error::BadChunkSize << 200 << QByteArray();
    // Both bytes of the chunk have been delivered by the time the X stands where its line end
    // belongs, so the failed outcome still holds "ok".
    QTest::newRow("chunk-without-line-end")
        << ok("2\r\nokX\r\n0\r\n\r\n", chunked) << false << failed << Error::NoLineEndAfterChunk
        << 200 << QByteArray("ok");
    // The size line alone is enough to fail: 48 bits of ones is far past the body limit, and no
    // byte of the chunk has to arrive first.
    QTest::newRow("chunk-over-the-cap") << ok("FFFFFFFFFFFF\r\n", chunked) << false << failed
                                        << Error::BodyTooLarge << 200 << QByteArray();
    // The whole value has to be a number; it is not read as 12 with the rest dropped.
    QTest::newRow("length-rubbish") << ok("x", "Content-Length: 12abc\r\n") << false << failed
                                    << Error::BadContentLength << 200 << QByteArray();
    QTest::newRow("length-negative") << ok("x", "Content-Length: -5\r\n") << false << failed
                                     << Error::BadContentLength << 200 << QByteArray();
    QTest::newRow("two-different-lengths")
        << ok("ok", "Content-Length: 2\r\nContent-Length: 3\r\n") << false << failed
        << Error::ConflictingContentLength << 200 << QByteArray();
    // A comma list in one field is held to the same rule as two fields: its elements have to
    // agree.
    QTest::newRow("length-list-that-differs")
        << ok("ok", "Content-Length: 2, 3\r\n") << false << failed
        << Error::ConflictingContentLength << 200 << QByteArray();
    QTest::newRow("length-over-the-cap") << ok({}, "Content-Length: 1000000000000\r\n") << false
                                         << failed << Error::BodyTooLarge << 200 << QByteArray();
    // The size is given because the constructor would otherwise stop at the NUL. The 29 bytes are
    // 10 for the first line, NUL and line end included, and 19 for the second.
    QTest::newRow("nul-in-header") << ok({}, QByteArray("X-A: a\0b\r\nContent-Length: 0\r\n", 29))
                                   << false << failed << Error::NulInHeader << 200 << QByteArray();
    // The fault lies in the status line itself, so no status is taken from it, although 200 stands
    // before the NUL.
    QTest::newRow("nul-in-status-line")
        << QByteArray("HTTP/1.1 200\0 OK\r\nContent-Length: 0\r\n\r\n", 38) << false << failed
        << Error::NulInHeader << -1 << QByteArray();

    // Interim answers and what comes before a status line.
    const QByteArray earlyHints = "HTTP/1.1 103 Early Hints\r\nLink: </style.css>\r\n\r\n";
    QTest::newRow("early-hints-103-skipped") << earlyHints + ok("ok", "Content-Length: 2\r\n")
                                             << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("interim-102-and-199-skipped")
        << "HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 199 Misc\r\n\r\n" +
               ok("ok", "Content-Length: 2\r\n")
        << false << done << none << 200 << QByteArray("ok");
    // Of the 1xx answers tried here, 101 alone ends the exchange: after it the connection speaks
    // another protocol, so no further status line can be waited for. It has no body either.
    QTest::newRow("switching-protocols-101-is-final")
        << QByteArray("HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n") << false << done
        << none << 101 << QByteArray();
    // Empty lines ahead of the status line are skipped, whether they end in CRLF or in LF alone.
    QTest::newRow("empty-lines-before-the-status-line")
        << "\r\n\n\r\n" + ok("ok", "Content-Length: 2\r\n") << false << done << none << 200
        << QByteArray("ok");
    QTest::newRow("empty-line-after-an-interim-answer")
        << earlyHints + "\r\n" + ok("ok", "Content-Length: 2\r\n") << false << done << none << 200
        << QByteArray("ok");
    // Skipped lines do not count as a status line, so the close is still reported as coming before
    // one.
    QTest::newRow("only-empty-lines-then-close")
        << QByteArray("\r\n\r\n") << true << failed << Error::ClosedBeforeStatusLine << -1
        << QByteArray();

    // Transfer-Encoding is a list; the body is chunked only when its last coding is chunked,
    // and otherwise runs to the close.
    const QByteArray chunks = "5\r\nhello\r\n0\r\n\r\n";
    // An earlier coding in the list does not matter to the framing, as long as chunked is the
    // last.
    QTest::newRow("codings-identity-then-chunked")
        << ok(chunks, "Transfer-Encoding: identity, chunked\r\n") << false << done << none << 200
        << QByteArray("hello");
    // Two fields of the same name are joined in order into one list, so chunked in the second
    // field is the last coding here.
    QTest::newRow("codings-over-two-fields")
        << ok(chunks, "Transfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n") << false
        << done << none << 200 << QByteArray("hello");
    QTest::newRow("coding-in-capitals") << ok(chunks, "Transfer-Encoding: CHUNKED\r\n") << false
                                        << done << none << 200 << QByteArray("hello");
    // Empty elements are passed over and blanks trimmed, so the last coding is chunked and not the
    // nothing after the final comma.
    QTest::newRow("codings-with-empty-elements")
        << ok(chunks, "Transfer-Encoding: ,chunked ,\r\n") << false << done << none << 200
        << QByteArray("hello");
    // None of these ends in a coding named exactly chunked, so the body is all 15 bytes of the
    // chunk syntax, unread. The Content-Length of 2 in the same response is not used either, as a
    // Transfer-Encoding is present.
    for (const char *coding : {"chunkedchunked", "xchunked", "chunked abc", "chunked, identity"}) {
        QTest::addRow("coding-%s-runs-to-the-close", coding)
            << ok(chunks, "Transfer-Encoding: " + QByteArray(coding) + "\r\nContent-Length: 2\r\n")
            << true << done << none << 200 << chunks;
    }

    // Chunk lines: the size, then extensions.
    QTest::newRow("chunk-extensions")
        << ok("5 ; a ;b=c; d = \"x;\\\"y\"\r\nhello\r\n0\r\n\r\n", chunked) << false << done << none
        << 200 << QByteArray("hello");
    // A token takes every letter, every digit from 0 to 9 and the marks of RFC 9110 5.6.2.
    QTest::newRow("chunk-extension-of-every-token-character")
        << ok("5;az09AZ!#$%&'*+-.^_`|~=90\r\nhello\r\n0\r\n\r\n", chunked) << false << done << none
        << 200 << QByteArray("hello");
    // Blanks may follow a value, be it a token or a quoted string, before the next ";" or the end
    // of the line.
    QTest::newRow("chunk-extensions-with-blanks-after-their-values")
        << ok("5;a=b ;c=\"d\" \r\nhello\r\n0\r\n\r\n", chunked) << false << done << none << 200
        << QByteArray("hello");
    // Chunk sizes of every hex letter, in both cases.
    QTest::newRow("chunk-sizes-of-every-hex-letter")
        << ok("a\r\n" + QByteArray(10, 'a') + "\r\nF\r\n" + QByteArray(15, 'F') + "\r\nf\r\n" +
                  QByteArray(15, 'f') + "\r\nA\r\n" + QByteArray(10, 'A') + "\r\nbcde\r\n" +
                  QByteArray(0xbcde, 'b') + "\r\nBCDE\r\n" + QByteArray(0xbcde, 'B') +
                  "\r\n0\r\n\r\n",
              chunked)
        << false << done << none << 200
        << QByteArray(10, 'a') + QByteArray(15, 'F') + QByteArray(15, 'f') + QByteArray(10, 'A') +
               QByteArray(0xbcde, 'b') + QByteArray(0xbcde, 'B');
    // A quoted value may be empty, and an escaped quote inside one does not end it: the value of b
    // is a single quote mark.
    QTest::newRow("chunk-extension-of-an-empty-quoted-string")
        << ok("5;a=\"\";b=\"\\\"\"\r\nhello\r\n0\r\n\r\n", chunked) << false << done << none << 200
        << QByteArray("hello");
    // In order: no name after the ";", no name before the "=", no value after it, a quote left
    // open, and twice a second word without a ";" before it. The line is refused before its chunk
    // is read, so the body stays empty although a valid size of 5 stands first.
    for (const char *line : {"5;", "5;=v", "5;a=", "5;a=\"open", "5;a b", "5;a=b c"}) {
        QTest::addRow("chunk-extension-%s", line)
            << ok(QByteArray(line) + "\r\nhello\r\n0\r\n\r\n", chunked) << false << failed
            << Error::BadChunkExtension << 200 << QByteArray();
    }
    // Blanks belong only around the ";" of an extension (RFC 9112 section 7.1).
    for (const char *line : {" 5", "5 ", "5\t", "\t5;a", "5 x"}) {
        // A blank after the size is refused unless a ";" follows: "5 " fails here, while "5 ; a"
        // is accepted in the row of chunk extensions above.
        QTest::addRow("chunk-size-with-blanks-[%s]", line)
            << ok(QByteArray(line) + "\r\nhello\r\n0\r\n\r\n", chunked) << false << failed
            << Error::BadChunkSize << 200 << QByteArray();
    }
    // Trailer lines are held to the same rule for names as header lines. The body was already
    // whole, so its bytes remain in a response that fails.
    QTest::newRow("blank-in-trailer-name")
        << ok("2\r\nok\r\n0\r\nX Trailer: 1\r\n\r\n", chunked) << false << failed
        << Error::BlankInFieldName << 200 << QByteArray("ok");
    QTest::newRow("nul-in-chunk-extension")
        << ok(QByteArray("5;a\0\r\nhello\r\n0\r\n\r\n", 19), chunked) << false << failed
        << Error::NulInChunkLine << 200 << QByteArray();

    // A CR must end a line; a field name holds no blank.
    QTest::newRow("bare-cr-in-status-line")
        << QByteArray("HTTP/1.1 200 OK\rContent-Length: 2\r\n\r\nok") << false << failed
        << Error::BareCarriageReturn << -1 << QByteArray();
    // Readers could differ on this line: one that ends it at the lone CR sees a chunked body, one
    // that does not sees two bytes of plain body. Refusing it leaves no choice to make. The status
    // line was read before, so the status is 200.
    QTest::newRow("bare-cr-in-header")
        << ok("ok", "X-A: a\rTransfer-Encoding: chunked\r\nContent-Length: 2\r\n") << false
        << failed << Error::BareCarriageReturn << 200 << QByteArray();
    QTest::newRow("bare-cr-in-chunk-line")
        << ok("5\r;a\r\nhello\r\n0\r\n\r\n", chunked) << false << failed
        << Error::BareCarriageReturn << 200 << QByteArray();
    // Just the CR directly before the LF belongs to the line end; the one before it is a bare CR
    // inside the value.
    QTest::newRow("cr-before-crlf-in-header")
        << ok("ok", "X-A: a\r\r\nContent-Length: 2\r\n") << false << failed
        << Error::BareCarriageReturn << 200 << QByteArray();
    // A blank before the colon and one within the name are both refused, rather than trimmed or
    // taken as a field of another name. A tab counts as a blank.
    for (const char *field :
         {"Transfer-Encoding : chunked", "Content-Length\t: 2", "Content Length: 2"}) {
        QTest::addRow("blank-in-field-name-%s", field)
            << ok(chunks, QByteArray(field) + "\r\n") << false << failed << Error::BlankInFieldName
            << 200 << QByteArray();
    }

    // "X-Long: " is 8 bytes, so the whole line is exactly lineBytes long. Its line end is not part
    // of that count: the line passes with CRLF and with a bare LF, and one more "a" is too long.
    const QByteArray longest = "X-Long: " + QByteArray(HttpLimits{}.lineBytes - 8, 'a');
    QTest::newRow("header-line-at-the-limit") << ok("ok", longest + "\r\nContent-Length: 2\r\n")
                                              << false << done << none << 200 << QByteArray("ok");
    QTest::newRow("header-line-at-the-limit-bare-lf")
        << QByteArray("HTTP/1.1 200 OK\n" + longest + "\nContent-Length: 2\n\nok") << false << done
        << none << 200 << QByteArray("ok");
    QTest::newRow("header-line-one-over")
        << ok("ok", longest + "a\r\nContent-Length: 2\r\n") << false << failed << Error::LineTooLong
        << 200 << QByteArray();
    // The limit holds for the status line too, which is then never taken, so the status stays at
    // -1.
    QTest::newRow("status-line-over")
        << "HTTP/1.1 200 " + QByteArray(16384, 'O') + "\r\n\r\n"
        << false << failed << Error::LineTooLong << -1 << QByteArray();
    QTest::newRow("chunk-line-over")
        << ok("2;" + QByteArray(16384, 'e') + "\r\nok", chunked) << false << failed
        << Error::LineTooLong << 200 << QByteArray();
    // Many small fields are no fault by themselves. These come to about 109,000 bytes as sent and,
    // with what each field is charged beyond its bytes, still fit the default block limit.
    QByteArray manyHeaders;
    for (int i = 0; i < 5000; ++i)
        manyHeaders += "X-Header-" + QByteArray::number(i) + ": value\r\n";
    QTest::newRow("5000-header-lines") << ok("ok", manyHeaders + "Content-Length: 2\r\n") << false
                                       << done << none << 200 << QByteArray("ok");
    // Each line stays within the line limit, so it is the sum that fails. The total passes the
    // block limit before the input runs out, so the error needs no end of the block.
    QByteArray hugeHeaders;
    while (hugeHeaders.size() <= HttpLimits{}.headerBlockBytes + 20000)
        hugeHeaders += "X-Big: " + QByteArray(16000, 'b') + "\r\n";
    QTest::newRow("header-block-over-the-cap") << ok({}, hugeHeaders) << false << failed
                                               << Error::HeaderBlockTooLarge << 200 << QByteArray();
}

void TestParser::splitsGiveTheSameOutcome()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, close);
    QFETCH(Phase, phase);
    QFETCH(Error, error);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    const Outcome expected{phase, error, status, body};
    // The expected outcome is the same for every split; QCOMPARE leaves the function at the first
    // one that differs.
    for (const QList<QByteArrayView> &pieces : splits(input))
        QCOMPARE(run(pieces, close), expected);
}

void TestParser::hostileAnswers_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("close");
    QTest::addColumn<Error>("error");
    // Answers without an expected parser result are left out. For the others the first script is
    // reduced to what a parser can notice: the bytes sent, joined together, and whether the
    // connection ended.
    for (const HostileAnswers::Answer &answer : HostileAnswers::all()) {
        if (!answer.parsed)
            continue;
        // The bytes the first answer sends, and whether it ends the connection.
        QByteArray input;
        bool close = false;
        for (const Step &step : answer.scripts.first()) {
            input += step.kind == Step::Kind::Send ? step.data : QByteArray();
            // A reset is treated like an orderly close here, since the parser is told of both
            // through the same finish().
            close = close || step.kind == Step::Kind::Close || step.kind == Step::Kind::Reset;
        }
        QTest::newRow(answer.name.constData()) << input << close << *answer.parsed;
    }
}

void TestParser::hostileAnswers()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, close);
    QFETCH(Error, error);
    for (const QList<QByteArrayView> &pieces : splits(input)) {
        const Outcome outcome = run(pieces, close);
        QCOMPARE(outcome.error, error);
        // The phase follows from the error: each answer kept in this table must either complete or
        // fail, and none may leave the reader waiting.
        QCOMPARE(outcome.phase, error == Error::None ? Phase::Complete : Phase::Failed);
    }
}

// feed() returns how many bytes it took, which is how a caller learns where the response ended.
void TestParser::takesEveryByteUpToTheEnd()
{
    const QByteArray input = ok("ok", "Content-Length: 2\r\n");
    ResponseReader reader;
    QCOMPARE(reader.feed(input.first(10)), 10);
    // Of the 40 bytes of the response 10 were fed before, so 30 are taken now and the four bytes
    // of "more" are left to the caller.
    QCOMPARE(reader.feed(input.sliced(10) + "more"), input.size() - 10);
    QCOMPARE(reader.parser().phase(), Phase::Complete);
    // Once the response is complete nothing further is taken, and the body keeps its two bytes.
    QCOMPARE(reader.feed("more"), 0);
    QCOMPARE(reader.response().body().bytes(), QByteArray("ok"));
}

void TestParser::failureTellsWhereItWasFound_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("close");
    QTest::addColumn<Error>("error");
    QTest::addColumn<qint64>("offset");
    const QByteArray head = "HTTP/1.1 200 OK\r\n";
    // The CR is the fifth byte of its line, but the fault is reported after the line's LF, its
    // eighth byte: the line is judged when it is whole. With the 17 bytes of the status line the
    // offset is 25.
    QTest::newRow("bare-cr-at-the-end-of-its-line")
        << head + "X: a\rb\r\nContent-Length: 0\r\n\r\n"
        << false << Error::BareCarriageReturn << qint64(head.size() + 8);
    // No line end comes, so the line is given up after lineBytes + 2 bytes. One byte past the
    // limit might still be the CR of a line end; a second one without an LF cannot be.
    QTest::newRow("line-one-byte-too-long")
        << head + "X: " + QByteArray(20000, 'a') << false << Error::LineTooLong
        << qint64(head.size() + HttpLimits{}.lineBytes + 2);
    // A size line is also judged when whole, so the offset is the size of the input, LF included:
    // 47 bytes of head and 11 of body, 58 in all.
    QTest::newRow("chunk-size-line")
        << ok("2\r\nok\r\nzz\r\n", chunked) << false << Error::BadChunkSize
        << qint64(ok("2\r\nok\r\nzz\r\n", chunked).size());
    // A close is found after the last byte fed: 17 bytes of status line and 8 of the unfinished
    // field.
    QTest::newRow("close-in-the-header-block")
        << head + "Content-" << true << Error::ClosedInHeaderBlock << qint64(head.size() + 8);
    // A body to the close, past the limit, fails at the first byte past it, as a body of known
    // length or in chunks does.
    QTest::newRow("body-to-the-close-past-the-limit")
        << ok(QByteArray(1100, 'b'), "") << false << Error::BodyTooLarge
        << qint64(ok({}, "").size() + smallBodyLimit + 1);
}

void TestParser::failureTellsWhereItWasFound()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, close);
    QFETCH(Error, error);
    QFETCH(qint64, offset);
    // Just the body limit is lowered; lines and header block keep their defaults, on which the row
    // with the long line relies.
    HttpLimits limits;
    limits.bodyBytes = smallBodyLimit;
    for (const QList<QByteArrayView> &pieces : splits(input)) {
        ResponseReader reader(limits);
        reader.feedAll(pieces);
        if (close)
            reader.finish();
        QCOMPARE(reader.parser().error(), error);
        // The offset counts from the start of the whole response and not of the piece being fed,
        // so it must agree for every split.
        QCOMPARE(reader.parser().errorOffset(), offset);
    }
}

// Fields reach the sink as soon as they are whole, from interim answers too, and a field that
// came whole before a failure is not lost with the response.
void TestParser::fieldsAndCookiesOfEveryResponse()
{
    // The fields cover an interim answer, a name in mixed case, Set-Cookie2, a folded value and a
    // line without a colon, which is passed over. The last line holds a bare CR, so the reading
    // fails after d=4.
    const QByteArray input = "HTTP/1.1 100 Continue\r\nSet-Cookie: a=1\r\n\r\n"
                             "HTTP/1.1 200 OK\r\nset-COOKIE: b=2\r\nSet-Cookie2: c=3\r\n"
                             "X-Folded: one\r\n  two\r\nNo colon here\r\nSet-Cookie: d=4\r\n"
                             "X: a\rb\r\n";
    for (const QList<QByteArrayView> &pieces : splits(input)) {
        QList<QByteArray> taken;
        // The reader calls the lambda while it is fed, and the lambda writes to the list by
        // reference, so the list is declared first and outlives the reader.
        ResponseReader reader({}, [&](const QByteArray &value) { taken.append(value); });
        reader.feedAll(pieces);
        QCOMPARE(reader.parser().error(), Error::BareCarriageReturn);
        QCOMPARE(taken, (QList<QByteArray>{"a=1", "b=2", "c=3", "d=4"}));
        // The fold and the blanks that start the continuation line become one blank, and the name
        // is looked up without regard to case.
        QCOMPARE(reader.response().header("x-folded"), QByteArray("one two"));
        // The status line kept is that of the final answer; the interim one has been replaced.
        QCOMPARE(reader.response().statusLine(), QByteArray("HTTP/1.1 200 OK"));
        QCOMPARE(reader.parser().statusCode(), 200);
    }
}

// Between an interim answer and the next status line there is no status: a connection that
// closes there ends with none, not the interim one's.
void TestParser::interimAnswerLeavesNoStatus()
{
    ResponseReader reader;
    reader.feed("HTTP/1.1 103 Early Hints\r\n\r\n");
    QCOMPARE(reader.parser().statusCode(), -1);
    reader.finish();
    QCOMPARE(reader.parser().error(), Error::ClosedBeforeStatusLine);
    QCOMPARE(reader.parser().statusCode(), -1);
}

// A status below 100 is a final one, whose body is read (and, by the client, thrown away).
void TestParser::statusBelow100HasABody()
{
    // Skipping begins at 100, so the 99 is not passed over as an interim answer, and its three
    // announced bytes are read as a body.
    ResponseReader reader;
    reader.feed("HTTP/1.1 99 Odd\r\nContent-Length: 3\r\n\r\nabc");
    QCOMPARE(reader.parser().phase(), Phase::Complete);
    QCOMPARE(reader.parser().statusCode(), 99);
    QCOMPARE(reader.response().body().bytes(), QByteArray("abc"));
}

// A body read up to the close may be exactly as long as the limit.
void TestParser::bodyToTheCloseAtTheLimit()
{
    HttpLimits limits;
    limits.bodyBytes = 1000;
    ResponseReader reader(limits);
    reader.feed("HTTP/1.1 200 OK\r\n\r\n" + QByteArray(1000, 'b'));
    // A body without a length is complete just at the close, so this call is what ends it. The
    // limit of 1000 is inclusive: with one byte more, the reading fails before any close.
    reader.finish();
    QCOMPARE(reader.parser().error(), Error::None);
    QCOMPARE(reader.parser().phase(), Phase::Complete);
    QCOMPARE(reader.response().body().bytes().size(), 1000);
}

void TestParser::interruptedHeaderBlockKeepsItsLastField_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("cookies");
    QTest::newRow("last-line") << QByteArray("HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\n")
                               << QList<QByteArray>{"a=1"};
    QTest::newRow("last-line-of-an-interim-answer")
        << QByteArray("HTTP/1.1 103 Early Hints\r\nSet-Cookie: a=1\r\n")
        << QList<QByteArray>{"a=1"};
    // The value stands on the continuation line alone and is handed on without the blank that
    // starts it.
    QTest::newRow("folded-last-line")
        << QByteArray("HTTP/1.1 200 OK\r\nSet-Cookie:\r\n a=1\r\n") << QList<QByteArray>{"a=1"};
    // A line without its line end is not whole.
    QTest::newRow("line-without-its-end")
        << QByteArray("HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2")
        << QList<QByteArray>{"a=1"};
}

// When the connection breaks or falls silent inside a header block, the field read last, which
// waits for the next line in case it continues, is handed on.
void TestParser::interruptedHeaderBlockKeepsItsLastField()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, cookies);
    for (const QList<QByteArrayView> &pieces : splits(input)) {
        QList<QByteArray> taken;
        ResponseReader reader({}, [&](const QByteArray &value) { taken.append(value); });
        reader.feedAll(pieces);
        // The break is told through interrupt() and not finish(): the test is about the field
        // still held back, not about how the response ends.
        reader.interrupt();
        QCOMPARE(taken, cookies);
        // The second call must add nothing, as the field held back was handed on by the first. A
        // cookie handed on twice would show up as a longer list.
        reader.interrupt();
        QCOMPARE(taken, cookies);
    }
}

void TestParser::discardedBodyIsCountedNotKept()
{
    const QByteArray head = "HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 5\r\n\r\n";
    ResponseReader reader;
    // Two body bytes have been taken before the body is discarded, so the test covers dropping
    // what was already kept as well as what comes later.
    QCOMPARE(reader.feed(head + "he"), head.size() + 2);
    reader.discardBody();
    reader.feed("llo");
    // The discarded bytes still count towards the length: two before and three after make the five
    // announced, and the response completes. Its header fields remain readable.
    QCOMPARE(reader.parser().phase(), Phase::Complete);
    QVERIFY(reader.response().body().bytes().isEmpty());
    QCOMPARE(reader.response().header("LOCATION"), QByteArray("/x"));
}

void TestParser::limitsGiven_data()
{
    QTest::addColumn<HttpLimits>("limits");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Error>("error");
    // Small limits, so that each one can be met exactly and passed by a byte in a short input. The
    // overhead charged per field keeps its default.
    HttpLimits small;
    small.lineBytes = 100;
    small.headerBlockBytes = 300;
    small.bodyBytes = 1000;
    // "X-A: " and 95 letters are exactly 100 bytes; the next row has 101.
    QTest::newRow("line-at-the-limit")
        << small << ok("x", "X-A: " + QByteArray(95, 'a') + "\r\nContent-Length: 1\r\n")
        << Error::None;
    QTest::newRow("line-over") << small
                               << ok("x",
                                     "X-A: " + QByteArray(96, 'a') + "\r\nContent-Length: 1\r\n")
                               << Error::LineTooLong;
    // A line is given up as soon as it is longer than the limit and a CR could be: 102 bytes of
    // it, no line end yet.
    QTest::newRow("unended-line-over")
        << small << "HTTP/1.1 200 OK\r\nX-A: " + QByteArray(97, 'a') << Error::LineTooLong;
    // A line of a colon alone is no field, and costs no field's overhead: five of them and the
    // length are far within the 300 bytes, where six fields' overhead would not be.
    QTest::newRow("lines-of-a-colon-alone")
        << small << ok("x", QByteArray(":\r\n").repeated(5) + "Content-Length: 1\r\n")
        << Error::None;
    // Content-Length: 18 digits are a number (past the page limit), 19 are not one.
    QTest::newRow("content-length-of-18-digits")
        << small << ok("x", "Content-Length: " + QByteArray(18, '9') + "\r\n")
        << Error::BodyTooLarge;
    // The largest qint64 has 19 digits itself, so a value of 18 always fits while 19 nines would
    // not. The count of digits decides before any arithmetic could overflow.
    QTest::newRow("content-length-of-19-digits")
        << small << ok("x", "Content-Length: " + QByteArray(19, '9') + "\r\n")
        << Error::BadContentLength;
    // No mark between the digits and the letters counts as a digit.
    for (const char *length : {"5:", "5?", "5@"}) {
        QTest::addRow("content-length-%s", length)
            << small << ok("x", "Content-Length: " + QByteArray(length) + "\r\n")
            << Error::BadContentLength;
    }
    // Each line of 95 bytes is within the line limit, but four of them are 380 bytes, past the 300
    // of the block even before the status line and the overhead are added.
    QTest::newRow("header-block-over")
        << small << ok("x", QByteArray("X-A: " + QByteArray(90, 'a') + "\r\n").repeated(4))
        << Error::HeaderBlockTooLarge;
    // Each field counts what keeping it takes beyond its bytes: three empty fields and the
    // length take the status line's 15 bytes, their own 6 and 17, and four fields' overhead.
    const QByteArray tinyFields =
        ok("x", QByteArray("a:\r\n").repeated(3) + "Content-Length: 1\r\n");
    // The sum is built from the configured overhead, so the row holds if that default changes.
    // Line ends are not in it: "a:" counts 2 bytes, three times over.
    HttpLimits fieldsExactly = small;
    fieldsExactly.headerBlockBytes = 15 + 6 + 17 + 4 * small.fieldOverheadBytes;
    QTest::newRow("fields-at-the-limit-with-their-overhead")
        << fieldsExactly << tinyFields << Error::None;
    // One byte less and the same fields fail, which shows that the limit itself is still allowed
    // and that nothing else is counted.
    HttpLimits fieldsShort = fieldsExactly;
    --fieldsShort.headerBlockBytes;
    QTest::newRow("fields-over-by-their-overhead")
        << fieldsShort << tinyFields << Error::HeaderBlockTooLarge;
    // The status lines of interim answers count, so that an endless run of them ends.
    QTest::newRow("interim-answers-over")
        << small << QByteArray("HTTP/1.1 103 Early Hints\r\n\r\n").repeated(13)
        << Error::HeaderBlockTooLarge;
    // Each interim status line is 24 bytes: eleven of them and the 23 of the final one make 287,
    // within the 300, while the thirteen of the row before come to 312.
    QTest::newRow("interim-answers-within")
        << small
        << QByteArray("HTTP/1.1 103 Early Hints\r\n\r\n").repeated(11) +
               "HTTP/1.1 204 No Content\r\n\r\n"
        << Error::None;
    // So do the empty lines before a status line, a byte each, so that an endless run of them
    // ends: 277 of them and the 23 bytes of the status line make the 300.
    const QByteArray noContent = "HTTP/1.1 204 No Content\r\n\r\n";
    QTest::newRow("empty-lines-before-the-status-line-within")
        << small << QByteArray("\r\n").repeated(277) + noContent << Error::None;
    // One empty line more makes 278 + 23 = 301 bytes.
    QTest::newRow("empty-lines-before-the-status-line-over")
        << small << QByteArray("\r\n").repeated(278) + noContent << Error::HeaderBlockTooLarge;
    QTest::newRow("length-body-at-the-limit")
        << small << ok(QByteArray(1000, 'b'), "Content-Length: 1000\r\n") << Error::None;
    QTest::newRow("length-body-over")
        << small << ok(QByteArray(1001, 'b'), "Content-Length: 1001\r\n") << Error::BodyTooLarge;
    QTest::newRow("chunked-body-at-the-limit")
        << small << ok("3e8\r\n" + QByteArray(1000, 'b') + "\r\n0\r\n\r\n", chunked) << Error::None;
    // The limit is on the body and not on a chunk: the first chunk, 3e8 or 1000 bytes, fills it,
    // and the single byte announced next goes past it.
    QTest::newRow("chunked-body-over")
        << small << ok("3e8\r\n" + QByteArray(1000, 'b') + "\r\n1\r\nb\r\n0\r\n\r\n", chunked)
        << Error::BodyTooLarge;
    // No close is needed for this to fail; the byte after the limit is enough.
    QTest::newRow("body-to-the-close-over")
        << small << ok(QByteArray(1001, 'b'), "") << Error::BodyTooLarge;
}

void TestParser::limitsGiven()
{
    QFETCH(HttpLimits, limits);
    QFETCH(QByteArray, input);
    QFETCH(Error, error);
    ResponseReader reader(limits);
    // The input is fed whole and finish() is not called, so each row without an error has to be
    // framed so that it completes by itself.
    reader.feed(input);
    QCOMPARE(reader.parser().error(), error);
    if (error == Error::None)
        QCOMPARE(reader.parser().phase(), Phase::Complete);
}

void TestParser::closeInsideABody_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("before-the-length")
        << ok("hello", "Content-Length: 9\r\n") << Phase::Complete << true << QByteArray("hello");
    // The cut is noticed even when not one of the five announced bytes came, so an empty body is
    // not mistaken for a whole one.
    QTest::newRow("at-the-length-nothing-yet")
        << ok("", "Content-Length: 5\r\n") << Phase::Complete << true << QByteArray();
    // Here the close is the proper end of the body, so nothing counts as cut short.
    QTest::newRow("body-to-the-close")
        << ok("hello", "") << Phase::Complete << false << QByteArray("hello");
    // Inside a chunk the close is a failure, which already tells that the body is not whole, and
    // the flag stays false.
    QTest::newRow("inside-a-chunk")
        << ok("9\r\nhello", chunked) << Phase::Failed << false << QByteArray("hello");
}

void TestParser::closeInsideABody()
{
    QFETCH(QByteArray, input);
    QFETCH(Phase, phase);
    QFETCH(bool, cutShort);
    QFETCH(QByteArray, body);
    ResponseReader reader;
    reader.feed(input);
    reader.finish();
    QCOMPARE(reader.parser().phase(), phase);
    QCOMPARE(reader.parser().bodyCutShort(), cutShort);
    QCOMPARE(reader.response().body().bytes(), body);
}

void TestParser::announcedLengthIsTheRoomOfTheFirstByte()
{
    // A header alone takes no memory; the body's first byte is given room for all it announced.
    ResponseReader reader;
    reader.feed("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
    QCOMPARE(reader.parser().phase(), Phase::Body);
    QCOMPARE(reader.response().body().bytes().capacity(), 0);
    // Asking for room is what makes the allocation, and it is for the full announced length at
    // once, so the body need not be moved as it grows.
    const std::span<char> room = reader.room();
    QCOMPARE(reader.response().body().bytes().capacity(), 100000000);
    // The span handed out is just one receive's worth of that memory, however much lies behind it.
    QCOMPARE(qsizetype(room.size()), ResponseReader::receiveBytes);
}

// The head is fed first and the tail after the eleven body bytes. inPlace tells whether the room
// offered between them lies in the memory of the body itself.
void TestParser::bodyWrittenInPlace_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("discard");
    QTest::addColumn<bool>("inPlace");
    const QByteArray length = ok({}, "Content-Length: 11\r\n");
    QTest::newRow("length") << length << QByteArray() << false << true;
    // A body being thrown away has no memory of its own to offer, so the room has to lie
    // elsewhere.
    QTest::newRow("length-thrown-away") << length << QByteArray() << true << false;
    QTest::newRow("inside-a-chunk")
        << ok("b\r\n", chunked) << QByteArray("\r\n0\r\n\r\n") << false << true;
    // The bytes expected next are a chunk size and not body, so they must not be received into the
    // body's memory.
    QTest::newRow("before-a-chunk-size") << ok({}, chunked) << QByteArray() << false << false;
    QTest::newRow("to-the-close") << ok({}, "") << QByteArray() << false << false;
}

void TestParser::bodyWrittenInPlace()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QFETCH(bool, discard);
    QFETCH(bool, inPlace);
    ResponseReader reader;
    QCOMPARE(reader.feed(head), head.size());
    if (discard)
        reader.discardBody();
    const std::span<char> room = reader.room();
    // Taken after room(), which may allocate, so that the pointers compared are those of the
    // current memory. With a capacity of 0 no address lies in the range, and the comparison is
    // false.
    const QByteArray &kept = reader.response().body().bytes();
    QCOMPARE(room.data() >= kept.constData() && room.data() < kept.constData() + kept.capacity(),
             inPlace);
    if (!inPlace)
        return;
    // Received in pieces of at most three bytes, as a connection might bring them.
    const QByteArray body = "hello world";
    for (qsizetype at = 0; at < body.size(); at += 3) {
        // The count of plain body bytes still to come falls with each piece: 11, 8, 5, 2 and,
        // after the loop, 0. Inside a chunk it covers that chunk's data and not the line end after
        // it.
        QCOMPARE(reader.parser().plainBodyAhead(), body.size() - at);
        const QByteArray piece = body.mid(at, 3);
        QCOMPARE(reader.feed(piece), piece.size());
    }
    QCOMPARE(reader.parser().plainBodyAhead(), 0);
    QCOMPARE(reader.feed(tail), tail.size());
    QCOMPARE(reader.parser().phase(), Phase::Complete);
    QCOMPARE(reader.response().body().bytes(), body);
}

namespace
{

// A sink that offers room of its own for the body and notes every body byte it is told, and
// how many of them came in its room.
class RecordingSink : public HttpResponseSink
{
public:
    void onStatusLine(int, QByteArrayView) override {}
    void onField(QByteArrayView, QByteArrayView) override {}
    void onBodyLength(qint64) override {}
    // The span points into m_room and holds until the next call, which may resize it. The caller
    // has to write its bytes and feed them before it asks again.
    std::span<char> bodyRoom(qsizetype atMost) override
    {
        m_room.resize(atMost);
        return {m_room.data(), static_cast<std::size_t>(atMost)};
    }
    void onBody(QByteArrayView bytes) override
    {
        body += bytes;
        // Bytes count as received in place when they start where the room starts, which suffices
        // because the test always writes from its beginning. Had the parser copied them first, the
        // address would differ.
        if (!m_room.isEmpty() && bytes.data() == m_room.constData())
            inPlace += bytes.size();
    }

    QByteArray body;
    qsizetype inPlace = 0;

private:
    QByteArray m_room;
};

} // namespace

void TestParser::everyBodyByteReachesTheSink_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qsizetype>("inPlace");
    const QByteArray body = "hello world";
    QTest::newRow("length") << ok(body, "Content-Length: 11\r\n") << body.size();
    // The two chunks hold 5 and 6 bytes, and all 11 come in place; the size lines and line ends
    // around them are not body.
    QTest::newRow("chunked") << ok("5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", chunked)
                             << body.size();
    // A body without a length is never announced as plain body ahead, so its bytes are fed from
    // the input itself and none comes in the room.
    QTest::newRow("to-the-close") << ok(body, "") << qsizetype(0);
}

// Whether the bytes come in the sink's room or from elsewhere, each body byte is told to the
// sink once, in order; plain body bytes are received into its room and told there.
void TestParser::everyBodyByteReachesTheSink()
{
    QFETCH(QByteArray, input);
    QFETCH(qsizetype, inPlace);
    RecordingSink sink;
    // The parser is driven without a ResponseReader, so what the sink records is exactly what the
    // parser told it. The sink is declared first because the parser works with it until the end.
    HttpResponseParser parser(sink);
    // Plain body received three bytes at a time at most, into the sink's room where the parser
    // says the bytes are plain body, as a connection does; the other bytes one at a time.
    for (qsizetype at = 0; at < input.size();) {
        const qint64 ahead = std::min<qint64>(parser.plainBodyAhead(), 3);
        // For the chunk "hello" five bytes are ahead, so the steps are 3 and 2; then nothing is
        // ahead, and the CR, the LF and the next size line go one byte at a time.
        const qsizetype size = std::min<qsizetype>(ahead > 0 ? ahead : 1, input.size() - at);
        QByteArrayView bytes = QByteArrayView(input).sliced(at, size);
        if (ahead > 0) {
            const std::span<char> room = sink.bodyRoom(size);
            std::memcpy(room.data(), bytes.data(), static_cast<std::size_t>(size));
            // The view is turned from the input to the copy in the room, so the parser sees the
            // address a connection would have received into.
            bytes = QByteArrayView(room.data(), size);
        }
        QCOMPARE(parser.feed(bytes), size);
        at += size;
    }
    // Ends the body that runs to the close; the two framed responses are complete already and must
    // stay so.
    parser.finish();
    QCOMPARE(parser.phase(), Phase::Complete);
    QCOMPARE(sink.body, QByteArray("hello world"));
    QCOMPARE(sink.inPlace, inPlace);
}

void TestParser::largeBodyKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("chunks");
    QTest::addColumn<bool>("close");
    const QByteArray length = "Content-Length: " + QByteArray::number(largeBodySize) + "\r\n";
    QTest::newRow("length") << length << false << false;
    QTest::newRow("chunked") << chunked << true << false;
    QTest::newRow("to-the-close") << QByteArray() << false << true;
}

// The body grows through room after room, past the size at which the allocator maps memory of
// its own; every byte must arrive where it was sent.
void TestParser::largeBodyKeepsEveryByte()
{
    QFETCH(QByteArray, headers);
    QFETCH(bool, chunks);
    QFETCH(bool, close);
    const QByteArray body = largeBody();
    ResponseReader reader;
    const QByteArray head = ok({}, headers);
    QCOMPARE(reader.feed(head), head.size());
    // The chunks of 40000 bytes and the pieces of 65536 do not line up, so chunk data and size
    // lines are cut at changing places.
    const QByteArray sent = chunks ? inChunks(body, 40000) : body;
    reader.feedAll(piecesOf(sent, 65536));
    if (close)
        reader.finish();
    QCOMPARE(reader.parser().phase(), Phase::Complete);
    QCOMPARE(reader.response().body().bytes().size(), body.size());
    // The size is compared first and the contents through QVERIFY, so a failure reports without
    // printing the large bodies.
    QVERIFY(reader.response().body().bytes() == body);
}

void TestParser::errorsHaveTexts()
{
    QSet<QByteArray> texts;
    // The walk relies on None being 0 and BodyTooLarge being the last error: a value added after
    // it would not be visited.
    for (int e = int(Error::None); e <= int(Error::BodyTooLarge); ++e)
        texts.insert(HttpResponseParser::describe(static_cast<Error>(e)));
    // A set keeps equal texts once, so the count falls short as soon as two errors share one.
    QCOMPARE(texts.size(), int(Error::BodyTooLarge) + 1);
    QVERIFY(!texts.contains("unknown error"));
}

void TestParser::reuse_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("reuse");
    QTest::newRow("plain") << ok({}, "Content-Length: 0\r\n") << false << true;
    QTest::newRow("connection-close")
        << ok({}, "Connection: close\r\nContent-Length: 0\r\n") << false << false;
    // The value is compared without regard to case or to the blanks around it.
    QTest::newRow("close-in-capitals-with-blanks")
        << ok({}, "connection:  CLOSE \r\nContent-Length: 0\r\n") << false << false;
    QTest::newRow("proxy-connection-close")
        << ok({}, "Proxy-Connection: close\r\nContent-Length: 0\r\n") << false << false;
    // Folded, the value is the continuation line's words alone.
    QTest::newRow("folded-close") << ok({}, "Connection:\r\n close\r\nContent-Length: 0\r\n")
                                  << false << false;
    // Continuation lines that hold just blanks add nothing to the value, so it is still "close"
    // and nothing else.
    QTest::newRow("folded-close-after-blank-lines")
        << ok({}, "Connection: \r\n \r\n\tclose \r\nContent-Length: 0\r\n") << false << false;
    QTest::newRow("keep-alive") << ok({}, "Connection: keep-alive\r\nContent-Length: 0\r\n")
                                << false << true;
    // The close is what ended this body, so there is no connection left to use again.
    QTest::newRow("body-to-the-close") << ok("body", "") << true << false;
    // Framed by Transfer-Encoding, with a Content-Length that another reader might follow.
    QTest::newRow("chunked-with-a-length")
        << ok("0\r\n\r\n", "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n") << false << false;
    QTest::newRow("chunked") << ok("0\r\n\r\n", chunked) << false << true;
    // What an interim answer says of the connection is not what the final one says.
    QTest::newRow("close-of-an-interim-answer")
        << "HTTP/1.1 103 Early\r\nConnection: close\r\n\r\n" + ok({}, "Content-Length: 0\r\n")
        << false << true;
}

void TestParser::reuse()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, close);
    QFETCH(bool, reuse);
    for (const QList<QByteArrayView> &pieces : splits(input)) {
        ResponseReader reader;
        reader.feedAll(pieces);
        if (close)
            reader.finish();
        // Reuse is asked about after the response is complete, which is when a caller could send
        // another request on the connection.
        QCOMPARE(reader.parser().phase(), Phase::Complete);
        QCOMPARE(reader.parser().allowsReuse(), reuse);
    }
}

QTEST_APPLESS_MAIN(TestParser)
#include "tst_parser.moc"
