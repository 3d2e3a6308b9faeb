// The pure parts on large input, each beside the plainest reading of the same bytes: the
// response parser on a 50 MB chunked body beside memchr over it, and the extraction on a 50 MB
// page beside memmem.
#include "forecast/ForecastText.h"
#include "platform/inet/HttpResponseParser.h"
#include "platform/inet/PageMemory.h"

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

void parserOnChunkedBody(benchmark::State &state)
{
    const QByteArray &input = chunkedResponse();
    for (auto _ : state) {
        HttpResponseParser parser;
        for (qsizetype at = 0; at < input.size();) {
            const QByteArrayView view(input.constData() + at, std::min(piece, input.size() - at));
            qsizetype used = 0;
            while (used < view.size() && parser.phase() != HttpResponseParser::Phase::Complete)
                used += parser.feed(view.sliced(used));
            at += view.size();
        }
        benchmark::DoNotOptimize(parser.body().size());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

void memchrOverTheSameBytes(benchmark::State &state)
{
    const QByteArray &input = chunkedResponse();
    for (auto _ : state) {
        // Into memory of the same kind as the parser's room.
        QByteArray copy = PageMemory::room(input.size());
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
BENCHMARK(extractionOnLargePage)->Unit(benchmark::kMillisecond);
BENCHMARK(memmemOverTheSamePage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
