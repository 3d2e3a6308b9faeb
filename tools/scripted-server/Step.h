#pragma once

#include <QByteArray>
#include <QList>

// One step of what a scripted server does after a request.
struct Step {
    enum class Kind {
        Send,   // write the bytes
        Pause,  // wait ms milliseconds
        Stream, // write total bytes (endless when negative) made of piece repeated, as the peer
                // reads
        Close,  // close the connection after what was written
        Reset,  // drop the connection with a TCP reset
        Hold,   // do nothing more and keep the connection open
    };

    Kind kind = Kind::Send;
    QByteArray data;
    int ms = 0;
    qint64 total = 0;

    static Step send(QByteArray bytes) { return {Kind::Send, std::move(bytes), 0, 0}; }
    static Step pause(int ms) { return {Kind::Pause, {}, ms, 0}; }
    static Step stream(qint64 total, QByteArray piece)
    {
        return {Kind::Stream, std::move(piece), 0, total};
    }
    static Step close() { return {Kind::Close, {}, 0, 0}; }
    static Step reset() { return {Kind::Reset, {}, 0, 0}; }
    static Step hold() { return {Kind::Hold, {}, 0, 0}; }
};

using Script = QList<Step>;

// The bytes one at a time, a pause after each.
inline Script trickle(const QByteArray &bytes, int intervalMs)
{
    Script script;
    for (const char byte : bytes)
        script << Step::send(QByteArray(1, byte)) << Step::pause(intervalMs);
    return script;
}
