/*
 * Builds a table that pairs scripted server answers with the outcome expected from the parser, the
 * fetch and the window. Small helpers make the two halves of an entry: some turn bytes into a
 * Script, others fill in a Fetched. failing() and forecast() join the halves for the two commonest
 * outcomes, and entries that fit neither are written out in the field order of Answer. Six
 * functions group the entries by subject, and all() joins their lists once and hands out the same
 * table from then on.
 */
#include "HostileAnswers.h"

#include "ForecastPages.h"
#include "Responses.h"

#include "platform/inet/client/EIdException.h"

namespace HostileAnswers
{

using Error = HttpResponseParser::Error;
using namespace Responses;

// Fetched is compared field by field, so the fields that do not apply must hold their neutral
// values. A successful fetch carries no status: it stays -1 even though the answer said 200 or
// 204.
Fetched page(const QByteArray &body)
{
    return {std::nullopt, -1, Error::None, body};
}

// For failures that come from neither a status nor the parser, such as a reset, a time limit or an
// unusable redirect target.
Fetched failed(FetchError kind)
{
    return {kind, -1, Error::None, {}};
}

// The body is left empty: what a 404 sends along, "gone" in the table, is not part of the outcome.
Fetched failedWithStatus(int status)
{
    return {FetchError::Status, status, Error::None, {}};
}

// The status stays -1 even where the status line was read and said 200, as with a bad
// Content-Length.
Fetched brokeTheRules(Error error)
{
    return {FetchError::Protocol, -1, error, {}};
}

QByteArray describe(const Fetched &fetched)
{
    // Has to come first: the failure is dereferenced below and is empty for a page. Only the first
    // 40 bytes are quoted, since one page in the table is over 50 MB.
    if (!fetched.failure)
        return "page '" + fetched.page.left(40) + "' of " +
               QByteArray::number(fetched.page.size()) + " bytes";
    return QByteArray("failure: ") + EIdException::describe(*fetched.failure) + ", status " +
           QByteArray::number(fetched.status) +
           ", parser: " + HttpResponseParser::describe(fetched.parserError);
}

QByteArray forecastPage()
{
    return ForecastPages::page("aries", "today");
}

HttpSettings settings()
{
    HttpSettings settings;
    // The answer that sends six bytes at one-second gaps takes longer than these 3000 ms in all
    // and must still succeed, so the limit has to run from the last byte received, not from the
    // start of the request.
    settings.silenceLimitMs = 3000;
    settings.failureBodyLimitMs = 200;
    settings.redirectBodyLimitMs = 200;
    return settings;
}

namespace
{

// Ends with the empty line that closes the header block, so a case appends its first chunk size
// directly.
const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// Leaves the connection open, so the client has to find the end of the answer from its framing. A
// client that waited for the close would run into the silence limit instead.
Script send(const QByteArray &bytes)
{
    return {Step::send(bytes)};
}

// Sent, and given time to arrive, before the connection is reset.
Script thenReset(const QByteArray &bytes)
{
    return {Step::send(bytes), Step::pause(100), Step::reset()};
}

// No pause is needed here as it is before a reset: an orderly close still delivers the bytes sent
// before it.
Script thenClose(const QByteArray &bytes)
{
    return {Step::send(bytes), Step::close()};
}

// For answers where the parser's error is also the fetch's result. Where an endless stream brings
// out the error, parsed must be empty, so those entries are written out in full.
Answer failing(const char *name, Script script, Error error)
{
    return {name, {std::move(script)}, error, brokeTheRules(error), Shown::Message};
}

// The parsed argument concerns the first script only. After a redirect that script is not the
// page, so it can carry an error, or nothing, while the fetch still ends with the forecast.
Answer forecast(const char *name, QList<Script> scripts, std::optional<Error> parsed = Error::None)
{
    return {name, std::move(scripts), parsed, page(forecastPage()), Shown::Forecast};
}

// How the end of a body is found, and what happens when that information is wrong or
// contradictory. A close short of the announced length still gives the page, whereas a close
// inside a chunk is an error.
QList<Answer> framing()
{
    const QByteArray p = forecastPage();
    // One chunk with its size in hex, then the closing chunk of size zero: a page of 1000 bytes
    // would begin with "3e8".
    const QByteArray inChunks = QByteArray::number(p.size(), 16) + "\r\n" + p + "\r\n0\r\n\r\n";
    // The 17-digit chunk size has the value 16 and 16 bytes do follow, so it is refused for its
    // length alone. In the entry with two lengths, mid(17) drops the 15 characters of "HTTP/1.1
    // 200 OK" and its CR LF, which leaves the true Content-Length to follow the 5. The endless
    // chunks are well formed, hex 4000 being the 16384 bytes sent, so only the total size can stop
    // them.
    return {
        forecast("content-length", {send(ok(p))}),
        forecast("chunked", {send(chunkedHead + inChunks)}),
        forecast("until-close", {thenClose("HTTP/1.1 200 OK\r\n\r\n" + p)}),
        forecast(
            "codings-identity-then-chunked",
            {send("HTTP/1.1 200 OK\r\nTransfer-Encoding: identity, chunked\r\n\r\n" + inChunks)}),
        // Identity alone is no coding: the length frames the body, on a connection kept open.
        forecast("coding-identity-with-content-length",
                 {send(ok(p, "Transfer-Encoding: identity\r\n"))}),
        forecast("codings-identity-twice-with-content-length",
                 {send(ok(p, "Transfer-Encoding: identity\r\nTransfer-Encoding: Identity\r\n"))}),
        forecast("coding-identity-until-close",
                 {thenClose("HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\n" + p)}),
        // Any other coding that does not end in chunked frames the body up to the close.
        forecast(
            "coding-gzip-over-content-length",
            {thenClose("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 1\r\n\r\n" +
                       p)}),
        // Transfer-Encoding frames the body over Content-Length (RFC 9112 6.3).
        forecast(
            "chunked-over-content-length",
            {send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" +
                  inChunks)}),
        forecast("content-length-far-larger-than-what-comes",
                 {thenClose("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + p)}),
        {"no-content",
         {send("HTTP/1.1 204 No Content\r\n\r\n")},
         Error::None,
         page({}),
         Shown::OneSpace},
        {"length-zero", {send(ok({}))}, Error::None, page({}), Shown::OneSpace},
        failing("close-in-the-header-block", thenClose("HTTP/1.1 200 OK\r\nContent-Ty"),
                Error::ClosedInHeaderBlock),
        failing("close-in-a-chunk", thenClose(chunkedHead + "400\r\n" + p.left(100)),
                Error::ClosedInChunkedBody),
        failing("chunk-size-of-17-hex-digits",
                send(chunkedHead + "00000000000000010\r\n" + QByteArray(16, 'x')),
                Error::BadChunkSize),
        failing("chunk-size-not-hex", send(chunkedHead + "1z\r\nx\r\n0\r\n\r\n"),
                Error::BadChunkSize),
        failing("chunk-size-after-a-blank", send(chunkedHead + " 1\r\nx\r\n0\r\n\r\n"),
                Error::BadChunkSize),
        failing("content-length-rubbish",
                send("HTTP/1.1 200 OK\r\nContent-Length: lots\r\n\r\n" + p),
                Error::BadContentLength),
        // Decimal: a letter that is a hex digit is no digit.
        failing("content-length-with-a-letter",
                send("HTTP/1.1 200 OK\r\nContent-Length: 1a\r\n\r\n" + p), Error::BadContentLength),
        failing("content-length-negative",
                send("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n" + p), Error::BadContentLength),
        failing("two-different-content-lengths",
                send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n" + ok(p).mid(17)),
                Error::ConflictingContentLength),
        {"gigabyte-announced-and-streamed",
         {{Step::send("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n"),
           Step::stream(1073741824, QByteArray(65536, 'x'))}},
         std::nullopt,
         brokeTheRules(Error::BodyTooLarge),
         Shown::Message},
        {"endless-chunked-body",
         {{Step::send(chunkedHead),
           Step::stream(-1, "4000\r\n" + QByteArray(16384, 'x') + "\r\n")}},
         std::nullopt,
         brokeTheRules(Error::BodyTooLarge),
         Shown::Message},
    };
}

// Limits on lines and on the whole header block, bytes that may not appear in a header, interim
// answers, and unusual status lines.
QList<Answer> headerBlocks()
{
    const QByteArray p = forecastPage();
    // Many short fields must pass: neither these 5000 nor the 10000 cookies below may run into a
    // limit on the number of lines.
    QByteArray manyHeaders;
    for (int i = 0; i < 5000; ++i)
        manyHeaders += "X-" + QByteArray::number(i) + ": v\r\n";
    QByteArray cookies;
    for (int i = 0; i < 10000; ++i)
        cookies += "Set-Cookie: c" + QByteArray::number(i) + "=v; path=/\r\n";
    // The line limit is 16384 bytes without the CR LF: "X: " is 3 bytes, so 16381 more just fit
    // and 16382 are one too many. The 2000000 empty fields come to only 8000000 bytes, so it is
    // the cost of keeping each field that goes over the limit. The endless interim answers are
    // each tiny and complete, so their bytes have to be added up across answers. After an interim
    // answer the parser waits for a status line again, hence ClosedBeforeStatusLine when the
    // connection closes there.
    return {
        failing("header-line-of-16385-bytes", send(ok(p, "X: " + QByteArray(16382, 'h') + "\r\n")),
                Error::LineTooLong),
        forecast("header-line-of-16384-bytes",
                 {send(ok(p, "X: " + QByteArray(16381, 'h') + "\r\n"))}),
        forecast("5000-header-lines", {send(ok(p, manyHeaders))}),
        forecast("10000-set-cookie-lines", {send(ok(p, cookies))}),
        // Within the header block's bytes, but not with what each field takes to keep.
        failing("2000000-empty-fields", send(ok(p, QByteArray("a:\r\n").repeated(2000000))),
                Error::HeaderBlockTooLarge),
        failing("1300000-one-byte-fields", send(ok(p, QByteArray("a:b\r\n").repeated(1300000))),
                Error::HeaderBlockTooLarge),
        failing("cookie-of-a-megabyte",
                send(ok(p, "Set-Cookie: big=" + QByteArray(1 << 20, 'c') + "\r\n")),
                Error::LineTooLong),
        failing("nul-byte-in-a-header", send(ok(p, QByteArray("X: a\0b\r\n", 8))),
                Error::NulInHeader),
        failing("bare-cr-in-a-header", send(ok(p, "X: a\rTransfer-Encoding: chunked\r\n")),
                Error::BareCarriageReturn),
        failing("answer-of-html-without-a-status-line", thenClose(p.left(p.indexOf('\n') + 1)),
                Error::ClosedInHeaderBlock),
        forecast("early-hints-before-the-page",
                 {send("HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\n" + ok(p))}),
        forecast("continue-before-the-page", {send("HTTP/1.1 100 Continue\r\n\r\n" + ok(p))}),
        // What an interim answer says is of that answer alone: neither its place nor its framing
        // is the page's.
        forecast("interim-answers-location-is-not-the-pages",
                 {send("HTTP/1.1 103 Early Hints\r\nLocation: /elsewhere\r\n\r\n" + ok(p))}),
        forecast("interim-answers-framing-is-not-the-pages",
                 {send("HTTP/1.1 103 Early Hints\r\nContent-Length: 3\r\n"
                       "Transfer-Encoding: chunked\r\n\r\n" +
                       ok(p))}),
        forecast("empty-line-before-the-status-line", {send("\r\n" + ok(p))}),
        // Statuses 102 to 199 are interim answers too (RFC 9110 15.2), and an interim answer has
        // no body: bytes after its header block begin the next answer.
        forecast("interim-199-before-the-page",
                 {send("HTTP/1.1 199 Odd\r\nContent-Length: 0\r\n\r\n" + ok(p))}),
        // Here "hello" and the page's status line make one line, whose second word is 200.
        forecast("interim-199-with-a-body",
                 {send("HTTP/1.1 199 Odd\r\nContent-Length: 5\r\n\r\nhello" + ok(p))}),
        // A line without a colon is no field: it is passed over.
        forecast("header-line-without-a-colon", {send(ok(p, "No colon here\r\n"))}),
        // The status line: a reason phrase may be empty or missing, and the HTTP version is
        // not looked at.
        forecast("status-line-without-a-reason-phrase",
                 {send("HTTP/1.1 200\r\nContent-Length: " + QByteArray::number(p.size()) +
                       "\r\n\r\n" + p)}),
        forecast("status-line-with-an-empty-reason-phrase",
                 {send("HTTP/1.1 200 " + ok(p).mid(15))}),
        forecast("status-line-of-http-1-0", {send("HTTP/1.0 200 OK" + ok(p).mid(15))}),
        failing("continue-then-close", thenClose("HTTP/1.1 100 Continue\r\n\r\n"),
                Error::ClosedBeforeStatusLine),
        failing("early-hints-with-a-cookie-then-close",
                thenClose("HTTP/1.1 103 Early Hints\r\nSet-Cookie: early=1\r\n\r\n"),
                Error::ClosedBeforeStatusLine),
        {"endless-interim-answers",
         {{Step::stream(-1, "HTTP/1.1 103 x\r\n\r\n")}},
         std::nullopt,
         brokeTheRules(Error::HeaderBlockTooLarge),
         Shown::Message},
    };
}

// The parser reads each of these without error; it is the fetch that turns the status into a
// failure. 304 and 101 come with no length and no close, so they must be complete at the end of
// their header block. 101 is final, unlike the other 1xx answers in headerBlocks(), which are
// passed over. A status line whose second word is no number gives the status -1.
QList<Answer> statuses()
{
    return {
        {"not-found",
         {send("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone")},
         Error::None,
         failedWithStatus(404),
         Shown::Message},
        {"server-error",
         {send("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n")},
         Error::None,
         failedWithStatus(500),
         Shown::Message},
        {"unauthorized",
         {send("HTTP/1.1 401 Who\r\nContent-Length: 0\r\n\r\n")},
         Error::None,
         failedWithStatus(401),
         Shown::Message},
        {"not-modified",
         {send("HTTP/1.1 304 Not Modified\r\n\r\n")},
         Error::None,
         failedWithStatus(304),
         Shown::Message},
        {"switching-protocols",
         {send("HTTP/1.1 101 Switching\r\n\r\n")},
         Error::None,
         failedWithStatus(101),
         Shown::Message},
        {"status-line-without-a-number",
         {send("HTTP/1.1 OK\r\nContent-Length: 0\r\n\r\n")},
         Error::None,
         failedWithStatus(-1),
         Shown::Message},
    };
}

// The single script of the loop answers every request, so the target always leads back to itself.
// That ends as an empty page and not as a failure, and the window shows one space. A space in the
// path of a Location is accepted, but a space in its host is not.
QList<Answer> redirects()
{
    const QByteArray p = forecastPage();
    return {
        {"redirect-loop",
         {send(redirect("/prediction/aries/today"))},
         Error::None,
         page({}),
         Shown::OneSpace},
        {"redirect-to-https",
         {send(redirect("https://127.0.0.1/x"))},
         Error::None,
         failed(FetchError::NoTls),
         Shown::Message},
        {"redirect-to-no-url",
         {send(redirect("http://bad host/"))},
         Error::None,
         failed(FetchError::BadLocation),
         Shown::Message},
        forecast("location-with-spaces", {send(redirect("/prediction/aries/to day")), send(ok(p))}),
        forecast("location-climbing-past-the-root",
                 {send(redirect("../../../../prediction/aries/today")), send(ok(p))}),
    };
}

// A redirect's body is thrown away: whatever is wrong with it, and however the bytes arrive,
// the redirect is followed.
QList<Answer> redirectBodies()
{
    const QByteArray p = forecastPage();
    // Stops after the Location line without closing the header block, so each case can add its own
    // framing header and then the empty line.
    const QByteArray found = "HTTP/1.1 302 Found\r\nLocation: /prediction/aries/today\r\n";
    const qint64 fourMegabytes = qint64{4} * 1024 * 1024;
    // Fourteen ordinary redirects and then one whose announced body never comes. As with the
    // endless loop, the result is an empty page, and the missing terabyte must neither hold up the
    // fetch nor make it fail.
    QList<Script> fifteen(14, send(redirect("/prediction/aries/today")));
    fifteen.append(send(found + "Content-Length: 999999999999\r\n\r\n"));
    // In the first entry the blank after the 5 makes the chunk size bad. In the second the
    // announced 200000000 bytes are refused before any of them arrive. Both parser errors belong
    // to the redirect alone, so the fetch still ends with the page from the second script.
    return {
        forecast("redirect-with-a-bad-chunk-size",
                 {send(found + "Transfer-Encoding: chunked\r\n\r\n5 \r\nhello\r\n0\r\n\r\n"),
                  send(ok(p))},
                 Error::BadChunkSize),
        forecast("redirect-announcing-200-mb",
                 {send(found + "Content-Length: 200000000\r\n\r\n"), send(ok(p))},
                 Error::BodyTooLarge),
        forecast("redirect-body-past-its-own-limit",
                 {{Step::send(found + "Content-Length: " + QByteArray::number(fourMegabytes) +
                              "\r\n\r\n"),
                   Step::stream(fourMegabytes, QByteArray(65536, 'x'))},
                  send(ok(p))},
                 std::nullopt),
        {"fifteenth-redirect-announcing-a-terabyte", fifteen, Error::None, page({}),
         Shown::OneSpace},
    };
}

// Here the parser and the fetch can disagree. For bytes cut off by a reset the parser reports
// where it stood, such as ClosedInHeaderBlock, or None for a body that may end with the close. The
// fetch reports Reset in all these cases, with no parser error.
QList<Answer> connections()
{
    const QByteArray p = forecastPage();
    QByteArray odd;
    // Every second byte is NUL and the others run through the even values from 0x80 to 0xFE. No
    // marker can occur in this, so the fetch returns all 4096 bytes and the window shows one
    // space.
    for (int i = 0; i < 4096; ++i)
        odd += static_cast<char>(i % 2 ? 0 : 0x80 + i % 128);
    // In the entry with one byte a second only the first six bytes are slow; the rest follows at
    // once, which keeps the test short. The 50 MB of spaces put the markers at the very end, so
    // the page must be both kept and searched in full.
    return {
        {"reset-before-the-status-line",
         {{Step::reset()}},
         Error::ClosedBeforeStatusLine,
         failed(FetchError::Reset),
         Shown::Message},
        {"reset-in-the-header-block",
         {thenReset("HTTP/1.1 200 OK\r\nContent-")},
         Error::ClosedInHeaderBlock,
         failed(FetchError::Reset),
         Shown::Message},
        // A reset is not the end of a page: what came is not shown.
        {"reset-before-the-length",
         {thenReset("HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\n" + p)},
         Error::None,
         failed(FetchError::Reset),
         Shown::Message},
        {"reset-in-a-body-to-the-close",
         {thenReset("HTTP/1.1 200 OK\r\n\r\n" + p)},
         Error::None,
         failed(FetchError::Reset),
         Shown::Message},
        {"reset-in-a-chunk",
         {thenReset(chunkedHead + "9999\r\n" + p)},
         Error::ClosedInChunkedBody,
         failed(FetchError::Reset),
         Shown::Message},
        {"accepts-and-never-answers",
         {{Step::hold()}},
         std::nullopt,
         failed(FetchError::TimeLimit),
         Shown::Message},
        forecast("trickles-a-byte-at-a-time", {trickle(ok(p), 2)}),
        // Each gap is within the silence limit; together they are far beyond it.
        forecast("trickles-a-byte-a-second", {trickle(ok(p).left(6), 1000) + send(ok(p).mid(6))}),
        {"page-of-50-mb-with-the-markers-at-its-end",
         {send(ok(QByteArray(50 * 1024 * 1024, ' ') + p))},
         Error::None,
         page(QByteArray(50 * 1024 * 1024, ' ') + p),
         Shown::Forecast},
        {"page-of-nul-and-high-bytes", {send(ok(odd))}, Error::None, page(odd), Shown::OneSpace},
    };
}

} // namespace

const QList<Answer> &all()
{
    // Built on the first call and kept until the program ends, the 50 MB page included, so
    // references to its entries stay valid. The first call must come after static initialisation,
    // because the entries use chunkedHead.
    static const QList<Answer> answers =
        framing() + headerBlocks() + statuses() + redirects() + redirectBodies() + connections();
    return answers;
}

} // namespace HostileAnswers
