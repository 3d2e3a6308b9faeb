// Cutting the forecast out of a page: Find, Cut and the fixed markers and offsets.
#include "forecast/ForecastText.h"
#include "forecast/Prediction.h"

#include <QTest>

// Each test slot runs once per row of its _data slot. Positions count from 1 and 0 means not
// found; the forecast rows rely on that 0 entering the offset arithmetic like any other position.
class TestForecastText : public QObject
{
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void cut_data();
    void cut();
    void forecast_data();
    void forecast();
    void dayWordAndUrl_data();
    void dayWordAndUrl();
};

namespace
{

// Filler that shows where every byte came from: letters running a to z, again and again.
QByteArray filler(qsizetype size)
{
    // The loop writes every byte, so the buffer can start unset. Position p, counted from 1, holds
    // letter (p - 1) % 26: position 132 is 'b', and a cut one byte off shows other letters.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// A page with the given pieces placed at 1-based byte positions, filler between them.
QByteArray pageWith(const QList<std::pair<qsizetype, QByteArray>> &pieces, qsizetype size)
{
    QByteArray page = filler(size);
    // Replacing as many bytes as the text has keeps the later positions in place. A piece must
    // fit, or the page would grow beyond its size.
    for (const auto &[position, text] : pieces)
        page.replace(position - 1, text.size(), text);
    return page;
}

// Bytes first to last, 1-based and inclusive.
QByteArray bytes(const QByteArray &page, qsizetype first, qsizetype last)
{
    return page.mid(first - 1, last - first + 1);
}

// The markers are 19, 22 and 17 bytes long. Expected texts begin 28 bytes after the start of the
// today marker and 31 after that of the tomorrow marker, which skips the same nine bytes behind
// either.
const QByteArray today = "<div id=\"tm_today\">";
const QByteArray tomorrow = "<div id=\"tm_tomorrow\">";
const QByteArray end = "<div class=\"mb2\">";

} // namespace

void TestForecastText::find_data()
{
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("position");
    // The casts are needed: a value must have exactly its column's type, and a plain int is not a
    // qsizetype on 64-bit systems.
    QTest::newRow("at-the-start") << QByteArray("ab") << QByteArray("abc") << qsizetype(1);
    QTest::newRow("later") << QByteArray("c") << QByteArray("abc") << qsizetype(3);
    QTest::newRow("first-of-several")
        << QByteArray("</p>") << QByteArray("x</p>y</p>") << qsizetype(2);
    QTest::newRow("absent") << QByteArray("z") << QByteArray("abc") << qsizetype(0);
    // An empty needle counts as absent, unlike in QByteArray::indexOf(), which finds it at offset
    // 0.
    QTest::newRow("empty-needle") << QByteArray() << QByteArray("abc") << qsizetype(0);
    QTest::newRow("empty-text") << QByteArray("a") << QByteArray() << qsizetype(0);
    QTest::newRow("longer-than-text") << QByteArray("abcd") << QByteArray("abc") << qsizetype(0);
    QTest::newRow("past-a-nul") << QByteArray("b") << QByteArray("a\0b", 3) << qsizetype(3);
}

void TestForecastText::find()
{
    QFETCH(QByteArray, needle);
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, position);
    QCOMPARE(ForecastText::Find(needle, text), position);
}

void TestForecastText::cut_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QByteArray>("piece");
    const QByteArray abc = "abcdef";
    QTest::newRow("inside") << abc << qsizetype(2) << qsizetype(3) << QByteArray("bcd");
    QTest::newRow("empty-text") << QByteArray() << qsizetype(1) << qsizetype(3) << QByteArray();
    // The count is not shortened when the start is raised to 1, so 0 and 3 give "abc", not "ab".
    QTest::newRow("start-0-raised-count-kept")
        << abc << qsizetype(0) << qsizetype(3) << QByteArray("abc");
    QTest::newRow("negative-start-raised-count-kept")
        << abc << qsizetype(-5) << qsizetype(2) << QByteArray("ab");
    QTest::newRow("start-at-the-last-byte")
        << abc << qsizetype(6) << qsizetype(3) << QByteArray("f");
    QTest::newRow("start-past-the-end") << abc << qsizetype(7) << qsizetype(3) << QByteArray();
    QTest::newRow("negative-count") << abc << qsizetype(2) << qsizetype(-1) << QByteArray();
    QTest::newRow("zero-count") << abc << qsizetype(2) << qsizetype(0) << QByteArray();
    QTest::newRow("count-past-the-end")
        << abc << qsizetype(4) << qsizetype(100) << QByteArray("def");
    QTest::newRow("start-past-the-end-beats-negative-start")
        << abc << qsizetype(10) << qsizetype(-4) << QByteArray();
}

void TestForecastText::cut()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, count);
    QFETCH(QByteArray, piece);
    QCOMPARE(ForecastText::Cut(text, start, count), piece);
}

