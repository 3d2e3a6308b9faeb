#include "SystemError.h"

#include <cerrno>
#include <netdb.h>
#include <system_error>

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
