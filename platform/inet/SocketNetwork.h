#pragma once

#include "Network.h"

#include <QDeadlineTimer>

// The program's network: names looked up by the system's resolver, connections over the
// platform's sockets, and waits that run the window's events through the anti-freeze.
class SocketNetwork : public Network
{
public:
    explicit SocketNetwork(TIdAntiFreeze *antiFreeze) : m_antiFreeze(antiFreeze) {}

    std::unique_ptr<NameLookup> lookup(const QByteArray &host,
                                       std::function<void()> onFinished) override;
    std::unique_ptr<Connection> connection(std::function<void()> onActivity) override;
    TIdAntiFreeze::Wait waitUntil(const std::function<bool()> &done, int timeoutMs) override;
    void wake() override;
    TIdAntiFreeze::Wait runEvents() override;
    // The system's monotonic clock, which the anti-freeze's waits are timed by.
    qint64 clockMs() const override { return QDeadlineTimer::current().deadline(); }

private:
    TIdAntiFreeze *m_antiFreeze;
};
