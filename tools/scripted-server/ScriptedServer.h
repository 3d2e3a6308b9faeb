#pragma once

#include "Step.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>

class ServerConnection;

// A request as the server received it.
struct ReceivedRequest {
    QByteArray bytes;   // the whole request, up to and including the empty line
    QByteArray target;  // the request target of its request line
    int connection = 0; // which connection of this server it came on, from 1
};

// An HTTP server on a loopback address whose answers are scripts: for every request the
// handler gives the steps to play on its connection. It records every request it receives.
class ScriptedServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<Script(const ReceivedRequest &)>;

    explicit ScriptedServer(QObject *parent = nullptr);
    ~ScriptedServer() override;

    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    // Why the last listen() failed, in the system's words.
    QString listenError() const { return m_server.errorString(); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    quint16 port() const { return m_server.serverPort(); }
    // "http://address:port" followed by target.
    QByteArray url(const QByteArray &target) const;
    const QList<ReceivedRequest> &requests() const { return m_requests; }
    int connectionCount() const { return m_connectionCount; }
    // Closes every open connection, as a server that went away would.
    void closeConnections();
    // Stops listening and closes every connection: connecting is then refused until listen()
    // is called again.
    void goAway();

private:
    friend class ServerConnection;
    Script take(const ReceivedRequest &request);
    void accept();

    QTcpServer m_server;
    Handler m_handler;
    QList<ReceivedRequest> m_requests;
    int m_connectionCount = 0;
};
