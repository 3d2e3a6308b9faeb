// The picture box on its own: the fit rule, the transparent colour and the picture copy.
#include "platform/forms/TImage.h"

#include <QBuffer>
#include <QTest>

class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void fitRule_data();
    void fitRule();
    void keyColourPixelsShowTheParent_data();
    void keyColourPixelsShowTheParent();
    void copySharesThePixelsAndKeepsTheSource_data();
    void copySharesThePixelsAndKeepsTheSource();
    void notABitmapKeepsThePicture();
};

namespace
{

const QColor face(10, 120, 30);

QByteArray bmpOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A parent with a known face colour and a picture box whose client area fits the picture at
// its own size, so every picture pixel is one drawn pixel.
struct Fixture {
    explicit Fixture(const QImage &picture)
    {
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, face);
        parent.setPalette(palette);
        parent.resize(picture.width() + 10, picture.height() + 10);
        box->setGeometry(0, 0, picture.width(), picture.height());
        QVERIFY(box->Picture().loadFromData(bmpOf(picture)));
    }
    QImage drawn() { return parent.grab(box->geometry()).toImage(); }

    QWidget parent;
    TImage *box = new TImage(&parent);
};

} // namespace

void TestImage::fitRule_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("square") << QSize(800, 800) << QSize(101, 105) << QSize(101, 101);
    QTest::newRow("twice-as-wide") << QSize(200, 100) << QSize(101, 105) << QSize(101, 50);
    QTest::newRow("small-scaled-up") << QSize(50, 60) << QSize(101, 105) << QSize(87, 105);
    QTest::newRow("wide-limited-by-height") << QSize(300, 200) << QSize(101, 40) << QSize(60, 40);
    QTest::newRow("empty") << QSize(0, 0) << QSize(101, 105) << QSize(0, 0);
    // The twelve sign pictures in the main window's box and in a 105 x 105 slot.
    const QList<std::pair<int, int>> signs = {{759, 99}, {706, 92}, {702, 92}, {706, 92},
                                              {701, 92}, {704, 92}, {703, 92}, {712, 93},
                                              {704, 92}, {704, 92}, {698, 91}, {714, 93}};
    for (const auto &[width, drawnWidth] : signs) {
        QTest::addRow("sign-%d", width)
            << QSize(width, 800) << QSize(101, 105) << QSize(drawnWidth, 105);
    }
    QTest::newRow("aries-in-a-slot") << QSize(759, 800) << QSize(105, 105) << QSize(99, 105);
}

void TestImage::fitRule()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, drawn);
    const QRect rect = TImage::drawnRect(picture, box);
    QCOMPARE(rect.size(), drawn);
    if (!drawn.isEmpty())
        QCOMPARE(rect.topLeft(), QPoint(0, 0));
}

void TestImage::keyColourPixelsShowTheParent_data()
{
    QTest::addColumn<QColor>("key");
    QTest::addColumn<QColor>("other");
    QTest::addColumn<bool>("monochrome");
    QTest::newRow("white-surround") << QColor(Qt::white) << QColor(200, 40, 40) << false;
    QTest::newRow("coloured-bottom-left") << QColor(200, 40, 40) << QColor(Qt::white) << false;
    QTest::newRow("monochrome-keys-white") << QColor(Qt::white) << QColor(Qt::black) << true;
}

void TestImage::keyColourPixelsShowTheParent()
{
    QFETCH(QColor, key);
    QFETCH(QColor, other);
    QFETCH(bool, monochrome);
    // A surround of the key colour, a block of another colour, one isolated key pixel in the
    // block and, for the monochrome case, a black bottom-left pixel that must not be the key.
    QImage picture(20, 21, QImage::Format_RGB32);
    picture.fill(key);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            picture.setPixelColor(x, y, other);
    picture.setPixelColor(9, 9, key);
    if (monochrome) {
        picture.setPixelColor(0, 20, Qt::black);
        picture = picture.convertToFormat(QImage::Format_Mono);
    }
    Fixture fixture(picture);
    const QImage drawn = fixture.drawn();
    QCOMPARE(drawn.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor source = picture.pixelColor(x, y);
            const QColor expected = source == key ? face : source;
            QVERIFY2(drawn.pixelColor(x, y) == expected,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestImage::copySharesThePixelsAndKeepsTheSource_data()
{
    QTest::addColumn<bool>("copiedBeforeDecoding");
    QTest::newRow("source already drawn") << false;
    QTest::newRow("source never drawn") << true;
}

void TestImage::copySharesThePixelsAndKeepsTheSource()
{
    QFETCH(bool, copiedBeforeDecoding);
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TImage slot;
    QVERIFY(slot.Picture().loadFromData(bmpOf(picture)));
    TImage shown;
    if (copiedBeforeDecoding)
        shown.Picture().Assign(slot.Picture());
    const qint64 slotKey = slot.Picture().Bitmap().image().cacheKey();
    const uchar *slotPixels = slot.Picture().Bitmap().image().constBits();
    QCOMPARE(slot.Picture().Bitmap().image(), picture);

    for (int copy = 0; copy < 2; ++copy) {
        if (copiedBeforeDecoding)
            QCOMPARE(shown.Picture().Bitmap().image().constBits(), slotPixels);
        shown.Picture().Assign(slot.Picture());
        QCOMPARE(shown.Picture().Bitmap().image().constBits(), slotPixels);
        QCOMPARE(slot.Picture().Bitmap().image().cacheKey(), slotKey);
        QCOMPARE(slot.Picture().Bitmap().image().constBits(), slotPixels);
    }
}

void TestImage::notABitmapKeepsThePicture()
{
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    TImage box;
    QVERIFY(box.Picture().loadFromData(bmpOf(picture)));
    QVERIFY(!box.Picture().loadFromData("not a bitmap"));
    QCOMPARE(box.Picture().Bitmap().image().size(), QSize(30, 40));
}

QTEST_MAIN(TestImage)
#include "tst_image.moc"
