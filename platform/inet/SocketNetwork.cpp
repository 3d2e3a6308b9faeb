/*
 * Hands out resolver lookups and socket connections behind the Network interface and passes waits
 * to the anti-freeze; a caller's onFinished or onActivity can call wake() to have waitUntil test
 * its condition again.
 */
#include "SocketNetwork.h"

#include "HostLookup.h"
#include "TcpConnection.h"

std::unique_ptr<NameLookup> SocketNetwork::lookup(const QByteArray &host,
                                                  std::function<void()> onFinished)
{
    return std::make_unique<HostLookup>(host, std::move(onFinished));
}

std::unique_ptr<Connection> SocketNetwork::connection(std::function<void()> onActivity)
{
    return std::make_unique<TcpConnection>(std::move(onActivity));
}

TIdAntiFreeze::Wait SocketNetwork::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    return m_antiFreeze->waitUntil(done, timeoutMs);
}

void SocketNetwork::wake()
{
    m_antiFreeze->wake();
}

TIdAntiFreeze::Wait SocketNetwork::runEvents()
{
    return m_antiFreeze->runEvents();
}
