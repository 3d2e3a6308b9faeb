// The picture box on its own: the fit rule, the transparent colour and the picture copy.
#include "NearestPixel.h"

#include "platform/forms/BmpPixels.h"
#include "platform/forms/TImage.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

// Checks TImage, TBitmap and BmpPixels against pictures built in memory, so no test depends on a
// picture file. Helpers turn a QImage into BMP bytes, either through Qt's writer or by hand where
// the exact header matters, and the tests load those bytes back. They then compare what is drawn,
// shared or sampled with the QImage they began with. Each test builds its own objects, so the
// tests share no state and need no order.
class TestImage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs the test once
    // for each row that one adds. Renaming one of the pair without the other parts them.
    void fitRule_data();
    void fitRule();
    void keyColourPixelsShowTheParent_data();
    void keyColourPixelsShowTheParent();
    void copySharesThePixelsAndKeepsTheSource_data();
    void copySharesThePixelsAndKeepsTheSource();
    void notABitmapKeepsThePicture();
    void sampledAlikeFromTheFileAndFromThePixels_data();
    void sampledAlikeFromTheFileAndFromThePixels();
    void otherFilesAreNotReadWhereTheyLie_data();
    void otherFilesAreNotReadWhereTheyLie();
    void widthUpToTheLimitIsReadWhereItLies_data();
    void widthUpToTheLimitIsReadWhereItLies();
};

namespace
{

// Differs from every colour the key colour test puts in its pictures, so a pixel of this colour
// can only come from the parent.
const QColor face(10, 120, 30);

// The image's own format picks the depth of the file: Format_Mono gives 1 bit a pixel and
// Format_Indexed8 gives 8. The key colour test and the 8-bit row rely on this.
QByteArray bmpOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// CoreHeader is the 12-byte header with 16-bit sizes; the other two use the 40-byte one with
// 32-bit sizes. Top-down differs from InfoHeader in the sign of the height and the order of the
// rows.
enum class Layout { CoreHeader, InfoHeader, InfoHeaderTopDown };

// An uncompressed 24-bit BMP file of the picture, written by hand in the given layout.
QByteArray bmp24Of(const QImage &picture, Layout layout)
{
    const bool core = layout == Layout::CoreHeader;
    const int headerSize = core ? 12 : 40;
    // BMP rows are padded to a multiple of four bytes. A width of 7 takes 21 bytes, and (21 + 3) /
    // 4 * 4 gives 24.
    const int stride = (picture.width() * 3 + 3) / 4 * 4;
    QByteArray header(14 + headerSize, '\0');
    const auto put32 = [&](int at, qint32 v) { qToLittleEndian(v, header.data() + at); };
    const auto put16 = [&](int at, qint16 v) { qToLittleEndian(v, header.data() + at); };
    header[0] = 'B';
    header[1] = 'M';
    // The size of the whole file. A 7 x 5 picture with the core header gives 26 + 24 * 5 = 146.
    put32(2, static_cast<qint32>(header.size() + stride * picture.height()));
    // Where the pixels begin, counted from the start of the file: 26 with the core header, 54 with
    // the info header.
    put32(10, static_cast<qint32>(header.size()));
    put32(14, headerSize);
    if (core) {
        put16(18, static_cast<qint16>(picture.width()));
        put16(20, static_cast<qint16>(picture.height()));
        put16(22, 1);
        put16(24, 24);
    } else {
        put32(18, picture.width());
        // A negative height is how a BMP says that its first row is the top one.
        put32(22, layout == Layout::InfoHeaderTopDown ? -picture.height() : picture.height());
        put16(26, 1);
        put16(28, 24);
    }
    QByteArray rows;
    for (int row = 0; row < picture.height(); ++row) {
        // Unless the file is top-down its first row is the bottom of the picture: with a height of
        // 5, row 0 takes y = 4.
        const int y = layout == Layout::InfoHeaderTopDown ? row : picture.height() - 1 - row;
        QByteArray line(stride, '\0');
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // BMP stores blue first, then green, then red. Bytes past the last pixel keep the zero
            // they were filled with.
            line[3 * x] = static_cast<char>(qBlue(p));
            line[3 * x + 1] = static_cast<char>(qGreen(p));
            line[3 * x + 2] = static_cast<char>(qRed(p));
        }
        rows += line;
    }
    return header + rows;
}

