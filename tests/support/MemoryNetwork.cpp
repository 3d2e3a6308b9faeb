/*
 * Supplies the scripted answers and records what the client did. Connections call in as they are
 * attempted, made, sent a request or due a piece, and waitUntil() calls back into those in m_live
 * to deliver. Time moves only through pass(), so a run's times depend on the script and the
 * client's waits alone.
 */
#include "MemoryNetwork.h"

#include "MemoryConnection.h"

MemoryNetwork::MemoryNetwork(QList<Answer> answers, QList<qsizetype> pieces)
    : m_answers(std::move(answers)), m_pieces(std::move(pieces))
{
}

namespace
{

class MemoryLookup : public NameLookup
{
public:
    explicit MemoryLookup(QList<IpAddress> addresses) : m_addresses(std::move(addresses)) {}
    bool finished() const override { return true; }
    QList<IpAddress> addresses() const override { return m_addresses; }
    SystemError error() const override { return {1, "no such name in memory"}; }

private:
    QList<IpAddress> m_addresses;
};

} // namespace

// The lookup is finished when returned, so the callback is left uncalled.
std::unique_ptr<NameLookup> MemoryNetwork::lookup(const QByteArray &host, std::function<void()>)
{
    return std::make_unique<MemoryLookup>(m_names.value(host));
}

MemoryNetwork::Reach MemoryNetwork::attempted(const IpAddress &address)
{
    // Noted before the outcome is known, so refused and silent attempts are listed too.
    m_attempts.append({address, m_clockMs});
    for (const auto &[known, reach] : std::as_const(m_reach)) {
        if (known == address)
            return reach;
    }
    return Reach::Answers;
}

std::unique_ptr<Connection> MemoryNetwork::connection(std::function<void()>)
{
    return std::make_unique<MemoryConnection>(*this);
}

int MemoryNetwork::connected(MemoryConnection *connection)
{
    m_live.append(connection);
    return m_connections++;
}

WaitEnd MemoryNetwork::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    // Pieces come before the test of done(), which may be waiting for them.
    for (MemoryConnection *connection : std::as_const(m_live))
        connection->arrive();
    if (done())
        return WaitEnd::Done;
    // Nothing in memory changes while the client waits: the wait runs out. One without a limit
    // would never end, and ends as the application's quitting would end it.
    if (timeoutMs < 0)
        return WaitEnd::Quitting;
    pass(timeoutMs);
    return WaitEnd::TimedOut;
}

const MemoryNetwork::Answer &MemoryNetwork::answerTo(const QByteArray &request, int connection)
{
    m_requests.append({request, connection});
    // The request just appended counts: with two answers, the third request gives min(3, 2) - 1 =
    // 1, the last. There must be at least one answer.
    const qsizetype index = std::min(m_requests.size(), m_answers.size()) - 1;
    return m_answers.at(index);
}

qsizetype MemoryNetwork::nextPiece()
{
    pass(m_pieceMs);
    if (m_pieces.isEmpty())
        return std::numeric_limits<qsizetype>::max();
    // Sizes 3 and 5 give 3, 5, 3 and so on, in one sequence shared by the network's connections.
    return m_pieces.at(m_nextPiece++ % m_pieces.size());
}
