// The connection's wait on its socket alone, the window's events held: it ends as soon as
// there is something to receive, and at its time when there is nothing; its end as the peer
// sees it; and a connection made again starting afresh.
#include "LoopbackListener.h"

#include "platform/inet/net/TcpConnection.h"

#include <QElapsedTimer>
#include <QTest>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{

// What the peer does once the connection is made.
enum class Peer { Writes, Closes, WritesLater, StaysSilent };

// A listener on loopback and the one connection it takes, closed when it goes.
struct LoopbackPeer {
    LoopbackPeer() = default;
    ~LoopbackPeer()
    {
        if (later.joinable())
            later.join();
        if (accepted >= 0)
            ::close(accepted);
    }
    LoopbackPeer(const LoopbackPeer &) = delete;
    LoopbackPeer &operator=(const LoopbackPeer &) = delete;

    void accept() { accepted = ::accept(listener.fd(), nullptr, nullptr); }
    // A byte the connection is to receive: the receive after the wait shows it came.
    void write() const { ::send(accepted, "x", 1, 0); }

    void act(Peer peer)
    {
        switch (peer) {
        case Peer::Writes:
            write();
            break;
        case Peer::Closes:
            ::close(accepted);
            accepted = -1;
            break;
        case Peer::WritesLater:
            // From another thread, as a server's answer comes while the wait holds this one.
            later = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(writeLaterMs));
                write();
            });
            break;
        case Peer::StaysSilent:
            break;
        }
    }

    static constexpr int writeLaterMs = 40;
    LoopbackListener listener{1};
    int accepted = -1;
    std::thread later;
};

} // namespace

Q_DECLARE_METATYPE(Peer)
Q_DECLARE_METATYPE(TcpConnection::Received::Outcome)

class TestTcpConnection : public QObject
{
    Q_OBJECT

private slots:
    void readableWithin_data();
    void readableWithin();
    void peerSeesTheEnd_data();
    void peerSeesTheEnd();
    void connectedAgainStartsAfresh();
    void bytesAreToldWithoutAReceive();
};

void TestTcpConnection::readableWithin_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<TcpConnection::Received::Outcome>("received");
    QTest::addColumn<int>("minimumMs");
    using Outcome = TcpConnection::Received::Outcome;
    // The waits that end on the peer say so (they would say false had their time run out), the
    // one for bytes written later after the peer's delay, which starts after the clock.
    QTest::newRow("bytes waiting") << Peer::Writes << 20000 << true << Outcome::Data << 0;
    QTest::newRow("peer closed") << Peer::Closes << 20000 << true << Outcome::Closed << 0;
    QTest::newRow("bytes during the wait")
        << Peer::WritesLater << 20000 << true << Outcome::Data << LoopbackPeer::writeLaterMs;
    // And the wait that ends on its time does not end before it, give or take the clock's ticks.
    QTest::newRow("nothing") << Peer::StaysSilent << 60 << false << Outcome::Nothing << 55;
}

void TestTcpConnection::readableWithin()
{
    QFETCH(Peer, peer);
    QFETCH(int, waitMs);
    QFETCH(bool, readable);
    QFETCH(TcpConnection::Received::Outcome, received);
    QFETCH(int, minimumMs);
    LoopbackPeer server;
    TcpConnection connection([] {});
    connection.connectTo(IpAddress(Ipv4Address(INADDR_LOOPBACK)), server.listener.port());
    QTRY_VERIFY(connection.state() == TcpConnection::State::Connected);
    server.accept();
    char byte = 0;
    // Nothing has come yet: the receive says so, as it does before every wait.
    QCOMPARE(connection.receive(&byte, 1).outcome, TcpConnection::Received::Outcome::Nothing);
    QElapsedTimer clock;
    clock.start();
    server.act(peer);
    QCOMPARE(connection.readableWithin(waitMs), readable);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= minimumMs, qPrintable(QString::number(elapsed)));
    QCOMPARE(connection.readable(), readable);
    QCOMPARE(connection.receive(&byte, 1).outcome, received);
}

// A connection closed, or gone, gives its socket back: the peer reads the end of the stream.
void TestTcpConnection::peerSeesTheEnd_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("closed") << false;
    QTest::newRow("destroyed") << true;
}

void TestTcpConnection::peerSeesTheEnd()
{
    QFETCH(bool, destroyed);
    LoopbackPeer server;
    auto connection = std::make_unique<TcpConnection>([] {});
    connection->connectTo(IpAddress(Ipv4Address(INADDR_LOOPBACK)), server.listener.port());
    QTRY_VERIFY(connection->state() == TcpConnection::State::Connected);
    server.accept();
    if (destroyed)
        connection.reset();
    else
        connection->close();
    // A bound for a socket left open, far beyond what a close takes to reach the peer.
    pollfd end{server.accepted, POLLIN, 0};
    QVERIFY2(::poll(&end, 1, 20000) == 1, "the peer saw no end of the stream within 20 s");
    char byte = 0;
    QCOMPARE(::recv(server.accepted, &byte, 1, 0), ssize_t{0});
}

// A connection made again carries nothing of the one before: neither the refusal's error nor
// the bytes that were waiting.
void TestTcpConnection::connectedAgainStartsAfresh()
{
    const IpAddress loopback(Ipv4Address(INADDR_LOOPBACK));
    quint16 closedPort = 0;
    {
        const LoopbackListener gone(1);
        closedPort = gone.port();
    }
    TcpConnection connection([] {});
    connection.connectTo(loopback, closedPort);
    QTRY_VERIFY_WITH_TIMEOUT(connection.state() == TcpConnection::State::Refused, 20000);
    QVERIFY(connection.error().isSet());

    LoopbackPeer first;
    connection.connectTo(loopback, first.listener.port());
    QTRY_VERIFY_WITH_TIMEOUT(connection.state() == TcpConnection::State::Connected, 20000);
    QVERIFY(!connection.error().isSet());
    first.accept();
    first.write();
    QVERIFY(connection.readableWithin(20000));

    LoopbackPeer second;
    connection.connectTo(loopback, second.listener.port());
    QTRY_VERIFY_WITH_TIMEOUT(connection.state() == TcpConnection::State::Connected, 20000);
    QVERIFY(!connection.readable());
}

// Once connected, bytes that come are told by onActivity and readable(), before anything has
// been received.
void TestTcpConnection::bytesAreToldWithoutAReceive()
{
    LoopbackPeer server;
    int activity = 0;
    TcpConnection connection([&] { ++activity; });
    connection.connectTo(IpAddress(Ipv4Address(INADDR_LOOPBACK)), server.listener.port());
    QTRY_VERIFY_WITH_TIMEOUT(connection.state() == TcpConnection::State::Connected, 20000);
    server.accept();
    const int before = activity;
    server.write();
    QTRY_VERIFY_WITH_TIMEOUT(connection.readable(), 20000);
    QVERIFY(activity > before);
}

QTEST_GUILESS_MAIN(TestTcpConnection)
#include "tst_tcpconnection.moc"
