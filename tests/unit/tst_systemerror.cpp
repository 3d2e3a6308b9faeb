// What a failed lookup is said to be: the resolver's own reason, and the system's only where
// the resolver says the system underneath it failed.
#include "platform/inet/net/SystemError.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <netdb.h>

class TestSystemError : public QObject
{
    Q_OBJECT

private slots:
    void lookupNamesItsCause_data();
    void lookupNamesItsCause();
};

void TestSystemError::lookupNamesItsCause_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no-such-name, errno left over")
        << EAI_NONAME << ENOENT << QByteArray(gai_strerror(EAI_NONAME));
    QTest::newRow("the-system-failed") << EAI_SYSTEM << EMFILE << QByteArray(std::strerror(EMFILE));
    QTest::newRow("the-system-failed, no errno")
        << EAI_SYSTEM << 0 << QByteArray(gai_strerror(EAI_SYSTEM));
}

void TestSystemError::lookupNamesItsCause()
{
    QFETCH(int, code);
    QFETCH(int, systemError);
    QFETCH(QByteArray, text);
    errno = systemError;
    QCOMPARE(SystemError::ofLookup(code).text, text);
}

QTEST_APPLESS_MAIN(TestSystemError)
#include "tst_systemerror.moc"
