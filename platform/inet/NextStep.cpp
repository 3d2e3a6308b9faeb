/*
 * Turns a response's status and Location into the fetch's next move, testing for a redirect before
 * success, so a 200 that carries a Location is followed, not delivered.
 */
#include "NextStep.h"

namespace
{

bool isRedirect(int status, const QByteArray &location)
{
    // The Location test stands apart from the range, so even a 304 counts when it has one.
    return (status >= 300 && status <= 399 && status != 304) || !location.isEmpty();
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

NextStep failWith(EIdException failure)
{
    NextStep step;
    step.action = NextStep::Action::Fail;
    step.failure = std::move(failure);
    return step;
}

} // namespace

NextStep NextStep::after(int status, const QByteArray &location, int requests, int maximum,
                         const Url &current)
{
    NextStep step;
    if (!isRedirect(status, location)) {
        if (isSuccess(status))
            return step;
        return failWith(EIdException::status(status));
    }
    // Tested before the Location is resolved: with a maximum of 3, a redirect at requests 3 gives
    // up even if its Location is malformed.
    if (requests >= maximum) {
        step.action = Action::GiveUp;
        return step;
    }
    const std::optional<Url> next = current.resolve(location);
    if (!next)
        return failWith(EIdException(FetchError::BadLocation, location));
    if (next->scheme != "http")
        return failWith(EIdException(FetchError::NoTls, next->scheme));
    step.action = Action::Follow;
    step.next = *next;
    return step;
}
