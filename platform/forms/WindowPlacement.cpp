#include "WindowPlacement.h"

#include "CompositorPlacement.h"
#include "FramedPlacement.h"
#include "XcbPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

std::unique_ptr<WindowPlacement> WindowPlacement::of(QWidget *window)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return std::make_unique<XcbPlacement>(window);
    // Qt's Wayland plugins are "wayland" and "wayland-" followed by the kind of drawing.
    if (platform.startsWith(QLatin1String("wayland")))
        return std::make_unique<CompositorPlacement>();
    // "windows", "offscreen" and any other system that knows a window's frame once it is made.
    return std::make_unique<FramedPlacement>(window);
}

void WindowPlacement::centre(QWidget *window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The platform window knows the frame before the widget hears of it.
    const QWindow *handle = window->windowHandle();
    const QRect frame =
        handle ? window->geometry().marginsAdded(handle->frameMargins()) : window->frameGeometry();
    const int left = std::max(0, screen.x() + (screen.width() - frame.width()) / 2);
    const int top = std::max(0, screen.y() + (screen.height() - frame.height()) / 2);
    if (frame.topLeft() != QPoint(left, top))
        window->move(left, top);
}
