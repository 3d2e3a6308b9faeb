// URLs: parsing, the resolution of Location values, and the request that goes out for them.
#include "platform/inet/message/RequestWriter.h"
#include "platform/inet/rules/Url.h"

#include <QTest>

// Checks from tables of rows that Url::parse splits a text into scheme, host, port and target,
// that resolve() turns a Location value into the next URL, and that RequestWriter::get writes the
// exact bytes of a request. QTest runs a test slot once for each row its _data partner adds, and
// the slot fetches the columns by name, so names and types must agree between the two. The resolve
// and request tests take the value of Url::parse without looking, so their base and url columns
// must hold texts that parse.
class TestUrl : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void resolve_data();
    void resolve();
    void request_data();
    void request();
};

// A refused row still has to fill every column, so it gives empty values and a zero port; parse()
// returns before reading them.
void TestUrl::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("target");
    // The text names no port, so the scheme gives it: 80 for http.
    QTest::newRow("prediction") << QByteArray("http://horoscope.example/prediction/aries/today")
                                << true << QByteArray("http") << QByteArray("horoscope.example")
                                << 80 << QByteArray("/prediction/aries/today");
    QTest::newRow("empty-day-word")
        << QByteArray("http://h/prediction/leo/") << true << QByteArray("http") << QByteArray("h")
        << 80 << QByteArray("/prediction/leo/");
    // The query stays in the target, because both go out together on the request line.
    QTest::newRow("port") << QByteArray("http://127.0.0.1:8080/x?y=1") << true << QByteArray("http")
                          << QByteArray("127.0.0.1") << 8080 << QByteArray("/x?y=1");
    // The host comes back in lower case, and a missing path becomes "/", since a request line
    // cannot have an empty target.
    QTest::newRow("no-path") << QByteArray("http://Example.ORG") << true << QByteArray("http")
                             << QByteArray("example.org") << 80 << QByteArray("/");
    // The slash goes in ahead of the query: "?q" becomes "/?q".
    QTest::newRow("query-only") << QByteArray("http://h?q") << true << QByteArray("http")
                                << QByteArray("h") << 80 << QByteArray("/?q");
    // A fragment is for the client alone and is not sent to a server.
    QTest::newRow("fragment-dropped") << QByteArray("http://h/a#frag") << true << QByteArray("http")
                                      << QByteArray("h") << 80 << QByteArray("/a");
    QTest::newRow("https") << QByteArray("https://h/") << true << QByteArray("https")
                           << QByteArray("h") << 443 << QByteArray("/");
    // A blank would end the target early on the request line. Space is 0x20 and tab 0x09, hence
    // %20 and %09.
    QTest::newRow("spaces-encoded") << QByteArray("http://h/a b\tc") << true << QByteArray("http")
                                    << QByteArray("h") << 80 << QByteArray("/a%20b%09c");
    // Bytes above ASCII are encoded, and so is 0x7F, the one control character at the top of
    // ASCII. The hex digits are capitals.
    QTest::newRow("high-bytes-encoded")
        << QByteArray("http://h/\xC0\x7F") << true << QByteArray("http") << QByteArray("h") << 80
        << QByteArray("/%C0%7F");
    QTest::newRow("no-scheme") << QByteArray("h/x") << false << QByteArray() << QByteArray() << 0
                               << QByteArray();
    QTest::newRow("empty-host") << QByteArray("http:///x") << false << QByteArray() << QByteArray()
                                << 0 << QByteArray();
    // Five digits, so the length is allowed; it is the value, above 65535, that is refused.
    QTest::newRow("bad-port") << QByteArray("http://h:99999/") << false << QByteArray()
                              << QByteArray() << 0 << QByteArray();
    QTest::newRow("highest-port") << QByteArray("http://h:65535/") << true << QByteArray("http")
                                  << QByteArray("h") << 65535 << QByteArray("/");
    // Paired with the row before to pin the limit from both sides: kept in 16 bits, 65536 would
    // wrap round to 0.
    QTest::newRow("port-one-past-the-highest") << QByteArray("http://h:65536/") << false
                                               << QByteArray() << QByteArray() << 0 << QByteArray();
    QTest::newRow("port-zero") << QByteArray("http://h:0/") << false << QByteArray() << QByteArray()
                               << 0 << QByteArray();
    // Five digits at most, as a port has, leading zeros among them.
    QTest::newRow("port-of-five-digits")
        << QByteArray("http://h:00080/") << true << QByteArray("http") << QByteArray("h") << 80
        << QByteArray("/");
    // The value is still 80; the sixth digit alone makes it invalid.
    QTest::newRow("port-of-six-digits") << QByteArray("http://h:000080/") << false << QByteArray()
                                        << QByteArray() << 0 << QByteArray();
    // The whole port must be digits: the 8 ahead of the letter is not taken as port 8.
    QTest::newRow("port-not-a-number")
        << QByteArray("http://h:8o/") << false << QByteArray() << QByteArray() << 0 << QByteArray();
    // Decimal: a letter that is a hex digit is no digit.
    QTest::newRow("port-with-a-hex-letter")
        << QByteArray("http://h:8a/") << false << QByteArray() << QByteArray() << 0 << QByteArray();
    // The host is written into the Host line of the request, where a line break would begin
    // another header field.
    QTest::newRow("line-break-in-host") << QByteArray("http://h\r\nX: y/") << false << QByteArray()
                                        << QByteArray() << 0 << QByteArray();
    // Refused outright, rather than read as host "u" with a port of "p@h".
    QTest::newRow("user-info") << QByteArray("http://u:p@h/") << false << QByteArray()
                               << QByteArray() << 0 << QByteArray();
}

