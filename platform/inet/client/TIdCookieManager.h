#pragma once

#include "platform/inet/cookies/CookieJar.h"

#include <QObject>

#include <functional>

// The cookie store of the HTTP client: the jar, kept in memory for the owner's lifetime, and
// the clock it is read against.
class TIdCookieManager : public QObject
{
    Q_OBJECT

public:
    // Milliseconds since 1970 UTC.
    using Clock = std::function<qint64()>;

    explicit TIdCookieManager(QObject *owner = nullptr);

    // The system's clock unless another is given: the tests give the one their network runs on.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void take(const QList<QByteArray> &setCookieValues, const Url &url);
    QByteArray cookieHeader(const Url &url);
    const CookieJar &jar() const { return m_jar; }

private:
    CookieJar m_jar;
    Clock m_clock;
};
