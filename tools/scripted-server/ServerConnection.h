#pragma once

#include "Step.h"

#include <QObject>

class QTcpSocket;
class ScriptedServer;

// One accepted connection of a scripted server: it cuts requests out of what arrives and
// plays the script of each in turn.
class ServerConnection : public QObject
{
    Q_OBJECT

public:
    ServerConnection(QTcpSocket *socket, int number, ScriptedServer *server);

    void close();

private:
    void readRequests();
    void play();
    bool stream(Step &step);

    QTcpSocket *m_socket;
    int m_number;
    ScriptedServer *m_server;
    QByteArray m_buffer;
    Script m_steps;
    bool m_paused = false;
    bool m_held = false;
};
