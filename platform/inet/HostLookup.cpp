#include "HostLookup.h"

#include <QMetaObject>

#include <mutex>
#include <thread>

struct HostLookup::State {
    std::mutex mutex;
    bool finished = false;
    // Set when the lookup object goes: from then on the thread touches nothing but this state.
    bool abandoned = false;
    Found found;
};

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
