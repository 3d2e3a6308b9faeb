// A 50 MB page over loopback: fetched by the program's HTTP client and by curl, from the same
// scripted server in this process, alternately, and the medians compared.
#include "ScriptedServer.h"

#include "platform/inet/TIdAntiFreeze.h"
#include "platform/inet/TIdHTTP.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>

namespace
{

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 size = 50 * 1024 * 1024;
    const QByteArray body(size, 'x');
    const QByteArray response =
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n" + body;
    ScriptedServer server;
    server.setHandler([&](const ReceivedRequest &) { return Script{Step::send(response)}; });
    if (!server.listen())
        return 1;
    const QByteArray url = server.url("/big");

    TIdAntiFreeze antiFreeze;
    TIdHTTP http(&antiFreeze);
    QList<double> ours, curl;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        if (http.Get(url).size() != size)
            return 1;
        ours << static_cast<double>(clock.nsecsElapsed()) / 1e6;

        // curl runs as a process of its own while this one serves it.
        QProcess process;
        QObject::connect(&process, &QProcess::finished, &antiFreeze, &TIdAntiFreeze::wake);
        clock.restart();
        process.start(QStringLiteral("curl"), {"-s", "-o", "/dev/null", QString::fromLatin1(url)});
        antiFreeze.waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
        curl << static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    QTextStream(stdout) << "50 MB over loopback: TIdHTTP " << median(ours) << " ms, curl "
                        << median(curl) << " ms, ratio " << median(ours) / median(curl) << "\n";
    return 0;
}
