// The window's events while a page keeps coming without a pause: the client runs them between
// two receives once its setting's time has passed since they last ran, on the network's own
// clock, and ends the fetch when the window is closed or the application quits meanwhile; and
// such a turn over the application's real events.
#include "MemoryNetwork.h"

#include "platform/inet/client/EIdException.h"
#include "platform/inet/client/TIdAntiFreeze.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

namespace
{

const QByteArray url = "http://127.0.0.1:8080/prediction/aries/today";

// A page of 40 KiB; the network gives its answer in pieces of 1 KiB, the header block first.
QByteArray body()
{
    return QByteArray(40 * 1024, 'x');
}

QByteArray answer()
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body().size()) + "\r\n\r\n" +
           body();
}

// The memory network, noting on its clock when the client ran the window's events, in a wait
// or in a turn, and doing in each turn what the test asks.
class WatchedNetwork : public MemoryNetwork
{
public:
    WatchedNetwork() : MemoryNetwork({{answer()}}, {1024}) {}

    WaitEnd waitUntil(const std::function<bool()> &done, int timeoutMs) override
    {
        eventsAt.append(clockMs());
        return MemoryNetwork::waitUntil(done, timeoutMs);
    }
    WaitEnd runEvents() override
    {
        eventsAt.append(clockMs());
        ++turns;
        return turn ? turn() : MemoryNetwork::runEvents();
    }

    QList<qint64> eventsAt;
    int turns = 0;
    std::function<WaitEnd()> turn;
};

} // namespace

class TestEventTurns : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eventsRunWhileDataKeepsComing_data();
    void eventsRunWhileDataKeepsComing();
    void fetchEndsWhenAbandonedInATurn_data();
    void fetchEndsWhenAbandonedInATurn();
    void turnDeliversTheEventsWaiting();
    void turnEndsWhenTheApplicationQuits();

private:
    TIdAntiFreeze m_antiFreeze;
    std::unique_ptr<WatchedNetwork> m_network;
    std::unique_ptr<TIdHTTP> m_http;
};

void TestEventTurns::init()
{
    m_network = std::make_unique<WatchedNetwork>();
    m_http = std::make_unique<TIdHTTP>(m_network.get(), nullptr, m_network.get());
}

void TestEventTurns::cleanup()
{
    m_http.reset();
    m_network.reset();
}

void TestEventTurns::eventsRunWhileDataKeepsComing_data()
{
    QTest::addColumn<int>("pieceMs");
    QTest::addColumn<int>("eventTurnMs");
    QTest::newRow("a piece every 10 ms, events every 50") << 10 << 50;
    QTest::newRow("every piece later than the events are due") << 60 << 50;
    QTest::newRow("events after every receive") << 1 << 0;
}

void TestEventTurns::eventsRunWhileDataKeepsComing()
{
    QFETCH(int, pieceMs);
    QFETCH(int, eventTurnMs);
    m_network->setPieceMs(pieceMs);
    HttpSettings settings;
    settings.eventTurnMs = eventTurnMs;
    m_http->setSettings(settings);
    QCOMPARE(m_http->Get(url), body());
    // Every piece arrived while the client watched its socket alone: only the turns ran the
    // window's events once the request was sent.
    QVERIFY(m_network->turns > 0);
    QList<qint64> times = m_network->eventsAt;
    times.prepend(0);
    times.append(m_network->clockMs());
    qint64 longest = 0;
    for (qsizetype i = 1; i < times.size(); ++i)
        longest = std::max(longest, times.at(i) - times.at(i - 1));
    // The window stands still for the time between turns and the piece that comes after it.
    QVERIFY2(longest <= eventTurnMs + pieceMs, qPrintable(QString::number(longest)));
}

void TestEventTurns::fetchEndsWhenAbandonedInATurn_data()
{
    QTest::addColumn<bool>("quitting");
    QTest::newRow("the window closed") << false;
    QTest::newRow("the application quitting") << true;
}

void TestEventTurns::fetchEndsWhenAbandonedInATurn()
{
    QFETCH(bool, quitting);
    m_network->setPieceMs(10);
    m_network->turn = [&] {
        if (quitting)
            return WaitEnd::Quitting;
        m_http->abort();
        return WaitEnd::Done;
    };
    FetchError kind = FetchError::Busy;
    try {
        m_http->Get(url);
    } catch (const EIdException &failure) {
        kind = failure.kind();
    }
    QCOMPARE(kind, FetchError::Abandoned);
    QCOMPARE(m_network->turns, 1);
    QVERIFY(!m_http->busy());
}

void TestEventTurns::turnDeliversTheEventsWaiting()
{
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    QCOMPARE(m_antiFreeze.runEvents(), WaitEnd::Done);
    QVERIFY(delivered);
}

void TestEventTurns::turnEndsWhenTheApplicationQuits()
{
    // As in the program: the turn runs inside the application's own loop, and an event handled
    // in the turn quits the application.
    std::optional<WaitEnd> ended;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(); });
        ended = m_antiFreeze.runEvents();
    });
    QCoreApplication::exec();
    QCOMPARE(ended.value_or(WaitEnd::Done), WaitEnd::Quitting);
}

QTEST_GUILESS_MAIN(TestEventTurns)
#include "tst_eventturns.moc"
