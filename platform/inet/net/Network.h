#pragma once

#include "Connection.h"
#include "NameLookup.h"

#include <QByteArray>

#include <functional>
#include <memory>

// Where the HTTP client's names and connections come from: the system's resolver and the
// platform's sockets (SocketNetwork), or, in the tests, bytes in memory.
class Network
{
public:
    virtual ~Network() = default;
    Network(const Network &) = delete;
    Network &operator=(const Network &) = delete;

    // Starts looking up host; onFinished runs when the lookup ends, if it still exists.
    virtual std::unique_ptr<NameLookup> lookup(const QByteArray &host,
                                               std::function<void()> onFinished) = 0;
    // A connection not yet connected; onActivity runs whenever it may have something new.
    virtual std::unique_ptr<Connection> connection(std::function<void()> onActivity) = 0;

protected:
    Network() = default;
};
