#pragma once

#include "platform/inet/rules/HttpLimits.h"

// The limits of one fetch, in milliseconds where they are times. The program uses these
// defaults; tests shorten them.
struct HttpSettings {
    // Looking up the host name.
    int resolveLimitMs = 30'000;
    // Opening the connection.
    int connectLimitMs = 120'000;
    // Each wait for more of the status line, the headers or a success's body. The program's
    // own client set no limit here; a press must still not wait for ever on a silent server.
    int silenceLimitMs = 60'000;
    // How long each wait for more of a response first watches the socket alone, with the
    // window's events held: a server nearby has often answered by then, and the fetch goes on
    // without a turn of the event loop. Far below what anyone sees as a pause.
    int socketOnlyWaitMs = 1;
    // While data keeps coming the client does not wait, and no wait runs the window's events:
    // they are run once between two receives when this long has passed since they last ran,
    // so that a large page at full speed does not hold the window still.
    int eventTurnMs = 50;
    // Each wait for more of a failure's body; when it runs out the fetch fails all the same.
    int failureBodyLimitMs = 2'000;
    // Each wait for more of a redirect's body; when it runs out the redirect is followed.
    int redirectBodyLimitMs = 4'000;
    // The bytes read of a body that is thrown away (a redirect's, a failure's): past them the
    // body is given up with its connection. A redirect's body is a line of HTML.
    qint64 skippedBodyLimitBytes = qint64{1024} * 1024;
    // Requests per fetch, the first included: at most 14 redirects are followed.
    int requestLimit = 15;
    // The sizes past which a response fails.
    HttpLimits limits;
};
