#pragma once

#include "NameLookup.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

// Looks up the addresses of a host name, of both families, on a thread of its own that nobody waits
// for: a resolver that never answers holds neither the window's events nor the end of the program.
// When the lookup ends, onFinished runs on the thread that started it, if the lookup object
// still exists.
class HostLookup : public QObject, public NameLookup
{
    Q_OBJECT

public:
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

    // Called by name from the lookup's thread when it ends, and run on this object's: the call
    // carries nothing from that thread, so that all the two share is the state under its lock.
    Q_INVOKABLE void announce();

    std::function<void()> m_onFinished;
    std::shared_ptr<State> m_state;
};
