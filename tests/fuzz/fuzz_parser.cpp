// The response parser on any bytes: it never crashes, always ends complete or failed once the
// connection closes, and gives the same outcome however the bytes are split.
#include "platform/inet/message/ResponseReader.h"

#include <cstdint>
#include <cstdlib>

namespace
{

using Phase = HttpResponseParser::Phase;

// What two runs over the same bytes are compared by, held as values because the reader they come
// from ends with the run.
struct Outcome {
    Phase phase;
    HttpResponseParser::Error error;
    qint64 errorOffset;
    int status;
    QByteArray body;
    QList<QByteArray> cookies;
};

// Pieces of 1 to 64 bytes drawn from the seed, or the whole input for a seed of 0.
QList<QByteArrayView> piecesFor(QByteArrayView data, quint32 seed)
{
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0; at < data.size();) {
        // Unsigned arithmetic wraps, so a seed gives the same cuts on every replay. From seed 1
        // the state becomes 1103527590, its upper half 16838, and the piece 1 + 16838 % 64 = 7
        // bytes, or what is left if less.
        seed = seed * 1103515245u + 12345u;
        const qsizetype piece = seed ? 1 + static_cast<qsizetype>(seed >> 16) % 64 : data.size();
        pieces.append(data.sliced(at, std::min(piece, data.size() - at)));
        at += pieces.last().size();
    }
    return pieces;
}

Outcome run(QByteArrayView data, quint32 seed)
{
    QList<QByteArray> cookies;
    // The callback appends to a local, which is declared first so that it outlives the reader.
    ResponseReader reader({}, [&](const QByteArray &value) { cookies.append(value); });
    reader.feedAll(piecesFor(data, seed));
    // Stands for the connection closing; the phase is final only after it.
    reader.finish();
    const HttpResponseParser &parser = reader.parser();
    return {parser.phase(),
            parser.error(),
            parser.errorOffset(),
            parser.statusCode(),
            reader.response().body().bytes(),
            cookies};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    // Widened before shifting, as a last byte of 0x80 or more would reach an int's sign bit.
    const quint32 seed =
        quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24;
    const QByteArrayView input(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    const Outcome whole = run(input, 0);
    const Outcome split = run(input, seed | 1);
    const bool ended = whole.phase == Phase::Complete || whole.phase == Phase::Failed;
    const bool failed = whole.phase == Phase::Failed;
    // An offset equal to the input's size is allowed: a failure may show only at the end.
    const bool errorFits = failed == (whole.error != HttpResponseParser::Error::None) &&
                           (failed ? whole.errorOffset >= 0 && whole.errorOffset <= input.size()
                                   : whole.errorOffset == -1);
    // After a failure the partial bodies may differ, so they are not compared.
    const bool same = whole.phase == split.phase && whole.error == split.error &&
                      whole.errorOffset == split.errorOffset && whole.status == split.status &&
                      whole.cookies == split.cookies && (failed || whole.body == split.body);
    // The split run needs no checks of its own for the phase and error, since it must equal the
    // whole one.
    if (!ended || !errorFits || !same || whole.body.size() > input.size())
        std::abort();
    return 0;
}
