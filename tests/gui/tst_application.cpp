// What the application object does for every window of the program.
#include "Texts.h"
#include "Unit1.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/TIcon.h"

#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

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
// the application object connects to the display.
void TestApplication::fontsAreReadBesideTheApplicationObject()
{
#ifdef Q_OS_WIN
    QSKIP("Qt on Windows reads the fonts through the system, without fontconfig");
#endif
    QCOMPARE(fontMessages,
             QStringList{QStringLiteral("fontconfig read beside the application object")});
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
    TApplication application(argc, argv);
    qInstallMessageHandler(standard);
    application.setTitle(Texts::applicationTitle);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
