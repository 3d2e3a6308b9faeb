#include "SocketNetwork.h"

#include "HostLookup.h"
#include "TcpConnection.h"

SocketNetwork *SocketNetwork::system()
{
    static SocketNetwork network;
    return &network;
}

std::unique_ptr<NameLookup> SocketNetwork::lookup(const QByteArray &host,
                                                  std::function<void()> onFinished)
{
    return std::make_unique<HostLookup>(host, std::move(onFinished));
}

std::unique_ptr<Connection> SocketNetwork::connection(std::function<void()> onActivity)
{
    return std::make_unique<TcpConnection>(std::move(onActivity));
}
