// Lookups against a name server that never answers (run by tests/e2e/lookups.sh, in a
// namespace whose resolver names one, with HOROSCOPE_SILENT_QUERIES naming the file where the
// server notes each query): however many are asked for, no more than the bound of threads wait
// on the resolver; beyond it a lookup of the same name waits for the latest one under way, and
// one of another name ends at once.
#include "platform/inet/net/HostLookup.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <vector>

#include <netdb.h>

class TestSilentLookups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threadsAreBounded();
};

namespace
{

// The threads of this process.
qsizetype threads()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

// Whether the silent server has taken a query.
bool serverAsked()
{
    QFile queries(qEnvironmentVariable("HOROSCOPE_SILENT_QUERIES"));
    return queries.open(QIODevice::ReadOnly) && queries.readAll().contains("query");
}

} // namespace

void TestSilentLookups::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("HOROSCOPE_SILENT_QUERIES"))
        QSKIP("run by tests/e2e/lookups.sh, beside a name server that never answers");
}

void TestSilentLookups::threadsAreBounded()
{
    const qsizetype before = threads();
    int told = 0;
    std::vector<std::unique_ptr<HostLookup>> lookups;
    // Presses that each gave up waiting, and then some.
    for (int press = 0; press < 3 * HostLookup::threadsAtMost; ++press) {
        lookups.push_back(std::make_unique<HostLookup>("forecast.example", [&told] { ++told; }));
        if (press % 2 == 0)
            lookups.pop_back();
    }
    QCOMPARE(threads() - before, qsizetype(HostLookup::threadsAtMost));
    // The lookups wait on the silent server, not on anything else.
    QTRY_VERIFY_WITH_TIMEOUT(serverAsked(), 30000);
    bool otherTold = false;
    const HostLookup other("other.example", [&otherTold] { otherTold = true; });
    QTRY_VERIFY(otherTold);
    QCOMPARE(other.error().code, EAI_AGAIN);
    QVERIFY(other.addresses().isEmpty());
    QCOMPARE(threads() - before, qsizetype(HostLookup::threadsAtMost));
    QCoreApplication::processEvents();
    QCOMPARE(told, 0);
    for (const auto &lookup : lookups)
        QVERIFY(!lookup->finished());
}

QTEST_GUILESS_MAIN(TestSilentLookups)
#include "tst_silentlookups.moc"
