#pragma once

#include "Connection.h"
#include "IpAddress.h"
#include "Network.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

// The connection attempts to the addresses of one host, as RFC 8305 makes them: the addresses
// ordered by its section 4 (the families alternating, starting with the family of the
// resolver's first address, the resolver's order kept within a family), an attempt started
// 250 ms after the last one began or at once when one fails, each given up after its own
// limit, and the first connection made taken while the others are closed. Each address tried,
// and why it was left (refused, unreachable, reset or timed out, as the system said, or run out
// of its own time), goes to the log.
class ConnectionRace
{
public:
    // How long an attempt has before the next one starts beside it (RFC 8305 section 5).
    static constexpr int staggerMs = 250;

    // How an address was lost: its time ran out, or the system's error.
    struct Loss {
        bool timedOut = false;
        QByteArray peer;
        SystemError error;
    };

    ConnectionRace(Network &network, const QList<IpAddress> &addresses, quint16 port,
                   int attemptLimitMs, std::function<void()> onActivity);

    // Takes what the attempts have come to by nowMs and starts those that are due.
    void advance(qint64 nowMs);
    // True when an attempt has come to something since advance last ran.
    bool settled() const;
    // The connection made, once there is one: the others are closed by then.
    std::unique_ptr<Connection> takeWinner() { return std::move(m_winner); }
    // Whether every address has failed, and how the last of them did.
    bool lost() const { return !m_winner && m_attempts.empty() && m_next == m_addresses.size(); }
    const Loss &lastLoss() const { return m_loss; }
    // How long from nowMs until an attempt is due or runs out of time.
    int msUntilDue(qint64 nowMs) const;

private:
    struct Attempt {
        IpAddress address;
        std::unique_ptr<Connection> connection;
        qint64 startedMs;
    };

    static QList<IpAddress> interleaved(const QList<IpAddress> &addresses);
    // Takes the outcome of each attempt; true when one has failed.
    bool takeOutcomes(qint64 nowMs);
    void startNext(qint64 nowMs);
    void leave(const Loss &loss);
    QByteArray peer(const IpAddress &address) const { return address.withPort(m_port); }

    Network &m_network;
    QList<IpAddress> m_addresses;
    quint16 m_port;
    int m_attemptLimitMs;
    std::function<void()> m_onActivity;
    qsizetype m_next = 0;
    qint64 m_lastStartMs = 0;
    std::vector<Attempt> m_attempts;
    std::unique_ptr<Connection> m_winner;
    Loss m_loss;
};
