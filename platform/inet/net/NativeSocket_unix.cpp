#include "NativeSocket.h"

#include "SocketAddress.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NativeSocket
{

namespace
{

int fd(qintptr socket)
{
    return static_cast<int>(socket);
}

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

// What a call that returned count did: done, or why not.
Io outcomeOf(ssize_t count)
{
    if (count >= 0)
        return {Io::Outcome::Done, static_cast<qint64>(count), {}};
    const int error = errno;
    if (wouldBlock(error))
        return {Io::Outcome::Pending, 0, {}};
    return {Io::Outcome::Failed, 0, SystemError::ofSocketCode(error)};
}

} // namespace

qintptr open(IpAddress::Family family, SystemError &error)
{
    const int domain = family == IpAddress::Family::V6 ? AF_INET6 : AF_INET;
    const int socket = ::socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        error = SystemError::lastSocketError();
    return socket;
}

void close(qintptr socket)
{
    ::close(fd(socket));
}

Io connect(qintptr socket, const IpAddress &address, quint16 port)
{
    const SocketAddress to = SocketAddress::of(address, port);
    if (::connect(fd(socket), to.get(), to.length) == 0)
        return {};
    const int error = errno;
    if (error == EINPROGRESS)
        return {Io::Outcome::Pending, 0, {}};
    return {Io::Outcome::Failed, 0, SystemError::ofSocketCode(error)};
}

Io connectResult(qintptr socket)
{
    pollfd entry{fd(socket), POLLOUT, 0};
    if (poll(&entry, 1, 0) <= 0)
        return {Io::Outcome::Pending, 0, {}};
    int error = 0;
    socklen_t length = sizeof error;
    getsockopt(fd(socket), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error == 0)
        return {};
    return {Io::Outcome::Failed, 0, SystemError::ofSocketCode(error)};
}

Io send(qintptr socket, const char *data, qint64 size)
{
    return outcomeOf(::send(fd(socket), data, static_cast<size_t>(size), MSG_NOSIGNAL));
}

Io receive(qintptr socket, char *into, qint64 size)
{
    return outcomeOf(::recv(fd(socket), into, static_cast<size_t>(size), 0));
}

bool quiet(qintptr socket)
{
    char peeked = 0;
    return ::recv(fd(socket), &peeked, 1, MSG_PEEK) < 0 && wouldBlock(errno);
}

bool readableWithin(qintptr socket, int ms)
{
    pollfd watched{fd(socket), POLLIN, 0};
    return ::poll(&watched, 1, ms) > 0;
}

} // namespace NativeSocket
