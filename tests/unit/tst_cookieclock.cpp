// The cookies of a fetch on the clock the test gives, as the program's are on the system's: a
// cookie of "Max-Age=1" that a redirect sets goes with the request it leads to and with every
// request for one second after it came, and with none after, wherever in a second of the wall
// clock the fetch runs and whether the answers come whole or in pieces.
#include "MemoryNetwork.h"

#include "platform/inet/client/TIdCookieManager.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QTest>

namespace
{

const QByteArray redirect = "HTTP/1.1 302 Found\r\nLocation: /prediction/aries/today\r\n"
                            "Set-Cookie: c=3; Max-Age=1\r\nContent-Length: 0\r\n\r\n";
const QByteArray page = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\npage";

} // namespace

class TestCookieClock : public QObject
{
    Q_OBJECT

private slots:
    void oneSecondCookieLivesOneSecond_data();
    void oneSecondCookieLivesOneSecond();
};

void TestCookieClock::oneSecondCookieLivesOneSecond_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<QList<qsizetype>>("pieces");

    const qint64 second = 1'500'000'000'000;
    for (const auto &[start, name] : {std::pair{second, "on a whole second"},
                                      std::pair{second + 999, "a millisecond before the next"},
                                      std::pair{second + 500, "half way through a second"}}) {
        QTest::addRow("%s, whole", name) << start << QList<qsizetype>();
        QTest::addRow("%s, in pieces", name) << start << QList<qsizetype>{1, 7, 3};
    }
}

void TestCookieClock::oneSecondCookieLivesOneSecond()
{
    QFETCH(qint64, startMs);
    QFETCH(QList<qsizetype>, pieces);

    MemoryNetwork network({{redirect}, {page}}, pieces);
    TIdCookieManager cookies;
    cookies.setClock(network.wallClock(startMs));
    TIdHTTP http(&network, nullptr, &network);
    http.setCookieManager(&cookies);

    QCOMPARE(http.Get("http://127.0.0.1:8080/start"), QByteArray("page"));
    network.pass(999);
    QCOMPARE(http.Get("http://127.0.0.1:8080/prediction/leo/today"), QByteArray("page"));
    network.pass(1);
    QCOMPARE(http.Get("http://127.0.0.1:8080/prediction/leo/today"), QByteArray("page"));

    const QList<MemoryNetwork::Request> &requests = network.requests();
    QCOMPARE(requests.size(), 4);
    QVERIFY(!requests[0].bytes.contains("Cookie:"));
    QVERIFY2(requests[1].bytes.contains("\r\nCookie: c=3\r\n"), requests[1].bytes);
    QVERIFY2(requests[2].bytes.contains("\r\nCookie: c=3\r\n"), requests[2].bytes);
    QVERIFY2(!requests[3].bytes.contains("Cookie:"), requests[3].bytes);
}

QTEST_GUILESS_MAIN(TestCookieClock)
#include "tst_cookieclock.moc"
