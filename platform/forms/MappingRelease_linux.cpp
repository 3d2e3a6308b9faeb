#include "MappingRelease.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

std::uintptr_t blockBytes()
{
    static const auto bytes = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

const char *blockDown(const char *at)
{
    return at - reinterpret_cast<std::uintptr_t>(at) % blockBytes();
}

const char *blockUp(const char *at)
{
    return blockDown(at + blockBytes() - 1);
}

struct Span {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool inReadOnlyFile = false;
};

// Whether the span lies in a segment of a loaded program or library that is mapped from its file
// and never written: the executable's own constant data, where the pictures are compiled in.
int findReadOnlySegment(dl_phdr_info *object, size_t, void *data)
{
    auto *span = static_cast<Span *>(data);
    for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = object->dlpi_phdr[i];
        const std::uintptr_t begin = object->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_W) == 0 && span->begin >= begin &&
            span->end <= begin + segment.p_filesz) {
            span->inReadOnlyFile = true;
            return 1;
        }
    }
    return 0;
}

bool inReadOnlyFile(QByteArrayView range)
{
    Span span{reinterpret_cast<std::uintptr_t>(range.data()),
              reinterpret_cast<std::uintptr_t>(range.data() + range.size())};
    dl_iterate_phdr(findReadOnlySegment, &span);
    return span.inReadOnlyFile;
}

} // namespace

MappingRelease::MappingRelease(QByteArrayView range)
{
    if (range.isEmpty() || !inReadOnlyFile(range))
        return;
    m_first = blockUp(range.data());
    m_end = std::max(m_first, blockDown(range.data() + range.size()));
}

MappingRelease::~MappingRelease()
{
    release(m_first, m_end);
}

void MappingRelease::reading(QByteArrayView bytes)
{
    const char *begin = bytes.data();
    if (m_previous != nullptr && begin != m_previous) {
        // A reader going up has passed everything below, one going down everything above.
        const bool upwards = begin > m_previous;
        const char *edge = upwards ? blockDown(begin) : blockUp(begin + bytes.size());
        if (m_released == nullptr)
            m_released = upwards ? m_first : m_end;
        // The whole side is given back each time: the system may have mapped passed blocks
        // again around a later block read.
        if (std::abs(edge - m_released) >= stretchBytes) {
            if (upwards)
                release(m_first, edge);
            else
                release(edge, m_end);
            m_released = edge;
        }
    }
    m_previous = begin;
}

void MappingRelease::release(const char *from, const char *to) const
{
    from = std::max(from, m_first);
    to = std::min(to, m_end);
    // The blocks are mapped privately from the file and were never written, so the system fills
    // them from the file again when they are read.
    if (from < to)
        madvise(const_cast<char *>(from), static_cast<std::size_t>(to - from), MADV_DONTNEED);
}
