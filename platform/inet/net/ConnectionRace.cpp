/*
 * Races connection attempts by polling: nothing here waits or keeps a timer. The caller passes the
 * time to advance, which collects outcomes and starts attempts, and learns from msUntilDue and
 * settled when to call it again; all times must come from one clock. Addresses are used up in
 * order through m_next, while m_attempts holds the attempts still open. Once takeWinner has moved
 * the connection out, advance must not run again: with m_winner empty it would go on to the
 * addresses left.
 */
#include "ConnectionRace.h"

#include "platform/inet/rules/HttpLog.h"

#include <algorithm>
#include <limits>

ConnectionRace::ConnectionRace(Network &network, const QList<IpAddress> &addresses, quint16 port,
                               int attemptLimitMs, std::function<void()> onActivity)
    : m_network(network), m_addresses(interleaved(addresses)), m_port(port),
      m_attemptLimitMs(attemptLimitMs), m_onActivity(std::move(onActivity))
{
}

// Three addresses of the first family, a b c, and one of the other, x, come out as a x b c: the
// shorter list just runs out.
QList<IpAddress> ConnectionRace::interleaved(const QList<IpAddress> &addresses)
{
    if (addresses.isEmpty())
        return {};
    const IpAddress::Family first = addresses.front().family();
    QList<IpAddress> preferred;
    QList<IpAddress> other;
    for (const IpAddress &address : addresses)
        (address.family() == first ? preferred : other).append(address);
    QList<IpAddress> out;
    for (qsizetype i = 0; i < std::max(preferred.size(), other.size()); ++i) {
        if (i < preferred.size())
            out.append(preferred.at(i));
        if (i < other.size())
            out.append(other.at(i));
    }
    return out;
}

void ConnectionRace::advance(qint64 nowMs)
{
    // Goes round again after each start, since an attempt may fail at once and then the next
    // address need not wait.
    for (;;) {
        const bool failed = takeOutcomes(nowMs);
        if (m_winner || m_next == m_addresses.size())
            return;
        if (!m_attempts.empty() && !failed && nowMs - m_lastStartMs < staggerMs)
            return;
        startNext(nowMs);
    }
}

bool ConnectionRace::settled() const
{
    return std::any_of(m_attempts.begin(), m_attempts.end(), [](const Attempt &attempt) {
        return attempt.connection->state() != Connection::State::Connecting;
    });
}

int ConnectionRace::msUntilDue(qint64 nowMs) const
{
    // Attempts begun at 1000 and 1250 with a limit of 5000 give, at 1300, the 200 ms to the next
    // start and not the 4700 to the first timeout.
    qint64 due = m_next < m_addresses.size() ? m_lastStartMs + staggerMs - nowMs
                                             : std::numeric_limits<int>::max();
    for (const Attempt &attempt : m_attempts)
        due = std::min(due, attempt.startedMs + m_attemptLimitMs - nowMs);
    return static_cast<int>(std::clamp<qint64>(due, 0, std::numeric_limits<int>::max()));
}

bool ConnectionRace::takeOutcomes(qint64 nowMs)
{
    bool failed = false;
    for (auto attempt = m_attempts.begin(); attempt != m_attempts.end();) {
        const Connection::State state = attempt->connection->state();
        const bool timedOut = nowMs - attempt->startedMs >= m_attemptLimitMs;
        const bool connected = state == Connection::State::Connected;
        // A connection made counts even past its limit, as the timeout matters only to attempts
        // still connecting. A second one made in the same pass stays in the list, to be dropped
        // below.
        if ((state == Connection::State::Connecting && !timedOut) || (connected && m_winner)) {
            ++attempt;
            continue;
        }
        if (connected) {
            qCInfo(httpLog, "connected to %s", peer(attempt->address).constData());
            m_winner = std::move(attempt->connection);
        } else {
            const bool ended = state != Connection::State::Connecting;
            leave({!ended, peer(attempt->address),
                   ended ? attempt->connection->error() : SystemError()});
            failed = true;
        }
        attempt = m_attempts.erase(attempt);
    }
    if (m_winner) {
        for (const Attempt &attempt : m_attempts)
            qCInfo(httpLog, "%s left: another address answered first",
                   peer(attempt.address).constData());
        m_attempts.clear();
    }
    return failed;
}

void ConnectionRace::startNext(qint64 nowMs)
{
    const IpAddress &address = m_addresses.at(m_next++);
    qCInfo(httpLog, "connecting to %s", peer(address).constData());
    m_lastStartMs = nowMs;
    m_attempts.push_back({address, m_network.connection(m_onActivity), nowMs});
    m_attempts.back().connection->connectTo(address, m_port);
}

void ConnectionRace::leave(const Loss &loss)
{
    // A connection that could not be made, for a reason the system did not name, was refused.
    const char *why = loss.timedOut ? "timed out" : loss.error.connectionFailure();
    qCInfo(httpLog, "%s left: %s%s%s", loss.peer.constData(), why ? why : "refused",
           loss.error.isSet() ? ", " : "", loss.error.text.constData());
    // Overwrites the loss before it, so lastLoss tells of the latest.
    m_loss = loss;
}
