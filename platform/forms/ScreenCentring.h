#pragma once

#include <QElapsedTimer>
#include <QTimer>

class QEvent;
class QWidget;

// Centres a window on the primary screen when it is first shown: the whole frame, with a left
// or top that would be negative set to 0. Under X11 the frame is known only once the window
// manager has framed the window, which a busy window manager does well after the first show
// and even after the first activation; so the window is centred at its first show and then
// checked and centred again for a short while, until the frame has settled.
class ScreenCentring
{
public:
    static constexpr int settlingMs = 1500;
    static constexpr int checkEveryMs = 50;

    explicit ScreenCentring(QWidget *window);

    // To be called by the window on its first show, before its native window is made: it is
    // centred then, so that it is made where it belongs. Moved once made, it would be configured
    // again, and Qt would ask the display where it went while the window manager frames it.
    void beforeMade();

    // To be called by the window for each of its events, after its own handling.
    void handle(const QEvent *event);

    static void centre(QWidget *window);

private:
    void check();

    QWidget *m_window;
    QTimer m_timer;
    QElapsedTimer m_sinceFirstShow;
};
