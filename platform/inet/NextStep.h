#pragma once

#include "EIdException.h"
#include "Url.h"

#include <QByteArray>

#include <optional>

// What the client does with a response once its header block is read: the rules of a fetch,
// apart from the bytes and the waits.
struct NextStep {
    enum class Action {
        Deliver, // the body is the page
        Follow,  // the body is read and thrown away, then the next URL is requested
        GiveUp,  // the body is read and thrown away; the fetch ends with an empty page
        Fail,    // the body is read briefly and thrown away; the fetch fails
    };

    Action action = Action::Deliver;
    // The URL to request next, for Follow.
    Url next;
    // Why the fetch fails, for Fail.
    std::optional<EIdException> failure;

    // A redirect is a status from 300 to 399 but 304, or any response with a Location; it is
    // followed while fewer than `maximum` requests have been made, and given up at the limit.
    // A success that is not a redirect is delivered; anything else fails.
    static NextStep after(int status, const QByteArray &location, int requests, int maximum,
                          const Url &current);
};
