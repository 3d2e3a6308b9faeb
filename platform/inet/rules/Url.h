#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// An http URL as the client uses it: scheme, host, port and the request target. The target
// is kept ready for the request line: dot segments removed, no fragment, and every byte that
// may not stand in a request line (blanks, controls, bytes above 0x7E) percent-encoded.
struct Url {
    QByteArray scheme;
    // In lower case, as names are compared; writtenHost is as the URL wrote it, for the
    // request's Host line.
    QByteArray host;
    QByteArray writtenHost;
    int port = 80;
    QByteArray target = "/";

    // "scheme://host[:port][target]". Nothing for text that is not of that form, or whose host
    // holds anything but letters, digits, '-', '.' and '_'.
    static std::optional<Url> parse(QByteArrayView text);

    // A Location value taken against this URL: an absolute URL as it stands, "//host..."
    // with this scheme, an absolute path in place of the target, "?query" on this path, and
    // anything else relative to the directory of this target.
    std::optional<Url> resolve(QByteArrayView location) const;

    // The target without its query.
    QByteArray path() const;
    // The path up to and including its last '/'.
    QByteArray directory() const;

    bool operator==(const Url &) const = default;
};
