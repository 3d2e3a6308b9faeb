/*
 * Hands the window's first show, and no later one, to the subclass, and holds the centring it can
 * use.
 */
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void WindowPlacement::handle(const QEvent *event)
{
    if (event->type() != QEvent::Show || m_shown)
        return;
    // Set before the call, so a show event arriving during firstShown() does not start it again.
    m_shown = true;
    firstShown();
}

void WindowPlacement::centre() const
{
    QWidget *window = m_window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The platform window knows the frame before the widget hears of it.
    const QWindow *handle = window->windowHandle();
    const QRect frame =
        handle ? window->geometry().marginsAdded(handle->frameMargins()) : window->frameGeometry();
    // A frame 2000 wide on a 1920 wide screen at x 0 gives 0 + (-80) / 2 = -40, raised to 0.
    const int left = std::max(0, screen.x() + (screen.width() - frame.width()) / 2);
    const int top = std::max(0, screen.y() + (screen.height() - frame.height()) / 2);
    if (frame.topLeft() != QPoint(left, top))
        window->move(left, top);
}
