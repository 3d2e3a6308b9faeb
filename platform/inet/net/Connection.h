#pragma once

#include "IpAddress.h"
#include "SystemError.h"

#include <QByteArray>

// One connection as the HTTP client uses it: bytes sent as the connection takes them, received
// straight into the caller's memory, and a reset told apart from an orderly close. Nothing
// blocks but the short wait of readableWithin. TcpConnection is the platform's; the tests have
// one of bytes in memory.
class Connection
{
public:
    enum class State {
        Connecting,
        Connected,
        Refused, // the connection could not be made
        Closed,  // closed by the server in order, or by this side
        Reset,   // reset by the server, or broken
    };

    struct Received {
        enum class Outcome { Data, Nothing, Closed, Reset } outcome;
        qint64 bytes = 0;
    };

    virtual ~Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Starts connecting to an address.
    virtual void connectTo(const IpAddress &address, quint16 port) = 0;
    virtual State state() const = 0;
    // What the system said when the connection was refused or broke.
    virtual const SystemError &error() const = 0;

    // Queues bytes and sends what the connection takes now; the rest goes as it can.
    virtual void send(const QByteArray &bytes) = 0;
    virtual bool allSent() const = 0;

    // Whether bytes, a close or a reset are waiting to be received.
    virtual bool readable() const = 0;
    // Waits, blocking, at most ms milliseconds for something to receive; true when there is.
    virtual bool readableWithin(int ms) = 0;
    // Receives up to size bytes into the caller's memory.
    virtual Received receive(char *into, qint64 size) = 0;
    // Asks the system whether the connection is open with nothing waiting to be received.
    virtual bool pollIdle() = 0;

protected:
    Connection() = default;
};
