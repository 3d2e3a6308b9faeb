/*
 * Parses an HTTP response handed over in pieces of any size. feed() treats its input as lines or
 * as body data, depending on m_phase and, in a chunked body, on m_chunkState; each whole line goes
 * to the handler of the current phase, which moves the phase on. The end of the header block
 * chooses the framing that tells where the body ends. A body of known length can also be written
 * straight into the buffer, with bodyRoom() followed by bodyWritten(). finish() reports the close
 * of the connection, which may be the proper end of the body or an error.
 */
#include "HttpResponseParser.h"

#include "HttpText.h"
#include "PageMemory.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace
{

using HttpText::isBlank;
using HttpText::trimBlanks;

bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A decimal number of at most 18 digits, so that it fits in 64 bits.
std::optional<qint64> parseDecimal(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        // Signs are refused as well, so "+5" and "-5" are no numbers.
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A line without a readable code gives -1, which does not fail the response: its headers are still
// taken, and hasBody() counts -1 as a status with a body.
int parseStatusCode(QByteArrayView line)
{
    const QList<QByteArray> words = line.toByteArray().simplified().split(' ');
    if (words.size() < 2)
        return -1;
    const std::optional<qint64> code = parseDecimal(words.at(1));
    return code && *code <= 999999999 ? static_cast<int>(*code) : -1;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A token character of RFC 9110 section 5.6.2.
bool isTokenChar(char c)
{
    // strchr also finds the NUL that ends its own string, hence the separate test for it.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// Takes a token from the front of text; false when there is none.
bool takeToken(QByteArrayView &text)
{
    qsizetype length = 0;
    while (length < text.size() && isTokenChar(text.at(length)))
        ++length;
    text = text.sliced(length);
    return length > 0;
}

// Takes a quoted string, escapes included, from the front of text; false when it is not
// closed.
bool takeQuotedString(QByteArrayView &text)
{
    // Starts at 1, as the caller has already seen the opening quote at 0.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) == '\\') {
            // Steps over the escaped character, so that an escaped quote does not close the
            // string.
            ++i;
        } else if (text.at(i) == '"') {
            text = text.sliced(i + 1);
            return true;
        }
    }
    return false;
}

// Chunk extensions, RFC 9112 section 7.1.1: each is ";" name ["=" token or quoted string],
// with blanks allowed around ";" and "=".
bool validChunkExtensions(QByteArrayView text)
{
    text = trimBlanks(text);
    // Each round takes one extension: ;a=1;b="x;y" passes in two rounds, since the semicolon
    // inside the quotes goes with the quoted string.
    while (!text.isEmpty()) {
        if (text.front() != ';')
            return false;
        text = trimBlanks(text.sliced(1));
        if (!takeToken(text))
            return false;
        text = trimBlanks(text);
        if (text.startsWith('=')) {
            text = trimBlanks(text.sliced(1));
            const bool quoted = text.startsWith('"');
            if (!(quoted ? takeQuotedString(text) : takeToken(text)))
                return false;
            text = trimBlanks(text);
        }
    }
    return true;
}

// A chunk size: 1 to 16 hex digits, optionally followed by extensions.
std::optional<quint64> parseChunkSize(QByteArrayView line)
{
    if (line.contains('\0'))
        return std::nullopt;
    const qsizetype semicolon = line.indexOf(';');
    const QByteArrayView digits = trimBlanks(semicolon >= 0 ? line.first(semicolon) : line);
    if (digits.isEmpty() || digits.size() > 16 ||
        (semicolon >= 0 && !validChunkExtensions(line.sliced(semicolon))))
        return std::nullopt;
    quint64 size = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // Sixteen digits of four bits fill the 64 bits exactly, so no bit is shifted out. "1A"
        // gives 1, then 1 * 16 + 10 = 26.
        size = size << 4 | static_cast<quint64>(digit);
    }
    return size;
}

bool hasBody(int status)
{
    // These statuses end with their header block whatever the headers announce: a 304 may carry
    // the Content-Length of a page it does not send, and waiting for that body would hang.
    return !(status >= 100 && status < 200) && status != 204 && status != 304;
}

// An interim answer, which the one that counts follows; 101 switches protocols and is final.
bool isInterim(int status)
{
    return status >= 100 && status < 200 && status != 101;
}

// The codings of the given Transfer-Encoding fields in order, empty list elements left out.
QList<QByteArray> codingsOf(const QList<QByteArray> &values)
{
    QList<QByteArray> codings;
    // The order of fields and list items is kept because startBody() judges by the last coding:
    // "gzip, chunked" is a chunked body.
    for (const QByteArray &value : values) {
        for (const QByteArray &item : value.split(',')) {
            const QByteArrayView coding = trimBlanks(item);
            if (!coding.isEmpty())
                codings.append(coding.toByteArray());
        }
    }
    return codings;
}

} // namespace

