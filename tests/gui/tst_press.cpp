// A press of "Получить" against the stand-in service on loopback, in process: the memo, the
// picture, the one failure message, and what happens to input while the request waits.
#include "ApplicationMain.h"
#include "MessageBoxWatcher.h"

#include "PressFixture.h"

#include "ForecastPages.h"

#include "forecast/ForecastText.h"
#include "platform/inet/client/TIdHTTP.h"
#include "platform/text/Cp1251.h"
#include "tests/support/Placement.h"

#include <QAccessible>
#include <QTimer>

#include <memory>

// Each test gets its own PressFixture, which holds both windows and the loopback server. A test
// scripts the server with serve(), selects a sign and day with choose(), and runs the whole
// request through press(), which returns once the answer has been dealt with. It then compares the
// memo, the picture and the picture's accessible name with the expected values, and in some tests
// the requests the server recorded. The checks after press() rely on its being synchronous:
// nothing waits for the memo to change.
class TestPress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void forecastAndPicture_data();
    void forecastAndPicture();
    void emptyPageGivesOneSpaceAndThePicture();
    void failureShowsTheMessageAndChangesNothing_data();
    void failureShowsTheMessageAndChangesNothing();
    void failureBoxIsCentredOnTheScreenWhereverTheWindowIs();
    void laterPressStartsAfresh();
    void pressDuringARequestIsIgnored();
    void daySwitchedDuringARequest();
    void signChangedDuringARequest();
    void pageBytesShowAsTheyAre();

private:
    void serve(const QString &mode, int delayMs = 0) { m_fixture->serve(mode, delayMs); }
    void choose(const QByteArray &slug, bool tomorrow) { m_fixture->choose(slug, tomorrow); }
    [[nodiscard]] bool press() { return m_fixture->press(); }
    qint64 shownPicture() const { return m_fixture->shownPicture(); }
    qint64 slotPicture(const QByteArray &slug) const { return m_fixture->slotPicture(slug); }
    static const SignRow &rowOf(const QByteArray &slug) { return PressFixture::rowOf(slug); }
    // The name a screen reader gives the shown picture.
    QString pictureName() const
    {
        return QAccessible::queryAccessibleInterface(m_form1->Image1)->text(QAccessible::Name);
    }

    // Owns the windows and the server. The three pointers below only borrow from it, so they
    // dangle from cleanup() until the next init().
    std::unique_ptr<PressFixture> m_fixture;
    TForm1 *m_form1 = nullptr;
    TForm2 *m_form2 = nullptr;
    ScriptedServer *m_server = nullptr;
};

// Qt Test calls this before each test function and each data row, so no row sees the memo, picture
// or request list of another.
void TestPress::init()
{
    m_fixture = std::make_unique<PressFixture>();
    // A failure here makes Qt Test skip the test function, so no test runs with the pointers below
    // unset.
    QVERIFY(m_fixture->ready());
    m_form1 = m_fixture->form1.get();
    m_form2 = m_fixture->form2.get();
    m_server = &m_fixture->server;
}

// Runs after a failed test too, so a QVERIFY that returns early still leaves no window or server
// behind.
void TestPress::cleanup()
{
    m_fixture.reset();
}

// The rows vary how the same kind of page travels: by length, in chunks, up to the close, after a
// redirect, or in small pieces. None of that may show in the result, so every row is held to the
// same checks.
void TestPress::forecastAndPicture_data()
{
    QTest::addColumn<QByteArray>("slug");
    QTest::addColumn<bool>("tomorrow");
    QTest::addColumn<QString>("mode");
    QTest::newRow("aries-today") << QByteArray("aries") << false << "normal";
    QTest::newRow("sagittarius-tomorrow") << QByteArray("sagittarius") << true << "normal";
    QTest::newRow("leo-today-chunked") << QByteArray("leo") << false << "chunked";
    QTest::newRow("pisces-tomorrow-until-close") << QByteArray("pisces") << true << "until-close";
    QTest::newRow("taurus-today-redirected") << QByteArray("taurus") << false << "redirect";
    QTest::newRow("cancer-tomorrow-trickled") << QByteArray("cancer") << true << "trickle";
}

