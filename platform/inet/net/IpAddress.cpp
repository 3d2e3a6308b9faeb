/*
 * Keeps an address of either family as bytes in network order and writes it as text with a port,
 * IPv6 in brackets so that its colons stand apart from the port's.
 */
#include "IpAddress.h"

IpAddress::IpAddress(Ipv4Address address) : m_family(Family::V4), m_bytes{}
{
    // Highest byte first: 0x01020304 fills 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i)
        m_bytes[static_cast<std::size_t>(i)] = static_cast<quint8>(address.value() >> (24 - 8 * i));
}

IpAddress IpAddress::v6(const std::array<quint8, 16> &bytes)
{
    return IpAddress(Family::V6, bytes);
}

QByteArray IpAddress::withPort(int port) const
{
    const QByteArray host =
        m_family == Family::V4 ? Ipv4Address(quint32{m_bytes[0]} << 24 | quint32{m_bytes[1]} << 16 |
                                             quint32{m_bytes[2]} << 8 | m_bytes[3])
                                     .toText()
                               : '[' + v6Text() + ']';
    return host + ':' + QByteArray::number(port);
}

// Eight groups in hexadecimal without leading zeros, the longest run of two or more zero
// groups (the first of equal runs) written "::".
QByteArray IpAddress::v6Text() const
{
    std::array<int, 8> groups{};
    for (std::size_t i = 0; i < 8; ++i)
        groups[i] = m_bytes[2 * i] << 8 | m_bytes[2 * i + 1];
    int runStart = -1;
    // Starts at 1 so that a lone zero group is written as 0; a later run must be longer to win.
    int runLength = 1;
    for (int i = 0, run = 0; i < 8; ++i) {
        run = groups[static_cast<std::size_t>(i)] == 0 ? run + 1 : 0;
        if (run > runLength) {
            runLength = run;
            runStart = i - run + 1;
        }
    }
    QByteArray text;
    for (int i = 0; i < 8; ++i) {
        if (i == runStart) {
            text += "::";
            // The loop's own step passes the run's last group: groups 1 0 0 2 0 0 3 4 give
            // 1::2:0:0:3:4.
            i += runLength - 1;
            continue;
        }
        if (!text.isEmpty() && !text.endsWith(':'))
            text += ':';
        text += QByteArray::number(groups[static_cast<std::size_t>(i)], 16);
    }
    return text;
}
