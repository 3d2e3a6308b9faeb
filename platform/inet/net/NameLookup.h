#pragma once

#include "IpAddress.h"
#include "SystemError.h"

#include <QList>

// The lookup of a host's addresses, IPv4 and IPv6, under way or ended: HostLookup asks the
// system's resolver; the tests have one in memory.
class NameLookup
{
public:
    virtual ~NameLookup() = default;
    NameLookup(const NameLookup &) = delete;
    NameLookup &operator=(const NameLookup &) = delete;

    virtual bool finished() const = 0;
    // The addresses found, in the resolver's order of preference, each once; none when there is
    // none. Only once finished.
    virtual QList<IpAddress> addresses() const = 0;
    // Why there is no address, as the resolver said. Only once finished.
    virtual SystemError error() const = 0;

protected:
    NameLookup() = default;
};
