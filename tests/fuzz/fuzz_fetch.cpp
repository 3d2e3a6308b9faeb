// The whole HTTP client (parser, redirects, cookies, body waits, connection reuse) over a
// network in memory: two fetches against a scripted series of answers end the same way whether
// each answer arrives whole or cut into the pieces the input chooses, arriving one at a time as
// the client waits: the same page or failure, the same requests on the wire, the same cookies
// kept and the same connections opened.
//
// The input: a byte giving the number of answers (1 to 4); for each answer two bytes of its
// length (little-endian, up to 4095), one of how it ends (stays open, closes, resets) and its
// bytes; then the sizes of the pieces, a byte each (1 to 256), taken in turn.
#include "MemoryNetwork.h"

#include "platform/inet/client/EIdException.h"
#include "platform/inet/client/TIdCookieManager.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

using Answer = MemoryNetwork::Answer;

struct Script {
    QList<Answer> answers;
    QList<qsizetype> pieces;
};

Script scriptOf(QByteArrayView data)
{
    Script script;
    qsizetype at = 0;
    const auto next = [&] { return at < data.size() ? static_cast<quint8>(data[at++]) : 0; };
    const int count = 1 + next() % 4;
    for (int i = 0; i < count; ++i) {
        const int length = (next() | next() << 8) % 4096;
        const auto end = static_cast<Answer::End>(next() % 3);
        const QByteArrayView bytes = data.sliced(at, std::min<qsizetype>(length, data.size() - at));
        at += bytes.size();
        script.answers.append({bytes.toByteArray(), end});
    }
    while (at < data.size())
        script.pieces.append(1 + next());
    if (script.pieces.isEmpty())
        script.pieces.append(1);
    return script;
}

// What the client ended with, in a form two runs can be compared by.
QByteArray outcomeOf(const Script &script, bool whole)
{
    MemoryNetwork network(script.answers, whole ? QList<qsizetype>() : script.pieces);
    TIdCookieManager cookies;
    // Both runs on the network's clock: on the system's, a cookie's expiry would fall on one side
    // of a second in one run and on the other side in the other.
    cookies.setClock(network.wallClock(1'500'000'000'000));
    TIdHTTP http(&network, nullptr, &network);
    http.setCookieManager(&cookies);
    QByteArray outcome;
    for (const char *target : {"/prediction/aries/today", "/prediction/leo/tomorrow"}) {
        try {
            outcome += "page " + http.Get(QByteArray("http://127.0.0.1:8080") + target) + '\n';
        } catch (const EIdException &failure) {
            outcome += QByteArray("failure ") + EIdException::describe(failure.kind()) + ' ' +
                       QByteArray::number(failure.statusCode()) + ' ' +
                       HttpResponseParser::describe(failure.parserError()) + '\n';
        }
    }
    for (const MemoryNetwork::Request &request : network.requests())
        outcome += "request on " + QByteArray::number(request.connection) + ": " + request.bytes;
    for (const Cookie &cookie : cookies.jar().cookies())
        outcome += "cookie " + cookie.name + '=' + cookie.value + " " + cookie.domain +
                   (cookie.hostOnly ? " host" : " domain") + ' ' + cookie.path +
                   (cookie.secure ? " secure\n" : "\n");
    return outcome + "connections " + QByteArray::number(network.connections()) + '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_fetch";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const Script script = scriptOf(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const QByteArray whole = outcomeOf(script, true);
    const QByteArray cut = outcomeOf(script, false);
    if (whole != cut) {
        std::fprintf(stderr, "whole:\n%s\ncut:\n%s\n", whole.constData(), cut.constData());
        std::abort();
    }
    return 0;
}
