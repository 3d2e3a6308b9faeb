#include "Ipv4Address.h"

#include <algorithm>

std::optional<Ipv4Address> Ipv4Address::parse(QByteArrayView text)
{
    quint32 value = 0;
    int parts = 0;
    qsizetype at = 0;
    while (parts < 4) {
        if (parts > 0) {
            if (at == text.size() || text.at(at) != '.')
                return std::nullopt;
            ++at;
        }
        const qsizetype start = at;
        quint32 part = 0;
        while (at < text.size() && at - start < 3 && text.at(at) >= '0' && text.at(at) <= '9')
            part = part * 10 + static_cast<quint32>(text.at(at++) - '0');
        // A leading zero is left to the resolver, which may read the number as octal.
        const bool leadingZero = at - start > 1 && text.at(start) == '0';
        if (at == start || part > 255 || leadingZero)
            return std::nullopt;
        value = value << 8 | part;
        ++parts;
    }
    if (at != text.size())
        return std::nullopt;
    return Ipv4Address(value);
}

bool Ipv4Address::isNumeric(QByteArrayView host)
{
    return !host.isEmpty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.';
    });
}

QByteArray Ipv4Address::toText() const
{
    QByteArray text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift < 24)
            text += '.';
        text += QByteArray::number((m_value >> shift) & 0xFF);
    }
    return text;
}
