/*
 * Runs the blocking resolver on detached threads and brings its answer back through a shared
 * State. The constructor joins a State and lists the object in it; run fills the State in, takes
 * it off the lookups under way and posts announce to each object waiting. Thread and objects hold
 * the State by shared pointer, so either may go first. The lock guards the fields that change;
 * host is not written once the thread has started, so run reads it without the lock.
 */
#include "HostLookup.h"

#include "SocketAddress.h"

#include <QMetaObject>
#include <QScopeGuard>

#include <algorithm>
#include <mutex>
#include <thread>

// One lookup of a name on a thread of its own, and the lookup objects waiting for its answer.
struct HostLookup::State {
    QByteArray host;
    bool finished = false;
    Found found;
    QList<HostLookup *> waiting;
};

namespace
{

// The one lock of every lookup's state. Never destroyed: a thread whose resolver answers as the
// program ends still finds it.
std::mutex &lock()
{
    static auto *const mutex = new std::mutex;
    return *mutex;
}

} // namespace

std::vector<std::shared_ptr<HostLookup::State>> &HostLookup::underWay()
{
    static auto *const states = new std::vector<std::shared_ptr<State>>;
    return *states;
}

HostLookup::Found HostLookup::addressesOf(const QByteArray &host)
{
    const int started = SystemSockets::startThread();
    if (started != 0)
        return {{}, SystemError::ofSocketCode(started)};
    // Declared before release and so run after it: the resolver's list is freed before the
    // thread's endThread call.
    const auto end = qScopeGuard([] { SystemSockets::endThread(); });
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type, or the resolver may list each address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int code = getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (code != 0)
        return {{}, SystemError::ofLookup(code)};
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
    : m_onFinished(std::move(onFinished))
{
    // Held until this object is listed, so that run cannot finish in between and miss it.
    const std::lock_guard guard(lock());
    m_state = join(host);
    m_state->waiting.append(this);
    // Queued even for an answer already there, so that onFinished does not run inside the
    // constructor.
    if (m_state->finished)
        QMetaObject::invokeMethod(this, &HostLookup::announce, Qt::QueuedConnection);
}

std::shared_ptr<HostLookup::State> HostLookup::join(const QByteArray &host)
{
    std::vector<std::shared_ptr<State>> &states = underWay();
    if (std::ssize(states) < threadsAtMost) {
        auto state = std::make_shared<State>(State{host, false, {}, {}});
        states.push_back(state);
        std::thread(run, state).detach();
        return state;
    }
    const auto same = std::find_if(states.rbegin(), states.rend(),
                                   [&host](const auto &state) { return state->host == host; });
    if (same != states.rend())
        return *same;
    return std::make_shared<State>(State{host, true, {{}, SystemError::ofLookup(EAI_AGAIN)}, {}});
}

void HostLookup::run(const std::shared_ptr<State> &state)
{
    // Asked without the lock, as the resolver may block for long and every accessor needs the
    // lock.
    Found found = addressesOf(state->host);
    const std::lock_guard guard(lock());
    state->found = std::move(found);
    state->finished = true;
    std::erase(underWay(), state);
    // A call posted before a lookup object goes is removed with it.
    for (HostLookup *lookup : std::as_const(state->waiting))
        QMetaObject::invokeMethod(lookup, &HostLookup::announce, Qt::QueuedConnection);
}

HostLookup::~HostLookup()
{
    const std::lock_guard guard(lock());
    // Under the lock, run cannot be walking the list as it shrinks.
    m_state->waiting.removeOne(this);
}

void HostLookup::announce()
{
    m_onFinished();
}

bool HostLookup::finished() const
{
    const std::lock_guard guard(lock());
    return m_state->finished;
}

QList<IpAddress> HostLookup::addresses() const
{
    const std::lock_guard guard(lock());
    return m_state->found.addresses;
}

SystemError HostLookup::error() const
{
    const std::lock_guard guard(lock());
    return m_state->found.error;
}
