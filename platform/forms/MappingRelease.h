#pragma once

#include <QByteArrayView>

// Gives the memory of a read-only file mapping back to the system behind a reader that walks
// through it in one direction, and the rest when the reader is done. A picture compiled into the
// executable is read a row in every few memory blocks (the units the system maps memory in, 4 KiB
// on most machines) when it is drawn small, and the system maps the neighbours of every memory
// block read (at least the 64 KiB around it on Linux), so the whole file would otherwise stay in
// the process's memory. Only whole memory blocks inside the range are given back, and only of a
// file mapped read-only, which the system reads again if they are wanted: nothing is lost.
// Elsewhere than on Linux, and for any other memory, it does nothing.
class MappingRelease
{
public:
    explicit MappingRelease(QByteArrayView range);
    ~MappingRelease();
    MappingRelease(const MappingRelease &) = delete;
    MappingRelease &operator=(const MappingRelease &) = delete;

    // The reader goes on to these bytes of the range. Whenever it has gone a stretch beyond
    // where memory was last given back, all the memory blocks it has passed are given back: each
    // time costs a system call and a flush of the address caches of every processor the
    // program's threads ran on.
    void reading(QByteArrayView bytes);

    static constexpr qsizetype stretchBytes = qsizetype{256} * 1024;

private:
    void release(const char *from, const char *to) const;

    const char *m_first = nullptr;    // the first whole memory block of the range
    const char *m_end = nullptr;      // the end of the last whole memory block
    const char *m_previous = nullptr; // where the bytes read before begin
    const char *m_released = nullptr; // the edge of the passed side when last given back
};
