/*
 * Drives one non-blocking IPv4 socket through its states, with Windows and Unix differences kept
 * in the small functions at the top. connectTo starts the attempt, and settleConnecting ends it in
 * connected or fail, prompted by the write notifier or a timer. After that send queues into
 * m_unsent and sendSome drains it, while receive reads until the socket is dry. The notifiers are
 * level-triggered, so each is enabled only while its event is wanted. State, m_readable and the
 * notifiers have to change together.
 */
#include "TcpConnection.h"

#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace
{

enum class ConnectCheck { Pending, Done, Failed };

#ifdef Q_OS_WIN
using Native = SOCKET;
using Length = int;
constexpr int noSignal = 0;

Native native(qintptr s)
{
    return static_cast<Native>(s);
}

int lastError()
{
    return WSAGetLastError();
}

bool wouldBlock(int error)
{
    return error == WSAEWOULDBLOCK;
}

bool connectPending(int error)
{
    // A non-blocking connect normally returns before it is finished; Windows Sockets reports that
    // as WSAEWOULDBLOCK, where Unix says EINPROGRESS.
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}

qintptr openSocket()
{
    // Each user of Windows Sockets says so; the count is kept per process.
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return -1;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    u_long nonBlocking = 1;
    // Every way out after a successful WSAStartup needs one WSACleanup: here on failure, otherwise
    // in closeSocket.
    if (s == INVALID_SOCKET || ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        if (s != INVALID_SOCKET)
            closesocket(s);
        WSACleanup();
        return -1;
    }
    return static_cast<qintptr>(s);
}

void closeSocket(qintptr s)
{
    closesocket(native(s));
    WSACleanup();
}

// Windows tells a failed connection attempt in the exception set of select().
ConnectCheck checkConnect(Native s)
{
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    // A zero time makes select() look and return at once, so the GUI thread is not held up.
    timeval now{};
    if (select(0, nullptr, &writable, &failed, &now) <= 0)
        return ConnectCheck::Pending;
    return FD_ISSET(s, &failed) ? ConnectCheck::Failed : ConnectCheck::Done;
}
#else
using Native = int;
using Length = size_t;
// Without this flag, sending to a connection the other side has closed raises SIGPIPE, which by
// default ends the process.
constexpr int noSignal = MSG_NOSIGNAL;

Native native(qintptr s)
{
    return static_cast<Native>(s);
}

int lastError()
{
    return errno;
}

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

bool connectPending(int error)
{
    return error == EINPROGRESS;
}

qintptr openSocket()
{
    return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

void closeSocket(qintptr s)
{
    ::close(native(s));
}

int pendingError(Native s)
{
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so the result has to be used from this one call.
    getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length);
    return error;
}

ConnectCheck checkConnect(Native s)
{
    pollfd entry{s, POLLOUT, 0};
    if (poll(&entry, 1, 0) <= 0)
        return ConnectCheck::Pending;
    // poll() also returns for a failed attempt, so an event alone does not mean connected; the
    // socket's error decides.
    return pendingError(s) == 0 ? ConnectCheck::Done : ConnectCheck::Failed;
}
#endif

// How often a connection attempt is looked at, beside what the socket tells.
constexpr int connectCheckMs = 20;

sockaddr_in ipv4(const QHostAddress &address, quint16 port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // Both port and address go in network byte order: port 80 is stored as the bytes 0 and 80.
    // toIPv4Address returns host order.
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address.toIPv4Address());
    return to;
}

} // namespace

TcpConnection::TcpConnection(std::function<void()> onActivity) : m_onActivity(std::move(onActivity))
{
}

TcpConnection::~TcpConnection()
{
    close();
}

void TcpConnection::connectTo(const QHostAddress &address, quint16 port)
{
    // Drops an earlier connection together with its unsent bytes, so a request must be queued
    // after connectTo, not before.
    close();
    m_socket = openSocket();
    if (m_socket < 0) {
        // onActivity is not called for a failure found here or just below; the caller has to look
        // at state() after connectTo returns.
        m_state = State::Refused;
        return;
    }
    m_readNotifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    // Left enabled, because a finished connection attempt shows as the socket becoming writable.
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Write);
    QObject::connect(m_readNotifier.get(), &QSocketNotifier::activated, [this] { onReadable(); });
    QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, [this] { onWritable(); });
    m_readNotifier->setEnabled(false);
    const sockaddr_in to = ipv4(address, port);
    m_state = State::Connecting;
    if (::connect(native(m_socket), reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0) {
        connected();
        return;
    }
    if (!connectPending(lastError())) {
        fail(State::Refused);
        return;
    }
    // The socket says when it is connected; a refusal is not told the same way everywhere
    // (Windows keeps it for select()), so the attempt is also looked at every few moments.
    m_connectCheck = std::make_unique<QTimer>();
    QObject::connect(m_connectCheck.get(), &QTimer::timeout, [this] {
        settleConnecting();
        m_onActivity();
    });
    m_connectCheck->start(connectCheckMs);
}

