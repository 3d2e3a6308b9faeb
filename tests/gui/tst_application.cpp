// What the application object does for every window of the program.
#include "Texts.h"
#include "Unit1.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/TIcon.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#ifndef Q_OS_WIN
#include <sched.h>
#endif

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void fontsAreReadBesideTheApplicationObject();
    void windowsTakeTheApplicationsIcon();
};

namespace
{

// What the application object said, in the category of its fonts, while it was made.
QStringList fontMessages;

void noteFontMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("horoscope.fonts"))
        fontMessages << message;
}

} // namespace

// fontconfig's reading is begun before the Qt application object is made, so that it runs while
// the application object connects to the display, and on another processor where there is one.
void TestApplication::fontsAreReadBesideTheApplicationObject()
{
#ifdef Q_OS_WIN
    QSKIP("Qt on Windows reads the fonts through the system, without fontconfig");
#else
    QCOMPARE(fontMessages.size(), 1);
    static const QRegularExpression said(QStringLiteral(
        "^fontconfig read beside the application object, on processor (\\d+) of (\\d+)$"));
    const QRegularExpressionMatch match = said.match(fontMessages.first());
    QVERIFY2(match.hasMatch(), qPrintable(fontMessages.first()));
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) > 1)
        QVERIFY2(match.captured(1) != match.captured(2), qPrintable(fontMessages.first()));
#endif
}

// The main window has its own icon, the application the same, which windows without their own
// take.
void TestApplication::windowsTakeTheApplicationsIcon()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCOMPARE(Application->Run(), 0);
    Form1->hide();
    QCOMPARE(Form1->windowIcon().cacheKey(), TIcon::main().cacheKey());
    QCOMPARE(QApplication::windowIcon().cacheKey(), TIcon::main().cacheKey());
    const QWidget other;
    QCOMPARE(other.windowIcon().cacheKey(), TIcon::main().cacheKey());
}

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("horoscope.fonts.info=true"));
    const QtMessageHandler standard = qInstallMessageHandler(noteFontMessage);
    TApplication application(argv[0]);
    qInstallMessageHandler(standard);
    application.setTitle(Texts::applicationTitle);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
