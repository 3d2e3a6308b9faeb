// Where a window goes at its first show, where the windowing system lets the program place it:
// centred on the screen, and under X11 centred again until its frame is known, but never moved
// back once someone else has moved it.
#include "platform/forms/FramedPlacement.h"
#include "platform/forms/XcbPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centredAtItsFirstShow_data();
    void centredAtItsFirstShow();
    void movedWindowIsLeftWhereItWent();
    void windowTallerThanTheScreenKeepsItsTopOnIt_data();
    void windowTallerThanTheScreenKeepsItsTopOnIt();
    void windowShownAgainStaysWhereItWas();
};

namespace
{

using Make = std::function<std::unique_ptr<WindowPlacement>(QWidget *)>;

// A window that hands its events to a placement, as the program's windows do.
class Placed : public QWidget
{
public:
    explicit Placed(const Make &make) : placement(make(this)) { resize(555, 299); }
    std::unique_ptr<WindowPlacement> placement;

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        placement->handle(event);
        return handled;
    }
};

bool settling(const Placed &window)
{
    const auto *xcb = dynamic_cast<const XcbPlacement *>(window.placement.get());
    return xcb && xcb->settling();
}

QPoint centredFrame(const QWidget &window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window.frameGeometry();
    return {(screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2};
}

} // namespace

void TestPlacement::centredAtItsFirstShow_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("x11") << Make(
        [](QWidget *window) { return std::make_unique<XcbPlacement>(window); });
    QTest::newRow("frame-known-once-made")
        << Make([](QWidget *window) { return std::make_unique<FramedPlacement>(window); });
}

void TestPlacement::centredAtItsFirstShow()
{
    QFETCH(Make, make);
    Placed window(make);
    window.move(3, 4);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry().topLeft(), centredFrame(window));
    QTRY_VERIFY_WITH_TIMEOUT(!settling(window), 4 * XcbPlacement::framingMs);
    QCOMPARE(window.frameGeometry().topLeft(), centredFrame(window));
}

// The user drags the window away while it is still checked: it stays where the user put it.
void TestPlacement::movedWindowIsLeftWhereItWent()
{
    Placed window([](QWidget *w) { return std::make_unique<XcbPlacement>(w); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(settling(window));
    window.move(10, 20);
    QTRY_VERIFY_WITH_TIMEOUT(!settling(window), 4 * XcbPlacement::framingMs);
    QCOMPARE(window.pos(), QPoint(10, 20));
}

void TestPlacement::windowTallerThanTheScreenKeepsItsTopOnIt_data()
{
    centredAtItsFirstShow_data();
}

// A window larger than the screen (the program's at 150 % on a small screen) has its top and
// left edge, where the caption and the close button are, on the screen.
void TestPlacement::windowTallerThanTheScreenKeepsItsTopOnIt()
{
    QFETCH(Make, make);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Placed window(make);
    window.resize(screen.width() + 100, screen.height() + 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!settling(window), 4 * XcbPlacement::framingMs);
    QCOMPARE(window.frameGeometry().topLeft(), screen.topLeft());
}

// Only the first show places the window: one the user has moved, hidden and shown again stays
// where the user put it.
void TestPlacement::windowShownAgainStaysWhereItWas()
{
    Placed window([](QWidget *w) { return std::make_unique<XcbPlacement>(w); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!settling(window), 4 * XcbPlacement::framingMs);
    window.move(10, 20);
    QTRY_COMPARE(window.pos(), QPoint(10, 20));
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!settling(window), 4 * XcbPlacement::framingMs);
    QCOMPARE(window.pos(), QPoint(10, 20));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
