// The main window as the user meets it: its controls, their first state and the keyboard.
#include "Texts.h"
#include "Unit1.h"

#include "tests/support/Placement.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <tuple>

// Builds a TForm1 for each case, shows it, makes it the active window, then reads its properties
// or drives it with simulated clicks and keys. Qt Test calls init and cleanup around every data
// row, so no row sees the text, focus or choice another one left. The _data methods run before
// init and so touch no form. Time for the type-ahead search comes from m_nowMs, which the combo
// box reads through a clock function, so a pause can be set to the exact millisecond. Steps that
// send keys to the focus widget need the activation init waits for.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void fontsFallBackToEquivalents();
    void screenReaderSeesThePictureAndTheWindow();
    void screenReaderReadsAndOpensTheList();
    void listOpensAsEightRows_data();
    void listOpensAsEightRows();
    void windowIsFixedWithCloseButtonOnly();
    void windowIsCentredOnFirstShow();
    void initialState();
    void tabWalk_data();
    void tabWalk();
    void memoTakesEnterAndPassesTab();
    void typeAhead_data();
    void typeAhead();
    void radioButtonsStayExclusive_data();
    void radioButtonsStayExclusive();
    void radioButtonTakesAClickAnywhereInItsBox_data();
    void radioButtonTakesAClickAnywhereInItsBox();
    void buttonKeys_data();
    void buttonKeys();

private:
    // Null when no widget of that object name is in the form.
    QWidget *control(const QString &name) const;
    // Sets the fake clock to atMs before sending the letter, so successive calls must pass times
    // that do not go back.
    void typeInList(const QString &letter, qint64 atMs);
    // The item the letters have reached: the open list's highlighted one, or the field's.
    QString highlighted() const;

    // Replaced by init and destroyed by cleanup, so pointers to its controls must not be kept from
    // one data row to the next.
    std::unique_ptr<TForm1> m_form;
    // Milliseconds on the fake clock, read by ComboBox1 through the lambda init installs. That
    // lambda captures the test object, which outlives the form because cleanup destroys the form
    // first.
    qint64 m_nowMs = 0;
};

void TestMainWindow::init()
{
    m_form = std::make_unique<TForm1>();
    m_nowMs = 10'000;
    // The lambda reads the member at each call instead of holding a copy of its value, so
    // assigning m_nowMs later is enough to move the combo box's time.
    m_form->ComboBox1->setClock([this] { return m_nowMs; });
    // These cases are about the keyboard: a press is counted, not handled.
    disconnect(m_form->Button1, &QPushButton::clicked, m_form.get(), nullptr);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // A compositor without a keyboard activates no window; the keys go to the active one.
    QApplication::setActiveWindow(m_form.get());
    // Activation arrives through the event loop, so it is waited for. Until the window is active,
    // QApplication::focusWidget() may be null, and tabWalk and the arrow steps send their keys
    // there.
    QTRY_COMPARE(QApplication::activeWindow(), m_form.get());
}

void TestMainWindow::cleanup()
{
    m_form.reset();
}

QWidget *TestMainWindow::control(const QString &name) const
{
    // The search is recursive, so a control nested two group boxes deep, such as RadioButton1, is
    // found from the form by its name alone.
    return m_form->findChild<QWidget *>(name);
}

