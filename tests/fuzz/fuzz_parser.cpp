// The response parser on any bytes: it never crashes, always ends complete or failed once the
// connection closes, and gives the same outcome however the bytes are split.
#include "platform/inet/HttpResponseParser.h"

#include <cstdint>
#include <cstdlib>

namespace
{

struct Outcome {
    HttpResponseParser::Phase phase;
    HttpResponseParser::Error error;
    int status;
    QByteArray body;
};

Outcome run(QByteArrayView data, quint32 seed)
{
    HttpResponseParser parser;
    qsizetype at = 0;
    while (at < data.size() && parser.phase() != HttpResponseParser::Phase::Complete &&
           parser.phase() != HttpResponseParser::Phase::Failed) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype piece = seed ? 1 + static_cast<qsizetype>(seed >> 16) % 64 : data.size();
        at += parser.feed(data.sliced(at, std::min(piece, data.size() - at)));
    }
    parser.finish();
    return {parser.phase(), parser.error(), parser.statusCode(), parser.body()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const quint32 seed = data[0] | data[1] << 8 | data[2] << 16 | quint32(data[3]) << 24;
    const QByteArrayView input(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    const Outcome whole = run(input, 0);
    const Outcome split = run(input, seed | 1);
    const bool ended = whole.phase == HttpResponseParser::Phase::Complete ||
                       whole.phase == HttpResponseParser::Phase::Failed;
    const bool errorFits = (whole.phase == HttpResponseParser::Phase::Failed) ==
                           (whole.error != HttpResponseParser::Error::None);
    const bool same =
        whole.phase == split.phase && whole.error == split.error && whole.status == split.status &&
        (whole.phase == HttpResponseParser::Phase::Failed || whole.body == split.body);
    if (!ended || !errorFits || !same || whole.body.size() > input.size())
        std::abort();
    return 0;
}
