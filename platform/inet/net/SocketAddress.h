#pragma once

#include "IpAddress.h"
#include "SystemSockets.h"

#include <optional>

// An address and a port as the system's socket calls take them, and the addresses of the
// resolver's answers.
struct SocketAddress {
    static SocketAddress of(const IpAddress &address, quint16 port);
    // The address of one of the resolver's answers; nothing for a family no connection is made
    // to.
    static std::optional<IpAddress> addressOf(const sockaddr *address);

    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&storage); }

    sockaddr_storage storage{};
    socklen_t length = 0;
};
