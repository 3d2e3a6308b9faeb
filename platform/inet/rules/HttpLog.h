#pragma once

#include <QLoggingCategory>

// The HTTP client's log: requests, status lines, redirects, connection attempts and failures,
// at the info level, which is off unless QT_LOGGING_RULES turns on "horoscope.http".
Q_DECLARE_LOGGING_CATEGORY(httpLog)
