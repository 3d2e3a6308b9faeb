#pragma once

// The declarations of the system's sockets and resolver on Unix, where a thread needs nothing
// to use them.
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace SystemSockets
{

// Makes the sockets and the resolver usable on the calling thread: 0, or the system's error code.
inline int startThread()
{
    return 0;
}
inline void endThread() {}

} // namespace SystemSockets
