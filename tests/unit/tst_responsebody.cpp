// A response's body on its own: bytes appended and written in place in any mix keep their
// order through every growth of the room, room not written is given again, a discarded body
// keeps nothing, and a body of announced length is given its room once.
#include "platform/inet/message/ResponseBody.h"

#include "LargeBody.h"

#include <QTest>

#include <cstring>

class TestResponseBody : public QObject
{
    Q_OBJECT

private slots:
    void everyByteKeptThroughEveryGrowth_data();
    void everyByteKeptThroughEveryGrowth();
    void roomNotWrittenIsGivenAgain();
    void discardedBodyKeepsNothing();
    void roomStopsAtTheLimit();
    void announcedLengthIsTheRoom_data();
    void announcedLengthIsTheRoom();
    void discardedBeforeItsFirstByteTakesNoRoom();
};

namespace
{

constexpr qint64 limit = qint64{128} * 1024 * 1024;

// Writes bytes into room the body gives, at most `piece` at a time, as a connection would.
void writeInPlace(ResponseBody &body, QByteArrayView bytes, qsizetype piece)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const std::span<char> room = body.prepare(std::min(piece * 2, bytes.size() - at));
        const qsizetype written = std::min<qsizetype>(piece, qsizetype(room.size()));
        std::memcpy(room.data(), bytes.data() + at, static_cast<size_t>(written));
        body.append(QByteArrayView(room.data(), written));
        at += written;
    }
}

} // namespace

void TestResponseBody::everyByteKeptThroughEveryGrowth_data()
{
    QTest::addColumn<qsizetype>("piece");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("appended-in-64-kib") << qsizetype(65536) << false;
    QTest::newRow("in-place-in-65000-bytes") << qsizetype(65000) << true;
    QTest::newRow("appended-and-in-place-by-turns") << qsizetype(40000) << true;
}

void TestResponseBody::everyByteKeptThroughEveryGrowth()
{
    QFETCH(qsizetype, piece);
    QFETCH(bool, mixed);
    const QByteArray sent = largeBody();
    ResponseBody body(limit);
    const QByteArrayView view(sent);
    for (qsizetype at = 0, turn = 0; at < sent.size(); at += piece, ++turn) {
        const QByteArrayView next = view.sliced(at, std::min(piece, sent.size() - at));
        if (mixed && turn % 2 == 1)
            writeInPlace(body, next, piece / 3 + 1);
        else
            body.append(next);
    }
    QCOMPARE(body.bytes().size(), sent.size());
    QVERIFY(body.bytes() == sent);
}

void TestResponseBody::roomNotWrittenIsGivenAgain()
{
    ResponseBody body(limit);
    body.append("ab");
    std::memcpy(body.prepare(10).data(), "xxxxxxxxxx", 10);
    const std::span<char> again = body.prepare(3);
    std::memcpy(again.data(), "cde", 3);
    body.append(QByteArrayView(again.data(), 2));
    QCOMPARE(body.bytes(), QByteArray("abcd"));
}

void TestResponseBody::discardedBodyKeepsNothing()
{
    ResponseBody body(limit);
    body.append("kept until now");
    body.discard();
    body.append("thrown away");
    QVERIFY(body.prepare(100).empty());
    QVERIFY(body.bytes().isEmpty());
}

// The fourfold growth never takes more room than the body's limit allows.
void TestResponseBody::roomStopsAtTheLimit()
{
    ResponseBody body(1000);
    body.append(QByteArray(300, 'a'));
    body.append(QByteArray(300, 'b'));
    QCOMPARE(body.bytes().size(), 600);
    QVERIFY2(body.bytes().capacity() < 1200, qPrintable(QString::number(body.bytes().capacity())));
}

void TestResponseBody::announcedLengthIsTheRoom_data()
{
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<qsizetype>("sent");
    QTest::addColumn<qsizetype>("room");
    const qsizetype large = largeBodySize;
    QTest::newRow("the-whole-body") << qint64{large} << large << large;
    // The room is the announced length, not the limit, however large the body.
    QTest::newRow("short-of-what-was-announced") << qint64{large} << large / 2 << large;
    QTest::newRow("announced-beyond-the-limit") << qint64{4} * limit << large << qsizetype(limit);
    QTest::newRow("nothing-announced") << qint64{0} << large << qsizetype(-1);
}

// One room, made at the first byte and never moved: a body is copied into new room only when its
// length was not announced, and then grows fourfold.
void TestResponseBody::announcedLengthIsTheRoom()
{
    QFETCH(qint64, announced);
    QFETCH(qsizetype, sent);
    QFETCH(qsizetype, room);
    const QByteArray data = largeBody().first(sent);
    ResponseBody body(limit);
    body.expect(announced);
    body.append(data.first(10));
    const char *first = body.bytes().constData();
    writeInPlace(body, QByteArrayView(data).sliced(10), 65000);
    QVERIFY(body.bytes() == data);
    if (room < 0) {
        QVERIFY(body.bytes().constData() != first);
        QVERIFY2(body.bytes().capacity() < 4 * sent,
                 qPrintable(QString::number(body.bytes().capacity())));
        return;
    }
    QCOMPARE(body.bytes().constData(), first);
    QCOMPARE(body.bytes().capacity(), room);
}

void TestResponseBody::discardedBeforeItsFirstByteTakesNoRoom()
{
    ResponseBody body(limit);
    body.expect(limit);
    body.discard();
    body.append("thrown away");
    QCOMPARE(body.bytes().capacity(), 0);
}

QTEST_APPLESS_MAIN(TestResponseBody)
#include "tst_responsebody.moc"
