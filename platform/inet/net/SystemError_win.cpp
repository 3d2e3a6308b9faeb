#include "SystemError.h"

#include <QString>

#include <winsock2.h>

const char *SystemError::connectionFailure() const
{
    switch (code) {
    case WSAECONNREFUSED:
        return "refused";
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
    case WSAENETDOWN:
    case WSAEHOSTDOWN:
        return "unreachable";
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAENETRESET:
        return "reset";
    case WSAETIMEDOUT:
        return "timed out";
    default:
        return nullptr;
    }
}

SystemError SystemError::lastSocketError()
{
    return ofSocketCode(WSAGetLastError());
}

SystemError SystemError::ofSocketCode(int code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, static_cast<qsizetype>(length))
                                 : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return {code, message.trimmed().toUtf8()};
}

SystemError SystemError::ofLookup(int code)
{
    // getaddrinfo fails with a Windows Sockets error code.
    return ofSocketCode(code);
}
