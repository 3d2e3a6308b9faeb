// The connection attempts to a host's addresses, over the network in memory: the order of the
// attempts, the 250 ms between them, the first connection made taken and the others closed,
// every address failing, and the log naming each address and why it was left.
#include "HttpLogCapture.h"
#include "MemoryNetwork.h"

#include "platform/inet/client/EIdException.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QTest>

using Reach = MemoryNetwork::Reach;

class TestConnectionRace : public QObject
{
    Q_OBJECT

private slots:
    void attempts_data();
    void attempts();
    void dottedHostIsOneAddress();
    void logNamesEachAddressAndWhyItWasLeft();
    void madeConnectionThatEndsTriesNoOtherAddress_data();
    void madeConnectionThatEndsTriesNoOtherAddress();
    void keptConnectionIsUsedWithoutARace();
};

namespace
{

const QByteArray page = "the page";
const int attemptLimitMs = 1000;

MemoryNetwork::Answer answer()
{
    return {"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" +
            page};
}

// Addresses written as the rows name them: "4a" is 192.0.2.1, "4b" 192.0.2.2, "6a"
// 2001:db8::1 and so on.
IpAddress address(const QString &name)
{
    const int last = name.at(1).toLatin1() - 'a' + 1;
    if (name.at(0) == u'4')
        return IpAddress(Ipv4Address(0xC0000200u + static_cast<quint32>(last)));
    std::array<quint8, 16> bytes{0x20, 0x01, 0x0d, 0xb8};
    bytes[15] = static_cast<quint8>(last);
    return IpAddress::v6(bytes);
}

// A row's network: each address a name with a reach after it ("6a-" refuses, "6a?" never
// answers, "6a" answers).
struct Host {
    QList<IpAddress> addresses;
    QList<std::pair<IpAddress, Reach>> reach;
};

Host host(const QStringList &written)
{
    Host out;
    for (const QString &text : written) {
        const IpAddress a = address(text.left(2));
        out.addresses.append(a);
        if (text.endsWith(u'-'))
            out.reach.append({a, Reach::Refuses});
        else if (text.endsWith(u'?'))
            out.reach.append({a, Reach::Silent});
    }
    return out;
}

struct Outcome {
    QByteArray body;
    std::optional<FetchError> failure;
    // The connections that exist at the fetch's end.
    int open = 0;
};

Outcome fetch(MemoryNetwork &network, const QByteArray &url)
{
    TIdHTTP http(&network, nullptr, &network);
    HttpSettings settings;
    settings.connectLimitMs = attemptLimitMs;
    http.setSettings(settings);
    Outcome outcome;
    try {
        outcome.body = http.Get(url);
    } catch (const EIdException &failure) {
        outcome.failure = failure.kind();
    }
    outcome.open = network.open();
    return outcome;
}

// An attempt as the rows write it: the address and port, '@', and when it began.
QString attemptText(const IpAddress &address, qint64 atMs)
{
    return QString::fromLatin1(address.withPort(80)) + '@' + QString::number(atMs);
}

QStringList attemptsOf(const MemoryNetwork &network)
{
    QStringList out;
    for (const MemoryNetwork::Attempt &attempt : network.attempts())
        out << attemptText(attempt.address, attempt.atMs);
    return out;
}

QString at(const QString &name, int ms)
{
    return attemptText(address(name), ms);
}

} // namespace

void TestConnectionRace::attempts_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("endsAtMs");

    const int none = -1;
    QTest::newRow("the-first-that-answers-is-the-only-one-tried")
        << QStringList{"6a", "4a"} << QStringList{at("6a", 0)} << true << none << 0;
    // The families alternate from the resolver's first, its order kept within each; a refusal
    // starts the next attempt at once.
    QTest::newRow("families-alternate-from-the-first-ones")
        << QStringList{"6a-", "6b-", "6c-", "4a-", "4b"}
        << QStringList{at("6a", 0), at("4a", 0), at("6b", 0), at("4b", 0)} << true << none << 0;
    QTest::newRow("ipv4-first-when-the-resolver-puts-it-first")
        << QStringList{"4a-", "4b-", "6a-", "6b"}
        << QStringList{at("4a", 0), at("6a", 0), at("4b", 0), at("6b", 0)} << true << none << 0;
    QTest::newRow("one-family-keeps-the-resolver-order")
        << QStringList{"4b-", "4a"} << QStringList{at("4b", 0), at("4a", 0)} << true << none << 0;
    // An address that does not answer is joined by the next one 250 ms after it began.
    QTest::newRow("a-silent-address-is-joined-after-250-ms")
        << QStringList{"6a?", "4a"} << QStringList{at("6a", 0), at("4a", 250)} << true << none
        << 250;
    QTest::newRow("two-silent-addresses-then-one-that-answers")
        << QStringList{"6a?", "4a?", "6b"} << QStringList{at("6a", 0), at("4a", 250), at("6b", 500)}
        << true << none << 500;
    // A refusal while an earlier attempt still waits starts the next at once.
    QTest::newRow("a-refusal-beside-a-silent-attempt-starts-the-next-at-once")
        << QStringList{"6a?", "4a-", "6b"} << QStringList{at("6a", 0), at("4a", 250), at("6b", 250)}
        << true << none << 250;
    QTest::newRow("every-address-refuses")
        << QStringList{"6a-", "4a-"} << QStringList{at("6a", 0), at("4a", 0)} << false
        << int(FetchError::Connect) << 0;
    // Each attempt has its own limit: the last is given up 1000 ms after it began.
    QTest::newRow("every-address-silent")
        << QStringList{"6a?", "4a?"} << QStringList{at("6a", 0), at("4a", 250)} << false
        << int(FetchError::TimeLimit) << 1250;
    QTest::newRow("silent-then-refused-fails-as-the-last-did")
        << QStringList{"6a?", "4a-"} << QStringList{at("6a", 0), at("4a", 250)} << false
        << int(FetchError::TimeLimit) << 1000;
}

