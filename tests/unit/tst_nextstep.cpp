// What the client does with each response, decided from the status, the Location, the count
// of requests so far and the URL asked for: no sockets.
#include "platform/inet/client/NextStep.h"

#include <QTest>

using Action = NextStep::Action;
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(std::optional<FetchError>)

class TestNextStep : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls the slot ending in _data once to fill the table, then runs decisions() once for
    // each row in it.
    void decisions_data();
    void decisions();
};

void TestNextStep::decisions_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("requests");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<std::optional<FetchError>>("failure");
    QTest::addColumn<bool>("redirect");
    const std::optional<FetchError> none;
    QTest::newRow("200") << 200 << QByteArray() << 1 << Action::Deliver << QByteArray() << none
                         << false;
    QTest::newRow("204") << 204 << QByteArray() << 1 << Action::Deliver << QByteArray() << none
                         << false;
    QTest::newRow("299") << 299 << QByteArray() << 1 << Action::Deliver << QByteArray() << none
                         << false;
    // The relative reference replaces the last segment of /a/b, so "c?d" becomes /a/c?d on the
    // same host and port.
    QTest::newRow("302-relative") << 302 << QByteArray("c?d") << 1 << Action::Follow
                                  << QByteArray("http://h:8080/a/c?d") << none << true;
    // The expected URL spells out port 80, which the Location leaves to the scheme's default.
    QTest::newRow("301-absolute") << 301 << QByteArray("http://other/x") << 3 << Action::Follow
                                  << QByteArray("http://other:80/x") << none << true;
    QTest::newRow("399") << 399 << QByteArray("/z") << 1 << Action::Follow
                         << QByteArray("http://h:8080/z") << none << true;
    // A Location is followed whatever the status: a 200 that would be delivered without one is
    // followed here, and so is the 404 below.
    QTest::newRow("200-with-location") << 200 << QByteArray("/z") << 1 << Action::Follow
                                       << QByteArray("http://h:8080/z") << none << true;
    QTest::newRow("404-with-location") << 404 << QByteArray("/z") << 1 << Action::Follow
                                       << QByteArray("http://h:8080/z") << none << true;
    QTest::newRow("redirect-at-the-limit")
        << 302 << QByteArray("/z") << 15 << Action::GiveUp << QByteArray() << none << true;
    // The limit is looked at before the Location is parsed: the same unusable URL gives
    // BadLocation at one request but GiveUp at fifteen.
    QTest::newRow("limit-before-a-bad-location") << 302 << QByteArray("http://bad host/") << 15
                                                 << Action::GiveUp << QByteArray() << none << true;
    QTest::newRow("one-below-the-limit") << 302 << QByteArray("/z") << 14 << Action::Follow
                                         << QByteArray("http://h:8080/z") << none << true;
    QTest::newRow("302-without-location")
        << 302 << QByteArray() << 1 << Action::Fail << QByteArray()
        << std::optional(FetchError::BadLocation) << true;
    QTest::newRow("302-to-no-url")
        << 302 << QByteArray("http://bad host/") << 1 << Action::Fail << QByteArray()
        << std::optional(FetchError::BadLocation) << true;
    // This URL is well formed, so the error is NoTls and not BadLocation, and the step still
    // counts as a redirect.
    QTest::newRow("302-to-https") << 302 << QByteArray("https://h/") << 1 << Action::Fail
                                  << QByteArray() << std::optional(FetchError::NoTls) << true;
    // 304 is in the 3xx range but asks for no new URL, so without a Location it is a plain status
    // failure, unlike the 302 above.
    QTest::newRow("304") << 304 << QByteArray() << 1 << Action::Fail << QByteArray()
                         << std::optional(FetchError::Status) << false;
    QTest::newRow("404") << 404 << QByteArray() << 1 << Action::Fail << QByteArray()
                         << std::optional(FetchError::Status) << false;
    QTest::newRow("101") << 101 << QByteArray() << 1 << Action::Fail << QByteArray()
                         << std::optional(FetchError::Status) << false;
    QTest::newRow("no-status") << -1 << QByteArray() << 1 << Action::Fail << QByteArray()
                               << std::optional(FetchError::Status) << false;
}

void TestNextStep::decisions()
{
    QFETCH(int, status);
    QFETCH(QByteArray, location);
    QFETCH(int, requests);
    QFETCH(Action, action);
    QFETCH(QByteArray, next);
    QFETCH(std::optional<FetchError>, failure);
    QFETCH(bool, redirect);
    const Url current = *Url::parse("http://h:8080/a/b");
    const NextStep step = NextStep::after(status, location, requests, 15, current);
    QCOMPARE(step.action, action);
    // The next URL is compared for Follow alone; the other rows leave the column empty, which
    // gives no URL to dereference.
    if (action == Action::Follow) {
        const Url expected = *Url::parse(next);
        QCOMPARE(step.next, expected);
    }
    QCOMPARE(step.fetchError, failure);
    // The status is carried just with a Status failure and is -1 otherwise. An empty optional
    // never equals an enum value, so rows without a failure expect -1.
    QCOMPARE(step.status, failure == FetchError::Status ? status : -1);
    QCOMPARE(step.redirect, redirect);
}

QTEST_MAIN(TestNextStep)
#include "tst_nextstep.moc"