void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("parentName");
    // Relative to the parent widget, not the window: Image1 at (8, 124) in GroupBox1, itself at
    // (432, 8), lies at (440, 132) in the form.
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fontFamily");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("focusable");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<QString>("accessibleName");

    const QString window = QStringLiteral("MS Sans Serif");
    const QString forecast = QStringLiteral("Arial");
    QTest::newRow("Memo1") << "Form1" << QRect(4, 8, 417, 285) << "" << forecast << 13 << true
                           << true << true << "Прогноз";
    QTest::newRow("GroupBox1") << "Form1" << QRect(432, 8, 117, 285) << "Данные" << window << 11
                               << false << false << false << "Данные";
    QTest::newRow("ComboBox1") << "GroupBox1" << QRect(12, 24, 93, 21) << "Овен" << window << 11
                               << false << true << true << "Знак зодиака";
    QTest::newRow("GroupBox2") << "GroupBox1" << QRect(12, 60, 93, 57) << "Гороскоп на:" << window
                               << 11 << false << false << false << "Гороскоп на:";
    QTest::newRow("RadioButton1") << "GroupBox2" << QRect(8, 16, 73, 17) << "Сегодня" << forecast
                                  << 13 << true << true << true << "Сегодня";
    // Focusable and yet no tab stop: of the two radio buttons only the checked one is reached by
    // Tab, and at the start that is RadioButton1.
    QTest::newRow("RadioButton2") << "GroupBox2" << QRect(8, 36, 73, 17) << "Завтра" << forecast
                                  << 13 << true << true << false << "Завтра";
    // The picture has no text of its own, so its row expects an empty one, while its accessible
    // name is the sign selected at the start.
    QTest::newRow("Image1") << "GroupBox1" << QRect(8, 124, 101, 105) << "" << window << 11 << false
                            << false << false << "Овен";
    QTest::newRow("Button1") << "GroupBox1" << QRect(8, 240, 101, 37) << "Получить" << window << 11
                             << false << true << true << "Получить";
}

void TestMainWindow::controls()
{
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, fontFamily);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    QFETCH(bool, focusable);
    QFETCH(bool, tabStop);
    QFETCH(QString, accessibleName);

    QCOMPARE(QFontMetrics(m_form->font()).height(), TForm::designTextHeight);
    // The row's tag doubles as the control's object name, so renaming a row in controls_data makes
    // this lookup fail.
    QWidget *widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
    // Each kind of control keeps its text under another property. Asking a widget for one it lacks
    // gives an invalid QVariant, which turns into an empty string, so the sum is the one text
    // there is: for GroupBox1, "" + "Данные" + "" + "".
    QCOMPARE(widget->property("plainText").toString() + widget->property("title").toString() +
                 widget->property("currentText").toString() + widget->property("text").toString(),
             text);
    QCOMPARE(widget->font().family(), fontFamily);
    QCOMPARE(widget->font().pixelSize(), fontPixels);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->focusPolicy() != Qt::NoFocus, focusable);
    // Tests the Tab bit alone, whereas the line above accepts any policy but NoFocus. A control
    // that takes focus by click only therefore passes as focusable without being a tab stop.
    QCOMPARE(bool(widget->focusPolicy() & Qt::TabFocus), tabStop);
    // What a screen reader reads out: the control's accessible name, or its own text.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void TestMainWindow::fontsFallBackToEquivalents()
{
    // QFontInfo describes the font the system really matched, while QFont, as read in controls(),
    // repeats the request. That is why Memo1 is "Arial" there and "Liberation Sans" here; the test
    // needs that font installed.
    const QFontInfo windowFont(m_form->Button1->font());
    const QFontInfo forecastFont(m_form->Memo1->font());
    QCOMPARE(windowFont.pixelSize(), 11);
    QCOMPARE(forecastFont.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(forecastFont.pixelSize(), 13);
    QVERIFY(forecastFont.bold());
}

void TestMainWindow::screenReaderSeesThePictureAndTheWindow()
{
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(m_form->Image1);
    QVERIFY(picture);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form.get());
    QVERIFY(window);
    QCOMPARE(window->text(QAccessible::Name), Texts::windowTitle);
    QCOMPARE(window->text(QAccessible::Description),
             QStringLiteral("Гороскоп на сегодня или на завтра для выбранного знака зодиака"));
}

