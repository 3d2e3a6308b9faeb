#pragma once

#include "HttpLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <span>

// Reads one HTTP/1.1 response from bytes as they come, without any I/O of its own: the
// status line (empty lines before it ignored), the header block (interim 1xx responses other
// than 101 skipped), and the body by the chunked coding, by its length, or up to the close of
// the connection.
class HttpResponseParser
{
public:
    enum class Error {
        None,
        ClosedBeforeStatusLine,   // the connection closed before a whole status line came
        ClosedInHeaderBlock,      // the connection closed inside a header block
        ClosedInChunkedBody,      // the connection closed before the last chunk
        LineTooLong,              // a status, header, chunk-size or trailer line over the limit
        HeaderBlockTooLarge,      // the header lines of one response add up to over the limit
        NulInHeader,              // a NUL byte in the status line or a header line
        BareCarriageReturn,       // a CR not followed by LF in a status, header or chunk line
        BlankInFieldName,         // a blank inside a field name or before its colon
        BadContentLength,         // a Content-Length that is not a decimal number
        ConflictingContentLength, // Content-Length values that differ
        BadChunk, // a chunk size not of 1 to 16 hex digits, a malformed chunk extension, a NUL in
                  // a chunk line, or no line end after a chunk
        BodyTooLarge, // a body, kept or thrown away, over the limit
    };

    enum class Phase {
        StatusLine, // waiting for the status line
        Headers,    // inside the header block
        Body,       // the header block is complete and the body is being read
        Complete,   // the whole response has been read
        Failed,     // see error()
    };

    explicit HttpResponseParser(const HttpLimits &limits = {}) : m_limits(limits) {}

    // What the error is, in a few words.
    static const char *describe(Error error);

    // Consumes bytes and returns how many it took. It stops right after the header block of a
    // final response, so that the caller can look at the status before the body is read, and
    // it takes nothing once the response is complete or has failed.
    qsizetype feed(QByteArrayView data);
    // The connection closed: the response ends here.
    void finish();
    // The body is counted but not kept.
    void discardBody();
    // Room for up to atMost further bytes of a kept body of known length, to be written there
    // straight from the connection and then told with bodyWritten(); empty where the bytes
    // must go through feed().
    std::span<char> bodyRoom(qsizetype atMost);
    void bodyWritten(qsizetype bytes);

    Phase phase() const { return m_phase; }
    Error error() const { return m_error; }
    bool headersComplete() const;

    // The second blank-separated word of the status line as a decimal number, or -1.
    int statusCode() const { return m_status; }
    // The status line of the final response, without its line end.
    const QByteArray &statusLine() const { return m_statusLine; }
    // True when the connection closed before the body reached its Content-Length; the body is
    // what came.
    bool bodyCutShort() const { return m_bodyCutShort; }
    // The first value of the named header (any letter case), or an empty text.
    QByteArray header(QByteArrayView name) const;
    // The values of every field of that name, in order.
    QList<QByteArray> headerValues(QByteArrayView name) const;
    // Every Set-Cookie and Set-Cookie2 value, from interim responses too.
    const QList<QByteArray> &setCookies() const { return m_setCookies; }
    const QByteArray &body() const { return m_body; }
    // False when the response says "Connection: close", its body ran to the close, or it
    // carried both Transfer-Encoding and Content-Length.
    bool allowsReuse() const;

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkState { Size, Data, DataEnd, Trailers };
    struct Header {
        QByteArray name;
        QByteArray value;
    };

    qsizetype feedLine(QByteArrayView data);
    // A whole line, its LF taken off.
    void endLine(QByteArrayView line);
    qsizetype feedBody(QByteArrayView data);
    void takeLine(QByteArrayView line);
    void takeStatusLine(QByteArrayView line);
    void takeHeaderLine(QByteArrayView line);
    void endHeaderBlock();
    void startBody();
    // The codings of every Transfer-Encoding field, in order.
    QList<QByteArray> transferCodings() const;
    void startLengthBody();
    void takeChunkLine(QByteArrayView line);
    void appendBody(QByteArrayView data);
    // Makes room in the body for `needed` bytes in all.
    void growBody(qsizetype needed);
    void fail(Error error);

    HttpLimits m_limits;
    Phase m_phase = Phase::StatusLine;
    Error m_error = Error::None;
    int m_status = -1;
    QByteArray m_statusLine;
    QList<Header> m_headers;
    QList<QByteArray> m_setCookies;
    qsizetype m_headerBytes = 0;
    QByteArray m_line;
    Framing m_framing = Framing::None;
    ChunkState m_chunkState = ChunkState::Size;
    qint64 m_remaining = 0;
    qint64 m_bodyBytes = 0;
    bool m_keepBody = true;
    bool m_bodyCutShort = false;
    // Where the room that bodyRoom() gave begins, while it is not yet written.
    qsizetype m_roomAt = 0;
    bool m_roomOpen = false;
    QByteArray m_body;
};
