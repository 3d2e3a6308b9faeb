/*
 * Waits in rounds: the condition is tested, then a local event loop runs until a wake, the timer
 * or an outside quit ends it.
 */
#include "TIdAntiFreeze.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

TIdAntiFreeze::TIdAntiFreeze(QObject *owner) : QObject(owner) {}

TIdAntiFreeze::Wait TIdAntiFreeze::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Taken anew each round, so wakes do not stretch the limit: 300 ms into 1000, 700 remain.
        const qint64 left = timeoutMs < 0 ? -1 : timeoutMs - clock.elapsed();
        if (timeoutMs >= 0 && left <= 0)
            return Wait::TimedOut;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (left >= 0)
            timer.start(static_cast<int>(left));
        // A handler may start a wait inside this one; wake() then reaches the inner loop, and the
        // outer is restored afterwards.
        QEventLoop *outer = std::exchange(m_loop, &loop);
        m_woken = false;
        emit waiting();
        loop.exec();
        m_loop = outer;
        // Neither a wake nor the timer: the loop was told to quit from outside.
        if (!m_woken && (left < 0 || timer.isActive()))
            return Wait::Interrupted;
    }
    return Wait::Done;
}

void TIdAntiFreeze::wake()
{
    m_woken = true;
    if (m_loop)
        m_loop->quit();
}
