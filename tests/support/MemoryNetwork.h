#pragma once

#include "platform/inet/Network.h"
#include "platform/inet/Waits.h"

#include <QByteArray>
#include <QList>

class MemoryConnection;

// A network of bytes in memory with a clock of its own, for the whole HTTP client without
// sockets or waits: each request that reaches it is answered by the next of the answers given
// (later requests by the last), delivered in pieces of the sizes given in turn, one piece at a
// time: the first with the answer, each further one when the client waits (all at once when
// there are no sizes). Each piece moves the clock as it arrives, by the piece time (none unless
// set); a wait that no piece can end moves it by its whole time at once. A turn of the window's
// events changes nothing.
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

    MemoryNetwork(QList<Answer> answers, QList<qsizetype> pieces);

    // A network in memory knows no names: every lookup ends at once without an address.
    std::unique_ptr<NameLookup> lookup(const QByteArray &host,
                                       std::function<void()> onFinished) override;
    std::unique_ptr<Connection> connection(std::function<void()> onActivity) override;
    WaitEnd waitUntil(const std::function<bool()> &done, int timeoutMs) override;
    void wake() override {}
    WaitEnd runEvents() override { return WaitEnd::Done; }
    qint64 clockMs() const override { return m_clockMs; }

    void setPieceMs(int ms) { m_pieceMs = ms; }

    // Called by its connections.
    int connected(MemoryConnection *connection);
    void gone(MemoryConnection *connection) { m_live.removeOne(connection); }
    const Answer &answerTo(const QByteArray &request, int connection);
    // The size of the next piece, which arrives now.
    qsizetype nextPiece();
    void pass(int ms) { m_clockMs += ms; }

    const QList<Request> &requests() const { return m_requests; }
    int connections() const { return m_connections; }

private:
    QList<Answer> m_answers;
    QList<qsizetype> m_pieces;
    qsizetype m_nextPiece = 0;
    QList<Request> m_requests;
    QList<MemoryConnection *> m_live;
    int m_connections = 0;
    qint64 m_clockMs = 0;
    int m_pieceMs = 0;
};
