/*
 * Turns a status and a Location into one step, without touching the connection. A redirect is
 * recognised before success, so a 200 or even a 304 with a Location counts as one.
 */
#include "NextStep.h"

namespace
{

bool isRedirect(int status, const QByteArray &location)
{
    return (status >= 300 && status <= 399 && status != 304) || !location.isEmpty();
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

NextStep failWith(FetchError fetchError, bool redirect, QByteArray detail)
{
    NextStep step;
    step.action = NextStep::Action::Fail;
    step.redirect = redirect;
    step.fetchError = fetchError;
    step.detail = std::move(detail);
    return step;
}

} // namespace

NextStep NextStep::after(int status, const QByteArray &location, int requests, int requestLimit,
                         const Url &current)
{
    NextStep step;
    if (!isRedirect(status, location)) {
        if (isSuccess(status))
            return step;
        step = failWith(FetchError::Status, false, {});
        step.status = status;
        return step;
    }
    step.redirect = true;
    // Tested before the Location is resolved: at the limit even an unusable Location gives up with
    // an empty page and does not fail.
    if (requests >= requestLimit) {
        step.action = Action::GiveUp;
        return step;
    }
    const std::optional<Url> next = current.resolve(location);
    if (!next)
        return failWith(FetchError::BadLocation, true, location);
    // A relative Location has been resolved by now, so the scheme tested is that of the full URL.
    if (next->scheme != "http")
        return failWith(FetchError::NoTls, true, next->scheme);
    step.action = Action::Follow;
    step.next = *next;
    return step;
}
