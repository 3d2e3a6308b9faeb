#include "TIdAntiFreeze.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

TIdAntiFreeze::TIdAntiFreeze(QObject *owner) : QObject(owner) {}

WaitEnd TIdAntiFreeze::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        const qint64 left = timeoutMs < 0 ? -1 : timeoutMs - clock.elapsed();
        if (timeoutMs >= 0 && left <= 0)
            return WaitEnd::TimedOut;
        if (!runFor(left))
            return WaitEnd::Quitting;
    }
    return WaitEnd::Done;
}

WaitEnd TIdAntiFreeze::runEvents()
{
    // A quit handled in the turn can end it in the same pass as its timer, and look like the
    // timer; a loop started once the application is quitting ends at once, so a second turn
    // tells them apart.
    return runFor(0) && runFor(0) ? WaitEnd::Done : WaitEnd::Quitting;
}

qint64 TIdAntiFreeze::clockMs() const
{
    return QDeadlineTimer::current().deadline();
}

void TIdAntiFreeze::wake()
{
    m_woken = true;
    if (m_loop)
        m_loop->quit();
}

bool TIdAntiFreeze::runFor(qint64 ms)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (ms >= 0)
        timer.start(static_cast<int>(ms));
    QEventLoop *outer = std::exchange(m_loop, &loop);
    m_woken = false;
    emit waiting();
    loop.exec();
    m_loop = outer;
    // Neither a wake nor the timer: the loop was told to quit from outside.
    return m_woken || (ms >= 0 && !timer.isActive());
}
