// The connection a fetch leaves behind, over the network in memory: kept open when it may carry
// the next request, and closed as the fetch ends otherwise, whatever ended it.
#include "MemoryNetwork.h"
#include "platform/inet/client/EIdException.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QTest>

class TestKeptConnection : public QObject
{
    Q_OBJECT

private slots:
    void closedUnlessReusable_data();
    void closedUnlessReusable();
};

void TestKeptConnection::closedUnlessReusable_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("open");
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n";
    QTest::newRow("reusable") << head + "\r\npage" << false << 1;
    QTest::newRow("connection-close") << head + "Connection: close\r\n\r\npage" << false << 0;
    QTest::newRow("bytes-past-the-end") << head + "\r\npagemore" << false << 0;
    QTest::newRow("silent-in-the-header-block") << head << true << 0;
    QTest::newRow("silent-in-the-body") << head + "\r\npa" << true << 0;
}

// The server leaves every connection open: what closes one is the client.
void TestKeptConnection::closedUnlessReusable()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, fails);
    QFETCH(int, open);
    MemoryNetwork network({{answer}}, {});
    TIdHTTP http(&network, nullptr, &network);
    bool failed = false;
    try {
        QCOMPARE(http.Get("http://192.0.2.1/"), QByteArray("page"));
    } catch (const EIdException &) {
        failed = true;
    }
    QCOMPARE(failed, fails);
    QCOMPARE(network.open(), open);
}

QTEST_APPLESS_MAIN(TestKeptConnection)
#include "tst_keptconnection.moc"
