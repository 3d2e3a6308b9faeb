/*
 * Passes cookies between client and jar, reading the clock anew at each call so that the jar works
 * with the current time.
 */
#include "TIdCookieManager.h"

#include <QDateTime>

TIdCookieManager::TIdCookieManager(QObject *owner)
    : QObject(owner), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

void TIdCookieManager::take(const QList<QByteArray> &setCookieValues, const Url &url)
{
    m_jar.take(setCookieValues, url, m_clock());
}

QByteArray TIdCookieManager::cookieHeader(const Url &url)
{
    return m_jar.cookieHeader(url, m_clock());
}
