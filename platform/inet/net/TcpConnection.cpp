#include "TcpConnection.h"

#include "NativeSocket.h"

#include <QSocketNotifier>
#include <QTimer>

namespace
{

using Io = NativeSocket::Io;

// How often a connection attempt is looked at, beside what the socket tells.
constexpr int connectCheckMs = 20;

} // namespace

TcpConnection::TcpConnection(std::function<void()> onActivity) : m_onActivity(std::move(onActivity))
{
}

TcpConnection::~TcpConnection()
{
    close();
}

void TcpConnection::connectTo(const IpAddress &address, quint16 port)
{
    close();
    m_socket = NativeSocket::open(address.family(), m_error);
    if (m_socket < 0) {
        m_state = State::Refused;
        return;
    }
    m_readNotifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Write);
    QObject::connect(m_readNotifier.get(), &QSocketNotifier::activated, [this] { onReadable(); });
    QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, [this] { onWritable(); });
    m_readNotifier->setEnabled(false);
    m_state = State::Connecting;
    const Io started = NativeSocket::connect(m_socket, address, port);
    // A nearby peer has often answered by now: then the fetch goes on without waiting for events.
    settle(started.outcome == Io::Outcome::Pending ? NativeSocket::connectResult(m_socket)
                                                   : started);
    if (m_state != State::Connecting)
        return;
    // The socket says when it is connected; a refusal is not told the same way everywhere
    // (Windows keeps it for select()), so the attempt is also looked at every few moments.
    m_connectCheck = std::make_unique<QTimer>();
    QObject::connect(m_connectCheck.get(), &QTimer::timeout, [this] {
        settle(NativeSocket::connectResult(m_socket));
        m_onActivity();
    });
    m_connectCheck->start(connectCheckMs);
}

void TcpConnection::settle(const NativeSocket::Io &attempt)
{
    switch (attempt.outcome) {
    case Io::Outcome::Pending:
        return;
    case Io::Outcome::Failed:
        fail(State::Refused, attempt.error);
        return;
    case Io::Outcome::Done:
        connected();
        return;
    }
}

void TcpConnection::connected()
{
    m_connectCheck.reset();
    m_state = State::Connected;
    m_writeNotifier->setEnabled(!m_unsent.isEmpty());
    m_readNotifier->setEnabled(true);
}

void TcpConnection::onWritable()
{
    if (m_state == State::Connecting)
        settle(NativeSocket::connectResult(m_socket));
    else
        sendSome();
    m_onActivity();
}

void TcpConnection::onReadable()
{
    markReadable();
    m_onActivity();
}

void TcpConnection::markReadable()
{
    // Level-triggered: quiet until the next receive has taken what is waiting.
    m_readNotifier->setEnabled(false);
    m_readable = true;
}

bool TcpConnection::readableWithin(int ms)
{
    if (!NativeSocket::readableWithin(m_socket, ms))
        return false;
    markReadable();
    return true;
}

void TcpConnection::send(const QByteArray &bytes)
{
    m_unsent += bytes;
    if (m_state == State::Connected)
        sendSome();
}

void TcpConnection::sendSome()
{
    while (!m_unsent.isEmpty() && m_state == State::Connected) {
        const Io sent = NativeSocket::send(m_socket, m_unsent.constData(), m_unsent.size());
        if (sent.outcome == Io::Outcome::Failed)
            fail(State::Reset, sent.error);
        if (sent.outcome != Io::Outcome::Done)
            break;
        m_unsent.remove(0, static_cast<qsizetype>(sent.bytes));
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(m_state == State::Connected && !m_unsent.isEmpty());
}

TcpConnection::Received TcpConnection::receive(char *into, qint64 size)
{
    using Outcome = Received::Outcome;
    if (m_state != State::Connected)
        return {m_state == State::Reset ? Outcome::Reset : Outcome::Closed};
    const Io got = NativeSocket::receive(m_socket, into, size);
    switch (got.outcome) {
    case Io::Outcome::Done:
        if (got.bytes > 0)
            return {Outcome::Data, got.bytes};
        fail(State::Closed);
        return {Outcome::Closed};
    case Io::Outcome::Pending:
        m_readable = false;
        m_readNotifier->setEnabled(true);
        return {Outcome::Nothing};
    case Io::Outcome::Failed:
        break;
    }
    fail(State::Reset, got.error);
    return {Outcome::Reset};
}

bool TcpConnection::pollIdle()
{
    return m_state == State::Connected && NativeSocket::quiet(m_socket);
}

void TcpConnection::fail(State state, SystemError error)
{
    m_connectCheck.reset();
    m_state = state;
    m_error = std::move(error);
    // Whatever comes next is known without asking the socket again.
    m_readable = true;
    if (m_readNotifier)
        m_readNotifier->setEnabled(false);
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
}

void TcpConnection::close()
{
    m_connectCheck.reset();
    m_readNotifier.reset();
    m_writeNotifier.reset();
    if (m_socket >= 0)
        NativeSocket::close(m_socket);
    m_socket = -1;
    m_state = State::Closed;
    m_unsent.clear();
    m_readable = false;
    m_error = {};
}
