#include "HostLookup.h"

#include <QMetaObject>

#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

struct HostLookup::State {
    std::mutex mutex;
    bool finished = false;
    // Set when the lookup object goes: from then on the thread touches nothing but this state.
    bool abandoned = false;
    QHostAddress address;
    QObject *receiver = nullptr;
    std::function<void()> onFinished;
};

namespace
{

QHostAddress firstIpv4Address(const QByteArray &host)
{
#ifdef Q_OS_WIN
    // Each thread that uses Windows Sockets says so; the count is kept per process.
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return {};
    const struct Cleanup {
        ~Cleanup() { WSACleanup(); }
    } cleanup;
#endif
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    const QHostAddress address(found->ai_addr);
    freeaddrinfo(found);
    return address;
}

} // namespace

HostLookup::HostLookup(const QByteArray &host, std::function<void()> onFinished)
    : m_state(std::make_shared<State>())
{
    m_state->receiver = &m_receiver;
    m_state->onFinished = std::move(onFinished);
    std::thread([state = m_state, host] {
        const QHostAddress address = firstIpv4Address(host);
        const std::lock_guard lock(state->mutex);
        state->address = address;
        state->finished = true;
        // A call posted before the lookup object goes is removed with its receiver.
        if (!state->abandoned)
            QMetaObject::invokeMethod(state->receiver, state->onFinished, Qt::QueuedConnection);
    }).detach();
}

HostLookup::~HostLookup()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->abandoned = true;
}

bool HostLookup::finished() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->finished;
}

QHostAddress HostLookup::address() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->address;
}
