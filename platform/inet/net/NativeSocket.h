#pragma once

#include "IpAddress.h"
#include "SystemError.h"

// The platform's half of a TCP connection (NativeSocket_unix.cpp, NativeSocket_win.cpp): a
// non-blocking IPv4 or IPv6 socket whose every call but readableWithin returns at once, with the
// system's error kept.
namespace NativeSocket
{

struct Io {
    enum class Outcome {
        Done,    // done; for a receive, bytes is 0 when the peer closed in order
        Pending, // it would have to wait: not yet connected, nothing to receive, no room to send
        Failed,  // see error
    } outcome = Outcome::Done;
    qint64 bytes = 0;
    SystemError error;
};

// A new socket of the family, or -1 with the error.
qintptr open(IpAddress::Family family, SystemError &error);
void close(qintptr socket);
// Starts connecting.
Io connect(qintptr socket, const IpAddress &address, quint16 port);
// Where a connection attempt that was pending stands now.
Io connectResult(qintptr socket);
Io send(qintptr socket, const char *data, qint64 size);
Io receive(qintptr socket, char *into, qint64 size);
// True while nothing waits to be received: no byte, no close, no error.
bool quiet(qintptr socket);
// Waits, blocking, at most ms milliseconds for something to be received (a byte, a close or an
// error); true when there is.
bool readableWithin(qintptr socket, int ms);

} // namespace NativeSocket