void TestUrl::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    const std::optional<Url> url = Url::parse(text);
    QCOMPARE(url.has_value(), valid);
    // A refused text has no Url to look into, so the row ends here.
    if (!valid)
        return;
    // QTEST compares with the current row's column of the given name, so those columns need no
    // QFETCH.
    QTEST(url->scheme, "scheme");
    QTEST(url->host, "host");
    QTEST(url->port, "port");
    QTEST(url->target, "target");
}

void TestUrl::resolve_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("resolved");
    // Port 81 is not the default, so each row shows whether the base's port was carried over or
    // dropped.
    const QByteArray base = "http://h:81/prediction/aries/today";
    // A full URL takes nothing from the base: the port is 80 from its own scheme, not 81.
    QTest::newRow("absolute-url") << base << QByteArray("http://other.example/x")
                                  << QByteArray("http://other.example:80/x");
    QTest::newRow("absolute-https")
        << base << QByteArray("https://h/x") << QByteArray("https://h:443/x");
    // Only the scheme comes from the base; host and port are the location's own.
    QTest::newRow("scheme-relative")
        << base << QByteArray("//127.0.0.2:90/y") << QByteArray("http://127.0.0.2:90/y");
    QTest::newRow("absolute-path") << base << QByteArray("/x") << QByteArray("http://h:81/x");
    // The base's last segment, "today", gives way to the location, and the directory before it
    // stays.
    QTest::newRow("relative-path")
        << base << QByteArray("tomorrow") << QByteArray("http://h:81/prediction/aries/tomorrow");
    // From /prediction/aries/ the two dots lead up to /prediction/, and leo/today is added there.
    QTest::newRow("relative-with-dots")
        << base << QByteArray("../leo/today") << QByteArray("http://h:81/prediction/leo/today");
    // The base's directory is two levels deep and the location climbs four; the steps beyond the
    // root are ignored.
    QTest::newRow("dots-past-the-root")
        << base << QByteArray("../../../../x") << QByteArray("http://h:81/x");
    // The single dot vanishes, ".." takes "b" away with it, and the closing slash is kept.
    QTest::newRow("absolute-path-with-dots")
        << base << QByteArray("/a/./b/../c/") << QByteArray("http://h:81/a/c/");
    // Only the "." segment goes. The empty segments on both sides of it remain, which leaves three
    // slashes after "a".
    QTest::newRow("empty-segments-kept")
        << base << QByteArray("/a//.//") << QByteArray("http://h:81/a///");
    // Unlike a relative path, a query alone keeps the base's last segment.
    QTest::newRow("query-only") << base << QByteArray("?day=1")
                                << QByteArray("http://h:81/prediction/aries/today?day=1");
    QTest::newRow("spaces-encoded")
        << base << QByteArray("/a b") << QByteArray("http://h:81/a%20b");
    // The blanks are trimmed before resolving, or they would be encoded as %20.
    QTest::newRow("surrounding-blanks-ignored")
        << base << QByteArray("  /x  ") << QByteArray("http://h:81/x");
    // An empty result in the last column means that resolve() is to give no URL.
    QTest::newRow("empty") << base << QByteArray("") << QByteArray();
    QTest::newRow("unparsable-absolute") << base << QByteArray("http://") << QByteArray();
}

