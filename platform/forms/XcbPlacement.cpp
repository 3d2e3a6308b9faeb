#include "XcbPlacement.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

namespace
{

Q_LOGGING_CATEGORY(placementLog, "horoscope.placement", QtWarningMsg)

} // namespace

XcbPlacement::XcbPlacement(QWidget *window) : m_window(window)
{
    m_timer.setInterval(checkEveryMs);
    QObject::connect(&m_timer, &QTimer::timeout, window, [this] { check(); });
}

void XcbPlacement::handle(const QEvent *event)
{
    if (event->type() != QEvent::Show || m_sinceFirstShow.isValid())
        return;
    m_sinceFirstShow.start();
    place();
    m_timer.start();
}

bool XcbPlacement::framed() const
{
    const QWindow *handle = m_window->windowHandle();
    return handle && !handle->frameMargins().isNull();
}

void XcbPlacement::place()
{
    centre(m_window);
    const QPoint client = m_window->geometry().topLeft();
    if (!m_placedAt.contains(client))
        m_placedAt.append(client);
}

void XcbPlacement::check()
{
    if (!m_placedAt.contains(m_window->geometry().topLeft())) {
        qCDebug(placementLog) << m_window->objectName() << "moved to" << m_window->pos()
                              << "by someone else; left there";
        m_timer.stop();
        return;
    }
    if (framed() && !m_sinceFramed.isValid())
        m_sinceFramed.start();
    const bool done = m_sinceFramed.isValid() ? m_sinceFramed.elapsed() > settlingMs
                                              : m_sinceFirstShow.elapsed() > framingMs;
    if (done) {
        qCDebug(placementLog) << m_window->objectName() << "left at" << m_window->pos();
        m_timer.stop();
    }
    place();
}
