#pragma once

#include "HttpResponseSink.h"
#include "ResponseBody.h"

#include <QByteArray>
#include <QList>

#include <functional>

// A response as the client keeps it: the status line and header fields of the final response
// and its body; every Set-Cookie and Set-Cookie2 value of every response, interim ones
// included, is handed on the moment its field is whole.
class HttpResponse : public HttpResponseSink
{
public:
    using CookieTaker = std::function<void(const QByteArray &setCookieValue)>;

    explicit HttpResponse(qint64 bodyLimit, CookieTaker takeCookie = {});

    void onStatusLine(int status, QByteArrayView line) override;
    void onField(QByteArrayView name, QByteArrayView value) override;
    void onBodyLength(qint64 bytes) override;
    std::span<char> bodyRoom(qsizetype atMost) override;
    void onBody(QByteArrayView bytes) override;

    // The status line of the last response read, without its line end.
    const QByteArray &statusLine() const { return m_statusLine; }
    // The first value of the named field of that response (any letter case), or an empty text.
    QByteArray header(QByteArrayView name) const;
    ResponseBody &body() { return m_body; }
    const ResponseBody &body() const { return m_body; }

private:
    struct Field {
        QByteArray name;
        QByteArray value;
    };

    CookieTaker m_takeCookie;
    QByteArray m_statusLine;
    QList<Field> m_fields;
    ResponseBody m_body;
};