void TestUrl::resolve()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, resolved);
    const std::optional<Url> next = Url::parse(base)->resolve(location);
    QCOMPARE(next.has_value(), !resolved.isEmpty());
    if (next) {
        // The port is always spelled out, even a default one, so the expected texts carry :80 and
        // :443.
        const QByteArray text =
            next->scheme + "://" + next->host + ':' + QByteArray::number(next->port) + next->target;
        QCOMPARE(text, resolved);
    }
}

void TestUrl::request_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("cookies");
    QTest::addColumn<QByteArray>("bytes");
    // The fields shared by every row. The whole request is compared byte for byte, so their order
    // and line ends count too.
    const QByteArray tail = "Accept: text/html, */*\r\n"
                            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
    // The default port is left out of Host, and with no cookies there is no Cookie line.
    QTest::newRow("aries-today") << QByteArray("http://horoscope.example/prediction/aries/today")
                                 << QByteArray()
                                 << "GET /prediction/aries/today HTTP/1.1\r\n"
                                    "Content-Type: text/html\r\n"
                                    "Host: horoscope.example\r\n" +
                                        tail + "\r\n";
    // A port other than the scheme's default has to appear in Host.
    QTest::newRow("with-port") << QByteArray("http://127.0.0.1:8080/prediction/aries/today")
                               << QByteArray()
                               << "GET /prediction/aries/today HTTP/1.1\r\n"
                                  "Content-Type: text/html\r\n"
                                  "Host: 127.0.0.1:8080\r\n" +
                                      tail + "\r\n";
    // The host as the URL gives it, though names are compared in lower case.
    QTest::newRow("host-in-capitals")
        << QByteArray("http://LOCALHOST:28122/prediction/aries/today") << QByteArray()
        << "GET /prediction/aries/today HTTP/1.1\r\n"
           "Content-Type: text/html\r\n"
           "Host: LOCALHOST:28122\r\n" +
               tail + "\r\n";
    // The Cookie line comes last, after the shared fields and just before the blank line that ends
    // the header.
    QTest::newRow("with-cookies") << QByteArray("http://h/prediction/aries/today")
                                  << QByteArray("a=1; b=2")
                                  << "GET /prediction/aries/today HTTP/1.1\r\n"
                                     "Content-Type: text/html\r\n"
                                     "Host: h\r\n" +
                                         tail + "Cookie: a=1; b=2\r\n\r\n";
}

void TestUrl::request()
{
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, cookies);
    QFETCH(QByteArray, bytes);
    QCOMPARE(RequestWriter::get(*Url::parse(url), cookies), bytes);
}

QTEST_APPLESS_MAIN(TestUrl)
#include "tst_url.moc"
