#include "XcbPlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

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

QMargins XcbPlacement::margins() const
{
    const QWindow *handle = m_window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void XcbPlacement::place()
{
    centre(m_window);
    m_placedAt = m_window->pos();
    m_placedWith = margins();
}

// A window whose frame is unchanged and which is no longer where it was put has been moved by
// someone else; one whose frame has become known is centred by it a last time.
void XcbPlacement::check()
{
    const QMargins now = margins();
    if (now == m_placedWith && m_window->pos() != m_placedAt) {
        m_timer.stop();
        return;
    }
    if (!now.isNull() || m_sinceFirstShow.elapsed() > settlingMs)
        m_timer.stop();
    place();
}