void TestForecastText::forecast_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("tomorrowChecked");
    QTest::addColumn<QByteArray>("text");

    // The marker at 101 gives the start 101 + 31 = 132, and the paragraph end at 180 closes the
    // first part at 179. The second part runs from 180 + 11 = 191 to 300 - 9 = 291, and one space
    // joins the two.
    const QByteArray worked = pageWith({{101, tomorrow}, {180, "</p>"}, {300, end}}, 400);
    QTest::newRow("worked-example")
        << worked << true << bytes(worked, 132, 179) + ' ' + bytes(worked, 191, 291);
    const QByteArray todayPage = pageWith({{50, today}, {120, "</p>"}, {200, end}}, 300);
    QTest::newRow("today") << todayPage << false
                           << bytes(todayPage, 78, 119) + ' ' + bytes(todayPage, 131, 191);
    QTest::newRow("empty-page") << QByteArray() << false << QByteArray(" ");
    // The absent marker is position 0, so the first part starts at 0 + 28 = 28.
    QTest::newRow("no-start-marker-today")
        << pageWith({{120, "</p>"}, {200, end}}, 300) << false
        << bytes(pageWith({{120, "</p>"}, {200, end}}, 300), 28, 119) + ' ' +
               bytes(pageWith({{120, "</p>"}, {200, end}}, 300), 131, 191);
    QTest::newRow("no-start-marker-tomorrow")
        << pageWith({{120, "</p>"}, {200, end}}, 300) << true
        << bytes(pageWith({{120, "</p>"}, {200, end}}, 300), 31, 119) + ' ' +
               bytes(pageWith({{120, "</p>"}, {200, end}}, 300), 131, 191);
    // The first part would run from 28 to 19, so it is empty, and the second starts at 20 + 11 =
    // 31.
    QTest::newRow("no-start-marker-paragraph-end-too-early")
        << pageWith({{20, "</p>"}, {200, end}}, 300) << false
        << ' ' + bytes(pageWith({{20, "</p>"}, {200, end}}, 300), 31, 191);
    const QByteArray noParagraph = pageWith({{50, today}, {200, end}}, 300);
    // A paragraph end at 0 empties the first part and starts the second at 0 + 11 = 11, ahead of
    // the day's marker.
    QTest::newRow("no-paragraph-end") << noParagraph << false << ' ' + bytes(noParagraph, 11, 191);
    const QByteArray noEnd = pageWith({{50, today}, {120, "</p>"}}, 300);
    QTest::newRow("no-end-marker") << noEnd << false << bytes(noEnd, 78, 119) + ' ';
    // The paragraph end is the first on the page, at 10, not the one behind the marker, so the
    // second part starts at 21.
    const QByteArray earlyParagraph =
        pageWith({{10, "</p>"}, {50, today}, {120, "</p>"}, {200, end}}, 300);
    QTest::newRow("paragraph-end-before-the-marker")
        << earlyParagraph << false << ' ' + bytes(earlyParagraph, 21, 191);
    // The today marker fills bytes 10 to 28, up to the page's end, so the start 10 + 28 = 38 lies
    // beyond it.
    const QByteArray shortPage = pageWith({{5, "</p>"}, {10, today}}, 28);
    QTest::newRow("start-beyond-the-end") << shortPage << false << QByteArray(" ");
    // Here q is the second part's start, 120 + 11 = 131. An end marker at 139 makes 139 - 9 = 130
    // the last byte, one before the start, so nothing is left; at 140 one byte remains.
    const QByteArray earlyEnd = pageWith({{50, today}, {120, "</p>"}, {139, end}}, 300);
    QTest::newRow("end-marker-at-q-plus-8") << earlyEnd << false << bytes(earlyEnd, 78, 119) + ' ';
    const QByteArray justAfter = pageWith({{50, today}, {120, "</p>"}, {140, end}}, 300);
    QTest::newRow("end-marker-at-q-plus-9")
        << justAfter << false << bytes(justAfter, 78, 119) + ' ' + bytes(justAfter, 131, 131);
    // The chosen day decides which marker counts: tomorrow starts at 100 + 31 = 131, where today
    // would start at 20 + 28 = 48.
    const QByteArray both =
        pageWith({{20, today}, {100, tomorrow}, {180, "</p>"}, {260, end}}, 300);
    QTest::newRow("page-with-both-days-tomorrow")
        << both << true << bytes(both, 131, 179) + ' ' + bytes(both, 191, 251);
}

void TestForecastText::forecast()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, tomorrowChecked);
    QFETCH(QByteArray, text);
    QCOMPARE(ForecastText::forecast(page, tomorrowChecked ? Day::Tomorrow : Day::Today), text);
}

void TestForecastText::dayWordAndUrl_data()
{
    QTest::addColumn<bool>("todayChecked");
    QTest::addColumn<bool>("tomorrowChecked");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("today") << true << false << QByteArray("http://h:81/prediction/aries/today");
    QTest::newRow("tomorrow") << false << true
                              << QByteArray("http://h:81/prediction/aries/tomorrow");
    QTest::newRow("both-second-wins")
        << true << true << QByteArray("http://h:81/prediction/aries/tomorrow");
    QTest::newRow("neither-empty-day")
        << false << false << QByteArray("http://h:81/prediction/aries/");
}

void TestForecastText::dayWordAndUrl()
{
    QFETCH(bool, todayChecked);
    QFETCH(bool, tomorrowChecked);
    QFETCH(QByteArray, url);
    // The flags pass through checkedDay() first, so each row tests the choice of day, its word and
    // the URL together.
    const QByteArray day = Prediction::dayWord(checkedDay(todayChecked, tomorrowChecked));
    QCOMPARE(Prediction::url("h:81", "aries", day), url);
}

QTEST_APPLESS_MAIN(TestForecastText)
#include "tst_forecasttext.moc"
