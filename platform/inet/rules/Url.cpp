#include "Url.h"

#include "HttpText.h"

namespace
{

int defaultPort(const QByteArray &scheme)
{
    return scheme == "https" ? 443 : 80;
}

bool isSchemeText(QByteArrayView text)
{
    if (text.isEmpty() || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

bool isHostText(QByteArrayView host)
{
    if (host.isEmpty())
        return false;
    for (const char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_')
            return false;
    }
    return true;
}

std::optional<int> parsePort(QByteArrayView digits)
{
    const std::optional<quint64> port = HttpText::number(digits, 10, 5);
    if (!port || *port < 1 || *port > 65535)
        return std::nullopt;
    return static_cast<int>(*port);
}

// RFC 3986, 5.2.4: "." and ".." segments go, and ".." never climbs above the root.
void dropLastSegment(QByteArray &output)
{
    const qsizetype slash = output.lastIndexOf('/');
    output.truncate(slash < 0 ? 0 : slash);
}

QByteArray removeDotSegments(QByteArrayView path)
{
    QByteArray input = path.toByteArray();
    QByteArray output;
    while (!input.isEmpty()) {
        if (input.startsWith("../")) {
            input.remove(0, 3);
        } else if (input.startsWith("./") || input.startsWith("/./")) {
            input.remove(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.startsWith("/../")) {
            input.remove(0, 3);
            dropLastSegment(output);
        } else if (input == "/..") {
            input = "/";
            dropLastSegment(output);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            const qsizetype next = input.indexOf('/', input.startsWith('/') ? 1 : 0);
            const qsizetype length = next < 0 ? input.size() : next;
            output += input.first(length);
            input.remove(0, length);
        }
    }
    return output.isEmpty() ? QByteArray("/") : output;
}

QByteArray encodeUnsafe(QByteArrayView text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// A target from the text after the host: fragment dropped, dot segments removed from the
// path, unsafe bytes encoded.
QByteArray makeTarget(QByteArrayView rest)
{
    const qsizetype hash = rest.indexOf('#');
    if (hash >= 0)
        rest = rest.first(hash);
    const qsizetype question = rest.indexOf('?');
    const QByteArrayView path = question >= 0 ? rest.first(question) : rest;
    const QByteArrayView query = question >= 0 ? rest.sliced(question) : QByteArrayView();
    const QByteArray cleanPath = path.startsWith('/') ? removeDotSegments(path) : QByteArray("/");
    return encodeUnsafe(cleanPath) + encodeUnsafe(query);
}

} // namespace

std::optional<Url> Url::parse(QByteArrayView text)
{
    const qsizetype separator = text.indexOf("://");
    if (separator < 0 || !isSchemeText(text.first(separator)))
        return std::nullopt;
    Url url;
    url.scheme = text.first(separator).toByteArray().toLower();
    const QByteArrayView afterScheme = text.sliced(separator + 3);
    qsizetype authorityEnd = afterScheme.size();
    for (const char stop : {'/', '?', '#'}) {
        const qsizetype at = afterScheme.indexOf(stop);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    const QByteArrayView authority = afterScheme.first(authorityEnd);
    const qsizetype colon = authority.lastIndexOf(':');
    const QByteArrayView host = colon >= 0 ? authority.first(colon) : authority;
    if (!isHostText(host))
        return std::nullopt;
    url.writtenHost = host.toByteArray();
    url.host = url.writtenHost.toLower();
    url.port = defaultPort(url.scheme);
    if (colon >= 0) {
        const std::optional<int> port = parsePort(authority.sliced(colon + 1));
        if (!port)
            return std::nullopt;
        url.port = *port;
    }
    const QByteArrayView rest = afterScheme.sliced(authorityEnd);
    url.target = makeTarget(rest.startsWith('?') ? "/" + rest.toByteArray() : rest.toByteArray());
    return url;
}

std::optional<Url> Url::resolve(QByteArrayView location) const
{
    location = location.trimmed();
    if (location.isEmpty())
        return std::nullopt;
    const qsizetype colon = location.indexOf(':');
    const qsizetype slash = location.indexOf('/');
    if (colon > 0 && (slash < 0 || colon < slash) && isSchemeText(location.first(colon)))
        return parse(location);
    if (location.startsWith("//"))
        return parse(scheme + ':' + location.toByteArray());
    Url next = *this;
    if (location.startsWith('/'))
        next.target = makeTarget(location);
    else if (location.startsWith('?'))
        next.target = makeTarget(path() + location.toByteArray());
    else
        next.target = makeTarget(directory() + location.toByteArray());
    return next;
}

QByteArray Url::path() const
{
    const qsizetype question = target.indexOf('?');
    return question >= 0 ? target.first(question) : target;
}

QByteArray Url::directory() const
{
    const QByteArray p = path();
    return p.first(p.lastIndexOf('/') + 1);
}
