#include "SystemError.h"

#include <cerrno>
#include <netdb.h>
#include <system_error>

const char *SystemError::connectionFailure() const
{
    switch (code) {
    case ECONNREFUSED:
        return "refused";
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
        return "unreachable";
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
        return "reset";
    case ETIMEDOUT:
        return "timed out";
    default:
        return nullptr;
    }
}

SystemError SystemError::lastSocketError()
{
    return ofSocketCode(errno);
}

SystemError SystemError::ofSocketCode(int code)
{
    return {code, QByteArray::fromStdString(std::generic_category().message(code))};
}

SystemError SystemError::ofLookup(int code)
{
    // A failure of the system underneath the resolver says what it was in errno.
    if (code == EAI_SYSTEM && errno != 0)
        return ofSocketCode(errno);
    return {code, QByteArray(gai_strerror(code))};
}
