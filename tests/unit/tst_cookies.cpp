// The cookie jar against the public RFC 6265 cases, our own cases in the same format, the
// cookie date cases, and the jar's clock and limits.
#include "platform/inet/cookies/CookieDate.h"
#include "platform/inet/cookies/CookieJar.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

#include <array>

class TestCookies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cases_data();
    void cases();
    void dates_data();
    void dates();
    void predictionPathsShareCookiesPerSign();
    void addressesMatchNoDomain_data();
    void addressesMatchNoDomain();
    void expiryFollowsTheClock();
    void limitsKeepTheJarBounded();
    void cookieExpiredOnArrivalTakesNoPlace();
};

namespace
{

// The day the public cases were taken; some of them expire on fixed dates after it.
const qint64 fixedNow = QDateTime(QDate(2017, 8, 9), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();

// Public cases whose expected result follows RFC 6265 where this program's own rules differ.
const QHash<QString, const char *> &differences()
{
    // A stored path must be a prefix of the directory of the request path, so a cookie for
    // "/a/b" is not sent to "/a/b" itself; RFC 6265 path-matches the whole path.
    const char *pathPrefix = "the cookie's path must prefix the request's directory";
    // At most one cookie of a name within a domain: a new one replaces it whatever its path.
    const char *replacement = "a cookie replaces the one of the same domain and name";
    // A cookie with an empty value is stored but never sent.
    const char *emptyValue = "a cookie with an empty value is not sent";
    static const QHash<QString, const char *> list = {
        {"0022", emptyValue},
        {"CHROMIUM0013", emptyValue},
        {"ATTRIBUTE0023", pathPrefix},
        {"PATH0001", pathPrefix},
        {"PATH0002", pathPrefix},
        {"PATH0003", pathPrefix},
        {"PATH0004", pathPrefix},
        {"PATH0007", pathPrefix},
        {"PATH0010", pathPrefix},
        {"PATH0026", pathPrefix},
        {"PATH0029", pathPrefix},
        {"DISABLED_PATH0029", "disabled in the suite: percent-decoded path matching"},
        {"PATH0006", replacement},
        {"PATH0032", replacement},
        {"ORDERING0001", replacement},
        // No public-suffix list: the standard domain rule alone lets a host of ".org" set a
        // cookie for it.
        {"DOMAIN0017", "a domain attribute is checked by the domain rule alone"},
        // A cookie holding a control character is dropped whole, so that none can reach the
        // Cookie line of a request; the suite disables these cases.
        {"DISABLED_CHROMIUM0022", "a cookie with a control character is dropped"},
        {"DISABLED_CHROMIUM0023", "a cookie with a control character is dropped"},
    };
    return list;
}

// The data files beside this test: the public cases, ours in the same format, the dates.
const char *const publicCases = "http-state/parser.json";
const char *const ownCases = "cookies-own.json";
const std::array<const char *, 3> dateCases = {
    "http-state/dates/examples.json", "http-state/dates/bsd-examples.json", "dates-own.json"};

QString dataPath(const QString &name)
{
    return QStringLiteral(HOROSCOPE_SOURCE_DIR "/tests/unit/data/") + name;
}

QJsonArray loadJson(const QString &name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text;
    // The date files carry a licence in // comments ahead of the JSON.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().startsWith("//"))
            text += line + '\n';
    }
    const QJsonArray cases = QJsonDocument::fromJson(text).array();
    if (cases.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("no cases in tests/unit/data/") + name), __FILE__,
                     __LINE__);
    return cases;
}

void addCaseRows(const QString &name)
{
    const QJsonArray cases = loadJson(name);
    for (const QJsonValue &value : cases) {
        const QJsonObject c = value.toObject();
        QList<QByteArray> received;
        for (const QJsonValue &line : c.value("received").toArray())
            received << line.toString().toUtf8();
        QByteArray sent;
        for (const QJsonValue &cookie : c.value("sent").toArray()) {
            const QJsonObject o = cookie.toObject();
            if (!sent.isEmpty())
                sent += "; ";
            sent +=
                o.value("name").toString().toUtf8() + '=' + o.value("value").toString().toUtf8();
        }
        const QString id = c.value("test").toString();
        const QString sentTo =
            c.value("sent-to").toString(QStringLiteral("/cookie-parser-result?") + id.toLower());
        QTest::newRow(qPrintable(id)) << id << received << sentTo.toUtf8() << sent;
    }
}

} // namespace

