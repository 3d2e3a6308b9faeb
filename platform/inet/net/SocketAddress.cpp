#include "SocketAddress.h"

#include <cstring>

SocketAddress SocketAddress::of(const IpAddress &address, quint16 port)
{
    SocketAddress out;
    if (address.family() == IpAddress::Family::V4) {
        auto *v4 = reinterpret_cast<sockaddr_in *>(&out.storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        std::memcpy(&v4->sin_addr, address.bytes().data(), 4);
        out.length = sizeof(sockaddr_in);
    } else {
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(&out.storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        std::memcpy(&v6->sin6_addr, address.bytes().data(), 16);
        out.length = sizeof(sockaddr_in6);
    }
    return out;
}

std::optional<IpAddress> SocketAddress::addressOf(const sockaddr *address)
{
    if (address->sa_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(address);
        return IpAddress(Ipv4Address(ntohl(v4->sin_addr.s_addr)));
    }
    if (address->sa_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(address);
        std::array<quint8, 16> bytes{};
        std::memcpy(bytes.data(), &v6->sin6_addr, 16);
        return IpAddress::v6(bytes);
    }
    return std::nullopt;
}