const char *HttpResponseParser::describe(Error error)
{
    switch (error) {
    case Error::None:
        return "no error";
    case Error::ClosedBeforeStatusLine:
        return "closed before a whole status line";
    case Error::ClosedInHeaderBlock:
        return "closed inside the header block";
    case Error::ClosedInChunkedBody:
        return "closed before the last chunk";
    case Error::LineTooLong:
        return "line too long";
    case Error::HeaderBlockTooLarge:
        return "header block too large";
    case Error::NulInHeader:
        return "NUL byte in a header";
    case Error::BareCarriageReturn:
        return "CR without LF";
    case Error::BlankInFieldName:
        return "blank in a field name";
    case Error::BadContentLength:
        return "bad Content-Length";
    case Error::ConflictingContentLength:
        return "conflicting Content-Length values";
    case Error::BadChunk:
        return "bad chunk";
    case Error::BodyTooLarge:
        return "body too large";
    }
    return "unknown error";
}

bool HttpResponseParser::headersComplete() const
{
    // A failed response counts as incomplete here, even when it failed in the body.
    return m_phase == Phase::Body || m_phase == Phase::Complete;
}

QByteArray HttpResponseParser::header(QByteArrayView name) const
{
    // The first field of the name wins; a missing field gives an empty array, just as an empty one
    // does.
    for (const Header &h : m_headers) {
        if (equalsIgnoringCase(h.name, name))
            return h.value;
    }
    return {};
}

bool HttpResponseParser::allowsReuse() const
{
    for (const Header &h : m_headers) {
        if ((equalsIgnoringCase(h.name, "connection") ||
             equalsIgnoringCase(h.name, "proxy-connection")) &&
            equalsIgnoringCase(trimBlanks(h.value), "close"))
            return false;
    }
    // A body that runs to the close uses the connection up. A response with both Transfer-Encoding
    // and Content-Length gives two accounts of its end, so the bytes after it cannot be relied on
    // to start a new response.
    return m_framing != Framing::UntilClose &&
           (transferCodings().isEmpty() || headerValues("content-length").isEmpty());
}

QList<QByteArray> HttpResponseParser::transferCodings() const
{
    return codingsOf(headerValues("transfer-encoding"));
}

QList<QByteArray> HttpResponseParser::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const Header &h : m_headers) {
        if (equalsIgnoringCase(h.name, name))
            values.append(h.value);
    }
    return values;
}

void HttpResponseParser::discardBody()
{
    // Later bytes still count towards the framing and the body limit, but are not stored, and
    // bodyRoom() gives no room for them.
    m_keepBody = false;
    m_body.clear();
}

void HttpResponseParser::fail(Error error)
{
    m_error = error;
    m_phase = Phase::Failed;
}

// Returns the number of bytes taken, which may be fewer than given: nothing is taken after the end
// of the response or a failure, and one call stops right after the final header block. The caller
// can then look at the headers, and perhaps call discardBody() or bodyRoom(), before it feeds the
// rest.
qsizetype HttpResponseParser::feed(QByteArrayView data)
{
    qsizetype used = 0;
    while (used < data.size()) {
        if (m_phase == Phase::Complete || m_phase == Phase::Failed)
            break;
        // Chunk sizes, the line end after a chunk's data and the trailers are read as lines, like
        // the header block.
        const bool inBodyData = m_phase == Phase::Body &&
                                (m_framing != Framing::Chunked || m_chunkState == ChunkState::Data);
        const Phase before = m_phase;
        used += inBodyData ? feedBody(data.sliced(used)) : feedLine(data.sliced(used));
        // An interim answer does not stop the call, because its end leads back to the status line
        // phase.
        if (before == Phase::Headers && headersComplete())
            break;
    }
    return used;
}

