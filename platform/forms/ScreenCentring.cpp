#include "ScreenCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

ScreenCentring::ScreenCentring(QWidget *window) : m_window(window)
{
    m_timer.setInterval(checkEveryMs);
    QObject::connect(&m_timer, &QTimer::timeout, window, [this] { check(); });
}

void ScreenCentring::beforeMade()
{
    centre(m_window);
}

void ScreenCentring::handle(const QEvent *event)
{
    if (event->type() != QEvent::Show || m_sinceFirstShow.isValid())
        return;
    m_sinceFirstShow.start();
    centre(m_window);
    m_timer.start();
}

void ScreenCentring::check()
{
    if (m_sinceFirstShow.elapsed() > settlingMs)
        m_timer.stop();
    centre(m_window);
}

void ScreenCentring::centre(QWidget *window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The platform window knows the frame before the widget hears of it.
    const QWindow *handle = window->windowHandle();
    const QRect frame =
        handle ? window->geometry().marginsAdded(handle->frameMargins()) : window->frameGeometry();
    const int left = std::max(0, screen.x() + (screen.width() - frame.width()) / 2);
    const int top = std::max(0, screen.y() + (screen.height() - frame.height()) / 2);
    if (frame.topLeft() == QPoint(left, top))
        return;
    if (handle)
        window->move(left, top);
    else
        // A window not yet made has no frame: its client area goes where the frame would.
        window->setGeometry(QRect(QPoint(left, top), window->size()));
}
