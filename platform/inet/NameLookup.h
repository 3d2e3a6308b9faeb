#pragma once

#include "Ipv4Address.h"
#include "SystemError.h"

#include <optional>

// The lookup of a host's IPv4 address, under way or ended: HostLookup asks the system's
// resolver; the tests have one that knows no names.
class NameLookup
{
public:
    virtual ~NameLookup() = default;
    NameLookup(const NameLookup &) = delete;
    NameLookup &operator=(const NameLookup &) = delete;

    virtual bool finished() const = 0;
    // The first IPv4 address found; nothing when there is none. Only once finished.
    virtual std::optional<Ipv4Address> address() const = 0;
    // Why there is no address, as the resolver said. Only once finished.
    virtual SystemError error() const = 0;

protected:
    NameLookup() = default;
};
