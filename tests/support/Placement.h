#pragma once

#include "platform/forms/CompositorPlacement.h"
#include "platform/forms/WindowSystem.h"

// Whether the program places its windows on this windowing system: everywhere but under a
// Wayland compositor, which places them itself.
inline bool programPlacesWindows(QWidget *window)
{
    return dynamic_cast<CompositorPlacement *>(WindowSystem::placement(window).get()) == nullptr;
}
