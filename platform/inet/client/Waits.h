#pragma once

#include "WaitEnd.h"

#include <QtGlobal>

#include <functional>

// How the HTTP client's waits pass, with the window's events and the clock they are timed by:
// the anti-freeze's, which runs the window's events meanwhile, or, in the tests, a clock of
// their own.
class Waits
{
public:
    virtual ~Waits() = default;
    Waits(const Waits &) = delete;
    Waits &operator=(const Waits &) = delete;

    // Waits until done() holds or timeoutMs have passed (no limit when negative); done() is
    // tested at the start and whenever wake() is called.
    virtual WaitEnd waitUntil(const std::function<bool()> &done, int timeoutMs) = 0;
    virtual void wake() = 0;
    // Runs the window's events that are waiting now, once, without waiting for anything.
    virtual WaitEnd runEvents() = 0;
    // Milliseconds on the clock by which the waits' times pass.
    virtual qint64 clockMs() const = 0;

protected:
    Waits() = default;
};
