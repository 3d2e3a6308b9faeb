#pragma once

#include <QObject>

#include <functional>

class QEventLoop;

// Keeps the windows alive while the HTTP client waits on the GUI thread: every wait runs the
// application's events, so the windows repaint and take input, and their handlers run nested
// inside the wait.
class TIdAntiFreeze : public QObject
{
    Q_OBJECT

public:
    enum class Wait {
        Done,        // the condition holds
        TimedOut,    // the time ran out first
        Interrupted, // the application is quitting
    };

    explicit TIdAntiFreeze(QObject *owner = nullptr);

    // Runs events until done() holds or timeoutMs have passed (no limit when negative).
    // done() is tested at the start and whenever wake() is called.
    Wait waitUntil(const std::function<bool()> &done, int timeoutMs);
    void wake();

signals:
    // A wait is about to run the application's events, until it is woken or its time is up.
    void waiting();

private:
    QEventLoop *m_loop = nullptr;
    bool m_woken = false;
};
