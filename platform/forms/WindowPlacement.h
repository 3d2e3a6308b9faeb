#pragma once

class QEvent;
class QWidget;

// Where a window goes when it is first shown, which is what differs between the windowing
// systems the program runs on (WindowSystem). Where the program places its windows, a window is
// centred on the primary screen: the whole frame, with a left or top that would be negative set to
// 0.
class WindowPlacement
{
public:
    virtual ~WindowPlacement() = default;
    WindowPlacement(const WindowPlacement &) = delete;
    WindowPlacement &operator=(const WindowPlacement &) = delete;

    // To be called by the window for each of its events, after its own handling: the first show
    // is handed to firstShown().
    void handle(const QEvent *event);

protected:
    explicit WindowPlacement(QWidget *window) : m_window(window) {}

    QWidget *window() const { return m_window; }
    // Centres the window's frame, as far as it is known.
    void centre() const;

private:
    virtual void firstShown() = 0;

    QWidget *m_window;
    bool m_shown = false;
};
