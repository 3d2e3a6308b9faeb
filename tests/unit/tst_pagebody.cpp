// The page's memory on its own: bytes appended and written in place in any mix keep their
// order through every growth of the room, room not written is given again, a discarded page
// keeps nothing, and a page of megabytes lies in large pages.
#include "platform/inet/PageBody.h"

#include "LargeBody.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstring>

class TestPageBody : public QObject
{
    Q_OBJECT

private slots:
    void everyByteKeptThroughEveryGrowth_data();
    void everyByteKeptThroughEveryGrowth();
    void roomNotWrittenIsGivenAgain();
    void discardedPageKeepsNothing();
    void roomStopsAtTheLimit();
    void largePageLiesInLargePages();
};

namespace
{

constexpr qint64 limit = qint64{128} * 1024 * 1024;

// Writes bytes into room the page gives, at most `piece` at a time, as a connection would.
void writeInPlace(PageBody &page, QByteArrayView bytes, qsizetype piece)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const std::span<char> room = page.room(std::min(piece * 2, bytes.size() - at));
        const qsizetype written = std::min<qsizetype>(piece, qsizetype(room.size()));
        std::memcpy(room.data(), bytes.data() + at, static_cast<size_t>(written));
        page.written(written);
        at += written;
    }
}

} // namespace

void TestPageBody::everyByteKeptThroughEveryGrowth_data()
{
    QTest::addColumn<qsizetype>("piece");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("appended-in-64-kib") << qsizetype(65536) << false;
    QTest::newRow("in-place-in-65000-bytes") << qsizetype(65000) << true;
    QTest::newRow("appended-and-in-place-by-turns") << qsizetype(40000) << true;
}

void TestPageBody::everyByteKeptThroughEveryGrowth()
{
    QFETCH(qsizetype, piece);
    QFETCH(bool, mixed);
    const QByteArray body = largeBody();
    PageBody page(limit);
    const QByteArrayView view(body);
    for (qsizetype at = 0, turn = 0; at < body.size(); at += piece, ++turn) {
        const QByteArrayView next = view.sliced(at, std::min(piece, body.size() - at));
        if (mixed && turn % 2 == 1)
            writeInPlace(page, next, piece / 3 + 1);
        else
            page.append(next);
    }
    QCOMPARE(page.bytes().size(), body.size());
    QVERIFY(page.bytes() == body);
}

void TestPageBody::roomNotWrittenIsGivenAgain()
{
    PageBody page(limit);
    page.append("ab");
    std::memcpy(page.room(10).data(), "xxxxxxxxxx", 10);
    const std::span<char> again = page.room(3);
    std::memcpy(again.data(), "cde", 3);
    page.written(2);
    QCOMPARE(page.bytes(), QByteArray("abcd"));
}

void TestPageBody::discardedPageKeepsNothing()
{
    PageBody page(limit);
    page.append("kept until now");
    page.discard();
    page.append("thrown away");
    QVERIFY(page.room(100).empty());
    QVERIFY(page.bytes().isEmpty());
}

// The fourfold growth never takes more room than the body's limit allows.
void TestPageBody::roomStopsAtTheLimit()
{
    PageBody page(1000);
    page.append(QByteArray(300, 'a'));
    page.append(QByteArray(300, 'b'));
    QCOMPARE(page.bytes().size(), 600);
    QVERIFY2(page.bytes().capacity() < 1200, qPrintable(QString::number(page.bytes().capacity())));
}

namespace
{

// The VmFlags of the mapping that holds address, from /proc/self/smaps.
QByteArray mappingFlags(const void *address)
{
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        // A mapping's first line starts with its range, "from-to", where other lines start
        // with a field's name and a colon.
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.first(space).contains(':')) {
            const quintptr from = line.first(dash).toULongLong(nullptr, 16);
            const quintptr to = line.sliced(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = from <= at && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line;
        }
    }
    return {};
}

} // namespace

// Without large pages every first write to each 4 KiB of a large page is a fault of its own;
// a page of megabytes must lie in memory marked for the kernel's 2 MiB pages.
void TestPageBody::largePageLiesInLargePages()
{
#ifndef Q_OS_LINUX
    QSKIP("large pages are asked for on Linux only");
#endif
    if (!QFileInfo::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        QSKIP("this system has no transparent huge pages");
    const QByteArray body = largeBody();
    PageBody page(limit);
    writeInPlace(page, body, 65000);
    const QByteArray flags = mappingFlags(page.bytes().constData() + body.size() / 2);
    QVERIFY2(flags.split(' ').contains("hg"), flags.constData());
}

QTEST_APPLESS_MAIN(TestPageBody)
#include "tst_pagebody.moc"
