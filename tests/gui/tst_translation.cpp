// Qt's own texts in a program whose every text is Russian: they are Russian too, whatever the
// user's locale (the suite runs this test under more than one), read from Qt's translations
// folder; where that folder has no Russian translation (a build of this test whose qt.conf
// names an empty one), they stay English and the program runs as before. The failure box keeps
// its own texts either way.
#include "ApplicationMain.h"
#include "MessageBoxWatcher.h"
#include "Unit1.h"

#include <QContextMenuEvent>
#include <QMenu>

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void memoMenuSpeaksQtsTranslation();
    void failureBoxKeepsItsTexts();
};

namespace
{

// The texts of the menu that a right click in the widget opens, without its separators.
QStringList contextMenuTexts(QWidget *widget)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            widget->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(widget, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    menu->close();
    return texts;
}

} // namespace

void TestTranslation::initTestCase()
{
    // The suite names the locale it sets, so that a run under a locale that did not take
    // effect shows.
    QCOMPARE(QLocale::system().name(), qEnvironmentVariable("HOROSCOPE_TEST_LOCALE"));
}

void TestTranslation::memoMenuSpeaksQtsTranslation()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Memo1->setPlainText(QStringLiteral("Прогноз"));
    // The key for Redo is the platform's: Ctrl+Y offscreen, Ctrl+Shift+Z under Wayland.
    const QString redo = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
    const QStringList russian = {
        QStringLiteral("&Отменить действие\tCtrl+Z"),
        QStringLiteral("&Повторить действие\t") + redo,
        QStringLiteral("&Вырезать\tCtrl+X"),
        QStringLiteral("&Копировать\tCtrl+C"),
        QStringLiteral("В&ставить\tCtrl+V"),
        QStringLiteral("Удалить"),
        QStringLiteral("Выделить всё\tCtrl+A"),
    };
    const QStringList english = {
        QStringLiteral("&Undo\tCtrl+Z"),      QStringLiteral("&Redo\t") + redo,
        QStringLiteral("Cu&t\tCtrl+X"),       QStringLiteral("&Copy\tCtrl+C"),
        QStringLiteral("&Paste\tCtrl+V"),     QStringLiteral("Delete"),
        QStringLiteral("Select All\tCtrl+A"),
    };
    const bool translated = qEnvironmentVariable("HOROSCOPE_TEST_QT_TEXTS") == QLatin1String("ru");
    QCOMPARE(contextMenuTexts(form.Memo1->viewport()), translated ? russian : english);
}

void TestTranslation::failureBoxKeepsItsTexts()
{
    MessageBoxWatcher watcher;
    Application->ShowMessage(Texts::failureMessage);
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.title, Texts::applicationTitle);
    QCOMPARE(watcher.text, Texts::failureMessage);
    QCOMPARE(watcher.buttonText, QStringLiteral("OK"));
}

HOROSCOPE_APPLICATION_TEST_MAIN(TestTranslation)
#include "tst_translation.moc"