qsizetype HttpResponseParser::feedLine(QByteArrayView data)
{
    const void *found = std::memchr(data.data(), '\n', static_cast<size_t>(data.size()));
    const qsizetype lineEnd = found ? static_cast<const char *>(found) - data.data() : data.size();
    // One byte more than the limit may be a CR that belongs to the line end.
    if (m_line.size() + lineEnd > m_limits.lineBytes + 1) {
        fail(Error::LineTooLong);
        return data.size();
    }
    if (!found) {
        // The start of a line whose end has not come yet waits in m_line for the next piece.
        m_line.append(data);
        return data.size();
    }
    // A line that came whole in one piece is read where it lies.
    if (m_line.isEmpty()) {
        endLine(data.first(lineEnd));
    } else {
        m_line.append(data.first(lineEnd));
        // Emptied before the line is handled, so that the next line starts afresh; the local copy
        // keeps the bytes alive for the view that endLine() takes.
        const QByteArray line = std::exchange(m_line, {});
        endLine(line);
    }
    // The LF is used up but is not part of the line.
    return lineEnd + 1;
}

void HttpResponseParser::endLine(QByteArrayView line)
{
    // A lone LF ends a line as well as CR LF does. Just one CR is dropped, so a second one before
    // the LF is refused below.
    if (line.endsWith('\r'))
        line.chop(1);
    // The exact limit is applied once the CR is gone: with a limit of 100, a line of 101 bytes
    // passes only if the last was that CR.
    if (line.size() > m_limits.lineBytes)
        fail(Error::LineTooLong);
    else if (line.contains('\r'))
        fail(Error::BareCarriageReturn);
    else
        takeLine(line);
}

void HttpResponseParser::takeLine(QByteArrayView line)
{
    switch (m_phase) {
    case Phase::StatusLine:
        takeStatusLine(line);
        break;
    case Phase::Headers:
        takeHeaderLine(line);
        break;
    case Phase::Body:
        takeChunkLine(line);
        break;
    case Phase::Complete:
    case Phase::Failed:
        break;
    }
}

void HttpResponseParser::takeStatusLine(QByteArrayView line)
{
    if (line.isEmpty()) {
        // Ignored before a status line; each counts towards the header block's limit, so that
        // an endless run of them ends.
        if (++m_headerBytes > m_limits.headerBlockBytes)
            fail(Error::HeaderBlockTooLarge);
        return;
    }
    if (line.contains('\0')) {
        fail(Error::NulInHeader);
        return;
    }
    m_status = parseStatusCode(line);
    m_statusLine = line.toByteArray();
    m_phase = Phase::Headers;
}

void HttpResponseParser::takeHeaderLine(QByteArrayView line)
{
    if (line.isEmpty()) {
        endHeaderBlock();
        return;
    }
    m_headerBytes += line.size();
    if (m_headerBytes > m_limits.headerBlockBytes) {
        fail(Error::HeaderBlockTooLarge);
        return;
    }
    if (line.contains('\0')) {
        fail(Error::NulInHeader);
        return;
    }
    // Tested before the colon is looked for, since a continuation line may contain a colon of its
    // own.
    if (isBlank(line.front())) {
        // An old-style continuation line belongs to the header before it.
        if (!m_headers.isEmpty())
            m_headers.last().value += ' ' + trimBlanks(line).toByteArray();
        return;
    }
    const qsizetype colon = line.indexOf(':');
    // A line with no colon, or with nothing before it, is skipped and does not fail the response.
    if (colon <= 0)
        return;
    const QByteArrayView name = line.first(colon);
    // A name such as "Content-Length " would match no lookup, and the body would then be framed as
    // if the field were absent.
    if (std::any_of(name.begin(), name.end(), isBlank)) {
        fail(Error::BlankInFieldName);
        return;
    }
    Header h{name.toByteArray(), trimBlanks(line.sliced(colon + 1)).toByteArray()};
    // header() gives just the first field of a name, so the cookies are also listed here, in order
    // of arrival.
    if (equalsIgnoringCase(h.name, "set-cookie") || equalsIgnoringCase(h.name, "set-cookie2"))
        m_setCookies.append(h.value);
    m_headers.append(std::move(h));
}

void HttpResponseParser::endHeaderBlock()
{
    if (isInterim(m_status)) {
        // m_headerBytes is not reset, so the header lines of interim answers and of the final one
        // share a single limit.
        m_headers.clear();
        m_status = -1;
        m_phase = Phase::StatusLine;
        return;
    }
    startBody();
}

