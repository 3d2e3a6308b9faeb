#include "PageMemory.h"

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace
{

constexpr std::uintptr_t largePageBytes = std::uintptr_t{2} * 1024 * 1024;

// Marks the whole large pages inside the room for large pages. The memory stays the byte
// array's: only the kernel's way of filling it changes, and a kernel without large pages
// refuses, which changes nothing.
void adviseLargePages([[maybe_unused]] char *data, [[maybe_unused]] qsizetype size)
{
#ifdef Q_OS_LINUX
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + largePageBytes - 1) & ~(largePageBytes - 1);
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(size)) & ~(largePageBytes - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#endif
}

} // namespace

QByteArray PageMemory::room(qsizetype capacity)
{
    QByteArray bytes;
    bytes.reserve(capacity);
    if (static_cast<std::uintptr_t>(bytes.capacity()) >= 2 * largePageBytes)
        adviseLargePages(bytes.data(), bytes.capacity());
    return bytes;
}
