#pragma once

#include "Ipv4Address.h"
#include "SystemError.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// Looks up the IPv4 address of a host name on a thread of its own that nobody waits for: a
// resolver that never answers holds neither the window's events nor the end of the program.
// When the lookup ends, onFinished runs on the thread that started it, if the lookup object
// still exists.
class HostLookup
{
public:
    HostLookup(const QByteArray &host, std::function<void()> onFinished);
    ~HostLookup();
    HostLookup(const HostLookup &) = delete;
    HostLookup &operator=(const HostLookup &) = delete;

    bool finished() const;
    // The first IPv4 address found; nothing when there is none. Only once finished.
    std::optional<Ipv4Address> address() const;
    // Why there is no address, as the resolver said. Only once finished.
    SystemError error() const;

private:
    struct Found {
        std::optional<Ipv4Address> address;
        SystemError error;
    };
    struct State;

    // The system resolver's answer, on the calling thread (HostLookup_unix.cpp,
    // HostLookup_win.cpp).
    static Found firstIpv4Address(const QByteArray &host);

    // Receives the call that the lookup's thread posts when it ends.
    QObject m_receiver;
    std::shared_ptr<State> m_state;
};
