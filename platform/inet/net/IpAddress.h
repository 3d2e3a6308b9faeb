#pragma once

#include "Ipv4Address.h"

#include <QByteArray>

#include <array>

// An IPv4 or an IPv6 address, as a connection is made to it: its bytes in network order (an
// IPv4 address in the first four).
class IpAddress
{
public:
    enum class Family { V4, V6 };

    explicit IpAddress(Ipv4Address address);
    static IpAddress v6(const std::array<quint8, 16> &bytes);

    Family family() const { return m_family; }
    const std::array<quint8, 16> &bytes() const { return m_bytes; }
    // The dotted IPv4 form, or the shortest IPv6 form of RFC 5952 in brackets, followed by
    // ':' and the port: "127.0.0.1:80", "[::1]:80".
    QByteArray withPort(int port) const;

    bool operator==(const IpAddress &other) const = default;

private:
    IpAddress(Family family, const std::array<quint8, 16> &bytes) : m_family(family), m_bytes(bytes)
    {
    }
    QByteArray v6Text() const;

    Family m_family;
    std::array<quint8, 16> m_bytes;
};