void TestMainWindow::screenReaderReadsAndOpensTheList()
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_form->ComboBox1);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("Овен"));
    // Index 4 is the fifth sign, counted from 0. The spoken value has to follow the selection
    // while the name stays the same.
    m_form->ComboBox1->setCurrentIndex(4);
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("Лев"));
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Знак зодиака"));
    QCOMPARE(list->childCount(), 1);
    QAccessibleInterface *items = list->child(0);
    QVERIFY(items);
    // The combo box's one accessible child must stand for the very view that drops down, and
    // indexOfChild has to be the inverse of child(0).
    QCOMPARE(items->object(), m_form->ComboBox1->view());
    QCOMPARE(list->indexOfChild(items), 0);
    // Any other control is none of the list's children: -1, as a screen reader expects.
    QCOMPARE(list->indexOfChild(QAccessible::queryAccessibleInterface(m_form->Button1)), -1);
    QCOMPARE(list->child(1), nullptr);
    QAccessibleActionInterface *actions = list->actionInterface();
    QVERIFY(actions);
    // The same action opens the list and, sent again, closes it. Both results are waited for,
    // since the popup's window may change state a little after the call.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(m_form->ComboBox1->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!m_form->ComboBox1->view()->isVisible());
}

void TestMainWindow::listOpensAsEightRows_data()
{
    // Covers both orders, because the view can be requested before the popup has ever been laid
    // out, and the eight rows must come out the same.
    QTest::addColumn<bool>("listAskedForFirst");
    QTest::newRow("opened first") << false;
    // A screen reader asks for the list before it is ever opened.
    QTest::newRow("asked for first") << true;
}

void TestMainWindow::listOpensAsEightRows()
{
    QFETCH(bool, listAskedForFirst);
    TComboBox *box = m_form->ComboBox1;
    if (listAskedForFirst)
        QVERIFY(box->view());
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    // A scrolling list of eight rows, not a menu of all twelve.
    const int rowHeight = list->sizeHintForRow(0);
    // Also guards the division below: sizeHintForRow gives -1 when there is no such row.
    QVERIFY(rowHeight > 0);
    // Whole-number division alone would let part of a ninth row through: with rows of 15 pixels,
    // any height from 120 to 134 gives 8. The next check closes that gap by asking which row holds
    // the viewport's bottom pixel; it must be index 7.
    QCOMPARE(list->viewport()->height() / rowHeight, TComboBox::dropDownCount);
    QCOMPARE(list->indexAt(QPoint(1, list->viewport()->height() - 1)).row(),
             TComboBox::dropDownCount - 1);
    box->hidePopup();
    QTRY_VERIFY(!list->isVisible());
}

void TestMainWindow::windowIsFixedWithCloseButtonOnly()
{
    QCOMPARE(m_form->windowTitle(), Texts::windowTitle);
    QCOMPARE(m_form->size(), QSize(555, 299));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(m_form->minimumSize(), QSize(555, 299));
    QCOMPARE(m_form->maximumSize(), QSize(555, 299));
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_form->windowIcon().availableSizes(), QList<QSize>{QSize(128, 128)});
}

void TestMainWindow::windowIsCentredOnFirstShow()
{
    // Under a windowing system that ignores the program's positions the comparison below would say
    // nothing, so the case is skipped instead of failed.
    if (!programPlacesWindows(m_form.get()))
        QSKIP("The windowing system places the windows itself");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = m_form->frameGeometry();
    // On a screen 1920 wide a frame of 555 starts at (1920 - 555) / 2 = 682. The bound of 0
    // applies when the frame is larger than the screen, so that its left and top edges stay
    // visible.
    QCOMPARE(frame.left(), std::max(0, (screen.width() - frame.width()) / 2));
    QCOMPARE(frame.top(), std::max(0, (screen.height() - frame.height()) / 2));
}

void TestMainWindow::initialState()
{
    QCOMPARE(QApplication::focusWidget(), m_form->Memo1);
    QVERIFY(m_form->Memo1->toPlainText().isEmpty());
    QCOMPARE(m_form->ComboBox1->currentIndex(), 0);
    QCOMPARE(m_form->ComboBox1->maxVisibleItems(), 8);
    QVERIFY(!m_form->ComboBox1->isEditable());
    // The order matters as much as the names: other cases select by index, and the type-ahead rows
    // rely on "Весы" standing above "Водолей" and "Рак" above "Рыбы".
    const QStringList expected = {"Овен", "Телец",    "Близнецы", "Рак",     "Лев",     "Дева",
                                  "Весы", "Скорпион", "Стрелец",  "Козерог", "Водолей", "Рыбы"};
    QStringList items;
    for (int i = 0; i < m_form->ComboBox1->count(); ++i)
        items << m_form->ComboBox1->itemText(i);
    QCOMPARE(items, expected);
    QVERIFY(m_form->RadioButton1->isChecked());
    QVERIFY(!m_form->RadioButton2->isChecked());
    QVERIFY(m_form->Button1->isEnabled());
    // With no default button, Return pressed in another control is not passed on as a press of
    // Button1; buttonKeys checks the effect.
    QVERIFY(!m_form->Button1->isDefault());
}

