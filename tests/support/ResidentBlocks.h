#pragma once

#include <QByteArrayView>
#include <QtEndian>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>

// How many of the whole blocks inside the bytes are mapped into the process, by the system's
// memory map (/proc/self/pagemap): one little-endian word per block, whose top bit says the block
// is present; -1 when the map cannot be read.
inline int residentBlocks(QByteArrayView bytes)
{
    const auto blockSize = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<quintptr>(bytes.data());
    const quintptr first = (begin + blockSize - 1) / blockSize;
    const quintptr end = (begin + static_cast<quintptr>(bytes.size())) / blockSize;
    const int map = open("/proc/self/pagemap", O_RDONLY);
    if (map < 0)
        return -1;
    int present = 0;
    for (quintptr block = first; block < end; ++block) {
        quint64 entry = 0;
        if (pread(map, &entry, sizeof entry, static_cast<off_t>(block * sizeof entry)) !=
            sizeof entry) {
            present = -1;
            break;
        }
        present += static_cast<int>(qFromLittleEndian(entry) >> 63);
    }
    close(map);
    return present;
}
#endif
