/*
 * Builds plain HTTP answers and wraps them in scripts, for handlers that need no more than a fixed
 * sequence.
 */
#include "Responses.h"

#include <memory>

namespace Responses
{

QByteArray ok(const QByteArray &body, const QByteArray &headers)
{
    return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

QByteArray redirect(const QByteArray &location, int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\n\r\n";
}

QList<Script> replies(const QList<QByteArray> &responses)
{
    QList<Script> scripts;
    for (const QByteArray &r : responses)
        scripts.append({Step::send(r)});
    return scripts;
}

ScriptedServer::Handler inTurn(QList<Script> scripts)
{
    // The counter is shared because copies of the handler must go on counting together. With three
    // scripts, requests 0 to 3 get scripts 0, 1, 2 and 2; the list must not be empty.
    auto next = std::make_shared<int>(0);
    return [scripts = std::move(scripts), next](const ReceivedRequest &) {
        return scripts.at(std::min<qsizetype>((*next)++, scripts.size() - 1));
    };
}

} // namespace Responses
