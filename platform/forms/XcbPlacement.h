#pragma once

#include "WindowPlacement.h"

#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QTimer>

// The placement under X11, where a window's frame is known only once the window manager has
// framed the window, which a busy window manager does well after the first show and even after
// the first activation, and where it may answer a move with a position asked for earlier. The
// window is centred at its first show, and then checked and centred again until its frame is
// known and it has stayed centred a short while. A window that has gone anywhere the program did
// not put it has been moved by someone else, the user or the window manager for the user, and is
// left there.
class XcbPlacement : public WindowPlacement
{
public:
    static constexpr int checkEveryMs = 50;
    // How long a window whose frame is known is kept centred.
    static constexpr int settlingMs = 1500;
    // How long a window whose frame never becomes known (no window manager frames it) is checked.
    static constexpr int framingMs = 5000;

    explicit XcbPlacement(QWidget *window);

    // Whether the window is still checked.
    bool settling() const { return m_timer.isActive(); }

private:
    void firstShown() override;
    void check();
    void place();
    bool framed() const;

    QTimer m_timer;
    QElapsedTimer m_sinceFirstShow;
    QElapsedTimer m_sinceFramed;
    // Where the placement has put the client area, each place once.
    QList<QPoint> m_placedAt;
};
