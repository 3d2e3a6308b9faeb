// A page of 100 MiB arrives in a process whose address space is limited (ulimit -v, in the
// shell that starts it) to what the process needs for a small page, and the room the large page
// needs: the page of announced length takes that length, not the limit; one of unknown length
// grows towards the limit and must have that room.
#include "LoopbackListener.h"

#include <QProcess>
#include <QTest>

#include <sys/socket.h>

#include <thread>

class TestAddressSpace : public QObject
{
    Q_OBJECT

private slots:
    void largePageArrivesInTheRoomItNeeds_data();
    void largePageArrivesInTheRoomItNeeds();
};

namespace
{

constexpr qsizetype mib = 1024 * 1024;
constexpr qsizetype pageBytes = 100 * mib;
constexpr qsizetype bodyLimit = 128 * mib;
// The process's own room beyond what the small page's fetch measured: its later allocations and
// the page's bookkeeping.
constexpr qsizetype slackBytes = 8 * mib;

bool sendAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent =
            ::send(fd, bytes.data(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes = bytes.sliced(sent);
    }
    return true;
}

// Answers one request with a page of `bytes` bytes, announced or chunked, and closes.
void answerOnce(const LoopbackListener &listener, qsizetype bytes, bool chunked)
{
    const int fd = ::accept(listener.fd(), nullptr, nullptr);
    if (fd < 0)
        return;
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, got);
    }
    const QByteArray framing = chunked ? QByteArray("Transfer-Encoding: chunked")
                                       : "Content-Length: " + QByteArray::number(bytes);
    bool open = sendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n" + framing + "\r\n\r\n");
    const QByteArray piece(mib, 'p');
    for (qsizetype left = bytes; open && left > 0; left -= piece.size()) {
        const QByteArrayView part = QByteArrayView(piece).first(std::min(left, piece.size()));
        if (chunked)
            open = sendAll(fd, QByteArray::number(part.size(), 16) + "\r\n") && sendAll(fd, part) &&
                   sendAll(fd, "\r\n");
        else
            open = sendAll(fd, part);
    }
    if (open && chunked)
        sendAll(fd, "0\r\n\r\n");
    ::close(fd);
}

struct Fetched {
    QByteArray output;
    int exitCode = -1;
};

// Runs the fetching program against a page of `bytes` bytes, under an address-space limit in
// KiB unless it is 0.
Fetched fetch(qsizetype bytes, bool chunked, qint64 limitKib)
{
    LoopbackListener listener(1);
    std::thread server(answerOnce, std::cref(listener), bytes, chunked);
    const QString command =
        QStringLiteral("%1exec \"$0\" \"$1\"")
            .arg(limitKib > 0 ? QStringLiteral("ulimit -v %1 && ").arg(limitKib) : QString());
    QProcess process;
    process.start(QStringLiteral("bash"),
                  {QStringLiteral("-c"), command, QStringLiteral(PAGE_FETCH),
                   QStringLiteral("http://127.0.0.1:%1/page").arg(listener.port())});
    process.waitForFinished(120000);
    // A client that failed before it connected leaves the server waiting for it.
    ::shutdown(listener.fd(), SHUT_RDWR);
    server.join();
    return {process.readAllStandardOutput().trimmed(), process.exitCode()};
}

} // namespace

void TestAddressSpace::largePageArrivesInTheRoomItNeeds_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<qsizetype>("room");
    QTest::newRow("announced-length") << false << pageBytes;
    QTest::newRow("chunked") << true << bodyLimit;
}

void TestAddressSpace::largePageArrivesInTheRoomItNeeds()
{
    QFETCH(bool, chunked);
    QFETCH(qsizetype, room);
    const Fetched small = fetch(1000, chunked, 0);
    QCOMPARE(small.exitCode, 0);
    const QList<QByteArray> figures = small.output.split(' ');
    QCOMPARE(figures.size(), 2);
    QCOMPARE(figures[0], QByteArray("1000"));
    const qint64 limitKib = figures[1].toLongLong() + (room + slackBytes) / 1024;
    const Fetched large = fetch(pageBytes, chunked, limitKib);
    QVERIFY2(large.exitCode == 0, large.output.constData());
    QCOMPARE(large.output.split(' ').first(), QByteArray::number(pageBytes));
}

QTEST_GUILESS_MAIN(TestAddressSpace)
#include "tst_addressspace.moc"