// A picture in which no two pixels are alike, so a pixel taken from the wrong place shows.
QImage distinctPixels(QSize size)
{
    // Red and green hold the low bytes of x and y, blue the high bits of both: pixel (759, 799)
    // would be red 247, green 31, blue 2 * 16 + 3 = 35. Colours stay distinct up to 4096 pixels a
    // side. The wider pictures of the width limit test repeat colours, but that test compares no
    // pixels.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x >> 8) << 4 | (y >> 8)));
    return picture;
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
    // Grabs the parent, not the box, so the parent's face is in the image wherever the box leaves
    // a pixel undrawn.
    QImage drawn() { return parent.grab(box->geometry()).toImage(); }

    // Must stay declared before the box, which is made with it as parent and is deleted by it.
    QWidget parent;
    TImage *box = new TImage(&parent);
};

} // namespace

void TestImage::fitRule_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("drawn");
    // The side that limits the fit fills the box and the other drops its fraction: 200 x 100 in
    // 101 x 105 is 101 wide and 50.5, so 50, high; 50 x 60 is 105 high and 87.5, so 87, wide.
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
    // In a colour picture the key is the bottom-left pixel's colour, whatever it is; in a
    // monochrome one it is white even when that pixel is black.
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
    // A key pixel walled in by the block must show the parent too, so clearing only what joins the
    // surround would fail here.
    picture.setPixelColor(9, 9, key);
    if (monochrome) {
        picture.setPixelColor(0, 20, Qt::black);
        picture = picture.convertToFormat(QImage::Format_Mono);
    }
    Fixture fixture(picture);
    const QImage drawn = fixture.drawn();
    // The loop below takes one drawn pixel for one picture pixel, which holds only when the grab
    // is not scaled.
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
    // The first request for the source's pixels. In the "never drawn" row the copy has been made
    // by now, so it must still end up with the pixels obtained here.
    const qint64 slotKey = slot.Picture().Bitmap().image().cacheKey();
    const uchar *slotPixels = slot.Picture().Bitmap().image().constBits();
    QCOMPARE(slot.Picture().Bitmap().image(), picture);

    // The second round assigns over a copy that already shares the pixels. The source's key and
    // pixel address must stay as they were both times.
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
    // A failed load reports false and leaves the 30 x 40 picture in place.
    QVERIFY(!box.Picture().loadFromData("not a bitmap"));
    QCOMPARE(box.Picture().Bitmap().image().size(), QSize(30, 40));
}

void TestImage::sampledAlikeFromTheFileAndFromThePixels_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<int>("layout");
    // Shrinking, enlarging, same size and a single pixel. The widths also need 3, 3, 2 and 1 bytes
    // of row padding, so a wrong stride shows.
    const QList<std::pair<QSize, QSize>> sizes = {
        {{759, 800}, {99, 105}}, {{7, 5}, {101, 72}}, {{30, 40}, {30, 40}}, {{1, 1}, {3, 2}}};
    const QList<std::pair<const char *, Layout>> layouts = {
        {"core-header", Layout::CoreHeader},
        {"info-header", Layout::InfoHeader},
        {"info-header-top-down", Layout::InfoHeaderTopDown}};
    for (const auto &[picture, drawn] : sizes) {
        for (const auto &[name, layout] : layouts) {
            QTest::addRow("%dx%d-as-%dx%d-%s", picture.width(), picture.height(), drawn.width(),
                          drawn.height(), name)
                << picture << drawn << static_cast<int>(layout);
        }
    }
}

