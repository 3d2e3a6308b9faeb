// How an address is written in the log: the dotted IPv4 form, and the shortest IPv6 form of
// RFC 5952 section 4 in brackets, each with its port.
#include "platform/inet/net/IpAddress.h"

#include <QTest>

// Checks the written form of a table of addresses, each row pairing an address with the exact text
// expected for port 80. Qt Test calls withPort_data() to fill the table, then withPort() once for
// each row. The IPv6 rows go through the helper v6(), which takes eight 16-bit groups, so a row
// reads like the address it stands for.
class TestIpAddress : public QObject
{
    Q_OBJECT

private slots:
    void withPort_data();
    void withPort();
};

namespace
{

IpAddress v6(const std::array<quint16, 8> &groups)
{
    // The high byte of a group goes first: 0x2001 in group 0 becomes bytes[0] = 0x20 and bytes[1]
    // = 0x01.
    std::array<quint8, 16> bytes{};
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[2 * i] = static_cast<quint8>(groups[i] >> 8);
        bytes[2 * i + 1] = static_cast<quint8>(groups[i] & 0xFF);
    }
    return IpAddress::v6(bytes);
}

} // namespace

void TestIpAddress::withPort_data()
{
    QTest::addColumn<IpAddress>("address");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("ipv4") << IpAddress(Ipv4Address(0xC0000201u)) << QByteArray("192.0.2.1:80");
    QTest::newRow("loopback") << v6({0, 0, 0, 0, 0, 0, 0, 1}) << QByteArray("[::1]:80");
    QTest::newRow("all-zero") << v6({0, 0, 0, 0, 0, 0, 0, 0}) << QByteArray("[::]:80");
    QTest::newRow("zeros-at-the-end")
        << v6({0x2001, 0xdb8, 0, 0, 0, 0, 0, 0}) << QByteArray("[2001:db8::]:80");
    // Of the two zero runs, groups 1-2 and groups 4-6, the longer becomes the double colon and the
    // other stays 0:0.
    QTest::newRow("the-longest-run")
        << v6({1, 0, 0, 2, 0, 0, 0, 3}) << QByteArray("[1:0:0:2::3]:80");
    QTest::newRow("the-first-of-equal-runs")
        << v6({1, 0, 0, 2, 0, 0, 3, 4}) << QByteArray("[1::2:0:0:3:4]:80");
    QTest::newRow("one-zero-group-kept")
        << v6({0x2001, 0xdb8, 0, 1, 1, 1, 1, 1}) << QByteArray("[2001:db8:0:1:1:1:1:1]:80");
    QTest::newRow("lower-case-without-leading-zeros")
        << v6({0x2001, 0xDB8, 0xABCD, 0x12, 0, 0, 0, 0x1})
        << QByteArray("[2001:db8:abcd:12::1]:80");
}

void TestIpAddress::withPort()
{
    QFETCH(IpAddress, address);
    QFETCH(QByteArray, text);
    QCOMPARE(address.withPort(80), text);
}

QTEST_APPLESS_MAIN(TestIpAddress)
#include "tst_ipaddress.moc"