void TestMainWindow::tabWalk_data()
{
    QTest::addColumn<bool>("tomorrow");
    // The controls Tab reaches in turn, starting from Memo1, which has the first focus. Ending on
    // Memo1 shows that the walk is a closed circle.
    QTest::addColumn<QStringList>("walk");
    QTest::newRow("today-checked")
        << false << QStringList{"ComboBox1", "RadioButton1", "Button1", "Memo1"};
    QTest::newRow("tomorrow-checked")
        << true << QStringList{"ComboBox1", "RadioButton2", "Button1", "Memo1"};
}

void TestMainWindow::tabWalk()
{
    QFETCH(bool, tomorrow);
    QFETCH(QStringList, walk);
    // Checking the other radio button moves the tab stop to it. The click takes the focus along as
    // well, so it is put back on Memo1, where the walk begins.
    if (tomorrow) {
        QTest::mouseClick(m_form->RadioButton2, Qt::LeftButton);
        m_form->Memo1->setFocus();
    }
    for (const QString &name : walk) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    // The way back starts on Memo1, where the forward walk ended. Reversed, the list is Memo1,
    // Button1, RadioButton1, ComboBox1; dropping the first and adding Memo1 at the end gives the
    // stops Shift+Tab should make.
    QStringList back = walk;
    std::reverse(back.begin(), back.end());
    back.removeFirst();
    back.append(QStringLiteral("Memo1"));
    for (const QString &name : back) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TestMainWindow::memoTakesEnterAndPassesTab()
{
    QSignalSpy clicks(m_form->Button1, &QAbstractButton::clicked);
    QTest::keyClicks(m_form->Memo1, QStringLiteral("ab"));
    // Key_Return is the main key and Key_Enter the one on the keypad. Each adds a line break,
    // hence the two between "ab" and "c".
    QTest::keyClick(m_form->Memo1, Qt::Key_Return);
    QTest::keyClick(m_form->Memo1, Qt::Key_Enter);
    QTest::keyClicks(m_form->Memo1, QStringLiteral("c"));
    QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("ab\n\nc"));
    QTest::keyClick(m_form->Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->ComboBox1);
    // The text is compared again after Tab, so a memo that moved the focus but also inserted a tab
    // character would be caught.
    QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("ab\n\nc"));
    QCOMPARE(clicks.count(), 0);
}

void TestMainWindow::typeInList(const QString &letter, qint64 atMs)
{
    // Has to come before the event is sent, because the box may ask for the time while it handles
    // the letter.
    m_nowMs = atMs;
    TComboBox *list = m_form->ComboBox1;
    // An open list is a popup with a view of its own that receives the keys, so the letter goes
    // there; with the list closed it goes to the box. The cast gives both branches one pointer
    // type.
    QWidget *target = list->view()->isVisible() ? list->view() : static_cast<QWidget *>(list);
    // The letter travels as the event's text, with a key code that names no key, so the search has
    // to go by the text.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, letter, Qt::NoModifier);
}

QString TestMainWindow::highlighted() const
{
    TComboBox *list = m_form->ComboBox1;
    // While the list is open its current row is read, not the box's text; typeAhead looks at the
    // text once Enter has been pressed.
    return list->view()->isVisible() ? list->view()->currentIndex().data().toString()
                                     : list->currentText();
}

