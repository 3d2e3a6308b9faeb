// The cookie jar on any Set-Cookie lines: the Cookie value it gives never holds a line break
// or a NUL, every cookie in it has a value, and the jar stays within its limits.
#include "platform/inet/cookies/CookieJar.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QByteArray> lines = input.split('\n');
    // The first line is where the request goes, as a Location taken against a fixed URL.
    const Url base = *Url::parse("http://home.example.org/prediction/aries/today");
    const std::optional<Url> url = base.resolve(lines.takeFirst());
    if (!url)
        return 0;
    CookieJar jar;
    const qint64 now = 1'500'000'000'000;
    jar.take(lines, *url, now);
    const QByteArray header = jar.cookieHeader(*url, now);
    if (header.contains('\r') || header.contains('\n') || header.contains('\0'))
        std::abort();
    for (const QByteArray &pair : header.split(';')) {
        const qsizetype equals = pair.indexOf('=');
        if (!header.isEmpty() && (equals < 0 || equals == pair.size() - 1))
            std::abort();
    }
    if (jar.cookies().size() > CookieJar::maxCookies)
        std::abort();
    for (const Cookie &cookie : jar.cookies()) {
        if (cookie.name.size() + cookie.value.size() > CookieJar::maxCookieBytes)
            std::abort();
    }
    return 0;
}
