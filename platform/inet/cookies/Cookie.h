#pragma once

#include <QByteArray>

#include <optional>

// One stored cookie.
struct Cookie {
    QByteArray name;
    QByteArray value;
    // The host it came from (host-only) or the domain its "domain" attribute named.
    QByteArray domain;
    bool hostOnly = true;
    QByteArray path;
    // Milliseconds since 1970 UTC; none for a cookie that lives as long as the program.
    std::optional<qint64> expiry;
    bool secure = false;
    // Order of arrival, for cookies of equal path.
    quint64 created = 0;
};
