// The main window on a scaled screen (the suite runs this test at several scale factors): the
// design scaled once, and the picture drawn in the screen's own pixels.
#include "NearestPixel.h"
#include "Unit1.h"
#include "Unit2.h"

#include "forecast/SignTable.h"

#include <QTest>

#include <cmath>
#include <memory>

class TestDensity : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutIsScaledOnce();
    void pictureIsDrawnInScreenPixels_data();
    void pictureIsDrawnInScreenPixels();

private:
    QImage groupBoxGrab() const;

    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    double m_ratio = 1;
};

namespace
{

// The picture box's place inside GroupBox1, in the window's pixels.
const QPoint boxOrigin(8, 124);
const QSize boxSize(101, 105);

// The drawn size of a picture taller than wide, as the fit rule gives it in a box of the given
// size: as high as the box, its width in proportion, cut to whole pixels.
QSize fittedTall(QSize picture, QSize box)
{
    return {box.height() * picture.width() / picture.height(), box.height()};
}

} // namespace

void TestDensity::init()
{
    m_ratio = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    m_form1 = std::make_unique<TForm1>();
    m_form2 = std::make_unique<TForm2>();
    m_form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form1.get()));
    // A run whose scale factor did not take effect would prove nothing.
    QCOMPARE(m_form1->devicePixelRatioF(), m_ratio);
}

void TestDensity::cleanup()
{
    m_form2.reset();
    m_form1.reset();
}

void TestDensity::layoutIsScaledOnce()
{
    // Qt scales the whole window; the text-height rule, which compares heights in the
    // window's own pixels, finds nothing to scale on top.
    QCOMPARE(m_form1->size(), QSize(555, 299));
    QCOMPARE(m_form1->Memo1->geometry(), QRect(4, 8, 417, 285));
    QCOMPARE(m_form1->Image1->geometry(), QRect(boxOrigin, boxSize));
    QCOMPARE(m_form1->Memo1->font().pixelSize(), 13);
    QCOMPARE(m_form1->Button1->font().pixelSize(), 11);
    const QSize drawn = m_form1->grab().toImage().size();
    QCOMPARE(drawn, QSize(qRound(555 * m_ratio), qRound(299 * m_ratio)));
}

QImage TestDensity::groupBoxGrab() const
{
    return m_form1->GroupBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestDensity::pictureIsDrawnInScreenPixels_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("slotNumber");
    QTest::newRow("initial") << QStringLiteral("initial") << 0;
    for (const SignRow &sign : SignTable::rows())
        QTest::newRow(sign.slug.constData()) << QString::fromLatin1(sign.slug) << sign.pictureSlot;
}

void TestDensity::pictureIsDrawnInScreenPixels()
{
    QFETCH(QString, file);
    QFETCH(int, slotNumber);
    if (slotNumber > 0) {
        const auto *slot = m_form2->findChild<TImage *>(QStringLiteral("Image%1").arg(slotNumber));
        m_form1->Image1->Picture().Assign(slot->Picture());
    }
    m_form1->Image1->hide();
    const QImage face = groupBoxGrab();
    m_form1->Image1->show();
    const QImage shown = groupBoxGrab();

    // The reference: the file as Qt's own reader decodes it, fitted into the box in screen
    // pixels and sampled there, the key colour (the bottom-left pixel) showing the face.
    const QImage picture(QStringLiteral(":/pictures/%1.bmp").arg(file));
    QVERIFY(!picture.isNull());
    const QSize box(static_cast<int>(boxSize.width() * m_ratio),
                    static_cast<int>(boxSize.height() * m_ratio));
    const QSize drawn = fittedTall(picture.size(), box);
    QVERIFY(drawn.width() <= box.width());
    if (file == QLatin1String("aries")) {
        const QMap<double, int> ramWidths = {{1, 99}, {1.25, 124}, {1.5, 148}, {2, 199}};
        QCOMPARE(drawn.width(), ramWidths.value(m_ratio));
    }
    const QRgb key = picture.pixel(0, picture.height() - 1);
    const QPoint origin(qRound(boxOrigin.x() * m_ratio), qRound(boxOrigin.y() * m_ratio));
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            QRgb expected = face.pixel(at);
            if (x < drawn.width() && y < drawn.height()) {
                const QRgb source = nearestPixel(picture, drawn, x, y);
                if (source != key)
                    expected = source;
            }
            if (shown.pixel(at) != expected) {
                QFAIL(
                    qPrintable(QStringLiteral("screen pixel %1,%2 of the box is #%3, expected #%4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(shown.pixel(at), 8, 16, QLatin1Char('0'))
                                   .arg(expected, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

QTEST_MAIN(TestDensity)
#include "tst_density.moc"
