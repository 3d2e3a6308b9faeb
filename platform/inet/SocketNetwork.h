#pragma once

#include "Network.h"

#include <QElapsedTimer>

// The program's network: names looked up by the system's resolver, connections over the
// platform's sockets, and waits that run the window's events through the anti-freeze.
class SocketNetwork : public Network
{
public:
    explicit SocketNetwork(TIdAntiFreeze *antiFreeze);

    std::unique_ptr<NameLookup> lookup(const QByteArray &host,
                                       std::function<void()> onFinished) override;
    std::unique_ptr<Connection> connection(std::function<void()> onActivity) override;
    TIdAntiFreeze::Wait waitUntil(const std::function<bool()> &done, int timeoutMs) override;
    void wake() override;
    TIdAntiFreeze::Wait runEvents() override;
    qint64 clockMs() const override { return m_clock.elapsed(); }

private:
    TIdAntiFreeze *m_antiFreeze;
    QElapsedTimer m_clock;
};
