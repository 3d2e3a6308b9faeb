#include "CookieJar.h"

#include "CookieDate.h"
#include "platform/inet/net/Ipv4Address.h"
#include "platform/inet/rules/HttpText.h"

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

bool domainMatches(QByteArrayView host, QByteArrayView domain)
{
    if (host == domain)
        return true;
    return !Ipv4Address::isNumeric(host) && host.size() > domain.size() && host.endsWith(domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

QByteArray defaultPath(const Url &url)
{
    const QByteArray path = url.path();
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.first(slash);
}

QList<QByteArrayView> fieldsOf(QByteArrayView setCookie)
{
    QList<QByteArrayView> fields;
    for (qsizetype from = 0; from <= setCookie.size();) {
        qsizetype end = setCookie.indexOf(';', from);
        if (end < 0)
            end = setCookie.size();
        fields.append(setCookie.sliced(from, end - from));
        from = end + 1;
    }
    return fields;
}

// RFC 6265 5.2, the name-value-pair: a name and a value around the first '=', blanks trimmed;
// none without a '=' or with an empty name, and none with a control character or over the
// size limit.
std::optional<Cookie> nameValuePair(QByteArrayView pair)
{
    const qsizetype equals = pair.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    Cookie cookie;
    cookie.name = trimBlanks(pair.first(equals)).toByteArray();
    cookie.value = trimBlanks(pair.sliced(equals + 1)).toByteArray();
    if (cookie.name.isEmpty() || hasControl(cookie.name) || hasControl(cookie.value) ||
        cookie.name.size() + cookie.value.size() > CookieJar::maxCookieBytes)
        return std::nullopt;
    return cookie;
}

// What the attributes of one Set-Cookie say; the last of each that is not ignored counts.
struct Attributes {
    // Milliseconds since 1970 UTC.
    std::optional<qint64> expires;
    // Seconds.
    std::optional<qint64> maxAge;
    std::optional<QByteArray> domain;
    std::optional<QByteArray> path;
    bool secure = false;
};

// RFC 6265 5.2.1, the Expires attribute: a value that is a cookie date gives the expiry time;
// any other is ignored.
void takeExpires(QByteArrayView value, Attributes &attributes)
{
    if (const auto date = CookieDate::parse(value))
        attributes.expires = *date * 1000;
}

// RFC 6265 5.2.2, the Max-Age attribute: digits, perhaps after a '-', or the attribute is
// ignored; a value of zero or less expires the cookie at once, and one past 18 digits is beyond
// any clock.
void takeMaxAge(QByteArrayView value, Attributes &attributes)
{
    const bool negative = value.startsWith('-');
    QByteArrayView digits = negative ? value.sliced(1) : value;
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), HttpText::isDigit))
        return;
    while (digits.size() > 1 && digits.front() == '0')
        digits = digits.sliced(1);
    const std::optional<quint64> seconds = HttpText::number(digits, 10, 18);
    attributes.maxAge = negative  ? 0
                        : seconds ? static_cast<qint64>(*seconds)
                                  : std::numeric_limits<qint64>::max();
}

// RFC 6265 5.2.3, the Domain attribute: a leading '.' is dropped, an empty value ignored, and
// the domain kept in lower case.
void takeDomain(QByteArrayView value, Attributes &attributes)
{
    const QByteArrayView domain = value.startsWith('.') ? value.sliced(1) : value;
    if (!domain.isEmpty())
        attributes.domain = domain.toByteArray().toLower();
}

// RFC 6265 5.2.4, the Path attribute: a value that does not start with '/' stands for the
// default path.
void takePath(QByteArrayView value, Attributes &attributes)
{
    attributes.path = value.startsWith('/') ? std::optional(value.toByteArray()) : std::nullopt;
}

// RFC 6265 5.2.5, the Secure attribute.
void takeSecure(QByteArrayView, Attributes &attributes)
{
    attributes.secure = true;
}

