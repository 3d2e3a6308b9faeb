// The window base class on its own: stored point sizes, the scaling rule and the fixed size.
#include "platform/forms/TForm.h"

#include <QFontMetrics>
#include <QTest>

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void pointsBecomeWholePixelsAt96Dpi_data();
    void pointsBecomeWholePixelsAt96Dpi();
    void controlsMadeAfterTheWindowFontTakeNoFontChange();
    void layoutScalesWithTheTextHeight_data();
    void layoutScalesWithTheTextHeight();
};

namespace
{

// A form as a design would make it: a window font in points, one control that inherits it and
// one with a font of its own.
struct Fixture {
    explicit Fixture(int windowPoints)
    {
        QFont windowFont(QStringLiteral("MS Sans Serif"));
        windowFont.setPointSize(windowPoints);
        form.setFont(windowFont);
        form.resize(555, 299);
        plain->setObjectName(QStringLiteral("Plain"));
        plain->setGeometry(4, 8, 417, 285);
        ownFont->setObjectName(QStringLiteral("OwnFont"));
        ownFont->setGeometry(8, 36, 73, 17);
        QFont forecastFont(QStringLiteral("Arial"));
        forecastFont.setPointSize(10);
        ownFont->setFont(forecastFont);
        form.Loaded();
    }
    TForm form;
    QWidget *plain = new QWidget(&form);
    QWidget *ownFont = new QWidget(&form);
};

QRect scaled(const QRect &r, int numerator, int denominator)
{
    const auto s = [&](int v) { return qRound(double(v) * numerator / denominator); };
    return QRect(s(r.x()), s(r.y()), s(r.width()), s(r.height()));
}

} // namespace

void TestForm::pointsBecomeWholePixelsAt96Dpi_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("8pt") << 8 << 11;
    QTest::newRow("10pt") << 10 << 13;
    QTest::newRow("12pt") << 12 << 16;
}

void TestForm::pointsBecomeWholePixelsAt96Dpi()
{
    QFETCH(int, points);
    QFETCH(int, pixels);
    Fixture fixture(points);
    QCOMPARE(fixture.form.font().pixelSize(), pixels);
}

namespace
{

// Counts the font changes a widget is sent.
class FontChanges : public QWidget
{
public:
    using QWidget::QWidget;
    int count = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        count += event->type() == QEvent::FontChange;
        QWidget::changeEvent(event);
    }
};

} // namespace

void TestForm::controlsMadeAfterTheWindowFontTakeNoFontChange()
{
    // A design sets the window font before it makes the controls, as the window descriptions
    // do: the font is in pixels at once, and the controls are made with it.
    TForm form;
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPointSize(8);
    form.setFont(windowFont);
    QCOMPARE(form.font().pixelSize(), 11);
    auto *control = new FontChanges(&form);
    control->setObjectName(QStringLiteral("Control"));
    form.Loaded();
    QCOMPARE(control->font().pixelSize(), 11);
    QCOMPARE(control->count, 0);
}

void TestForm::layoutScalesWithTheTextHeight_data()
{
    QTest::addColumn<int>("windowPoints");
    QTest::newRow("design-font-keeps-the-layout") << 8;
    QTest::newRow("larger-font-enlarges") << 16;
    QTest::newRow("smaller-font-shrinks") << 6;
}

void TestForm::layoutScalesWithTheTextHeight()
{
    QFETCH(int, windowPoints);
    Fixture fixture(windowPoints);
    const int textHeight = QFontMetrics(fixture.form.font()).height();
    if (windowPoints == 8)
        QCOMPARE(textHeight, TForm::designTextHeight);
    else
        QVERIFY(textHeight != TForm::designTextHeight);

    QCOMPARE(fixture.plain->geometry(), scaled(QRect(4, 8, 417, 285), textHeight, 13));
    QCOMPARE(fixture.ownFont->geometry(), scaled(QRect(8, 36, 73, 17), textHeight, 13));
    QCOMPARE(fixture.ownFont->font().pixelSize(), qRound(13.0 * textHeight / 13));
    const QSize client = scaled(QRect(0, 0, 555, 299), textHeight, 13).size();
    QCOMPARE(fixture.form.size(), client);
    QCOMPARE(fixture.form.minimumSize(), client);
    QCOMPARE(fixture.form.maximumSize(), client);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
