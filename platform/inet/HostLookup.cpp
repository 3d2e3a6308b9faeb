/*
 * Runs the blocking getaddrinfo call on a detached thread and passes its answer through a State
 * that the object and the thread own jointly. The thread stores the result under the lock and
 * posts announce() to the object; the accessors read under the same lock. The destructor marks the
 * state abandoned and does not wait, and the state itself lives until the thread lets go of it.
 */
#include "HostLookup.h"

#include "SocketAddress.h"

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

HostLookup::Found HostLookup::addressesOf(const QByteArray &host)
{
    const int started = SystemSockets::startThread();
    if (started != 0)
        return {{}, SystemError::ofSocketCode(started)};
    const auto end = qScopeGuard([] { SystemSockets::endThread(); });
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps the resolver from listing an address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int failure = getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (failure != 0)
        return {{}, SystemError::ofLookup(failure)};
    // Guards run in reverse order, so the list is freed before endThread() is called.
    const auto release = qScopeGuard([found] { freeaddrinfo(found); });
    Found out;
    for (const addrinfo *answer = found; answer != nullptr; answer = answer->ai_next) {
        const std::optional<IpAddress> address = SocketAddress::addressOf(answer->ai_addr);
        if (address && !out.addresses.contains(*address))
            out.addresses.append(*address);
    }
    return out;
}

HostLookup::HostLookup(const QByteArray &host, std::function<void()> onFinished)
    : m_onFinished(std::move(onFinished)), m_state(std::make_shared<State>())
{
    std::thread([state = m_state, host, receiver = static_cast<QObject *>(this)] {
        Found found = addressesOf(host);
        // Held until the call is posted: the destructor takes the same lock, so the receiver
        // cannot go between the test of abandoned and the posting.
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

QList<IpAddress> HostLookup::addresses() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->found.addresses;
}

SystemError HostLookup::error() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->found.error;
}