void TestMainWindow::typeAhead_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("letters");
    // The pause before each letter, not a time since the start. Letters, gaps and expected items
    // are matched by position, so the three lists of a row must be equally long.
    QTest::addColumn<QList<int>>("gapsMs");
    QTest::addColumn<QStringList>("selected");
    // The limit is tested from both sides: after "В", an "о" 499 ms later makes "Во" and reaches
    // "Водолей", while at 500 ms it is a new search for "О" and finds "Овен".
    const QList<std::tuple<const char *, QStringList, QList<int>, QStringList>> rows = {
        {"first-item-from-top", {"В"}, {0}, {"Весы"}},
        {"second-letter-extends", {"В", "о"}, {0, 100}, {"Весы", "Водолей"}},
        {"just-under-half-a-second-extends", {"В", "о"}, {0, 499}, {"Весы", "Водолей"}},
        {"half-a-second-starts-afresh", {"В", "о"}, {0, 500}, {"Весы", "Овен"}},
        {"a-new-search-starts-from-the-top", {"В", "В"}, {0, 700}, {"Весы", "Весы"}},
        {"case-ignored", {"в", "О"}, {0, 50}, {"Весы", "Водолей"}},
        {"no-match-keeps-selection", {"Л", "ж"}, {0, 50}, {"Лев", "Лев"}},
        {"second-letter-moves-past-the-first-match", {"Р", "ы"}, {0, 50}, {"Рак", "Рыбы"}},
    };
    // Runs the eight rows twice, as "closed-..." and "opened-...", so the field and the open list
    // are held to the same rules.
    for (const bool opened : {false, true}) {
        for (const auto &[name, letters, gaps, selected] : rows)
            QTest::addRow("%s-%s", opened ? "opened" : "closed", name)
                << opened << letters << gaps << selected;
    }
}

void TestMainWindow::typeAhead()
{
    QFETCH(bool, opened);
    QFETCH(QStringList, letters);
    QFETCH(QList<int>, gapsMs);
    QFETCH(QStringList, selected);
    TComboBox *list = m_form->ComboBox1;
    list->setFocus();
    if (opened) {
        list->showPopup();
        QVERIFY2(QTest::qWaitFor([list] { return list->view()->isVisible(); }),
                 "the list did not open");
    }
    // Starts a second past the clock's present value: from 10,000 the first letter falls at
    // 11,000, and a gap of 499 puts the next at 11,499.
    qint64 at = m_nowMs + 1000;
    for (int i = 0; i < letters.size(); ++i) {
        at += gapsMs[i];
        // The pause passes on the system's clock too, at least as long, so that a search timed
        // by it (Qt's own, in an open list, with its own pause) would be seen to differ.
        QTest::qWait(gapsMs[i]);
        typeInList(letters[i], at);
        QCOMPARE(highlighted(), selected[i]);
    }
    // With the list closed, the letters have already changed the box's own selection, and the loop
    // has checked it; there is nothing left to confirm.
    if (!opened)
        return;
    // Enter takes the item the letters highlighted.
    QTest::keyClick(list->view(), Qt::Key_Return);
    QVERIFY2(QTest::qWaitFor([list] { return !list->view()->isVisible(); }),
             "the list did not close");
    QCOMPARE(list->currentText(), selected.last());
}

void TestMainWindow::radioButtonsStayExclusive_data()
{
    // Each step: "click1", "click2", "down" or "up" (the arrow key on the focused button).
    QTest::addColumn<QStringList>("steps");
    // Whether RadioButton2 is checked after the step at the same position.
    QTest::addColumn<QList<bool>>("tomorrowAfter");
    QTest::newRow("click-the-checked-one")
        << QStringList{"click1", "click1"} << QList<bool>{false, false};
    QTest::newRow("click-between")
        << QStringList{"click2", "click2", "click1"} << QList<bool>{true, true, false};
    // The last "up" goes round the end: down moves to "Завтра", up returns to "Сегодня", and a
    // further up from that first button lands on "Завтра" again.
    QTest::newRow("arrows-move-and-check")
        << QStringList{"click1", "down", "up", "up"} << QList<bool>{false, true, false, true};
}

