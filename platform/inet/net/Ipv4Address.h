#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// An IPv4 address, kept as a number in host byte order.
class Ipv4Address
{
public:
    explicit Ipv4Address(quint32 value) : m_value(value) {}

    // Four decimal numbers of 0 to 255 joined by dots ("127.0.0.1"), each of one to three
    // digits and without a leading zero; nothing for any other text, which the resolver is
    // left to read.
    static std::optional<Ipv4Address> parse(QByteArrayView text);
    // Whether a host is written in digits and dots alone, as a resolver reads as an address in
    // one of its forms ("127.1", "0177.0.0.1") and never as a name.
    static bool isNumeric(QByteArrayView host);

    quint32 value() const { return m_value; }
    // The dotted form, as parse reads it.
    QByteArray toText() const;

private:
    quint32 m_value;
};
