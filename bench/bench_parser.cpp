// The pure parts on large input, each beside the plainest handling of the same bytes: the
// response reader on a 50 MB chunked body beside memchr over it, the reader on a 50 MB body of
// known length and the page filled in place beside memcpy into the same kind of memory, and the
// extraction on a 50 MB page beside memmem.
#include "Pieces.h"

#include "forecast/ForecastText.h"
#include "platform/inet/message/ResponseReader.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

constexpr qsizetype pageSize = 50 * 1024 * 1024;

const QByteArray &chunkedResponse()
{
    static const QByteArray response = [] {
        QByteArray r = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        const QByteArray chunk(16384, 'x');
        const QByteArray size = QByteArray::number(chunk.size(), 16) + "\r\n";
        for (qsizetype sent = 0; sent < pageSize; sent += chunk.size())
            r += size + chunk + "\r\n";
        return r + "0\r\n\r\n";
    }();
    return response;
}

const QByteArray &largePage()
{
    static const QByteArray page =
        QByteArray(pageSize, 'x') +
        "<div id=\"tm_today\">\r\n    <p>first</p>\r\n  <p>second</p>\r\n"
        "  <div class=\"mb2\">";
    return page;
}

// Network-sized pieces, as a socket delivers them.
constexpr qsizetype piece = 64 * 1024;

// The reader on a whole response, fed in network-sized pieces.
void readerOn(benchmark::State &state, const QByteArray &input)
{
    const QList<QByteArrayView> pieces = piecesOf(input, piece);
    for (auto _ : state) {
        ResponseReader reader;
        reader.feedAll(pieces);
        benchmark::DoNotOptimize(reader.response().body().bytes().size());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

void parserOnChunkedBody(benchmark::State &state)
{
    readerOn(state, chunkedResponse());
}

const QByteArray &lengthResponse()
{
    static const QByteArray response =
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(pageSize) + "\r\n\r\n" +
        QByteArray(pageSize, 'x');
    return response;
}

void parserOnLengthBody(benchmark::State &state)
{
    readerOn(state, lengthResponse());
}

void memchrOverTheSameBytes(benchmark::State &state)
{
    const QByteArray &input = chunkedResponse();
    for (auto _ : state) {
        QByteArray copy;
        copy.reserve(input.size());
        const char *at = input.constData();
        const char *end = at + input.size();
        // Every line end found and the bytes between copied out: the least a reader does.
        while (const void *lf = std::memchr(at, '\n', static_cast<size_t>(end - at))) {
            const char *next = static_cast<const char *>(lf) + 1;
            copy.append(at, next - at);
            at = next;
        }
        benchmark::DoNotOptimize(copy.size());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

// The page as the client fills it from the connection: room asked for, received into, appended
// where it lies.
void pageFilledInPlace(benchmark::State &state)
{
    const QByteArray &input = largePage();
    for (auto _ : state) {
        ResponseBody page(HttpLimits{}.bodyBytes);
        page.expect(input.size());
        for (qsizetype at = 0; at < input.size();) {
            const std::span<char> room = page.prepare(std::min(4 * piece, input.size() - at));
            std::memcpy(room.data(), input.constData() + at, room.size());
            page.append(QByteArrayView(room.data(), qsizetype(room.size())));
            at += qsizetype(room.size());
        }
        benchmark::DoNotOptimize(page.bytes().size());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

void memcpyIntoTheSameMemory(benchmark::State &state)
{
    const QByteArray &input = largePage();
    for (auto _ : state) {
        QByteArray copy;
        copy.reserve(input.size());
        for (qsizetype at = 0; at < input.size(); at += 4 * piece)
            copy.append(input.constData() + at, std::min(4 * piece, input.size() - at));
        benchmark::DoNotOptimize(copy.size());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

void extractionOnLargePage(benchmark::State &state)
{
    const QByteArray &page = largePage();
    for (auto _ : state)
        benchmark::DoNotOptimize(ForecastText::forecast(page, Day::Today));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void memmemOverTheSamePage(benchmark::State &state)
{
    const QByteArray &page = largePage();
    for (auto _ : state) {
        // The three searches the extraction makes, each from the start of the page.
        for (const char *needle : {"<div id=\"tm_today\">", "</p>", "<div class=\"mb2\">"})
            benchmark::DoNotOptimize(memmem(page.constData(), static_cast<size_t>(page.size()),
                                            needle, std::strlen(needle)));
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

} // namespace

BENCHMARK(parserOnChunkedBody)->Unit(benchmark::kMillisecond);
BENCHMARK(memchrOverTheSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(parserOnLengthBody)->Unit(benchmark::kMillisecond);
BENCHMARK(pageFilledInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(memcpyIntoTheSameMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(extractionOnLargePage)->Unit(benchmark::kMillisecond);
BENCHMARK(memmemOverTheSamePage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
