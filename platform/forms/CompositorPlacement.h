#pragma once

#include "WindowPlacement.h"

// The placement under a Wayland compositor, which places every window itself and lets no program
// place one: the program's windows are left where the compositor puts them, and a message box,
// which belongs to the window it is shown from, is placed over that window.
class CompositorPlacement : public WindowPlacement
{
public:
    explicit CompositorPlacement(QWidget *window) : WindowPlacement(window) {}

private:
    void firstShown() override {}
};
