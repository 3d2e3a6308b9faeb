#pragma once

#include "platform/inet/client/Waits.h"
#include "platform/inet/net/Network.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>

class MemoryConnection;

// A network of bytes in memory with a clock of its own, for the whole HTTP client without
// sockets or waits: each request that reaches it is answered by the next of the answers given
// (later requests by the last), delivered in pieces of the sizes given in turn, one piece at a
// time: the first with the answer, each further one when the client waits (all at once when
// there are no sizes). Each piece moves the clock as it arrives, by the piece time (none unless
// set); a wait that no piece can end moves it by its whole time at once. A turn of the window's
// events changes nothing. Names have the addresses given them, and an address answers a
// connection attempt as it is set to: at once (unless set otherwise), with a refusal, or never.
class MemoryNetwork : public Network, public Waits
{
public:
    struct Answer {
        enum class End { StaysOpen, Closes, Resets };
        QByteArray bytes;
        End end = End::StaysOpen;
    };
    struct Request {
        QByteArray bytes;
        // Which connection it came on, counted from 0.
        int connection;
    };

    enum class Reach { Answers, Refuses, Silent };
    struct Attempt {
        IpAddress address;
        qint64 atMs;
    };

    MemoryNetwork(QList<Answer> answers, QList<qsizetype> pieces);

    // The lookup of host ends at once with these addresses; without any, with none.
    void setAddresses(const QByteArray &host, const QList<IpAddress> &addresses)
    {
        m_names.insert(host, addresses);
    }
    void setReach(const IpAddress &address, Reach reach) { m_reach.append({address, reach}); }

    std::unique_ptr<NameLookup> lookup(const QByteArray &host,
                                       std::function<void()> onFinished) override;
    std::unique_ptr<Connection> connection(std::function<void()> onActivity) override;
    WaitEnd waitUntil(const std::function<bool()> &done, int timeoutMs) override;
    void wake() override {}
    WaitEnd runEvents() override { return WaitEnd::Done; }
    qint64 clockMs() const override { return m_clockMs; }

    void setPieceMs(int ms) { m_pieceMs = ms; }
    // This network's clock as a wall clock that stood at startMs (milliseconds since 1970 UTC)
    // when the network was made: a cookie manager given it sees its cookies expire as the
    // network's time passes, whatever the system's clock does meanwhile.
    std::function<qint64()> wallClock(qint64 startMs) const
    {
        return [this, startMs] { return startMs + m_clockMs; };
    }

    // Called by its connections.
    Reach attempted(const IpAddress &address);
    int connected(MemoryConnection *connection);
    void opened() { ++m_open; }
    void gone(MemoryConnection *connection)
    {
        m_live.removeOne(connection);
        --m_open;
    }
    const Answer &answerTo(const QByteArray &request, int connection);
    // The size of the next piece, which arrives now.
    qsizetype nextPiece();
    void pass(int ms) { m_clockMs += ms; }

    const QList<Request> &requests() const { return m_requests; }
    int connections() const { return m_connections; }
    // Every connection attempt, in the order made, with the clock when it was made.
    const QList<Attempt> &attempts() const { return m_attempts; }
    // The connections that exist now, connected or not.
    int open() const { return m_open; }

private:
    QList<Answer> m_answers;
    QList<qsizetype> m_pieces;
    qsizetype m_nextPiece = 0;
    QList<Request> m_requests;
    QList<MemoryConnection *> m_live;
    int m_connections = 0;
    int m_open = 0;
    QHash<QByteArray, QList<IpAddress>> m_names;
    QList<std::pair<IpAddress, Reach>> m_reach;
    QList<Attempt> m_attempts;
    qint64 m_clockMs = 0;
    int m_pieceMs = 0;
};
