#pragma once

#include <QProcess>
#include <QString>

// The stand-in service in a process of its own, on a loopback port and in one of its modes, for
// as long as the object lives.
class StandIn
{
public:
    StandIn(const QString &program, const QString &port, const QString &mode)
    {
        m_process.start(program, {"--port", port, "--mode", mode});
        m_listening = m_process.waitForReadyRead(10000);
    }
    ~StandIn()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // True once the service has said that it listens.
    bool listening() const { return m_listening; }

private:
    QProcess m_process;
    bool m_listening = false;
};
