#include "ServerConnection.h"

#include "ScriptedServer.h"

#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace
{

// What may wait in the socket's buffer before a stream waits for the peer to read.
constexpr qint64 streamBacklog = qint64{256} * 1024;

void resetConnection(QTcpSocket *socket)
{
#ifdef Q_OS_UNIX
    // Lingering for zero seconds makes the close discard unsent data and send a reset instead of
    // an orderly end.
    const linger immediately{1, 0};
    setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately,
               sizeof immediately);
#endif
    socket->abort();
}

} // namespace

ServerConnection::ServerConnection(QTcpSocket *socket, int number, ScriptedServer *server)
    : QObject(server), m_socket(socket), m_number(number), m_server(server)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &ServerConnection::readRequests);
    connect(socket, &QTcpSocket::bytesWritten, this, &ServerConnection::play);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes may have arrived before readyRead was connected, and no signal would announce them
    // again.
    readRequests();
}

void ServerConnection::close()
{
    m_steps.clear();
    m_socket->disconnectFromHost();
}

void ServerConnection::readRequests()
{
    m_buffer += m_socket->readAll();
    qsizetype end;
    // A request ends at its empty line, so a body isn't expected. An incomplete request stays in
    // the buffer, and several arriving together queue their scripts in order.
    while ((end = m_buffer.indexOf("\r\n\r\n")) >= 0) {
        ReceivedRequest request;
        request.bytes = m_buffer.first(end + 4);
        request.target = request.bytes.split(' ').value(1);
        request.connection = m_number;
        m_buffer.remove(0, end + 4);
        m_steps += m_server->take(request);
    }
    play();
}

void ServerConnection::play()
{
    while (!m_steps.isEmpty() && !m_paused && !m_held &&
           m_socket->state() == QAbstractSocket::ConnectedState) {
        Step &step = m_steps.first();
        switch (step.kind) {
        case Step::Kind::Send:
            m_socket->write(step.data);
            break;
        case Step::Kind::Pause:
            // bytesWritten also calls play(), and this flag keeps it from running past the pause.
            // The step itself is removed below, so the timer resumes at the next one.
            m_paused = true;
            QTimer::singleShot(step.ms, this, [this] {
                m_paused = false;
                play();
            });
            break;
        case Step::Kind::Stream:
            // An unfinished stream stays at the head of the queue, with its total reduced, until
            // bytesWritten calls again.
            if (!stream(step))
                return;
            break;
        case Step::Kind::Close:
            // Emptying the queue destroys the current step, so this case must return before
            // removeFirst().
            m_steps.clear();
            m_socket->disconnectFromHost();
            return;
        case Step::Kind::Reset:
            m_steps.clear();
            resetConnection(m_socket);
            return;
        case Step::Kind::Hold:
            m_held = true;
            break;
        }
        m_steps.removeFirst();
    }
}

// Writes more of the stream; true once all of it is written.
bool ServerConnection::stream(Step &step)
{
    while (m_socket->bytesToWrite() < streamBacklog) {
        if (step.total == 0)
            return true;
        const qint64 size =
            step.total < 0 ? step.data.size() : std::min<qint64>(step.total, step.data.size());
        m_socket->write(step.data.constData(), size);
        if (step.total > 0)
            step.total -= size;
    }
    return false;
}
