#pragma once

#include "WindowPlacement.h"

// The placement where a window's frame is known as soon as the window is made (Windows, and
// Qt's offscreen platform, which draws none): the window is centred once, at its first show.
class FramedPlacement : public WindowPlacement
{
public:
    explicit FramedPlacement(QWidget *window) : WindowPlacement(window) {}

private:
    void firstShown() override { centre(); }
};