void TestMainWindow::radioButtonsStayExclusive()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, tomorrowAfter);
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        if (step == QLatin1String("click1"))
            QTest::mouseClick(m_form->RadioButton1, Qt::LeftButton);
        else if (step == QLatin1String("click2"))
            QTest::mouseClick(m_form->RadioButton2, Qt::LeftButton);
        else {
            // The arrow goes to whatever holds the focus, at first Memo1, so a row with arrows has
            // to begin with a click on a radio button.
            QTest::keyClick(QApplication::focusWidget(),
                            step == QLatin1String("down") ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(m_form->RadioButton2->isChecked(), tomorrowAfter[i]);
        QCOMPARE(m_form->RadioButton1->isChecked(), !tomorrowAfter[i]);
        TRadioButton *checked = tomorrowAfter[i] ? m_form->RadioButton2 : m_form->RadioButton1;
        TRadioButton *other = tomorrowAfter[i] ? m_form->RadioButton1 : m_form->RadioButton2;
        // The tab stop must move with the check mark at each step; otherwise Tab would enter the
        // group at the unchecked button, or miss it.
        QVERIFY(checked->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(other->focusPolicy() & Qt::TabFocus));
    }
}

void TestMainWindow::radioButtonTakesAClickAnywhereInItsBox_data()
{
    // Where in the unchecked "Завтра" the click lands, as a share of its box's width and height
    // (the circle and the caption take its left part only).
    QTest::addColumn<double>("across");
    QTest::addColumn<double>("down");
    QTest::newRow("right-end") << 0.97 << 0.5;
    QTest::newRow("top-right-corner") << 1.0 << 0.0;
    QTest::newRow("bottom-right-corner") << 1.0 << 1.0;
    QTest::newRow("bottom-left-corner") << 0.0 << 1.0;
}

void TestMainWindow::radioButtonTakesAClickAnywhereInItsBox()
{
    QFETCH(double, across);
    QFETCH(double, down);
    TRadioButton *tomorrow = m_form->RadioButton2;
    // Scaled by the size less one, so that 1.0 is the last pixel inside the box and not the first
    // one outside. In a box of 73 by 17, "right-end" gives 0.97 * 72 = 69.84, rounded to 70, and
    // 0.5 * 16 = 8.
    const QPoint at(qRound(across * (tomorrow->width() - 1)),
                    qRound(down * (tomorrow->height() - 1)));
    QVERIFY(!tomorrow->isChecked());
    QTest::mouseClick(tomorrow, Qt::LeftButton, {}, at);
    QVERIFY(tomorrow->isChecked());
    QVERIFY(!m_form->RadioButton1->isChecked());
    // A click in the empty part must also bring the keyboard focus, as one on the caption would.
    QVERIFY(QTest::qWaitFor([&] { return tomorrow->hasFocus(); }));
}

void TestMainWindow::buttonKeys_data()
{
    QTest::addColumn<QString>("target");
    // Held as a plain int, which Qt Test can store and print without further registration;
    // buttonKeys casts it back to Qt::Key.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::newRow("space-on-button") << "Button1" << int(Qt::Key_Space) << 1;
    QTest::newRow("return-on-button") << "Button1" << int(Qt::Key_Return) << 1;
    QTest::newRow("enter-on-button") << "Button1" << int(Qt::Key_Enter) << 1;
    QTest::newRow("escape-on-button") << "Button1" << int(Qt::Key_Escape) << 0;
    QTest::newRow("return-in-list") << "ComboBox1" << int(Qt::Key_Return) << 0;
    QTest::newRow("return-on-radio") << "RadioButton1" << int(Qt::Key_Return) << 0;
    QTest::newRow("return-in-memo") << "Memo1" << int(Qt::Key_Return) << 0;
    QTest::newRow("escape-in-memo") << "Memo1" << int(Qt::Key_Escape) << 0;
}

void TestMainWindow::buttonKeys()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(int, presses);
    // The spy has its own connection to the signal, so it still counts although init cut the
    // form's.
    QSignalSpy clicks(m_form->Button1, &QAbstractButton::clicked);
    QWidget *widget = control(target);
    widget->setFocus();
    QTest::keyClick(widget, static_cast<Qt::Key>(key));
    QCOMPARE(clicks.count(), presses);
    QVERIFY(m_form->Button1->isEnabled());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
