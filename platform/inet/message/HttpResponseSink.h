#pragma once

#include <QByteArrayView>

#include <span>

// What a response parser hands on as it reads: the status line and header fields of every
// response, interim ones included, and the bytes of the final response's body. Every body byte
// comes through onBody; a sink may offer room for the next body bytes, into which a connection
// receives them in place, and then onBody is told the bytes where they lie, as Beast's buffers
// are prepared and committed.
class HttpResponseSink
{
public:
    virtual ~HttpResponseSink() = default;

    // A status line, without its line end; the fields that follow belong to it.
    virtual void onStatusLine(int status, QByteArrayView line) = 0;
    // A header field, folded lines joined, as soon as it is whole; the value without the
    // blanks around it.
    virtual void onField(QByteArrayView name, QByteArrayView value) = 0;
    // The length the final response's Content-Length gives its body, before the body's first
    // byte; not told for a body of another framing.
    virtual void onBodyLength(qint64 bytes) = 0;
    // Room for up to atMost of the body's next bytes, or none: bytes received into it are
    // handed to onBody where they lie. Room offered before and not handed on is taken back,
    // and offered again: asked for no bytes, the sink keeps no room.
    virtual std::span<char> bodyRoom(qsizetype atMost) = 0;
    // The next bytes of the final response's body, with any chunked coding taken off: from the
    // start of the room last offered, or from memory of the parser's caller.
    virtual void onBody(QByteArrayView bytes) = 0;

protected:
    HttpResponseSink() = default;
    HttpResponseSink(const HttpResponseSink &) = default;
    HttpResponseSink &operator=(const HttpResponseSink &) = default;
};
