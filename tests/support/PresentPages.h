#pragma once

#include <QByteArrayView>
#include <QtEndian>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>

// How many of the whole pages inside the bytes are mapped into the process, by the system's
// page map: one little-endian word per page, whose top bit says the page is present; -1 when
// the map cannot be read.
inline int presentPages(QByteArrayView bytes)
{
    const auto pageSize = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<quintptr>(bytes.data());
    const quintptr first = (begin + pageSize - 1) / pageSize;
    const quintptr end = (begin + static_cast<quintptr>(bytes.size())) / pageSize;
    const int map = open("/proc/self/pagemap", O_RDONLY);
    if (map < 0)
        return -1;
    int present = 0;
    for (quintptr page = first; page < end; ++page) {
        quint64 entry = 0;
        if (pread(map, &entry, sizeof entry, static_cast<off_t>(page * sizeof entry)) !=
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
