#pragma once

class QEvent;
class QWidget;

// Centres a window on the primary screen when it is first shown: the whole frame, with a left
// or top that would be negative set to 0. Under X11 the frame is known only once the window
// manager has framed and activated the window, so the client area is centred at the first
// show and the frame again at the first activation.
class ScreenCentring
{
public:
    // To be called by the window for each of its events, after its own handling.
    void handle(QWidget *window, const QEvent *event);

    static void centre(QWidget *window);

private:
    bool m_done = false;
};
