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
    QObject *receiver = nullptr;
    std::function<void()> onFinished;
};

HostLookup::HostLookup(const QByteArray &host, std::function<void()> onFinished)
    : m_state(std::make_shared<State>())
{
    m_state->receiver = &m_receiver;
    m_state->onFinished = std::move(onFinished);
    std::thread([state = m_state, host] {
        Found found = firstIpv4Address(host);
        const std::lock_guard lock(state->mutex);
        state->found = std::move(found);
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
