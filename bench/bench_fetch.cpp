// A 50 MB page over loopback: fetched by the program's HTTP client and by curl, in turn, from
// the stand-in service, and the medians compared. curl runs twice in each turn: writing the
// page to /dev/null through one small buffer, and keeping it in memory as the client does, in
// a file in /dev/shm, whose pages the kernel gives it afresh as the client's page is given.
#include "Measure.h"
#include "StandIn.h"

#include "platform/inet/client/TIdAntiFreeze.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: bench_fetch FORECAST_SERVICE PORT\n";
        return 2;
    }
    // The stand-in service in a process of its own, serving its 50 MB page to both clients.
    const StandIn service(QString::fromLocal8Bit(argv[1]), argv[2], "large");
    if (!service.listening())
        return 1;
    const QByteArray url = "http://127.0.0.1:" + QByteArray(argv[2]) + "/prediction/aries/today";
    const QString curlUrl = QString::fromLatin1(url);

    TIdAntiFreeze antiFreeze;
    TIdHTTP http(&antiFreeze);
    // The first request makes the service build its answer; the runs after it are timed.
    if (http.Get(url).size() < 50 * 1024 * 1024)
        return 1;
    QTemporaryFile kept(QStringLiteral("/dev/shm/bench_fetch-XXXXXX"));
    if (!kept.open())
        return 1;
    QList<double> ours, curl, curlKeeping;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer clock;
        clock.start();
        const qsizetype size = http.Get(url).size();
        ours << msSince(clock);
        curl << curlMs(antiFreeze, curlUrl, 60000);
        curlKeeping << curlMs(antiFreeze, curlUrl, 60000, kept.fileName());
        if (size < 50 * 1024 * 1024)
            return 1;
    }
    QTextStream out(stdout);
    const double client = median(ours);
    for (const auto &[row, peer] : {std::pair{"", median(curl)},
                                    std::pair{", curl keeping it in memory", median(curlKeeping)}})
        out << "| 50 MB page over loopback" << row << " | " << client << " ms | curl " << peer
            << " ms | " << client / peer << " |\n";
    return 0;
}
