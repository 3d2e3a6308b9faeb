#pragma once

#include "Network.h"

// The program's network: names looked up by the system's resolver, connections over the
// platform's sockets. It keeps nothing of its own, so one serves every client.
class SocketNetwork : public Network
{
public:
    static SocketNetwork *system();

    std::unique_ptr<NameLookup> lookup(const QByteArray &host,
                                       std::function<void()> onFinished) override;
    std::unique_ptr<Connection> connection(std::function<void()> onActivity) override;

private:
    SocketNetwork() = default;
};
