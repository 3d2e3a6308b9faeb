#pragma once

// What the benchmarks share: the median of their runs, and the time curl takes to fetch a
// page, waited for without blocking the event loop.
#include "platform/inet/client/TIdAntiFreeze.h"

#include <QElapsedTimer>
#include <QList>
#include <QProcess>

#include <algorithm>

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

inline double msSince(const QElapsedTimer &clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Milliseconds curl itself reports for a fetch, from its start of name lookup to the last
// byte, the page written to output (thrown away unless given): the start of the curl process
// is not counted.
inline double curlMs(TIdAntiFreeze &waiter, const QString &url, int limitMs,
                     const QString &output = QStringLiteral("/dev/null"))
{
    QProcess curl;
    QObject::connect(&curl, &QProcess::finished, &waiter, &TIdAntiFreeze::wake);
    curl.start(QStringLiteral("curl"), {"-s", "-o", output, "-w", "%{time_total}", url});
    waiter.waitUntil([&] { return curl.state() == QProcess::NotRunning; }, limitMs);
    return curl.readAllStandardOutput().toDouble() * 1000;
}
