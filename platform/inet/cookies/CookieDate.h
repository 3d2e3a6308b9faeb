#pragma once

#include <QByteArrayView>

#include <optional>

// The cookie date format of RFC 6265, section 5.1.1, which takes the many date forms that
// servers send in "expires".
class CookieDate
{
public:
    // Seconds since 1970-01-01 00:00:00 UTC, or nothing when the text holds no valid date.
    static std::optional<qint64> parse(QByteArrayView text);
};