void TestConnectionRace::attempts()
{
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, attempts);
    QFETCH(bool, fetched);
    QFETCH(int, failure);
    QFETCH(int, endsAtMs);
    MemoryNetwork network({answer()}, {});
    const Host named = host(addresses);
    network.setAddresses("forecast.test", named.addresses);
    for (const auto &[a, reach] : named.reach)
        network.setReach(a, reach);
    const Outcome outcome = fetch(network, "http://forecast.test/");
    QCOMPARE(attemptsOf(network), attempts);
    QCOMPARE(outcome.body, fetched ? page : QByteArray());
    QCOMPARE(outcome.failure ? int(*outcome.failure) : -1, failure);
    // Every attempt is closed by the fetch's end but the connection made, kept for the next.
    QCOMPARE(outcome.open, fetched ? 1 : 0);
    QCOMPARE(network.clockMs(), endsAtMs);
}

void TestConnectionRace::dottedHostIsOneAddress()
{
    MemoryNetwork network({answer()}, {});
    network.setReach(address("4a"), Reach::Refuses);
    const Outcome outcome = fetch(network, "http://192.0.2.1/");
    QCOMPARE(attemptsOf(network), QStringList{at("4a", 0)});
    QCOMPARE(outcome.failure, std::optional(FetchError::Connect));
}

// Another address is tried only while a connection is being made: once one is made, a reset or a
// close before the answer fails the fetch at once, as in curl, for the request may have reached
// the server.
void TestConnectionRace::madeConnectionThatEndsTriesNoOtherAddress_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("failure");
    QTest::newRow("reset") << int(MemoryNetwork::Answer::End::Resets) << int(FetchError::Reset);
    QTest::newRow("closed") << int(MemoryNetwork::Answer::End::Closes) << int(FetchError::Protocol);
}

void TestConnectionRace::madeConnectionThatEndsTriesNoOtherAddress()
{
    QFETCH(int, end);
    QFETCH(int, failure);
    MemoryNetwork network({{{}, static_cast<MemoryNetwork::Answer::End>(end)}}, {});
    network.setAddresses("forecast.test", host({"6a", "4a"}).addresses);
    const Outcome outcome = fetch(network, "http://forecast.test/");
    QCOMPARE(attemptsOf(network), QStringList{at("6a", 0)});
    QCOMPARE(outcome.failure ? int(*outcome.failure) : -1, failure);
}

// The connection kept from the last fetch serves the next one alone: no other address is raced
// beside it, and a request that fails on it fails the fetch, never repeated.
void TestConnectionRace::keptConnectionIsUsedWithoutARace()
{
    MemoryNetwork network({answer(), {{}, MemoryNetwork::Answer::End::Resets}}, {});
    network.setAddresses("forecast.test", host({"6a", "4a"}).addresses);
    TIdHTTP http(&network, nullptr, &network);
    QCOMPARE(http.Get("http://forecast.test/"), page);
    QVERIFY_THROWS_EXCEPTION(EIdException, http.Get("http://forecast.test/"));
    QCOMPARE(attemptsOf(network), QStringList{at("6a", 0)});
    QCOMPARE(network.requests().size(), 2);
}

void TestConnectionRace::logNamesEachAddressAndWhyItWasLeft()
{
    MemoryNetwork network({answer()}, {});
    const Host named = host({"6a?", "4a-", "6b"});
    network.setAddresses("forecast.test", named.addresses);
    for (const auto &[a, reach] : named.reach)
        network.setReach(a, reach);
    const HttpLogCapture log;
    const Outcome outcome = fetch(network, "http://forecast.test/");
    const QStringList messages = log.messages();
    QCOMPARE(outcome.body, page);
    const QString a = QString::fromLatin1(address("6a").withPort(80));
    const QString b = QString::fromLatin1(address("4a").withPort(80));
    const QString c = QString::fromLatin1(address("6b").withPort(80));
    QCOMPARE(messages.mid(0, 6), (QStringList{
                                     "connecting to " + a,
                                     "connecting to " + b,
                                     b + " left: refused, refused in memory",
                                     "connecting to " + c,
                                     "connected to " + c,
                                     a + " left: another address answered first",
                                 }));
}

QTEST_APPLESS_MAIN(TestConnectionRace)
#include "tst_connectionrace.moc"
