// What the application object does for every window of the program.
#include "ApplicationMain.h"
#include "Unit1.h"

#include "platform/forms/TIcon.h"

#include <QDir>
#include <QFontDatabase>
#include <QTimer>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void firstPaintStartsAtMostOneThread();
    void mainWindowIsMadeBeforeTheApplicationHasItsIcon();
    void windowFontsAreNamedAfterInstalledFamilies();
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

// Notes the application's icon at the moment the watched window gets its native window.
class IconAtMaking : public QObject
{
public:
    QIcon applicationIcon;
    bool made = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange && !made) {
            made = true;
            applicationIcon = QApplication::windowIcon();
        }
        return QObject::eventFilter(watched, event);
    }
};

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

// Made while the application had an icon, the main window would be handed that icon and then its
// own, and its pixels would be converted and sent to the display twice on the way to its first
// frame. Windows made later take the application's icon.
void TestApplication::mainWindowIsMadeBeforeTheApplicationHasItsIcon()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    IconAtMaking watcher;
    Form1->installEventFilter(&watcher);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCOMPARE(Application->Run(), 0);
    Form1->hide();
    QVERIFY(watcher.made);
    QVERIFY(watcher.applicationIcon.isNull());
    QCOMPARE(Form1->windowIcon().cacheKey(), TIcon::main().cacheKey());
    QCOMPARE(QApplication::windowIcon().cacheKey(), TIcon::main().cacheKey());
}

// The window's fonts name families this machine lacks; the application names them after the
// installed families fontconfig resolves them to as the window is made, so that Qt finds them
// without sorting the machine's fonts for fallbacks.
void TestApplication::windowFontsAreNamedAfterInstalledFamilies()
{
#ifdef Q_OS_WIN
    QSKIP("Qt on Windows finds fonts without fontconfig");
#endif
    const TForm1 form;
    for (const QWidget *control :
         {static_cast<const QWidget *>(&form), static_cast<const QWidget *>(form.Memo1)})
        QVERIFY2(QFontDatabase::hasFamily(control->font().family()),
                 qPrintable(control->font().family()));
}

HOROSCOPE_APPLICATION_TEST_MAIN(TestApplication)
#include "tst_application.moc"
