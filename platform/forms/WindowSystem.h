#pragma once

#include "WindowPlacement.h"

#include <memory>

class QWidget;

// The windowing system the application runs on, told by the name of Qt's platform plugin: "xcb"
// (X11), "wayland", "windows", or "offscreen" (the tests).
class WindowSystem
{
public:
    // Where the window goes at its first show on this windowing system.
    static std::unique_ptr<WindowPlacement> placement(QWidget *window);
};
