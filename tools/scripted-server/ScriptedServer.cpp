/*
 * Accepts connections and gives each a ServerConnection child, which passes its requests back
 * through take() and plays the script returned.
 */
#include "ScriptedServer.h"

#include "ServerConnection.h"

#include <QTcpSocket>

ScriptedServer::ScriptedServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::accept);
}

ScriptedServer::~ScriptedServer() = default;

bool ScriptedServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

QByteArray ScriptedServer::url(const QByteArray &target) const
{
    return "http://" + m_server.serverAddress().toString().toLatin1() + ':' +
           QByteArray::number(port()) + target;
}

void ScriptedServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        new ServerConnection(socket, ++m_connectionCount, this);
}

Script ScriptedServer::take(const ReceivedRequest &request)
{
    // Recorded before the handler runs, so the handler already finds it in requests(). Without a
    // handler the request gets no answer.
    m_requests.append(request);
    return m_handler ? m_handler(request) : Script{};
}

void ScriptedServer::closeConnections()
{
    for (ServerConnection *connection : findChildren<ServerConnection *>())
        connection->close();
}

void ScriptedServer::goAway()
{
    m_server.close();
    closeConnections();
}
