// The window's longest pause while the client takes a flood: the largest page it keeps (128 MiB)
// and 10000 cookies in one answer, each from the stand-in service at loopback speed. A timer
// that is due at every turn of the event loop stands for the window's events; the longest time
// between two of its ticks, from the fetch's start to its end, is the longest the window stood
// still. The median of five fetches of each.
#include "Measure.h"
#include "StandIn.h"

#include "platform/inet/client/TIdAntiFreeze.h"
#include "platform/inet/client/TIdCookieManager.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

namespace
{

// The longest time between the event loop's turns during one fetch of url, in milliseconds.
double longestPause(TIdHTTP &http, const QByteArray &url)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    turn.start(0);
    clock.start();
    http.Get(url);
    const qint64 end = clock.nsecsElapsed();
    turn.stop();
    return static_cast<double>(std::max(longest, end - last)) / 1e6;
}

QByteArray floodRow(const char *service, const char *port, const QString &mode, const char *what)
{
    const StandIn server(QString::fromLocal8Bit(service), port, mode);
    if (!server.listening())
        return {};
    const QByteArray url = "http://127.0.0.1:" + QByteArray(port) + "/prediction/aries/today";
    TIdAntiFreeze antiFreeze;
    TIdCookieManager cookies;
    TIdHTTP http(&antiFreeze);
    http.setCookieManager(&cookies);
    // The first request makes the service build its answer.
    http.Get(url);
    QList<double> pauses;
    for (int run = 0; run < 5; ++run)
        pauses << longestPause(http, url);
    const double longest = median(pauses);
    return QByteArray("| longest pause of the window, ") + what + " | " +
           QByteArray::number(longest, 'f', 1) + " ms | target 100 ms | " +
           QByteArray::number(longest / 100, 'f', 2) + " |\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: bench_flood FORECAST_SERVICE PORT\n";
        return 2;
    }
    const QByteArray page = floodRow(argv[1], argv[2], "flood-page", "128 MiB page");
    const QByteArray cookies = floodRow(argv[1], argv[2], "flood-cookies", "10000 cookies");
    if (page.isEmpty() || cookies.isEmpty())
        return 1;
    QTextStream(stdout) << page << cookies;
    return 0;
}
