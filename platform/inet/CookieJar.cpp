/*
 * Turns Set-Cookie values into stored cookies and picks those that go with a request. take() hands
 * each value to takeOne(), which parses it, checks it against the request's URL, removes the
 * cookie it replaces and passes the new one to store(), where the count limits are kept.
 * cookieHeader() first drops what has expired, then filters, sorts and joins the rest. Both paths
 * share m_cookies, whose order is the order of storing, while the created number carries the
 * sending order.
 */
#include "CookieJar.h"

#include "CookieDate.h"
#include "HttpText.h"

#include <algorithm>
#include <limits>

namespace
{

using HttpText::trimBlanks;

// Controls other than a tab could end or split the Cookie line of a later request.
bool hasControl(QByteArrayView text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

bool isIpv4Address(QByteArrayView host)
{
    return !host.isEmpty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.';
    });
}

// The character before the matching tail must be a dot: for host "a.test" and domain "test" it is
// at index 6 - 4 - 1 = 1 and fits, while "atest" has an "a" there and fails. A host of digits and
// dots matches only itself, as a tail of an address names no parent domain.
bool domainMatches(QByteArrayView host, QByteArrayView domain)
{
    if (host == domain)
        return true;
    return !isIpv4Address(host) && host.size() > domain.size() && host.endsWith(domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

// "/a/b" gives "/a"; "/a", whose only slash is the first character, and a path without a slash
// both give "/".
QByteArray defaultPath(const Url &url)
{
    const QByteArray path = url.path();
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.first(slash);
}

// Gives nothing for text that is not a whole number, so the attribute is ignored; a lone "-" or a
// leading "+" counts as such. Any negative number becomes 0, which takeOne() treats as already
// expired.
std::optional<qint64> parseMaxAge(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const bool negative = text.front() == '-';
    const QByteArrayView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (negative)
        return 0;
    qint64 seconds = 0;
    for (const char c : digits) {
        // Checked before the multiplication, so that seconds * 10 + 9 still fits; a larger number
        // is held at the maximum instead of overflowing.
        if (seconds > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}

} // namespace

void CookieJar::take(const QList<QByteArray> &setCookieValues, const Url &url, qint64 now)
{
    for (const QByteArray &value : setCookieValues)
        takeOne(value, url, now);
}

void CookieJar::takeOne(QByteArrayView setCookie, const Url &url, qint64 now)
{
    QList<QByteArrayView> fields;
    // The condition includes the end of the text, so an empty text still yields one empty field
    // and takeFirst() below has something to take.
    for (qsizetype from = 0; from <= setCookie.size();) {
        qsizetype end = setCookie.indexOf(';', from);
        if (end < 0)
            end = setCookie.size();
        fields.append(setCookie.sliced(from, end - from));
        from = end + 1;
    }
    const QByteArrayView pair = fields.takeFirst();
    // The first equals sign splits the pair, so a value may hold more of them: "a=b=c" is the name
    // "a" with the value "b=c".
    const qsizetype equals = pair.indexOf('=');
    if (equals < 0)
        return;
    Cookie cookie;
    cookie.name = trimBlanks(pair.first(equals)).toByteArray();
    cookie.value = trimBlanks(pair.sliced(equals + 1)).toByteArray();
    if (cookie.name.isEmpty() || hasControl(cookie.name) || hasControl(cookie.value) ||
        cookie.name.size() + cookie.value.size() > maxCookieBytes)
        return;

    std::optional<qint64> maxAge, expires;
    std::optional<QByteArray> domain, path;
    for (const QByteArrayView field : fields) {
        const qsizetype eq = field.indexOf('=');
        const QByteArrayView name = trimBlanks(eq >= 0 ? field.first(eq) : field);
        const QByteArrayView value = eq >= 0 ? trimBlanks(field.sliced(eq + 1)) : QByteArrayView();
        if (name.compare("expires", Qt::CaseInsensitive) == 0) {
            // An unreadable date or age leaves an earlier readable one of the same cookie in
            // force.
            if (const auto date = CookieDate::parse(value))
                expires = date;
        } else if (name.compare("max-age", Qt::CaseInsensitive) == 0) {
            if (const auto seconds = parseMaxAge(value))
                maxAge = seconds;
        } else if (name.compare("domain", Qt::CaseInsensitive) == 0) {
            QByteArrayView d = value;
            if (d.startsWith('.'))
                d = d.sliced(1);
            if (!d.isEmpty())
                domain = d.toByteArray().toLower();
        } else if (name.compare("path", Qt::CaseInsensitive) == 0) {
            // Unlike the attributes above, the last path decides even when it is unusable: one
            // without a leading slash brings back the default path.
            path = value.startsWith('/') ? std::optional(value.toByteArray()) : std::nullopt;
        } else if (name.compare("secure", Qt::CaseInsensitive) == 0) {
            cookie.secure = true;
        }
    }

    // Max-Age wins over Expires wherever they stand in the text. An age of zero or less becomes
    // the smallest time, and a sum past the largest time is held there.
    if (maxAge)
        cookie.expiry = *maxAge <= 0 ? std::numeric_limits<qint64>::min()
                                     : (*maxAge > std::numeric_limits<qint64>::max() - now
                                            ? std::numeric_limits<qint64>::max()
                                            : now + *maxAge);
    else
        cookie.expiry = expires;
    if (domain) {
        if (!domainMatches(url.host, *domain))
            return;
        cookie.domain = *domain;
        cookie.hostOnly = false;
    } else {
        cookie.domain = url.host;
    }
    cookie.path = path.value_or(defaultPath(url));
    if (hasControl(cookie.path))
        return;
    // A replacement keeps the place in the sending order of the cookie it replaces.
    cookie.created = ++m_arrivals;
    const auto same = [&](const Cookie &c) {
        return c.domain == cookie.domain && c.name == cookie.name;
    };
    // The created number has to be read before removeIf(), which invalidates the iterator.
    const auto old = std::find_if(m_cookies.begin(), m_cookies.end(), same);
    if (old != m_cookies.end())
        cookie.created = old->created;
    m_cookies.removeIf(same);
    // Tested after the removal, so a server deletes a cookie by sending it again with a time that
    // has passed.
    if (cookie.expiry && *cookie.expiry <= now)
        return;
    store(std::move(cookie));
}

// Expects that no cookie of the same domain and name is left in the list. As new cookies are
// appended, the first match is the one stored longest ago, and it makes way when the domain is
// full; the same holds for the whole list.
void CookieJar::store(Cookie cookie)
{
    const auto sameDomain = [&](const Cookie &c) { return c.domain == cookie.domain; };
    if (std::count_if(m_cookies.begin(), m_cookies.end(), sameDomain) >= maxCookiesPerDomain)
        m_cookies.erase(std::find_if(m_cookies.begin(), m_cookies.end(), sameDomain));
    if (m_cookies.size() >= maxCookies)
        m_cookies.removeFirst();
    m_cookies.append(std::move(cookie));
}

void CookieJar::removeExpired(qint64 now)
{
    // A cookie without an expiry stays, and one that expires exactly at now goes.
    m_cookies.removeIf([now](const Cookie &c) { return c.expiry && *c.expiry <= now; });
}

QByteArray CookieJar::cookieHeader(const Url &url, qint64 now)
{
    removeExpired(now);
    const QByteArray directory = url.directory();
    // The pointers lead into m_cookies, so the list must not change until the header is built;
    // this is why expired cookies are removed before.
    QList<const Cookie *> chosen;
    for (const Cookie &c : m_cookies) {
        const bool hostFits = c.hostOnly ? url.host == c.domain : domainMatches(url.host, c.domain);
        if (hostFits && directory.startsWith(c.path) && !c.secure && !c.value.isEmpty())
            chosen.append(&c);
    }
    std::sort(chosen.begin(), chosen.end(), [](const Cookie *a, const Cookie *b) {
        if (a->path.size() != b->path.size())
            return a->path.size() > b->path.size();
        // No two stored cookies share a created number, since a replacement removes the cookie it
        // takes the number from, so the order is fully determined.
        return a->created < b->created;
    });
    QByteArray header;
    for (const Cookie *c : chosen) {
        if (!header.isEmpty())
            header += "; ";
        header += c->name + '=' + c->value;
    }
    return header;
}
