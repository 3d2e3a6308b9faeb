/*
 * Centres the window at its first show, then again on each timer tick until it has settled or
 * turns up at a place that place() did not record. Each tick compares the position before centring
 * again, or a move by someone else would be overwritten unseen.
 */
#include "XcbPlacement.h"

#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

namespace
{

Q_LOGGING_CATEGORY(placementLog, "horoscope.placement", QtWarningMsg)

} // namespace

XcbPlacement::XcbPlacement(QWidget *window) : WindowPlacement(window)
{
    m_timer.setInterval(checkEveryMs);
    QObject::connect(&m_timer, &QTimer::timeout, window, [this] { check(); });
}

void XcbPlacement::firstShown()
{
    m_sinceFirstShow.start();
    place();
    m_timer.start();
}

bool XcbPlacement::framed() const
{
    const QWindow *handle = window()->windowHandle();
    return handle && !handle->frameMargins().isNull();
}

void XcbPlacement::place()
{
    centre();
    const QPoint client = window()->geometry().topLeft();
    // Earlier places stay listed: a newly known frame shifts the centre, and a late answer may
    // still report an old place.
    if (!m_placedAt.contains(client))
        m_placedAt.append(client);
}

void XcbPlacement::check()
{
    if (!m_placedAt.contains(window()->geometry().topLeft())) {
        qCDebug(placementLog) << window()->objectName() << "moved to" << window()->pos()
                              << "by someone else; left there";
        m_timer.stop();
        return;
    }
    if (framed() && !m_sinceFramed.isValid())
        m_sinceFramed.start();
    // With the frame first seen at 200 ms, checking ends at the first tick past 1700 ms.
    const bool done = m_sinceFramed.isValid() ? m_sinceFramed.elapsed() > settlingMs
                                              : m_sinceFirstShow.elapsed() > framingMs;
    if (done) {
        qCDebug(placementLog) << window()->objectName() << "left at" << window()->pos();
        m_timer.stop();
    }
    // Also runs on the last tick, after the timer has stopped.
    place();
}
