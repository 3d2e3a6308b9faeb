#include "HttpResponseParser.h"

#include "HttpResponseSink.h"
#include "platform/inet/rules/HttpText.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace
{

using HttpText::equalsIgnoringCase;
using HttpText::isBlank;
using HttpText::trimBlanks;

// A decimal number of at most 18 digits, so that it fits in 64 bits.
std::optional<qint64> parseDecimal(QByteArrayView digits)
{
    const std::optional<quint64> value = HttpText::number(digits, 10, 18);
    return value ? std::optional<qint64>(static_cast<qint64>(*value)) : std::nullopt;
}

int parseStatusCode(QByteArrayView line)
{
    const QList<QByteArray> words = line.toByteArray().simplified().split(' ');
    if (words.size() < 2)
        return -1;
    const std::optional<qint64> code = parseDecimal(words.at(1));
    return code && *code <= 999999999 ? static_cast<int>(*code) : -1;
}

// A token character of RFC 9110 section 5.6.2.
bool isTokenChar(char c)
{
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
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) == '\\') {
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

bool hasBody(int status)
{
    return !(status >= 100 && status < 200) && status != 204 && status != 304;
}

// An interim answer, which the one that counts follows; 101 switches protocols and is final.
bool isInterim(int status)
{
    return status >= 100 && status < 200 && status != 101;
}

// The codings of a Transfer-Encoding value in order, empty list elements left out.
QList<QByteArray> codingsOf(const QByteArray &value)
{
    QList<QByteArray> codings;
    for (const QByteArray &item : value.split(',')) {
        const QByteArrayView coding = trimBlanks(item);
        if (!coding.isEmpty())
            codings.append(coding.toByteArray());
    }
    return codings;
}

bool hasBlank(QByteArrayView text)
{
    return std::any_of(text.begin(), text.end(), isBlank);
}

} // namespace

HttpResponseParser::HttpResponseParser(HttpResponseSink &sink, const HttpLimits &limits)
    : m_sink(sink), m_limits(limits)
{
}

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
    case Error::BadChunkSize:
        return "bad chunk size";
    case Error::BadChunkExtension:
        return "bad chunk extension";
    case Error::NulInChunkLine:
        return "NUL byte in a chunk line";
    case Error::NoLineEndAfterChunk:
        return "no line end after a chunk";
    case Error::BodyTooLarge:
        return "body too large";
    }
    return "unknown error";
}

bool HttpResponseParser::allowsReuse() const
{
    return !m_closeAsked && m_framing != Framing::UntilClose &&
           (m_codings.isEmpty() || m_contentLengths.isEmpty());
}

void HttpResponseParser::fail(Error error)
{
    // The field read last is whole: what it says, a cookie say, is not lost with the response.
    interrupt();
    m_error = error;
    m_phase = Phase::Failed;
}

qsizetype HttpResponseParser::feed(QByteArrayView data)
{
    const qint64 before = m_taken;
    while (m_taken - before < data.size() && m_phase != Phase::Complete &&
           m_phase != Phase::Failed) {
        const QByteArrayView rest = data.sliced(static_cast<qsizetype>(m_taken - before));
        const bool inBodyData =
            plainBodyAhead() > 0 || (m_phase == Phase::Body && m_framing == Framing::UntilClose);
        m_taken += inBodyData ? feedBody(rest) : feedLine(rest);
    }
    if (m_phase == Phase::Failed && m_errorOffset < 0)
        m_errorOffset = m_taken;
    return static_cast<qsizetype>(m_taken - before);
}

qsizetype HttpResponseParser::feedLine(QByteArrayView data)
{
    const void *found = std::memchr(data.data(), '\n', static_cast<size_t>(data.size()));
    const qsizetype lineEnd = found ? static_cast<const char *>(found) - data.data() : data.size();
    // One byte more than the limit may be a CR that belongs to the line end; the byte after
    // it is the one too many.
    if (m_line.size() + lineEnd > m_limits.lineBytes + 1) {
        fail(Error::LineTooLong);
        return m_limits.lineBytes + 2 - m_line.size();
    }
    if (!found) {
        m_line.append(data);
        return data.size();
    }
    // A line that came whole in one piece is read where it lies.
    if (m_line.isEmpty()) {
        endLine(data.first(lineEnd));
    } else {
        m_line.append(data.first(lineEnd));
        const QByteArray line = std::exchange(m_line, {});
        endLine(line);
    }
    return lineEnd + 1;
}

