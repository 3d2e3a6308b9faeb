#pragma once

// A TCP listener on a free port of the loopback address, made with the system's own sockets,
// for the tests that need a peer below Qt's. The socket is closed when it goes.
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class LoopbackListener
{
public:
    // backlog: how many connections the system completes before one is accepted.
    explicit LoopbackListener(int backlog)
    {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<const sockaddr *>(&m_address), sizeof m_address);
        ::listen(m_fd, backlog);
        socklen_t length = sizeof m_address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&m_address), &length);
    }
    ~LoopbackListener() { ::close(m_fd); }
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    int fd() const { return m_fd; }
    // The address and port it listens on.
    const sockaddr_in &address() const { return m_address; }
    quint16 port() const { return ntohs(m_address.sin_port); }

private:
    int m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in m_address{};
};
