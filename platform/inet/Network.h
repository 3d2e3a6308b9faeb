#pragma once

#include "Connection.h"
#include "NameLookup.h"
#include "TIdAntiFreeze.h"

#include <QByteArray>

#include <functional>
#include <memory>

// Where the HTTP client's names and connections come from and how its waits pass: the system's
// resolver, the platform's sockets and the window's events (SocketNetwork), or, in the tests,
// bytes in memory and a clock of their own.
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
    // Waits until done() holds or timeoutMs have passed; done() is tested at the start and
    // whenever wake() is called.
    virtual TIdAntiFreeze::Wait waitUntil(const std::function<bool()> &done, int timeoutMs) = 0;
    virtual void wake() = 0;
    // Runs the window's events that are waiting now, once, without waiting for anything.
    virtual TIdAntiFreeze::Wait runEvents() = 0;
    // Milliseconds on the clock by which the waits' times pass.
    virtual qint64 clockMs() const = 0;

protected:
    Network() = default;
};