void HttpResponseParser::endLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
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

// Every line before the body counts, status lines and the empty lines before them included,
// so that an endless run of interim answers or of empty lines ends.
bool HttpResponseParser::countHeaderBytes(qsizetype bytes)
{
    m_headerBytes += std::max<qsizetype>(bytes, 1);
    if (m_headerBytes <= m_limits.headerBlockBytes)
        return true;
    fail(Error::HeaderBlockTooLarge);
    return false;
}

void HttpResponseParser::takeStatusLine(QByteArrayView line)
{
    if (!countHeaderBytes(line.size()) || line.isEmpty())
        return;
    if (line.contains('\0')) {
        fail(Error::NulInHeader);
        return;
    }
    m_status = parseStatusCode(line);
    m_phase = Phase::Headers;
    m_sink.onStatusLine(m_status, line);
}

void HttpResponseParser::takeHeaderLine(QByteArrayView line)
{
    if (line.isEmpty()) {
        endHeaderBlock();
        return;
    }
    if (!countHeaderBytes(line.size()))
        return;
    if (line.contains('\0')) {
        fail(Error::NulInHeader);
        return;
    }
    if (isBlank(line.front())) {
        // An old-style continuation line belongs to the field before it, one blank between
        // the two, and none where either is empty.
        const QByteArrayView more = trimBlanks(line);
        if (!m_fieldOpen || more.isEmpty())
            return;
        if (!m_fieldValue.isEmpty())
            m_fieldValue += ' ';
        m_fieldValue += more;
        return;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !countHeaderBytes(m_limits.fieldOverheadBytes))
        return;
    endField();
    const QByteArrayView name = line.first(colon);
    if (hasBlank(name)) {
        fail(Error::BlankInFieldName);
        return;
    }
    m_fieldName = name.toByteArray();
    m_fieldValue = trimBlanks(line.sliced(colon + 1)).toByteArray();
    m_fieldOpen = true;
}

void HttpResponseParser::endField()
{
    if (!std::exchange(m_fieldOpen, false))
        return;
    if (equalsIgnoringCase(m_fieldName, "content-length"))
        m_contentLengths.append(m_fieldValue);
    else if (equalsIgnoringCase(m_fieldName, "transfer-encoding"))
        m_codings.append(codingsOf(m_fieldValue));
    else if ((equalsIgnoringCase(m_fieldName, "connection") ||
              equalsIgnoringCase(m_fieldName, "proxy-connection")) &&
             equalsIgnoringCase(m_fieldValue, "close"))
        m_closeAsked = true;
    m_sink.onField(m_fieldName, m_fieldValue);
}

void HttpResponseParser::endHeaderBlock()
{
    endField();
    if (!isInterim(m_status)) {
        m_headersComplete = true;
        startBody();
        return;
    }
    m_contentLengths.clear();
    m_codings.clear();
    m_closeAsked = false;
    m_status = -1;
    m_phase = Phase::StatusLine;
}

void HttpResponseParser::startBody()
{
    m_phase = Phase::Body;
    if (!hasBody(m_status)) {
        m_phase = Phase::Complete;
        return;
    }
    // Transfer-Encoding frames the body over Content-Length: chunked when its last coding is
    // chunked, otherwise up to the close. A list of identity alone, the old name of no coding
    // at all, frames nothing, as in the common browsers.
    const auto identity = [](const QByteArray &coding) {
        return equalsIgnoringCase(coding, "identity");
    };
    if (std::all_of(m_codings.cbegin(), m_codings.cend(), identity)) {
        startLengthBody();
    } else if (equalsIgnoringCase(m_codings.last(), "chunked")) {
        m_framing = Framing::Chunked;
        m_chunkState = ChunkState::Size;
    } else {
        m_framing = Framing::UntilClose;
    }
}

void HttpResponseParser::startLengthBody()
{
    std::optional<qint64> length;
    for (const QByteArray &value : std::as_const(m_contentLengths)) {
        for (const QByteArray &item : value.split(',')) {
            const std::optional<qint64> parsed = parseDecimal(trimBlanks(item));
            if (!parsed) {
                fail(Error::BadContentLength);
                return;
            }
            if (length && *length != *parsed) {
                fail(Error::ConflictingContentLength);
                return;
            }
            length = parsed;
        }
    }
    if (!length) {
        m_framing = Framing::UntilClose;
        return;
    }
    if (*length > m_limits.bodyBytes) {
        fail(Error::BodyTooLarge);
        return;
    }
    m_framing = Framing::Length;
    m_remaining = *length;
    m_sink.onBodyLength(*length);
    if (m_remaining == 0)
        m_phase = Phase::Complete;
}