void TestPress::forecastAndPicture()
{
    QFETCH(QByteArray, slug);
    QFETCH(bool, tomorrow);
    QFETCH(QString, mode);
    serve(mode);
    choose(slug, tomorrow);
    QVERIFY(press());
    const QByteArray day = tomorrow ? "tomorrow" : "today";
    QCOMPARE(m_form1->Memo1->toPlainText(), Texts::memoText(ForecastPages::forecast(slug, day)));
    QCOMPARE(shownPicture(), slotPicture(slug));
    // The table keeps the name as Windows-1251 bytes, so it is converted before it is compared
    // with the accessible name.
    QCOMPARE(pictureName(), Cp1251::toUnicode(rowOf(slug).name));
    // Only the first target is compared, not the number of requests, because the redirected row
    // makes more than one.
    QCOMPARE(m_server->requests().first().target, "/prediction/" + slug + "/" + day);
}

void TestPress::emptyPageGivesOneSpaceAndThePicture()
{
    serve("empty");
    choose("virgo", false);
    QVERIFY(press());
    QCOMPARE(m_form1->Memo1->toPlainText(), QStringLiteral(" "));
    QCOMPARE(shownPicture(), slotPicture("virgo"));
}

// Two key values stand for something other than a key press: Key_unknown for a click on the button
// and Key_Close for the box's close button. The column is a plain int and is cast back to Qt::Key
// in the test.
void TestPress::failureShowsTheMessageAndChangesNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("dismissKey");
    QTest::newRow("status-500-dismissed-with-enter") << "status-500" << int(Qt::Key_Return);
    QTest::newRow("status-404-dismissed-with-escape") << "status-404" << int(Qt::Key_Escape);
    QTest::newRow("reset-dismissed-with-a-click") << "reset" << int(Qt::Key_unknown);
    QTest::newRow("long-line-dismissed-with-enter") << "long-line" << int(Qt::Key_Enter);
    QTest::newRow("status-404-closed-by-its-close-button") << "status-404" << int(Qt::Key_Close);
}

void TestPress::failureShowsTheMessageAndChangesNothing()
{
    QFETCH(QString, mode);
    QFETCH(int, dismissKey);
    serve(mode);
    // Text that no forecast would produce, so that a memo cleared or rewritten by the failed press
    // is noticed.
    m_form1->Memo1->setPlainText(QStringLiteral("typed by the user"));
    // Taken before choose(), so the later comparison also shows that selecting another sign does
    // not change the picture by itself.
    const qint64 before = shownPicture();
    const QString nameBefore = pictureName();
    choose("scorpio", false);
    // Must exist before the press: the box is modal and holds up press() until the watcher
    // dismisses it.
    MessageBoxWatcher watcher(static_cast<Qt::Key>(dismissKey));
    QVERIFY(press());
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.title, Texts::applicationTitle);
    QCOMPARE(watcher.text, Texts::failureMessage);
    QCOMPARE(watcher.icon, QMessageBox::NoIcon);
    QCOMPARE(watcher.buttons, 1);
    QCOMPARE(watcher.buttonText, QStringLiteral("OK"));
    QVERIFY(!watcher.buttonHasIcon);
    QCOMPARE(watcher.modality, Qt::ApplicationModal);
    QCOMPARE(watcher.owner, m_form1);
    QCOMPARE(watcher.shownOver, m_form1->windowHandle());
    if (programPlacesWindows(m_form1))
        QVERIFY(watcher.centred);
    QCOMPARE(m_form1->Memo1->toPlainText(), QStringLiteral("typed by the user"));
    QCOMPARE(shownPicture(), before);
    QCOMPARE(pictureName(), nameBefore);
}

// Where the program places its windows, the box is centred on the screen, not over its window:
// with the window centred the two are the same place, so the window is moved away first.
void TestPress::failureBoxIsCentredOnTheScreenWhereverTheWindowIs()
{
    if (!programPlacesWindows(m_form1))
        QSKIP("the compositor places the windows here");
    m_form1->move(0, 0);
    // A window system may apply a move later, so the position is polled before the press.
    // Otherwise the box could be checked against a window still in the centre.
    QTRY_COMPARE(m_form1->pos(), QPoint(0, 0));
    serve("status-500");
    MessageBoxWatcher watcher;
    QVERIFY(press());
    QCOMPARE(watcher.seen, 1);
    QVERIFY(watcher.centred);
}

void TestPress::laterPressStartsAfresh()
{
    serve("status-500");
    // Chosen once for both presses: the failed one must leave the sign and day as they were for
    // the second.
    choose("libra", true);
    {
        // The block ends the watcher's life before the second press, which is expected to bring no
        // box.
        MessageBoxWatcher watcher;
        QVERIFY(press());
        QCOMPARE(watcher.seen, 1);
    }
    serve("normal");
    QVERIFY(press());
    QCOMPARE(m_form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("libra", "tomorrow")));
    QCOMPARE(shownPicture(), slotPicture("libra"));
}

