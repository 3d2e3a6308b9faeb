// URLs and Location values on any bytes: a URL that parses has a target fit for the request
// line, and written out again, its host as it was written, it parses to the same URL.
#include "platform/inet/rules/Url.h"

#include <cstdint>
#include <cstdlib>

namespace
{

void check(const Url &url)
{
    if (!url.target.startsWith('/') || url.host.isEmpty() || url.port < 1 || url.port > 65535)
        std::abort();
    for (const char c : url.target) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '#')
            std::abort();
    }
    const QByteArray text =
        url.scheme + "://" + url.writtenHost + ':' + QByteArray::number(url.port) + url.target;
    const std::optional<Url> again = Url::parse(text);
    if (!again || !(*again == url))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<Url> url = Url::parse(input))
        check(*url);
    const Url base = *Url::parse("http://h:81/prediction/aries/today");
    if (const std::optional<Url> next = base.resolve(input))
        check(*next);
    return 0;
}