void HttpResponseParser::startBody()
{
    // Set first, because the steps below may move it on to Complete or Failed.
    m_phase = Phase::Body;
    if (!hasBody(m_status)) {
        m_phase = Phase::Complete;
        return;
    }
    // Transfer-Encoding frames the body over Content-Length: chunked when its last coding is
    // chunked, otherwise up to the close.
    const QList<QByteArray> codings = transferCodings();
    if (codings.isEmpty()) {
        startLengthBody();
    } else if (equalsIgnoringCase(codings.last(), "chunked")) {
        m_framing = Framing::Chunked;
        m_chunkState = ChunkState::Size;
    } else {
        m_framing = Framing::UntilClose;
    }
}

void HttpResponseParser::startLengthBody()
{
    std::optional<qint64> length;
    for (const Header &h : m_headers) {
        if (!equalsIgnoringCase(h.name, "content-length"))
            continue;
        // Repeated lengths are accepted if they agree: "5, 5" gives 5, "5, 6" is a conflict, and
        // "5," is a bad length because of its empty last item.
        for (const QByteArray &item : h.value.split(',')) {
            const std::optional<qint64> value = parseDecimal(trimBlanks(item));
            if (!value) {
                fail(Error::BadContentLength);
                return;
            }
            if (length && *length != *value) {
                fail(Error::ConflictingContentLength);
                return;
            }
            length = value;
        }
    }
    if (!length) {
        m_framing = Framing::UntilClose;
        return;
    }
    // An announced length over the limit is refused before any of the body is read.
    if (*length > m_limits.bodyBytes) {
        fail(Error::BodyTooLarge);
        return;
    }
    m_framing = Framing::Length;
    m_remaining = *length;
    // Room is made for what the first reads bring, not for what the header announces: the
    // bytes must come before the memory is taken.
    constexpr qint64 firstReservation = qint64{64} * 1024;
    // An empty body has to end here, as no byte will come to complete it in feedBody().
    if (m_remaining == 0)
        m_phase = Phase::Complete;
    else if (m_keepBody)
        m_body.reserve(static_cast<qsizetype>(std::min(m_remaining, firstReservation)));
}

void HttpResponseParser::takeChunkLine(QByteArrayView line)
{
    switch (m_chunkState) {
    case ChunkState::Size: {
        // The size is compared as an unsigned number, since 16 hex digits can exceed a qint64. The
        // room left does not fall below zero, because earlier chunks passed the same test. With a
        // limit of 1000 and 900 bytes taken, "64" (100 bytes) passes and "65" (101) is refused.
        const std::optional<quint64> size = parseChunkSize(line);
        if (!size) {
            fail(Error::BadChunk);
        } else if (*size > static_cast<quint64>(m_limits.bodyBytes - m_bodyBytes)) {
            fail(Error::BodyTooLarge);
        } else if (*size == 0) {
            m_chunkState = ChunkState::Trailers;
        } else {
            m_remaining = static_cast<qint64>(*size);
            m_chunkState = ChunkState::Data;
        }
        break;
    }
    // The line end that follows the data arrives as an empty line; anything else means that the
    // data did not have the announced size.
    case ChunkState::DataEnd:
        if (!line.isEmpty())
            fail(Error::BadChunk);
        else
            m_chunkState = ChunkState::Size;
        break;
    case ChunkState::Trailers:
        // Trailer lines count towards the same limit as the headers and are then dropped. The
        // empty line after them ends the response.
        m_headerBytes += line.size();
        if (line.isEmpty())
            m_phase = Phase::Complete;
        else if (m_headerBytes > m_limits.headerBlockBytes)
            fail(Error::HeaderBlockTooLarge);
        else if (line.contains('\0'))
            fail(Error::NulInHeader);
        break;
    // Not reached from feed(), which gives chunk data to feedBody().
    case ChunkState::Data:
        break;
    }
}

