#pragma once

#include "Connection.h"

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
class TcpConnection : public Connection
{
public:
    explicit TcpConnection(std::function<void()> onActivity);
    ~TcpConnection() override;

    void connectTo(const IpAddress &address, quint16 port) override;
    State state() const override { return m_state; }
    const SystemError &error() const override { return m_error; }

    void send(const QByteArray &bytes) override;
    bool allSent() const override { return m_unsent.isEmpty(); }

    bool readable() const override { return m_readable; }
    // readable() then says so too, as after onActivity.
    bool readableWithin(int ms) override;
    Received receive(char *into, qint64 size) override;
    bool pollIdle() override;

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