void TestPress::pressDuringARequestIsIgnored()
{
    // The answer is held back 300 ms and the timer below fires at 50 ms, which leaves about 250 ms
    // for the second press to land inside the request.
    serve("normal", 300);
    choose("gemini", false);
    // Whether the inner press came while the request waited, so that a late timer fails the
    // test rather than passing it without the second press.
    bool pressedWhileBusy = false;
    QTimer::singleShot(50, m_form1, [&] {
        // The button stays enabled during a request, so the second click does reach the program
        // and has to be ignored there. The lambda holds this flag by reference, which works
        // because the timer fires while the outer press() is still running.
        pressedWhileBusy = m_form1->IdHTTP1->busy() && m_form1->Button1->isEnabled();
        QVERIFY(press());
    });
    QVERIFY(press());
    QVERIFY(pressedWhileBusy);
    // One recorded request shows that the inner press was neither sent at once nor queued for
    // later.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("gemini", "today")));
}

// The day counts twice: when the address is built and again when the answer is cut. A switch in
// between gives the page for today, cut with the markers for tomorrow.
void TestPress::daySwitchedDuringARequest()
{
    serve("normal", 300);
    choose("capricorn", false);
    QTimer::singleShot(50, m_form1,
                       [this] { QTest::mouseClick(m_form1->RadioButton2, Qt::LeftButton); });
    QVERIFY(press());
    QCOMPARE(m_server->requests().first().target, QByteArray("/prediction/capricorn/today"));
    const QByteArray page = ForecastPages::page("capricorn", "today");
    QCOMPARE(m_form1->Memo1->toPlainText(),
             Texts::memoText(ForecastText::forecast(page, Day::Tomorrow)));
}

// Unlike a switched day, a changed sign leads to a second request, and the memo and picture must
// both end up on the new sign.
void TestPress::signChangedDuringARequest()
{
    serve("normal", 300);
    choose("taurus", false);
    // Positions in the sign table start at 1 and combo box indexes at 0, so position 1 is index 0.
    QTimer::singleShot(
        50, m_form1, [this] { m_form1->ComboBox1->setCurrentIndex(rowOf("virgo").position - 1); });
    QVERIFY(press());
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->requests()[1].target, QByteArray("/prediction/virgo/today"));
    QCOMPARE(m_form1->Memo1->toPlainText(),
             Texts::memoText(ForecastPages::forecast("virgo", "today")));
    QCOMPARE(shownPicture(), slotPicture("virgo"));
}

void TestPress::pageBytesShowAsTheyAre()
{
    // All 128 bytes from 0x80 to 0xFF. Among them is 0xA0, the no-break space in Windows-1251,
    // which is why the memo is read as raw text below.
    QByteArray odd;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        odd += static_cast<char>(byte);
    // The explicit length of 18 keeps the NUL and the "e" after it; without it the array would end
    // at the NUL.
    const QByteArray first = QByteArray("a\r\nb\nc\rd<b>&amp;\0e", 18) + odd;
    // Only a block for today is present and choose() is not called, so the test relies on the
    // window starting with today selected.
    const QByteArray page =
        "<div id=\"tm_today\">\r\n    <p>" + first + "</p>\r\n  <p>x</p>\r\n  <div class=\"mb2\">";
    m_server->setHandler([&](const ReceivedRequest &) {
        return Script{Step::send("HTTP/1.1 200 OK\r\nContent-Length: " +
                                 QByteArray::number(page.size()) + "\r\n\r\n" + page)};
    });
    QVERIFY(press());
    // What the memo holds, before plain-text export turns no-break spaces into spaces.
    const QString text =
        m_form1->Memo1->document()->toRawText().replace(QChar::ParagraphSeparator, QChar('\n'));
    // The two paragraphs are joined by one space, and the line breaks and indentation between them
    // are dropped.
    const QString expected = Texts::memoText(first + " x");
    QCOMPARE(text.size(), expected.size());
    QCOMPARE(text, expected);
    // A literal check that does not go through memoText(): CR LF, LF and CR each become one line
    // break, and the tag and the entity stay as typed characters.
    QVERIFY(text.startsWith(QStringLiteral("a\nb\nc\nd<b>&amp;")));
}

HOROSCOPE_APPLICATION_TEST_MAIN(TestPress)
#include "tst_press.moc"
