#pragma once

#include "FetchError.h"
#include "platform/inet/rules/Url.h"

#include <QByteArray>

#include <optional>

// What the client does with a response once its header block is read: the rules of a fetch,
// apart from the bytes, the waits and the parser.
struct NextStep {
    enum class Action {
        Deliver, // the body is the page
        Follow,  // the body is read and thrown away, then the next URL is requested
        GiveUp,  // the body is read and thrown away; the fetch ends with an empty page
        Fail,    // the body is read and thrown away; the fetch fails
    };

    Action action = Action::Deliver;
    // The response is a redirect: its body is read with a redirect's wait, even when the
    // redirect cannot be followed.
    bool redirect = false;
    // The URL to request next, for Follow.
    Url next;
    // Why the fetch fails, for Fail; the status for a Status failure, and what was wrong for
    // the others in detail (the Location, or the scheme that would need TLS).
    std::optional<FetchError> fetchError;
    int status = -1;
    QByteArray detail;

    // A redirect is a status from 300 to 399 but 304, or any response with a Location; it is
    // followed while fewer than requestLimit requests have been made, and given up at the limit.
    // A success that is not a redirect is delivered; anything else fails.
    static NextStep after(int status, const QByteArray &location, int requests, int requestLimit,
                          const Url &current);
};
