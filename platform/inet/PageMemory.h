#pragma once

#include <QByteArray>

// Memory for a page as it grows. A large page is written into fresh memory, and on Linux every
// first write to a 4 KiB page of it costs a fault; room of a few MiB is therefore asked of the
// system in 2 MiB pages where it offers them (transparent huge pages), which takes one fault
// where there were 512. Elsewhere the room is ordinary memory.
class PageMemory
{
public:
    // An empty byte array with room for at least capacity bytes.
    static QByteArray room(qsizetype capacity);

    // From this size on, room that is never written takes no memory: the system gives a page of
    // memory at its first write (Linux). Elsewhere, room is taken when it is asked for.
#ifdef Q_OS_LINUX
    static constexpr qint64 untouchedRoomIsFreeFrom = qint64{256} * 1024;
#else
    static constexpr qint64 untouchedRoomIsFreeFrom = -1;
#endif
};
