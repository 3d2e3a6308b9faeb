#pragma once

#include "WindowPlacement.h"

// The placement under a Wayland compositor, which places every window itself and lets no program
// place one: the program's windows are left where the compositor puts them, and a message box,
// made a child of the main window, is placed over it.
class CompositorPlacement : public WindowPlacement
{
public:
    void handle(const QEvent *) override {}
    bool places() const override { return false; }
};
