// IPv4 address literals in URLs: which text is read as an address, and how an address is
// written in messages.
#include "platform/inet/net/Ipv4Address.h"

#include <QTest>

// Feeds texts to Ipv4Address::parse() and checks whether each is accepted and, if so, its number
// and the text written back. Qt Test fills the table from parse_data(), then runs parse() once for
// each row. In rows for refused text, the 0 and the empty array only fill their columns.
class TestIpv4Address : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestIpv4Address::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("loopback") << QByteArray("127.0.0.1") << true << 0x7F000001u
                              << QByteArray("127.0.0.1");
    QTest::newRow("any") << QByteArray("0.0.0.0") << true << 0u << QByteArray("0.0.0.0");
    QTest::newRow("broadcast") << QByteArray("255.255.255.255") << true << 0xFFFFFFFFu
                               << QByteArray("255.255.255.255");
    // Four different parts reveal a wrong byte order: the first part is the highest byte, so
    // reading them backwards would give 0x04030201.
    QTest::newRow("each-part-in-its-place")
        << QByteArray("1.2.3.4") << true << 0x01020304u << QByteArray("1.2.3.4");
    // Some resolvers read 010 as octal 8, others as 10, so the row expects no address.
    QTest::newRow("leading-zero-left-to-the-resolver")
        << QByteArray("010.0.0.1") << false << 0u << QByteArray();
    QTest::newRow("zero-part") << QByteArray("10.0.0.0") << true << 0x0A000000u
                               << QByteArray("10.0.0.0");
    QTest::newRow("part-above-255") << QByteArray("256.0.0.1") << false << 0u << QByteArray();
    // The first part is only 1 in value, so its length is what rules it out, not its size as with
    // 256.
    QTest::newRow("four-digits") << QByteArray("0001.2.3.4") << false << 0u << QByteArray();
    QTest::newRow("three-parts") << QByteArray("127.0.1") << false << 0u << QByteArray();
    QTest::newRow("five-parts") << QByteArray("1.2.3.4.5") << false << 0u << QByteArray();
    QTest::newRow("empty-part") << QByteArray("1..3.4") << false << 0u << QByteArray();
    QTest::newRow("trailing-dot") << QByteArray("1.2.3.4.") << false << 0u << QByteArray();
    QTest::newRow("sign") << QByteArray("1.2.3.-4") << false << 0u << QByteArray();
    QTest::newRow("port") << QByteArray("1.2.3.4:80") << false << 0u << QByteArray();
    QTest::newRow("blank") << QByteArray(" 1.2.3.4") << false << 0u << QByteArray();
    QTest::newRow("host-name") << QByteArray("horoscope.example") << false << 0u << QByteArray();
    QTest::newRow("digits-then-name") << QByteArray("1.2.3.example") << false << 0u << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << 0u << QByteArray();
}

void TestIpv4Address::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(quint32, value);
    QFETCH(QByteArray, written);
    const auto address = Ipv4Address::parse(text);
    // A mismatch ends the row here, so below this line an address is present exactly when the row
    // expects one.
    QCOMPARE(address.has_value(), valid);
    // Refused rows end here, before the empty optional would be dereferenced.
    if (!address)
        return;
    QCOMPARE(address->value(), value);
    QCOMPARE(address->toText(), written);
}

QTEST_APPLESS_MAIN(TestIpv4Address)
#include "tst_ipv4address.moc"
