#include "NativeSocket.h"

#include "SocketAddress.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace NativeSocket
{

namespace
{

SOCKET native(qintptr socket)
{
    return static_cast<SOCKET>(socket);
}

// What a call that returned count did: done, or why not.
Io outcomeOf(int count)
{
    if (count != SOCKET_ERROR)
        return {Io::Outcome::Done, static_cast<qint64>(count), {}};
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK)
        return {Io::Outcome::Pending, 0, {}};
    return {Io::Outcome::Failed, 0, SystemError::ofSocketCode(error)};
}

} // namespace

qintptr open(IpAddress::Family family, SystemError &error)
{
    // Each user of Windows Sockets says so; the count is kept per process.
    WSADATA data;
    const int started = WSAStartup(MAKEWORD(2, 2), &data);
    if (started != 0) {
        error = SystemError::ofSocketCode(started);
        return -1;
    }
    const int domain = family == IpAddress::Family::V6 ? AF_INET6 : AF_INET;
    const SOCKET socket = ::socket(domain, SOCK_STREAM, IPPROTO_TCP);
    u_long nonBlocking = 1;
    if (socket == INVALID_SOCKET || ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) {
        error = SystemError::lastSocketError();
        if (socket != INVALID_SOCKET)
            closesocket(socket);
        WSACleanup();
        return -1;
    }
    return static_cast<qintptr>(socket);
}

void close(qintptr socket)
{
    closesocket(native(socket));
    WSACleanup();
}

Io connect(qintptr socket, const IpAddress &address, quint16 port)
{
    const SocketAddress to = SocketAddress::of(address, port);
    if (::connect(native(socket), to.get(), to.length) == 0)
        return {};
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS)
        return {Io::Outcome::Pending, 0, {}};
    return {Io::Outcome::Failed, 0, SystemError::ofSocketCode(error)};
}

// Windows tells a failed connection attempt in the exception set of select().
Io connectResult(qintptr socket)
{
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(native(socket), &writable);
    FD_SET(native(socket), &failed);
    timeval now{};
    if (select(0, nullptr, &writable, &failed, &now) <= 0)
        return {Io::Outcome::Pending, 0, {}};
    if (!FD_ISSET(native(socket), &failed))
        return {};
    int error = 0;
    int length = sizeof error;
    getsockopt(native(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &length);
    return {Io::Outcome::Failed, 0,
            SystemError::ofSocketCode(error != 0 ? error : WSAECONNREFUSED)};
}

Io send(qintptr socket, const char *data, qint64 size)
{
    return outcomeOf(::send(native(socket), data, static_cast<int>(size), 0));
}

Io receive(qintptr socket, char *into, qint64 size)
{
    return outcomeOf(::recv(native(socket), into, static_cast<int>(size), 0));
}

bool quiet(qintptr socket)
{
    char peeked = 0;
    return ::recv(native(socket), &peeked, 1, MSG_PEEK) == SOCKET_ERROR &&
           WSAGetLastError() == WSAEWOULDBLOCK;
}

bool readableWithin(qintptr socket, int ms)
{
    WSAPOLLFD watched{native(socket), POLLRDNORM, 0};
    return WSAPoll(&watched, 1, ms) > 0;
}

} // namespace NativeSocket
