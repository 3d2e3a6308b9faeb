#pragma once

#include "WindowPlacement.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QPoint>
#include <QTimer>

// The placement under X11, where a window's frame is known only once the window manager has
// framed the window, which a busy window manager does well after the first show and even after
// the first activation. The window is centred at its first show, and then checked and centred
// again for a short while, until its frame is known. A window that has been moved by anyone else
// meanwhile, the user or the window manager, is left where it went.
class XcbPlacement : public WindowPlacement
{
public:
    static constexpr int settlingMs = 1500;
    static constexpr int checkEveryMs = 50;

    explicit XcbPlacement(QWidget *window);

    void handle(const QEvent *event) override;
    bool places() const override { return true; }

    // Whether the window is still checked.
    bool settling() const { return m_timer.isActive(); }

private:
    void check();
    void place();
    QMargins margins() const;

    QWidget *m_window;
    QTimer m_timer;
    QElapsedTimer m_sinceFirstShow;
    // Where the placement last left the window, and with which frame.
    QPoint m_placedAt;
    QMargins m_placedWith;
};
