// A 50 MB page over loopback: fetched by the program's HTTP client and by curl, alternately,
// from the stand-in service, and the medians compared.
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
    if (argc != 3) {
        QTextStream(stderr) << "usage: bench_fetch FORECAST_SERVICE PORT\n";
        return 2;
    }
    // The stand-in service in a process of its own, serving its 50 MB page to both clients.
    QProcess service;
    service.start(QString::fromLocal8Bit(argv[1]), {"--port", argv[2], "--mode", "large"});
    if (!service.waitForReadyRead(10000))
        return 1;
    const QByteArray url = "http://127.0.0.1:" + QByteArray(argv[2]) + "/prediction/aries/today";

    TIdAntiFreeze antiFreeze;
    TIdHTTP http(&antiFreeze);
    QList<double> ours, curl;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        const qsizetype size = http.Get(url).size();
        ours << static_cast<double>(clock.nsecsElapsed()) / 1e6;

        QProcess process;
        QObject::connect(&process, &QProcess::finished, &antiFreeze, &TIdAntiFreeze::wake);
        clock.restart();
        process.start(QStringLiteral("curl"), {"-s", "-o", "/dev/null", QString::fromLatin1(url)});
        antiFreeze.waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
        curl << static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (size < 50 * 1024 * 1024)
            return 1;
    }
    service.kill();
    service.waitForFinished();
    QTextStream(stdout) << "| 50 MB page over loopback | " << median(ours) << " ms | curl "
                        << median(curl) << " ms | " << median(ours) / median(curl) << " |\n";
    return 0;
}