void TcpConnection::settleConnecting()
{
    switch (checkConnect(native(m_socket))) {
    case ConnectCheck::Pending:
        return;
    case ConnectCheck::Failed:
        fail(State::Refused);
        return;
    case ConnectCheck::Done:
        connected();
        return;
    }
}

void TcpConnection::connected()
{
    m_connectCheck.reset();
    m_state = State::Connected;
    // Bytes queued while connecting go out through onWritable. With nothing to send the notifier
    // must be off, as an idle socket is nearly always writable and would fire without end.
    m_writeNotifier->setEnabled(!m_unsent.isEmpty());
    m_readNotifier->setEnabled(true);
}

void TcpConnection::onWritable()
{
    // The same notifier serves two purposes: before the connection is made it reports the
    // attempt's outcome, afterwards room for more bytes.
    if (m_state == State::Connecting)
        settleConnecting();
    else
        sendSome();
    m_onActivity();
}

void TcpConnection::onReadable()
{
    // Level-triggered: quiet until the next receive has taken what is waiting.
    m_readNotifier->setEnabled(false);
    m_readable = true;
    m_onActivity();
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
        const auto sent = ::send(native(m_socket), m_unsent.constData(),
                                 static_cast<Length>(m_unsent.size()), noSignal);
        if (sent < 0) {
            const int error = lastError();
            if (!wouldBlock(error))
                fail(State::Reset);
            break;
        }
        // The system may take only part: if 300 of 500 bytes go, the remaining 200 are tried at
        // once, until all are sent or the socket would block.
        m_unsent.remove(0, static_cast<qsizetype>(sent));
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(m_state == State::Connected && !m_unsent.isEmpty());
}

TcpConnection::Received TcpConnection::receive(char *into, qint64 size)
{
    using Outcome = Received::Outcome;
    // Once the connection has ended, the answer comes from the state without touching the socket;
    // Refused is reported as Closed.
    if (m_state != State::Connected)
        return {m_state == State::Reset ? Outcome::Reset : Outcome::Closed};
    // size must be above zero, because a result of 0 is taken as the server's orderly close.
    const auto got = ::recv(native(m_socket), into, static_cast<Length>(size), 0);
    if (got > 0)
        return {Outcome::Data, static_cast<qint64>(got)};
    if (got == 0) {
        fail(State::Closed);
        return {Outcome::Closed};
    }
    const int error = lastError();
    if (wouldBlock(error)) {
        // Only a dry socket clears m_readable and turns the notifier on again, so callers should
        // receive until Nothing before they wait.
        m_readable = false;
        m_readNotifier->setEnabled(true);
        return {Outcome::Nothing};
    }
    fail(State::Reset);
    return {Outcome::Reset};
}

bool TcpConnection::idle()
{
    if (m_state != State::Connected)
        return false;
    char peeked = 0;
    // MSG_PEEK leaves the byte in place. A result of 1 means unexpected data and 0 means the
    // server closed; only "would block" counts as idle.
    const auto got = ::recv(native(m_socket), &peeked, 1, MSG_PEEK);
    return got < 0 && wouldBlock(lastError());
}

void TcpConnection::fail(State state)
{
    m_connectCheck.reset();
    // The socket and m_unsent stay as they are until close(), so allSent() remains false after a
    // break in the middle of a request.
    m_state = state;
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
    // The notifiers go before the socket, since they must not watch a descriptor that is closed
    // and may be given out again.
    m_readNotifier.reset();
    m_writeNotifier.reset();
    if (m_socket >= 0)
        closeSocket(m_socket);
    m_socket = -1;
    m_state = State::Closed;
    m_unsent.clear();
    m_readable = false;
}
