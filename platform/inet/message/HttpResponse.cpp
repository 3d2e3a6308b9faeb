#include "HttpResponse.h"

#include "platform/inet/rules/HttpText.h"

using HttpText::equalsIgnoringCase;

HttpResponse::HttpResponse(qint64 bodyLimit, CookieTaker takeCookie)
    : m_takeCookie(std::move(takeCookie)), m_body(bodyLimit)
{
}

void HttpResponse::onStatusLine(int, QByteArrayView line)
{
    m_statusLine = line.toByteArray();
    m_fields.clear();
}

void HttpResponse::onField(QByteArrayView name, QByteArrayView value)
{
    m_fields.append({name.toByteArray(), value.toByteArray()});
    if (m_takeCookie &&
        (equalsIgnoringCase(name, "set-cookie") || equalsIgnoringCase(name, "set-cookie2")))
        m_takeCookie(m_fields.last().value);
}

void HttpResponse::onBodyLength(qint64 bytes)
{
    m_body.expect(bytes);
}

std::span<char> HttpResponse::bodyRoom(qsizetype atMost)
{
    return m_body.prepare(atMost);
}

void HttpResponse::onBody(QByteArrayView bytes)
{
    m_body.append(bytes);
}

QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const Field &field : m_fields) {
        if (equalsIgnoringCase(field.name, name))
            return field.value;
    }
    return {};
}
