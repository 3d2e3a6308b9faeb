#pragma once

#include <QtGlobal>

// The sizes past which a response fails. The program uses these defaults; tests make them
// small.
struct HttpLimits {
    // The longest status, header, chunk-size or trailer line, without its line end.
    qsizetype lineBytes = 16384;
    // All lines before the body of one response together: its status line, its header lines,
    // and those of the interim answers before it, each header field counted with
    // fieldOverheadBytes more.
    qsizetype headerBlockBytes = qsizetype{4} * 1024 * 1024;
    // What keeping a header field takes beyond its bytes: the response keeps its name and value
    // as two arrays of their own in a list (some 80 to 130 bytes in all for a field of a few
    // bytes). Counted against the header block, so that a block of millions of tiny fields
    // takes no more than a small multiple of the block's limit in memory.
    qsizetype fieldOverheadBytes = 64;
    // A forecast page is some tens of kilobytes; this leaves room for pages a thousand times
    // larger while keeping a hostile server from filling the memory.
    qint64 bodyBytes = qint64{128} * 1024 * 1024;
};