void TestImage::sampledAlikeFromTheFileAndFromThePixels()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, drawn);
    QFETCH(int, layout);
    const QImage source = distinctPixels(picture);
    const QByteArray file = bmp24Of(source, static_cast<Layout>(layout));
    const std::optional<BmpPixels> pixels = BmpPixels::of(file);
    QVERIFY(pixels.has_value());
    QCOMPARE(pixels->size(), picture);
    // The top-right pixel lies in the last row of a bottom-up file and the first of a top-down
    // one, so it tests row order and stride together.
    QCOMPARE(pixels->pixel(picture.width() - 1, 0), source.pixel(picture.width() - 1, 0));
    TBitmap fromFile;
    QVERIFY(fromFile.loadFromData(file));
    QCOMPARE(fromFile.size(), picture);
    TBitmap decoded;
    QVERIFY(decoded.loadFromData(bmp24Of(source, static_cast<Layout>(layout))));
    // Asking for the image here, before any sampling, makes this bitmap sample from decoded
    // pixels. The other bitmap must not be asked for its image until it has been sampled, or both
    // would take the same path.
    QCOMPARE(decoded.image(), source);

    const QRgb bottomLeft = source.pixel(0, picture.height() - 1);
    QCOMPARE(fromFile.transparentColor(), bottomLeft);
    QCOMPARE(decoded.transparentColor(), bottomLeft);
    const QImage sampledFromFile = fromFile.sampled(drawn);
    QCOMPARE(sampledFromFile, decoded.sampled(drawn));
    QCOMPARE(sampledFromFile.size(), drawn);
    for (int y = 0; y < drawn.height(); ++y) {
        // Agreement of the two bitmaps could hide an error common to both, so each pixel is also
        // checked against the source.
        for (int x = 0; x < drawn.width(); ++x)
            QCOMPARE(sampledFromFile.pixel(x, y), nearestPixel(source, drawn, x, y));
    }
    // Decoding afterwards gives the same pixels as the ones sampled where they lay.
    QCOMPARE(fromFile.image(), source);
    QCOMPARE(fromFile.sampled(drawn), sampledFromFile);
}

void TestImage::otherFilesAreNotReadWhereTheyLie_data()
{
    QTest::addColumn<QByteArray>("file");
    const QImage source = distinctPixels(QSize(9, 7));
    const QByteArray whole = bmp24Of(source, Layout::InfoHeader);
    QTest::newRow("8-bit") << bmpOf(source.convertToFormat(QImage::Format_Indexed8));
    // One byte less than the 54 + 28 * 7 = 250 that the header promises.
    QTest::newRow("cut-short") << whole.left(whole.size() - 1);
    QByteArray compressed = whole;
    // Byte 30 begins the info header's compression field, where 0 means uncompressed.
    compressed[30] = 1;
    QTest::newRow("compressed") << compressed;
    // Zeroes the pixel offset in bytes 10 to 13, so the pixels would begin at byte 0, inside the
    // headers. The length stays the same.
    QTest::newRow("pixels-before-the-header")
        << whole.left(10) + QByteArray(4, '\0') + whole.mid(14);
    QTest::newRow("not-a-bmp") << QByteArray("not a bitmap at all, nor a long one");
}

void TestImage::otherFilesAreNotReadWhereTheyLie()
{
    QFETCH(QByteArray, file);
    QVERIFY(!BmpPixels::of(file).has_value());
}

void TestImage::widthUpToTheLimitIsReadWhereItLies_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("read");
    // Both files are 54 + 98304 bytes long, as 32767 * 3 = 98301 is padded to 98304, which is
    // 32768 * 3. Only the width can tell them apart.
    QTest::newRow("32767-wide") << 32767 << true;
    QTest::newRow("32768-wide") << 32768 << false;
}

// A picture is read where it lies up to 32767 pixels wide, what Qt draws of an image at most.
void TestImage::widthUpToTheLimitIsReadWhereItLies()
{
    QFETCH(int, width);
    QFETCH(bool, read);
    const QByteArray file = bmp24Of(distinctPixels(QSize(width, 1)), Layout::InfoHeader);
    QCOMPARE(BmpPixels::of(file).has_value(), read);
}

QTEST_MAIN(TestImage)
#include "tst_image.moc"
