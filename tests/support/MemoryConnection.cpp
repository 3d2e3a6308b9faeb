/*
 * Plays the server inside the client's own calls: send() cuts whole requests out of what was
 * written and queues their answers, and receive() hands that queue out. How much may be taken now
 * is m_pieceLeft, raised only by arrive(), which send(), readableWithin() and the network's
 * waitUntil() call; reading alone brings nothing further. The answer's end shows once the queue is
 * empty.
 */
#include "MemoryConnection.h"

#include <cstring>

void MemoryConnection::connectTo(const IpAddress &address, quint16)
{
    switch (m_network.attempted(address)) {
    case MemoryNetwork::Reach::Answers:
        m_number = m_network.connected(this);
        m_state = State::Connected;
        return;
    case MemoryNetwork::Reach::Refuses:
        m_state = State::Refused;
        m_error = {111, "refused in memory"};
        return;
    case MemoryNetwork::Reach::Silent:
        m_state = State::Connecting;
        return;
    }
}

void MemoryConnection::arrive()
{
    // Checked before nextPiece() is called, because that call moves the clock and uses up a size.
    // With 4 bytes queued and a size of 10, the piece is 4.
    if (m_pieceLeft == 0 && !m_incoming.isEmpty())
        m_pieceLeft = std::min(m_network.nextPiece(), m_incoming.size());
}

void MemoryConnection::send(const QByteArray &bytes)
{
    if (m_state != State::Connected)
        return;
    m_request += bytes;
    // A request of the client ends with its empty line.
    for (qsizetype end = m_request.indexOf("\r\n\r\n"); end >= 0;
         end = m_request.indexOf("\r\n\r\n")) {
        const MemoryNetwork::Answer &answer =
            m_network.answerTo(m_request.first(end + 4), m_number);
        m_request.remove(0, end + 4);
        m_incoming += answer.bytes;
        m_end = answer.end;
    }
    arrive();
}

bool MemoryConnection::readable() const
{
    return m_state == State::Connected &&
           (m_pieceLeft > 0 ||
            (m_incoming.isEmpty() && m_end != MemoryNetwork::Answer::End::StaysOpen));
}

bool MemoryConnection::readableWithin(int ms)
{
    arrive();
    if (!readable())
        m_network.pass(ms);
    return readable();
}

Connection::Received MemoryConnection::receive(char *into, qint64 size)
{
    if (m_state != State::Connected)
        return {m_state == State::Reset ? Received::Outcome::Reset : Received::Outcome::Closed};
    if (m_pieceLeft > 0) {
        // A read of 4 from a piece of 10 leaves 6, readable without another wait.
        const auto bytes = static_cast<qsizetype>(std::min<qint64>(size, m_pieceLeft));
        std::memcpy(into, m_incoming.constData(), static_cast<std::size_t>(bytes));
        m_incoming.remove(0, bytes);
        m_pieceLeft -= bytes;
        return {Received::Outcome::Data, bytes};
    }
    // Bytes between pieces hold the end back; otherwise a close would cut the answer short.
    if (!m_incoming.isEmpty())
        return {Received::Outcome::Nothing};
    switch (m_end) {
    case MemoryNetwork::Answer::End::StaysOpen:
        break;
    case MemoryNetwork::Answer::End::Closes:
        m_state = State::Closed;
        return {Received::Outcome::Closed};
    case MemoryNetwork::Answer::End::Resets:
        m_state = State::Reset;
        return {Received::Outcome::Reset};
    }
    return {Received::Outcome::Nothing};
}
