#include "HostLookup.h"

#include "SystemResolver.h"

#include <QMetaObject>
#include <QScopeGuard>

#include <mutex>
#include <thread>

struct HostLookup::State {
    std::mutex mutex;
    bool finished = false;
    // Set when the lookup object goes: from then on the thread touches nothing but this state.
    bool abandoned = false;
    Found found;
};

HostLookup::Found HostLookup::firstIpv4Address(const QByteArray &host)
{
    const int started = SystemResolver::startThread();
    if (started != 0)
        return {{}, SystemError::ofSocketCode(started)};
    const auto end = qScopeGuard([] { SystemResolver::endThread(); });
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int failure = getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (failure != 0)
        return {{}, SystemError::ofLookup(failure)};
    const auto release = qScopeGuard([found] { freeaddrinfo(found); });
    const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    return {Ipv4Address(ntohl(ipv4->sin_addr.s_addr)), {}};
}

HostLookup::HostLookup(const QByteArray &host, std::function<void()> onFinished)
    : m_onFinished(std::move(onFinished)), m_state(std::make_shared<State>())
{
    std::thread([state = m_state, host, receiver = static_cast<QObject *>(this)] {
        Found found = firstIpv4Address(host);
        const std::lock_guard lock(state->mutex);
        state->found = std::move(found);
        state->finished = true;
        // A call posted before the lookup object goes is removed with it.
        if (!state->abandoned)
            QMetaObject::invokeMethod(receiver, "announce", Qt::QueuedConnection);
    }).detach();
}

HostLookup::~HostLookup()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->abandoned = true;
}

void HostLookup::announce()
{
    m_onFinished();
}

bool HostLookup::finished() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->finished;
}

std::optional<Ipv4Address> HostLookup::address() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->found.address;
}

SystemError HostLookup::error() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->found.error;
}
