#pragma once

#include <QByteArray>

// An error that the system reported, kept with the system's own text for it.
struct SystemError {
    int code = 0;
    QByteArray text;

    bool isSet() const { return code != 0; }
    // What the error says of a connection, where its code is one of these: "refused",
    // "unreachable", "reset" or "timed out"; null for any other code.
    const char *connectionFailure() const;

    // The error of the last socket call on this thread.
    static SystemError lastSocketError();
    // A socket error code, such as the one a failed connection attempt leaves.
    static SystemError ofSocketCode(int code);
    // What getaddrinfo returned when it failed.
    static SystemError ofLookup(int code);
};
