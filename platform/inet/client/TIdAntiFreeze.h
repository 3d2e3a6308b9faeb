#pragma once

#include "Waits.h"

#include <QObject>

class QEventLoop;

// Keeps the windows alive while the HTTP client works on the GUI thread: every wait, and every
// turn the client asks for between two receives, runs the application's events, so the windows
// repaint and take input, and their handlers run nested inside the wait or the turn. Its
// times pass by the system's monotonic clock.
class TIdAntiFreeze : public QObject, public Waits
{
    Q_OBJECT

public:
    explicit TIdAntiFreeze(QObject *owner = nullptr);

    // Runs events until done() holds or timeoutMs have passed (no limit when negative).
    // done() is tested at the start and whenever wake() is called.
    WaitEnd waitUntil(const std::function<bool()> &done, int timeoutMs) override;
    // Runs the events that are waiting now, once: Done, or Quitting when the application is
    // quitting.
    WaitEnd runEvents() override;
    void wake() override;
    qint64 clockMs() const override;

signals:
    // The application's events are about to run: for a wait, until it is woken or its time is
    // up, or for one turn.
    void waiting();

private:
    // Runs events until woken or ms have passed (no limit when negative); false when the
    // application is quitting.
    bool runFor(qint64 ms);

    QEventLoop *m_loop = nullptr;
    bool m_woken = false;
};
