#pragma once

// Why a fetch failed.
enum class FetchError {
    BadUrl,      // the URL asked for is not one
    Busy,        // a fetch was already running
    NameLookup,  // the host name has no address
    Connect,     // every address refused, or the connection broke while the request was sent
    TimeLimit,   // a wait ran out: resolving, connecting, sending or reading
    Abandoned,   // the fetch was abandoned, as when the window closes
    Reset,       // the server reset the connection while the response was read
    Status,      // a final status that is neither a success nor a redirect
    Protocol,    // the response broke the rules of HTTP/1.1
    NoTls,       // a URL of a scheme other than http, which would need TLS
    BadLocation, // a redirect without a usable Location
};
