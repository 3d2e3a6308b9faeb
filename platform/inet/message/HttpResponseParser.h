#pragma once

#include "platform/inet/rules/HttpLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <span>

class HttpResponseSink;

// Reads one HTTP/1.1 response from bytes as they come, without any I/O or memory of its own:
// the status line (empty lines before it ignored), the header block (interim 1xx responses
// other than 101 skipped), and the body by the chunked coding, by its length, or up to the
// close of the connection. What it reads goes to a sink as soon as it is whole; the parser
// keeps only what frames the body and decides the connection's reuse.
class HttpResponseParser
{
public:
    enum class Error {
        None,
        ClosedBeforeStatusLine,   // the connection closed before a whole status line came
        ClosedInHeaderBlock,      // the connection closed inside a header block
        ClosedInChunkedBody,      // the connection closed before the last chunk
        LineTooLong,              // a status, header, chunk-size or trailer line over the limit
        HeaderBlockTooLarge,      // the lines of one response's header blocks over the limit
        NulInHeader,              // a NUL byte in the status line, a header or a trailer line
        BareCarriageReturn,       // a CR not followed by LF in a status, header or chunk line
        BlankInFieldName,         // a blank inside a header or trailer name or before its colon
        BadContentLength,         // a Content-Length that is not a decimal number
        ConflictingContentLength, // Content-Length values that differ
        BadChunkSize,             // a chunk size not of 1 to 16 hex digits, or blanks around it
        BadChunkExtension,        // a chunk extension not of the form ;name[=value]
        NulInChunkLine,           // a NUL byte in a chunk-size line
        NoLineEndAfterChunk,      // a chunk's data not followed by its line end
        BodyTooLarge,             // a body, kept or thrown away, over the limit
    };

    enum class Phase {
        StatusLine, // waiting for the status line
        Headers,    // inside the header block
        Body,       // the header block is complete and the body is being read
        Complete,   // the whole response has been read
        Failed,     // see error()
    };

    explicit HttpResponseParser(HttpResponseSink &sink, const HttpLimits &limits = {});

    // What the error is, in a few words.
    static const char *describe(Error error);

    // Takes bytes and returns how many it took: all of them, unless the response is complete
    // or has failed before their end. It takes nothing once it is complete or has failed.
    qsizetype feed(QByteArrayView data);
    // The connection closed: the response ends here.
    void finish();
    // The connection broke or fell silent: nothing more of the response will come. The field
    // read last, which only the next line could have continued, goes to the sink.
    void interrupt();

    // How many of the next bytes are body data that would reach the sink unchanged: the rest
    // of a body of known length, or of the current chunk; 0 anywhere else. As many bytes
    // received into the sink's room may be fed from there.
    qint64 plainBodyAhead() const;

    Phase phase() const { return m_phase; }
    // True once the final response's header block has ended, also when its body failed later.
    bool headersComplete() const { return m_headersComplete; }
    Error error() const { return m_error; }
    // How many bytes the parser had taken when it failed: the fault lies in the last of them;
    // -1 while it has not failed.
    qint64 errorOffset() const { return m_errorOffset; }

    // The second blank-separated word of the last status line as a decimal number, or -1.
    int statusCode() const { return m_status; }
    // The bytes of the body read so far, any chunked coding taken off.
    qint64 bodyBytes() const { return m_bodyBytes; }
    // True when the connection closed before the body reached its Content-Length.
    bool bodyCutShort() const { return m_bodyCutShort; }
    // False when the response says "Connection: close", its body ran to the close, or it
    // carried both Transfer-Encoding and Content-Length.
    bool allowsReuse() const;

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkState { Size, Data, DataEnd, Trailers };

    qsizetype feedLine(QByteArrayView data);
    // A whole line, its LF taken off.
    void endLine(QByteArrayView line);
    qsizetype feedBody(QByteArrayView data);
    void takeLine(QByteArrayView line);
    void takeStatusLine(QByteArrayView line);
    void takeHeaderLine(QByteArrayView line);
    bool countHeaderBytes(qsizetype bytes);
    // Hands the field read last to the sink, and notes what of it frames the body.
    void endField();
    void endHeaderBlock();
    void startBody();
    void startLengthBody();
    void takeChunkLine(QByteArrayView line);
    void takeChunkSize(QByteArrayView line);
    void takeTrailer(QByteArrayView line);
    void countBody(qsizetype count);
    void fail(Error error);

    HttpResponseSink &m_sink;
    HttpLimits m_limits;
    Phase m_phase = Phase::StatusLine;
    Error m_error = Error::None;
    qint64 m_taken = 0;
    qint64 m_errorOffset = -1;
    int m_status = -1;
    qsizetype m_headerBytes = 0;
    QByteArray m_line;
    // The field being read, which a folded line may still continue.
    QByteArray m_fieldName;
    QByteArray m_fieldValue;
    bool m_fieldOpen = false;
    // What of the response's fields frames its body and decides its connection's reuse.
    QList<QByteArray> m_contentLengths;
    QList<QByteArray> m_codings;
    bool m_closeAsked = false;
    Framing m_framing = Framing::None;
    ChunkState m_chunkState = ChunkState::Size;
    qint64 m_remaining = 0;
    qint64 m_bodyBytes = 0;
    bool m_bodyCutShort = false;
    bool m_headersComplete = false;
};
