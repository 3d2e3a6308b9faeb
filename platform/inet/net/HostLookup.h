#pragma once

#include "NameLookup.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Looks up the addresses of a host name, of both families, on a thread of its own that nobody
// waits for: a resolver that never answers holds neither the window's events nor the end of the
// program. At most threadsAtMost such threads are under way at once, so that presses against a
// resolver that never answers leave no more behind: beyond them a lookup waits for the answer
// of the latest lookup of the same name under way, and, when there is none, ends at once with
// the resolver's "try again". When the lookup ends, onFinished runs on the thread that started
// it, if the lookup object still exists.
class HostLookup : public QObject, public NameLookup
{
    Q_OBJECT

public:
    static constexpr int threadsAtMost = 4;

    HostLookup(const QByteArray &host, std::function<void()> onFinished);
    ~HostLookup() override;

    bool finished() const override;
    QList<IpAddress> addresses() const override;
    SystemError error() const override;

private:
    struct Found {
        QList<IpAddress> addresses;
        SystemError error;
    };
    struct State;

    // The system resolver's answer, on the calling thread (its declarations for each system in
    // unix/SystemSockets.h and win/SystemSockets.h).
    static Found addressesOf(const QByteArray &host);
    // The lookups under way, one for each thread; with every state, under the lock of lock().
    static std::vector<std::shared_ptr<State>> &underWay();
    // The lookup's thread: asks the resolver, then tells the lookup objects waiting.
    static void run(const std::shared_ptr<State> &state);
    // The state this lookup waits on: of a new thread, of one under way, or ended at once.
    std::shared_ptr<State> join(const QByteArray &host);

    // Run on this object's thread, posted from the lookup's when it ends: the call carries
    // nothing from that thread, so that all the two share is the state under its lock.
    void announce();

    std::function<void()> m_onFinished;
    std::shared_ptr<State> m_state;
};