void HttpResponseParser::takeChunkLine(QByteArrayView line)
{
    switch (m_chunkState) {
    case ChunkState::Size:
        takeChunkSize(line);
        break;
    case ChunkState::DataEnd:
        if (!line.isEmpty())
            fail(Error::NoLineEndAfterChunk);
        else
            m_chunkState = ChunkState::Size;
        break;
    case ChunkState::Trailers:
        takeTrailer(line);
        break;
    case ChunkState::Data:
        break;
    }
}

void HttpResponseParser::takeChunkSize(QByteArrayView line)
{
    if (line.contains('\0')) {
        fail(Error::NulInChunkLine);
        return;
    }
    const qsizetype semicolon = line.indexOf(';');
    QByteArrayView digits = semicolon >= 0 ? line.first(semicolon) : line;
    if (semicolon >= 0) {
        while (!digits.isEmpty() && isBlank(digits.back()))
            digits.chop(1);
    }
    // A chunk size: 1 to 16 hex digits, with blanks only between it and the ";" of an
    // extension.
    const std::optional<quint64> size = HttpText::number(digits, 16, 16);
    if (!size)
        fail(Error::BadChunkSize);
    else if (semicolon >= 0 && !validChunkExtensions(line.sliced(semicolon)))
        fail(Error::BadChunkExtension);
    else if (*size > static_cast<quint64>(m_limits.bodyBytes - m_bodyBytes))
        fail(Error::BodyTooLarge);
    else if (*size == 0)
        m_chunkState = ChunkState::Trailers;
    else {
        m_remaining = static_cast<qint64>(*size);
        m_chunkState = ChunkState::Data;
    }
}

// Trailer fields are read by the rules of header fields, and left out of the response.
void HttpResponseParser::takeTrailer(QByteArrayView line)
{
    if (line.isEmpty()) {
        m_phase = Phase::Complete;
        return;
    }
    if (!countHeaderBytes(line.size()))
        return;
    const qsizetype colon = line.indexOf(':');
    if (line.contains('\0'))
        fail(Error::NulInHeader);
    else if (colon > 0 && !isBlank(line.front()) && hasBlank(line.first(colon)))
        fail(Error::BlankInFieldName);
}

qint64 HttpResponseParser::plainBodyAhead() const
{
    const bool plain = m_phase == Phase::Body &&
                       (m_framing == Framing::Length ||
                        (m_framing == Framing::Chunked && m_chunkState == ChunkState::Data));
    return plain ? m_remaining : 0;
}

qsizetype HttpResponseParser::feedBody(QByteArrayView data)
{
    if (m_framing == Framing::UntilClose) {
        const qint64 room = m_limits.bodyBytes - m_bodyBytes;
        if (data.size() > room) {
            // Taken up to the first byte past the limit, where the fault lies.
            fail(Error::BodyTooLarge);
            return static_cast<qsizetype>(room + 1);
        }
        m_bodyBytes += data.size();
        m_sink.onBody(data);
        return data.size();
    }
    const auto take = static_cast<qsizetype>(std::min<qint64>(m_remaining, data.size()));
    m_sink.onBody(data.first(take));
    countBody(take);
    return take;
}

void HttpResponseParser::countBody(qsizetype count)
{
    m_remaining -= count;
    m_bodyBytes += count;
    if (m_remaining > 0)
        return;
    if (m_framing == Framing::Length)
        m_phase = Phase::Complete;
    else
        m_chunkState = ChunkState::DataEnd;
}

void HttpResponseParser::interrupt()
{
    if (m_phase == Phase::Headers)
        endField();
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
        if (m_framing == Framing::Chunked && m_chunkState != ChunkState::Trailers) {
            fail(Error::ClosedInChunkedBody);
            break;
        }
        m_bodyCutShort = m_framing == Framing::Length;
        m_phase = Phase::Complete;
        break;
    case Phase::Complete:
    case Phase::Failed:
        break;
    }
    if (m_phase == Phase::Failed && m_errorOffset < 0)
        m_errorOffset = m_taken;
}