qsizetype HttpResponseParser::feedBody(QByteArrayView data)
{
    if (m_framing == Framing::UntilClose) {
        // With no length announced, the limit can be tested only as the bytes come; a piece that
        // would pass it is not stored at all.
        if (data.size() > m_limits.bodyBytes - m_bodyBytes) {
            fail(Error::BodyTooLarge);
            return data.size();
        }
        appendBody(data);
        return data.size();
    }
    // Takes no more than the body or chunk still lacks. With 10 bytes missing and 50 given, 10 are
    // taken and feed() deals with the other 40: as chunk lines, or by leaving them to the caller
    // once the response is complete.
    const qsizetype take = static_cast<qsizetype>(std::min<qint64>(m_remaining, data.size()));
    appendBody(data.first(take));
    m_remaining -= take;
    if (m_remaining == 0) {
        if (m_framing == Framing::Length)
            m_phase = Phase::Complete;
        else
            m_chunkState = ChunkState::DataEnd;
    }
    return take;
}

void HttpResponseParser::appendBody(QByteArrayView data)
{
    // Counted even when the body is not kept, so that the limit also holds for a discarded body.
    m_bodyBytes += data.size();
    if (!m_keepBody)
        return;
    growBody(m_body.size() + data.size());
    m_body.append(data);
}

// Room grows fourfold as the bytes come, up to the body's limit: a large page is copied into
// new room a few times, not a dozen, and what is copied is at most a third of it. Room not yet
// written takes no memory beyond the page of memory being written.
void HttpResponseParser::growBody(qsizetype needed)
{
    if (needed <= m_body.capacity())
        return;
    // A full buffer of 64 KiB that needs 70 KiB grows to 256 KiB, or to the body limit if that is
    // lower. The second max below keeps the cap from giving less than is needed.
    const qint64 room = std::min<qint64>(std::max<qint64>(needed, m_body.capacity() * qint64{4}),
                                         m_limits.bodyBytes);
    QByteArray grown = PageMemory::room(static_cast<qsizetype>(std::max<qint64>(room, needed)));
    grown.append(QByteArrayView(m_body));
    m_body = std::move(grown);
}

// Lets the caller receive bytes directly into the body, without the copy that feed() makes. The
// span is empty unless a kept body of known length is being read. It points into m_body, so a
// later call that grows or shortens the body makes it invalid, and bodyWritten() must follow
// before feed() is used again, or fed bytes would land behind the unwritten room.
std::span<char> HttpResponseParser::bodyRoom(qsizetype atMost)
{
    if (m_phase != Phase::Body || m_framing != Framing::Length || !m_keepBody)
        return {};
    // Room given before and not written is given again.
    if (m_roomOpen)
        m_body.truncate(m_roomAt);
    // Never more than the body still lacks, so that bytes after the response stay unread: with 100
    // missing, a request for 4096 gets 100.
    const auto size = static_cast<qsizetype>(std::min<qint64>(atMost, m_remaining));
    m_roomAt = m_body.size();
    m_roomOpen = true;
    growBody(m_roomAt + size);
    // Until bodyWritten() is called, m_body is longer than the bytes received, and its tail holds
    // no valid data.
    m_body.resize(m_roomAt + size);
    return {m_body.data() + m_roomAt, static_cast<std::size_t>(size)};
}

void HttpResponseParser::bodyWritten(qsizetype bytes)
{
    m_roomOpen = false;
    // Cuts off the part of the room that was not filled. The count must lie between 0 and the size
    // of the span; 0 gives the whole room back.
    m_body.truncate(m_roomAt + bytes);
    m_bodyBytes += bytes;
    m_remaining -= bytes;
    if (m_remaining == 0)
        m_phase = Phase::Complete;
}

void HttpResponseParser::finish()
{
    switch (m_phase) {
    case Phase::StatusLine:
        fail(Error::ClosedBeforeStatusLine);
        break;
    case Phase::Headers:
        fail(Error::ClosedInHeaderBlock);
        break;
    case Phase::Body:
        // Once the chunk of size zero has come, the body is whole, so a close among the trailers
        // is a normal end.
        if (m_framing == Framing::Chunked && m_chunkState != ChunkState::Trailers) {
            fail(Error::ClosedInChunkedBody);
            break;
        }
        // A body of known length that is still in this phase lacks bytes, as its last byte would
        // have completed it. It is marked as cut short but not failed, and what came stays
        // available. For a body that runs to the close, this is its proper end.
        m_bodyCutShort = m_framing == Framing::Length;
        m_phase = Phase::Complete;
        break;
    case Phase::Complete:
    case Phase::Failed:
        break;
    }
}
