// Presses against hostile or broken servers: each ends as the program's rules say (the
// forecast, one space, or the failure message), within the limits, with the window taking
// events throughout, nothing changed by a failure, and a normal press working right after.
#include "ApplicationMain.h"
#include "MessageBoxWatcher.h"
#include "PressFixture.h"

#include "ForecastPages.h"
#include "Responses.h"

#include "platform/inet/TIdHTTP.h"
#include "platform/text/Cp1251.h"

#include <QElapsedTimer>
#include <QTimer>

class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
    void serverGoneBetweenTwoPresses();
};

using namespace Responses;

namespace
{

enum class Outcome { Forecast, OneSpace, Message };

QByteArray page()
{
    return ForecastPages::page("aries", "today");
}

const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

} // namespace

void TestHostile::scenarios_data()
{
    QTest::addColumn<QList<Script>>("scripts");
    QTest::addColumn<Outcome>("outcome");
    const auto once = [](Script s) { return QList<Script>{s}; };
    const auto send = [](const QByteArray &b) { return Script{Step::send(b)}; };
    const Outcome message = Outcome::Message;
    const Outcome forecast = Outcome::Forecast;

    QTest::newRow("reset-before-status-line") << once({Step::reset()}) << message;
    QTest::newRow("close-in-header-block")
        << once({Step::send("HTTP/1.1 200 OK\r\nContent-Ty"), Step::close()}) << message;
    QTest::newRow("close-in-chunk")
        << once({Step::send(chunked + "400\r\n" + page().left(100)), Step::close()}) << message;
    QTest::newRow("chunk-size-of-17-hex-digits")
        << once(send(chunked + "00000000000000010\r\n" + QByteArray(16, 'x'))) << message;
    QTest::newRow("chunk-size-not-hex") << once(send(chunked + "1z\r\nx\r\n0\r\n\r\n")) << message;
    QTest::newRow("content-length-rubbish")
        << once(send("HTTP/1.1 200 OK\r\nContent-Length: lots\r\n\r\n" + page())) << message;
    QTest::newRow("content-length-negative")
        << once(send("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n" + page())) << message;
    QTest::newRow("content-length-far-larger-than-what-comes")
        << once({Step::send("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + page()),
                 Step::close()})
        << forecast;
    QTest::newRow("two-different-content-lengths")
        << once(send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n" + ok(page()).mid(17))) << message;
    QTest::newRow("header-line-of-16385-bytes")
        << once(send(ok(page(), "X: " + QByteArray(16382, 'h') + "\r\n"))) << message;
    QTest::newRow("header-line-of-16384-bytes")
        << once(send(ok(page(), "X: " + QByteArray(16381, 'h') + "\r\n"))) << forecast;
    QByteArray manyHeaders;
    for (int i = 0; i < 5000; ++i)
        manyHeaders += "X-" + QByteArray::number(i) + ": v\r\n";
    QTest::newRow("5000-header-lines") << once(send(ok(page(), manyHeaders))) << forecast;
    QTest::newRow("nul-byte-in-a-header")
        << once(send(ok(page(), QByteArray("X: a\0b\r\n", 8)))) << message;
    QTest::newRow("gigabyte-announced-and-streamed")
        << once({Step::send("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n"),
                 Step::stream(1073741824, QByteArray(65536, 'x'))})
        << message;
    QTest::newRow("endless-chunked-body")
        << once({Step::send(chunked),
                 Step::stream(-1, "4000\r\n" + QByteArray(16384, 'x') + "\r\n")})
        << message;
    QTest::newRow("status-line-without-a-number")
        << once(send("HTTP/1.1 OK\r\nContent-Length: 0\r\n\r\n")) << message;
    QTest::newRow("answer-without-a-status-line")
        << once({Step::send(page()), Step::close()}) << message;
    QTest::newRow("early-hints-before-the-page")
        << once(send("HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\n" + ok(page())))
        << forecast;
    QTest::newRow("empty-line-before-the-status-line")
        << once(send("\r\n" + ok(page()))) << forecast;
    const QByteArray chunkedPage =
        QByteArray::number(page().size(), 16) + "\r\n" + page() + "\r\n0\r\n\r\n";
    QTest::newRow("codings-identity-then-chunked")
        << once(send("HTTP/1.1 200 OK\r\nTransfer-Encoding: identity, chunked\r\n\r\n" +
                     chunkedPage))
        << forecast;
    QTest::newRow("bare-cr-in-a-header")
        << once(send(ok(page(), "X: a\rTransfer-Encoding: chunked\r\n"))) << message;
    QTest::newRow("continue-then-close")
        << once({Step::send("HTTP/1.1 100 Continue\r\n\r\n"), Step::close()}) << message;
    QTest::newRow("redirect-loop")
        << once(send(redirect("/prediction/aries/today"))) << Outcome::OneSpace;
    QTest::newRow("redirect-to-https") << once(send(redirect("https://127.0.0.1/x"))) << message;
    QTest::newRow("location-with-spaces")
        << QList<Script>{send(redirect("/prediction/aries/to day")), send(ok(page()))} << forecast;
    QTest::newRow("location-climbing-past-the-root")
        << QList<Script>{send(redirect("../../../../prediction/aries/today")), send(ok(page()))}
        << forecast;
    QByteArray cookies;
    for (int i = 0; i < 10000; ++i)
        cookies += "Set-Cookie: c" + QByteArray::number(i) + "=v; path=/\r\n";
    QTest::newRow("10000-set-cookie-lines") << once(send(ok(page(), cookies))) << forecast;
    QTest::newRow("cookie-of-a-megabyte")
        << once(send(ok(page(), "Set-Cookie: big=" + QByteArray(1 << 20, 'c') + "\r\n")))
        << message;
    QTest::newRow("accepts-and-never-answers") << once({Step::hold()}) << message;
    QTest::newRow("trickles-a-byte-at-a-time") << once(trickle(ok(page()), 2)) << forecast;
    // Each gap is within the silence limit; together they are far beyond it.
    QTest::newRow("trickles-a-byte-a-second")
        << once(trickle(ok(page()).left(6), 1000) + send(ok(page()).mid(6))) << forecast;
    QTest::newRow("page-of-50-mb-with-the-markers-at-its-end")
        << once(send(ok(QByteArray(50 * 1024 * 1024, ' ') + page()))) << forecast;
    QByteArray odd;
    for (int i = 0; i < 4096; ++i)
        odd += static_cast<char>(i % 2 ? 0 : 0x80 + i % 128);
    QTest::newRow("page-of-nul-and-high-bytes") << once(send(ok(odd))) << Outcome::OneSpace;
}

void TestHostile::scenarios()
{
    QFETCH(QList<Script>, scripts);
    QFETCH(Outcome, outcome);
    PressFixture f;
    QVERIFY(f.ready());
    HttpSettings limits;
    // Well above the one-second gaps of the trickling rows, however busy the machine.
    limits.silenceLimitMs = 3000;
    limits.failureBodyWaitMs = 200;
    limits.redirectBodyWaitMs = 200;
    f.form1->IdHTTP1->setSettings(limits);
    auto next = std::make_shared<qsizetype>(0);
    f.server.setHandler([scripts, next](const ReceivedRequest &) {
        return scripts.at(std::min((*next)++, scripts.size() - 1));
    });
    f.form1->Memo1->setPlainText(QStringLiteral("before"));
    const qint64 pictureBefore = f.shownPicture();

    // Timer events delivered while the fetch waits show that the window's events run.
    int ticksWhileBusy = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ticksWhileBusy += f.form1->IdHTTP1->busy() ? 1 : 0; });
    ticker.start(20);
    MessageBoxWatcher watcher;
    QElapsedTimer clock;
    clock.start();
    f.press();
    const qint64 elapsed = clock.elapsed();
    ticker.stop();

    QVERIFY2(elapsed < 20000, qPrintable(QString::number(elapsed)));
    if (elapsed > 500)
        QVERIFY2(ticksWhileBusy > 0, qPrintable(QStringLiteral("no tick in %1 ms").arg(elapsed)));
    QCOMPARE(watcher.seen, outcome == Outcome::Message ? 1 : 0);
    switch (outcome) {
    case Outcome::Message:
        QCOMPARE(f.form1->Memo1->toPlainText(), QStringLiteral("before"));
        QCOMPARE(f.shownPicture(), pictureBefore);
        break;
    case Outcome::OneSpace:
        QCOMPARE(f.form1->Memo1->toPlainText(), QStringLiteral(" "));
        QCOMPARE(f.shownPicture(), f.slotPicture("aries"));
        break;
    case Outcome::Forecast:
        QCOMPARE(f.form1->Memo1->toPlainText(),
                 Texts::memoText(ForecastPages::forecast("aries", "today")));
        QCOMPARE(f.shownPicture(), f.slotPicture("aries"));
        break;
    }

    f.serve("normal");
    f.choose("leo", true);
    f.press();
    QCOMPARE(f.form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("leo", "tomorrow")));
    QCOMPARE(f.shownPicture(), f.slotPicture("leo"));
}

void TestHostile::serverGoneBetweenTwoPresses()
{
    PressFixture f;
    QVERIFY(f.ready());
    f.choose("gemini", false);
    f.press();
    const QString gemini = Texts::memoText(ForecastPages::forecast("gemini", "today"));
    QCOMPARE(f.form1->Memo1->toPlainText(), gemini);
    const quint16 port = f.server.port();

    f.server.goAway();
    f.choose("libra", true);
    MessageBoxWatcher watcher;
    QElapsedTimer clock;
    clock.start();
    f.press();
    // Refused at once: far sooner than any of the fetch's time limits.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(f.form1->Memo1->toPlainText(), gemini);
    QCOMPARE(f.shownPicture(), f.slotPicture("gemini"));

    QVERIFY(f.server.listen(QHostAddress::LocalHost, port));
    f.press();
    QCOMPARE(f.form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("libra", "tomorrow")));
    QCOMPARE(f.shownPicture(), f.slotPicture("libra"));
}

HOROSCOPE_APPLICATION_TEST_MAIN(TestHostile)
#include "tst_hostile.moc"
