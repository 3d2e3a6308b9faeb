// A lookup on its thread of its own: its end is told to the lookup object while it exists, and
// to nobody once it has gone.
#include "platform/inet/net/HostLookup.h"

#include <QTest>

#include <memory>

class TestHostLookup : public QObject
{
    Q_OBJECT

private slots:
    void endIsToldWhileTheLookupExists();
    void lookupGoneBeforeItsEndHearsNothing();
};

void TestHostLookup::endIsToldWhileTheLookupExists()
{
    bool told = false;
    const HostLookup lookup("localhost", [&] { told = true; });
    QTRY_VERIFY_WITH_TIMEOUT(told, 60000);
    QVERIFY(lookup.finished());
    QVERIFY(!lookup.addresses().isEmpty());
}

// Lookups whose objects go at once, most before their threads end; a last one, kept, is waited
// for, and then every call their threads posted has been delivered, or dropped with them.
void TestHostLookup::lookupGoneBeforeItsEndHearsNothing()
{
    int told = 0;
    for (int i = 0; i < 200; ++i)
        std::make_unique<HostLookup>("localhost", [&] { ++told; }).reset();
    bool lastTold = false;
    const HostLookup last("localhost", [&] { lastTold = true; });
    QTRY_VERIFY_WITH_TIMEOUT(lastTold, 60000);
    QCoreApplication::processEvents();
    QCOMPARE(told, 0);
}

QTEST_GUILESS_MAIN(TestHostLookup)
#include "tst_hostlookup.moc"
