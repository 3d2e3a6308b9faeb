#include "WindowSystem.h"

#include "CompositorPlacement.h"
#include "FramedPlacement.h"
#include "XcbPlacement.h"

#include <QGuiApplication>

std::unique_ptr<WindowPlacement> WindowSystem::placement(QWidget *window)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return std::make_unique<XcbPlacement>(window);
    // Qt's Wayland plugins are "wayland" and "wayland-" followed by the kind of drawing.
    if (platform.startsWith(QLatin1String("wayland")))
        return std::make_unique<CompositorPlacement>(window);
    // "windows", "offscreen" and any other system that knows a window's frame once it is made.
    return std::make_unique<FramedPlacement>(window);
}