Attributes attributesOf(const QList<QByteArrayView> &fields)
{
    static const struct {
        const char *name;
        void (*take)(QByteArrayView value, Attributes &attributes);
    } rules[] = {{"expires", takeExpires},
                 {"max-age", takeMaxAge},
                 {"domain", takeDomain},
                 {"path", takePath},
                 {"secure", takeSecure}};
    Attributes attributes;
    for (const QByteArrayView field : fields) {
        const qsizetype eq = field.indexOf('=');
        const QByteArrayView name = trimBlanks(eq >= 0 ? field.first(eq) : field);
        const QByteArrayView value = eq >= 0 ? trimBlanks(field.sliced(eq + 1)) : QByteArrayView();
        for (const auto &rule : rules) {
            if (HttpText::equalsIgnoringCase(name, rule.name))
                rule.take(value, attributes);
        }
    }
    return attributes;
}

// RFC 6265 5.3 step 3, the expiry-time: Max-Age wins over Expires, counted from the moment
// the cookie came; none for a cookie that lives as long as the program.
std::optional<qint64> expiryTime(const Attributes &attributes, qint64 now)
{
    if (!attributes.maxAge)
        return attributes.expires;
    const qint64 seconds = *attributes.maxAge;
    if (seconds <= 0)
        return std::numeric_limits<qint64>::min();
    constexpr qint64 latest = std::numeric_limits<qint64>::max();
    return seconds > (latest - now) / 1000 ? latest : now + seconds * 1000;
}

// RFC 6265 5.3 steps 4 to 7, the domain and the path: a domain that does not domain-match the
// request host drops the cookie, none makes it the host's alone; a path holding a control
// character drops it too. False when the cookie is dropped.
bool scope(Cookie &cookie, const Attributes &attributes, const Url &url)
{
    if (attributes.domain) {
        if (!domainMatches(url.host, *attributes.domain))
            return false;
        cookie.domain = *attributes.domain;
        cookie.hostOnly = false;
    } else {
        cookie.domain = url.host;
    }
    cookie.path = attributes.path.value_or(defaultPath(url));
    return !hasControl(cookie.path);
}

} // namespace

void CookieJar::take(const QList<QByteArray> &setCookieValues, const Url &url, qint64 now)
{
    for (const QByteArray &value : setCookieValues)
        takeOne(value, url, now);
}

void CookieJar::takeOne(QByteArrayView setCookie, const Url &url, qint64 now)
{
    QList<QByteArrayView> fields = fieldsOf(setCookie);
    std::optional<Cookie> cookie = nameValuePair(fields.takeFirst());
    if (!cookie)
        return;
    const Attributes attributes = attributesOf(fields);
    cookie->secure = attributes.secure;
    cookie->expiry = expiryTime(attributes, now);
    if (scope(*cookie, attributes, url))
        replace(std::move(*cookie), now);
}

// RFC 6265 5.3 step 11: the cookie replaces a stored one of the same domain and name, taking its
// place in the sending order; an expired one only removes it.
void CookieJar::replace(Cookie cookie, qint64 now)
{
    cookie.created = ++m_arrivals;
    const auto same = [&](const Cookie &c) {
        return c.domain == cookie.domain && c.name == cookie.name;
    };
    const auto old = std::find_if(m_cookies.begin(), m_cookies.end(), same);
    if (old != m_cookies.end())
        cookie.created = old->created;
    m_cookies.removeIf(same);
    if (cookie.expiry && *cookie.expiry <= now)
        return;
    store(std::move(cookie));
}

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
    m_cookies.removeIf([now](const Cookie &c) { return c.expiry && *c.expiry <= now; });
}

QByteArray CookieJar::cookieHeader(const Url &url, qint64 now)
{
    removeExpired(now);
    const QByteArray directory = url.directory();
    QList<const Cookie *> chosen;
    for (const Cookie &c : m_cookies) {
        const bool hostFits = c.hostOnly ? url.host == c.domain : domainMatches(url.host, c.domain);
        if (hostFits && directory.startsWith(c.path) && !c.secure && !c.value.isEmpty())
            chosen.append(&c);
    }
    std::sort(chosen.begin(), chosen.end(), [](const Cookie *a, const Cookie *b) {
        if (a->path.size() != b->path.size())
            return a->path.size() > b->path.size();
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
