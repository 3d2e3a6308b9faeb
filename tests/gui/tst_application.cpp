// What the application object does for every window of the program.
#include "ApplicationMain.h"
#include "Unit1.h"

#include <QDir>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void firstPaintStartsAtMostOneThread();
};

namespace
{

// The threads of this process, or -1 where they cannot be counted.
int threadCount()
{
#ifdef Q_OS_LINUX
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
#else
    return -1;
#endif
}

} // namespace

void TestApplication::firstPaintStartsAtMostOneThread()
{
    if (threadCount() < 0)
        QSKIP("The threads of the process are counted on Linux only");
    TForm1 form;
    form.show();
    const int before = threadCount();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.repaint();
    const int started = threadCount() - before;
    QVERIFY2(started <= 1, qPrintable(QString::number(started)));
}

HOROSCOPE_APPLICATION_TEST_MAIN(TestApplication)
#include "tst_application.moc"
