// The page's memory on its own: bytes appended and written in place in any mix keep their
// order through every growth of the room, room not written is given again, a discarded page
// keeps nothing, and a page of announced length is given its room once.
#include "platform/inet/PageBody.h"

#include "LargeBody.h"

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
    void announcedLengthIsTheRoom_data();
    void announcedLengthIsTheRoom();
    void discardedBeforeItsFirstByteTakesNoRoom();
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

void TestPageBody::announcedLengthIsTheRoom_data()
{
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<qsizetype>("sent");
    QTest::addColumn<qsizetype>("room");
    const qsizetype large = largeBodySize;
    QTest::newRow("the-whole-page") << qint64{large} << large << large;
    // The room is the announced length, not the limit, however large the page.
    QTest::newRow("short-of-what-was-announced") << qint64{large} << large / 2 << large;
    QTest::newRow("announced-beyond-the-limit") << qint64{4} * limit << large << qsizetype(limit);
    QTest::newRow("nothing-announced") << qint64{0} << large << qsizetype(-1);
}

// One room, made at the first byte and never moved: a page is copied into new room only when its
// length was not announced, and then grows fourfold.
void TestPageBody::announcedLengthIsTheRoom()
{
    QFETCH(qint64, announced);
    QFETCH(qsizetype, sent);
    QFETCH(qsizetype, room);
    const QByteArray body = largeBody().first(sent);
    PageBody page(limit);
    page.expect(announced);
    page.append(body.first(10));
    const char *first = page.bytes().constData();
    writeInPlace(page, QByteArrayView(body).sliced(10), 65000);
    QVERIFY(page.bytes() == body);
    if (room < 0) {
        QVERIFY(page.bytes().constData() != first);
        QVERIFY2(page.bytes().capacity() < 4 * sent,
                 qPrintable(QString::number(page.bytes().capacity())));
        return;
    }
    QCOMPARE(page.bytes().constData(), first);
    QCOMPARE(page.bytes().capacity(), room);
}

void TestPageBody::discardedBeforeItsFirstByteTakesNoRoom()
{
    PageBody page(limit);
    page.expect(limit);
    page.discard();
    page.append("thrown away");
    QCOMPARE(page.bytes().capacity(), 0);
}

QTEST_APPLESS_MAIN(TestPageBody)
#include "tst_pagebody.moc"