void TestCookies::initTestCase()
{
    // Without its data the suite stops here, naming the missing file.
    for (const char *name : {publicCases, ownCases, dateCases[0], dateCases[1]}) {
        QVERIFY2(!dataPath(QString::fromLatin1(name)).isEmpty(),
                 qPrintable(QStringLiteral("test data not found: tests/unit/data/") + name));
    }
}

void TestCookies::cases_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<QByteArray>>("received");
    QTest::addColumn<QByteArray>("sentTo");
    QTest::addColumn<QByteArray>("sent");
    addCaseRows(QString::fromLatin1(publicCases));
    addCaseRows(QString::fromLatin1(ownCases));
}

void TestCookies::cases()
{
    QFETCH(QString, id);
    QFETCH(QList<QByteArray>, received);
    QFETCH(QByteArray, sentTo);
    QFETCH(QByteArray, sent);
    // The request that receives the cookies, and the redirect that is followed after it.
    const Url first = *Url::parse("http://home.example.org:8888/cookie-parser?" + id.toUtf8());
    const std::optional<Url> second = first.resolve(sentTo);
    QVERIFY(second);
    CookieJar jar;
    jar.take(received, first, fixedNow);
    if (const char *reason = differences().value(id))
        QEXPECT_FAIL("", reason, Continue);
    QCOMPARE(jar.cookieHeader(*second, fixedNow), sent);
}

void TestCookies::dates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    int row = 0;
    for (const char *file : dateCases) {
        const QJsonArray cases = loadJson(QString::fromLatin1(file));
        for (const QJsonValue &value : cases) {
            const QJsonObject c = value.toObject();
            QTest::addRow("%s-%d", file, ++row)
                << c.value("test").toString().toUtf8() << c.value("expected").toString();
        }
    }
}

void TestCookies::dates()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    const std::optional<qint64> parsed = CookieDate::parse(text);
    if (expected.isEmpty()) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    const QString formatted =
        QLocale::c().toString(QDateTime::fromSecsSinceEpoch(*parsed, Qt::UTC),
                              QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    QCOMPARE(formatted, expected);
}

void TestCookies::predictionPathsShareCookiesPerSign()
{
    CookieJar jar;
    const Url today = *Url::parse("http://h/prediction/aries/today");
    jar.take({"sign=1", "site=2; path=/"}, today, fixedNow);
    QCOMPARE(jar.cookies().first().path, QByteArray("/prediction/aries"));
    QCOMPARE(jar.cookieHeader(*Url::parse("http://h/prediction/aries/tomorrow"), fixedNow),
             QByteArray("sign=1; site=2"));
    QCOMPARE(jar.cookieHeader(*Url::parse("http://h/prediction/leo/today"), fixedNow),
             QByteArray("site=2"));
    QCOMPARE(jar.cookieHeader(*Url::parse("http://other/prediction/aries/today"), fixedNow),
             QByteArray());
}

// A service reached by its IPv4 address keeps its cookies to itself: the tail of an address is
// no domain, so a domain cookie set from one is dropped, and none reaches another address.
void TestCookies::addressesMatchNoDomain_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("setCookie");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("tail-of-the-address")
        << QByteArray("http://127.0.0.1/x") << QByteArray("a=1; domain=0.0.1")
        << QByteArray("http://127.0.0.1/x");
    QTest::newRow("address-of-nines")
        << QByteArray("http://9.9.9.9/x") << QByteArray("a=1; domain=9.9")
        << QByteArray("http://9.9.9.9/x");
    QTest::newRow("another-address")
        << QByteArray("http://10.0.0.1/x") << QByteArray("a=1; domain=0.0.1")
        << QByteArray("http://20.0.0.1/x");
}

