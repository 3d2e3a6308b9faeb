#include "PageMemory.h"

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace
{

// Marks the whole large pages inside the room, if it holds any, for large pages. The memory stays
// the byte array's: only the kernel's way of filling it changes, and a kernel without large pages
// refuses, which changes nothing.
void adviseLargePages([[maybe_unused]] char *data, [[maybe_unused]] qsizetype size)
{
#ifdef Q_OS_LINUX
    constexpr std::uintptr_t largePageBytes = std::uintptr_t{2} * 1024 * 1024;
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(data) % largePageBytes;
    const std::uintptr_t skip = (largePageBytes - offset) % largePageBytes;
    const auto room = static_cast<std::uintptr_t>(size);
    if (room > skip && room - skip >= largePageBytes)
        madvise(data + skip, (room - skip) / largePageBytes * largePageBytes, MADV_HUGEPAGE);
#endif
}

} // namespace

QByteArray PageMemory::room(qsizetype capacity)
{
    QByteArray bytes;
    bytes.reserve(capacity);
    adviseLargePages(bytes.data(), bytes.capacity());
    return bytes;
}
