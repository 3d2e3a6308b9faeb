#pragma once

#include "Ipv4Address.h"
#include "SystemError.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace NativeSocket
{
struct Io;
}
class QSocketNotifier;
class QTimer;

// One TCP connection over the platform's own sockets, without a buffer of its own: bytes are
// received straight into the caller's memory, and a reset by the server is told apart from
// its orderly close. Nothing blocks but the short wait of readableWithin: onActivity runs
// whenever the connection may have something new (connected, readable, writable), and the
// caller asks again.
class TcpConnection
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

    explicit TcpConnection(std::function<void()> onActivity);
    ~TcpConnection();
    TcpConnection(const TcpConnection &) = delete;
    TcpConnection &operator=(const TcpConnection &) = delete;

    // Starts connecting to an IPv4 address.
    void connectTo(Ipv4Address address, quint16 port);
    State state() const { return m_state; }
    // What the system said when the connection was refused or broke.
    const SystemError &error() const { return m_error; }

    // Queues bytes and sends what the connection takes now; the rest goes as it can.
    void send(const QByteArray &bytes);
    bool allSent() const { return m_unsent.isEmpty(); }

    // Whether bytes, a close or a reset are waiting to be received.
    bool readable() const { return m_readable; }
    // Waits, blocking, at most ms milliseconds for something to receive; true when there is,
    // and readable() then says so, as after onActivity.
    bool readableWithin(int ms);
    // Receives up to size bytes into the caller's memory.
    Received receive(char *into, qint64 size);
    // True while the connection is open with nothing waiting to be received.
    bool idle();

    void close();

private:
    void onReadable();
    void markReadable();
    void onWritable();
    // Takes the outcome of a connection attempt, if it has one yet.
    void settle(const NativeSocket::Io &attempt);
    void connected();
    void sendSome();
    void fail(State state, SystemError error = {});

    std::function<void()> m_onActivity;
    qintptr m_socket = -1;
    State m_state = State::Closed;
    SystemError m_error;
    QByteArray m_unsent;
    bool m_readable = false;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    std::unique_ptr<QTimer> m_connectCheck;
};