void TestCookies::addressesMatchNoDomain()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, setCookie);
    QFETCH(QByteArray, to);
    CookieJar jar;
    jar.take({setCookie}, *Url::parse(from), fixedNow);
    QVERIFY(jar.cookies().isEmpty());
    QCOMPARE(jar.cookieHeader(*Url::parse(to), fixedNow), QByteArray());
}

void TestCookies::expiryFollowsTheClock()
{
    CookieJar jar;
    const Url url = *Url::parse("http://h/");
    jar.take({"short=1; max-age=10", "dated=2; expires=Thu, 10 Aug 2017 00:00:00 GMT", "session=3"},
             url, fixedNow);
    QCOMPARE(jar.cookieHeader(url, fixedNow + 9'999), QByteArray("short=1; dated=2; session=3"));
    QCOMPARE(jar.cookieHeader(url, fixedNow + 10'000), QByteArray("dated=2; session=3"));
    QCOMPARE(jar.cookieHeader(url, fixedNow + 86'399'999), QByteArray("dated=2; session=3"));
    QCOMPARE(jar.cookieHeader(url, fixedNow + 86'400'000), QByteArray("session=3"));
    QCOMPARE(jar.cookies().size(), 1);
    jar.take({"session=3; max-age=0"}, url, fixedNow + 86'400'000);
    QVERIFY(jar.cookies().isEmpty());
}

void TestCookies::limitsKeepTheJarBounded()
{
    CookieJar jar;
    const Url url = *Url::parse("http://h/");
    QList<QByteArray> many;
    for (int i = 0; i < 10000; ++i)
        many << "c" + QByteArray::number(i) + "=v";
    jar.take(many, url, fixedNow);
    QCOMPARE(jar.cookies().size(), CookieJar::maxCookiesPerDomain);
    QCOMPARE(jar.cookies().last().name, QByteArray("c9999"));

    const QByteArray value4096(4096, 'v');
    jar.take({"big=" + value4096, "huge=" + QByteArray(1024 * 1024, 'v')}, url, fixedNow);
    QVERIFY(jar.cookieHeader(url, fixedNow).contains("big=" + value4096));
    QVERIFY(!jar.cookieHeader(url, fixedNow).contains("huge="));
    // A name and value of exactly the limit, 8 KiB, are kept; one byte more is not.
    const qsizetype limit = 8192;
    CookieJar edge;
    edge.take({"at=" + QByteArray(limit - 2, 'v'), "past=" + QByteArray(limit - 3, 'v')}, url,
              fixedNow);
    QCOMPARE(edge.cookieHeader(url, fixedNow), "at=" + QByteArray(limit - 2, 'v'));

    for (int host = 0; host < 100; ++host) {
        const Url other = *Url::parse("http://h" + QByteArray::number(host) + "/");
        jar.take(many.mid(0, 40), other, fixedNow);
    }
    QCOMPARE(jar.cookies().size(), CookieJar::maxCookies);
}

// A cookie whose Expires is the moment it comes has expired: it is not kept, so it pushes no
// live cookie of a full domain out.
void TestCookies::cookieExpiredOnArrivalTakesNoPlace()
{
    CookieJar jar;
    const Url url = *Url::parse("http://h/");
    QList<QByteArray> full;
    for (int i = 0; i < CookieJar::maxCookiesPerDomain; ++i)
        full << "c" + QByteArray::number(i) + "=v";
    jar.take(full, url, fixedNow);
    jar.take({"late=1; expires=Wed, 09 Aug 2017 00:00:00 GMT"}, url, fixedNow);
    QCOMPARE(jar.cookies().size(), CookieJar::maxCookiesPerDomain);
    QCOMPARE(jar.cookies().first().name, QByteArray("c0"));
}

QTEST_APPLESS_MAIN(TestCookies)
#include "tst_cookies.moc"
