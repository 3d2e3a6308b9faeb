#pragma once

#include "Cookie.h"
#include "platform/inet/rules/Url.h"

#include <QByteArray>
#include <QList>

// The cookies the server has set, held in memory. The clock is passed in as milliseconds since
// 1970 UTC, so that the rules can be tested at any time: a cookie of "max-age=1" lives one
// second from the moment it came, not to the end of the next whole second.
//
// The rules: a cookie comes from every Set-Cookie and Set-Cookie2 header; one without "domain"
// belongs to the request host alone; one whose domain does not domain-match the request host
// is dropped; without "path" it takes the request path up to, not including, its last '/';
// it replaces a stored cookie of the same domain and name. A cookie is sent when its domain
// matches the host, its path is a prefix of the directory of the request path, it is not
// secure (this client never speaks TLS) and its value is not empty; longer paths first.
class CookieJar
{
public:
    // Name and value together; RFC 6265 asks for at least 4096 bytes.
    static constexpr qsizetype maxCookieBytes = 8192;
    static constexpr int maxCookiesPerDomain = 50;
    static constexpr int maxCookies = 3000;

    // Takes the cookies of one response to a request for url.
    void take(const QList<QByteArray> &setCookieValues, const Url &url, qint64 now);
    // Drops the expired cookies and gives the value of the Cookie header for a request for
    // url, or an empty text when no cookie is to be sent.
    QByteArray cookieHeader(const Url &url, qint64 now);

    const QList<Cookie> &cookies() const { return m_cookies; }

private:
    void takeOne(QByteArrayView setCookie, const Url &url, qint64 now);
    void replace(Cookie cookie, qint64 now);
    void store(Cookie cookie);
    void removeExpired(qint64 now);

    QList<Cookie> m_cookies;
    quint64 m_arrivals = 0;
};
