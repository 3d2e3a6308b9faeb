#pragma once

// The declarations of the system's sockets and resolver on Windows, where each thread that uses
// Windows Sockets says so; the count is kept per process.
#include <winsock2.h>
#include <ws2tcpip.h>

namespace SystemSockets
{

// Makes the sockets and the resolver usable on the calling thread: 0, or the system's error code.
inline int startThread()
{
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data);
}
inline void endThread()
{
    WSACleanup();
}

} // namespace SystemSockets
