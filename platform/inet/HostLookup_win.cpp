/*
 * Resolves a host name with the Windows resolver, blocking the calling thread, and returns either
 * the first IPv4 address or the system's error.
 */
#include "HostLookup.h"

#include <QScopeGuard>

#include <winsock2.h>
#include <ws2tcpip.h>

HostLookup::Found HostLookup::firstIpv4Address(const QByteArray &host)
{
    // Each thread that uses Windows Sockets says so; the count is kept per process.
    WSADATA data;
    const int started = WSAStartup(MAKEWORD(2, 2), &data);
    if (started != 0)
        return {{}, SystemError::ofSocketCode(started)};
    // Guards run in reverse order, so the address list is freed before Windows Sockets is
    // released.
    const auto cleanup = qScopeGuard([] { WSACleanup(); });
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int failure = getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (failure != 0)
        return {{}, SystemError::ofLookup(failure)};
    const auto release = qScopeGuard([found] { freeaddrinfo(found); });
    // The AF_INET hint makes this cast valid. The address arrives in network byte order and is
    // turned into host order.
    const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    return {Ipv4Address(ntohl(ipv4->sin_addr.s_addr)), {}};
}
