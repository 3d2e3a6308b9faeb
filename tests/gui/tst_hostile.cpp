// Presses against hostile or broken servers: each ends as the program's rules say (the
// forecast, one space, or the failure message), within the limits, with the window taking
// events throughout, nothing changed by a failure, and a normal press working right after.
#include "ApplicationMain.h"
#include "MessageBoxWatcher.h"
#include "PressFixture.h"

#include "ForecastPages.h"
#include "HostileAnswers.h"
#include "Responses.h"

#include "platform/inet/client/TIdAntiFreeze.h"
#include "platform/inet/client/TIdHTTP.h"
#include "platform/text/Cp1251.h"

#include <QElapsedTimer>

class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
    void serverGoneBetweenTwoPresses();
    void unusableRedirectKeepsTheConnectionForTheNextPress();
};

using HostileAnswers::Shown;
Q_DECLARE_METATYPE(Shown)

namespace
{

// Counts the client's waits, and the events posted as each begins that reach the window while
// the client is busy.
class EventsDuringWaits : public QObject
{
public:
    EventsDuringWaits(const TIdHTTP *client, TIdAntiFreeze *antiFreeze) : m_client(client)
    {
        connect(antiFreeze, &TIdAntiFreeze::waiting, this, [this] {
            ++waits;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        });
    }
    int waits = 0;
    int delivered = 0;

protected:
    void customEvent(QEvent *) override { delivered += m_client->busy() ? 1 : 0; }

private:
    const TIdHTTP *m_client;
};

} // namespace

void TestHostile::scenarios_data()
{
    QTest::addColumn<QList<Script>>("scripts");
    QTest::addColumn<Shown>("shown");
    for (const HostileAnswers::Answer &answer : HostileAnswers::all())
        QTest::newRow(answer.name.constData()) << answer.scripts << answer.shown;
}

void TestHostile::scenarios()
{
    QFETCH(QList<Script>, scripts);
    QFETCH(Shown, shown);
    PressFixture f;
    QVERIFY(f.ready());
    f.form1->IdHTTP1->setSettings(HostileAnswers::settings());
    f.server.setHandler(Responses::inTurn(scripts));
    f.form1->Memo1->setPlainText(QStringLiteral("before"));
    const qint64 pictureBefore = f.shownPicture();

    // Each time the client waits, an event posted as the wait begins stands for the window's
    // events: it must be delivered before the fetch ends, inside a wait.
    EventsDuringWaits events(f.form1->IdHTTP1, f.form1->IdAntiFreeze1);
    MessageBoxWatcher watcher;
    QVERIFY(f.press());
    // The server, in this process, answers only while the client waits.
    QVERIFY(events.waits > 0);
    QCOMPARE(events.delivered, events.waits);
    QCOMPARE(watcher.seen, shown == Shown::Message ? 1 : 0);
    switch (shown) {
    case Shown::Message:
        QCOMPARE(f.form1->Memo1->toPlainText(), QStringLiteral("before"));
        QCOMPARE(f.shownPicture(), pictureBefore);
        break;
    case Shown::OneSpace:
        QCOMPARE(f.form1->Memo1->toPlainText(), QStringLiteral(" "));
        QCOMPARE(f.shownPicture(), f.slotPicture("aries"));
        break;
    case Shown::Forecast:
        QCOMPARE(f.form1->Memo1->toPlainText(),
                 Texts::memoText(ForecastPages::forecast("aries", "today")));
        QCOMPARE(f.shownPicture(), f.slotPicture("aries"));
        break;
    }

    f.serve("normal");
    f.choose("leo", true);
    QVERIFY(f.press());
    QCOMPARE(f.form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("leo", "tomorrow")));
    QCOMPARE(f.shownPicture(), f.slotPicture("leo"));
}

void TestHostile::serverGoneBetweenTwoPresses()
{
    PressFixture f;
    QVERIFY(f.ready());
    f.choose("gemini", false);
    QVERIFY(f.press());
    const QString gemini = Texts::memoText(ForecastPages::forecast("gemini", "today"));
    QCOMPARE(f.form1->Memo1->toPlainText(), gemini);
    const quint16 port = f.server.port();

    f.server.goAway();
    f.choose("libra", true);
    MessageBoxWatcher watcher;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.press());
    // Refused at once: far sooner than any of the fetch's time limits.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(f.form1->Memo1->toPlainText(), gemini);
    QCOMPARE(f.shownPicture(), f.slotPicture("gemini"));

    QVERIFY(f.server.listen(QHostAddress::LocalHost, port));
    QVERIFY(f.press());
    QCOMPARE(f.form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("libra", "tomorrow")));
    QCOMPARE(f.shownPicture(), f.slotPicture("libra"));
}

// A redirect to https fails the press, but its body is a redirect's, read with a redirect's
// wait: when it ends within that wait, the next press goes over the same connection.
void TestHostile::unusableRedirectKeepsTheConnectionForTheNextPress()
{
    PressFixture f;
    QVERIFY(f.ready());
    HttpSettings waits;
    waits.failureBodyLimitMs = 100;
    waits.redirectBodyLimitMs = 3000;
    f.form1->IdHTTP1->setSettings(waits);
    const QByteArray head = "HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1/x\r\n"
                            "Content-Length: 10\r\n\r\n";
    f.server.setHandler(
        Responses::inTurn({{Step::send(head + "12345"), Step::pause(500), Step::send("67890")}}));
    MessageBoxWatcher watcher;
    QVERIFY(f.press());
    QCOMPARE(watcher.seen, 1);

    f.serve("normal");
    f.choose("leo", true);
    QVERIFY(f.press());
    QCOMPARE(f.form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("leo", "tomorrow")));
    QCOMPARE(f.server.connectionCount(), 1);
}

HOROSCOPE_APPLICATION_TEST_MAIN(TestHostile)
#include "tst_hostile.moc"
