#pragma once

// The system resolver's declarations on Unix, where a thread needs nothing to use it.
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace SystemResolver
{

// Makes the resolver usable on the calling thread: 0, or the system's error code.
inline int startThread()
{
    return 0;
}
inline void endThread() {}

} // namespace SystemResolver
