#include "ScreenCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void ScreenCentring::handle(QWidget *window, const QEvent *event)
{
    if (m_done)
        return;
    if (event->type() == QEvent::Show)
        centre(window);
    if (event->type() == QEvent::WindowActivate) {
        centre(window);
        m_done = true;
    }
}

void ScreenCentring::centre(QWidget *window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window->frameGeometry();
    const int left = std::max(0, screen.x() + (screen.width() - frame.width()) / 2);
    const int top = std::max(0, screen.y() + (screen.height() - frame.height()) / 2);
    window->move(left, top);
}
