#pragma once

#include "MemoryNetwork.h"

#include "platform/inet/net/Connection.h"

// One connection of a MemoryNetwork: connected at once, refused or never, as its address is
// set to answer; each whole request it is sent is answered there and then, and the answer's
// bytes are received in the network's pieces, each arriving when the last is taken and the
// client waits, then its end (nothing more, an orderly close or a reset).
class MemoryConnection : public Connection
{
public:
    explicit MemoryConnection(MemoryNetwork &network) : m_network(network) { m_network.opened(); }
    ~MemoryConnection() override { m_network.gone(this); }

    // The next piece arrives, when the last has been taken.
    void arrive();

    void connectTo(const IpAddress &address, quint16 port) override;
    State state() const override { return m_state; }
    const SystemError &error() const override { return m_error; }

    void send(const QByteArray &bytes) override;
    bool allSent() const override { return true; }

    bool readable() const override;
    bool readableWithin(int ms) override;
    Received receive(char *into, qint64 size) override;
    // Nothing the server sent is left: the client asks before it sends a request, and the
    // bytes of an answer have all arrived by then, cut or not.
    bool pollIdle() override
    {
        return m_state == State::Connected && m_incoming.isEmpty() &&
               m_end == MemoryNetwork::Answer::End::StaysOpen;
    }

private:
    MemoryNetwork &m_network;
    int m_number = -1;
    State m_state = State::Closed;
    SystemError m_error;
    QByteArray m_request;
    QByteArray m_incoming;
    // What is left of the piece that has arrived.
    qsizetype m_pieceLeft = 0;
    MemoryNetwork::Answer::End m_end = MemoryNetwork::Answer::End::StaysOpen;
};
