// The sign pictures as the program carries them, the hidden picture store and the main
// window's picture box drawing them.
#include "NearestPixel.h"
#include "ResidentBlocks.h"
#include "Unit1.h"
#include "Unit2.h"

#include "forecast/SignTable.h"

#include <QFile>
#include <QResource>
#include <QTest>
#include <QtEndian>

#include <memory>

// Checks the sign pictures at three stages: as BMP files in the source tree, as images held by the
// slots of a TForm2 that is never shown, and as pixels drawn by Image1 in a visible TForm1. Both
// forms are rebuilt for each data row, so a picture assigned in one case does not reach the next.
// Drawing is judged from a grab of GroupBox1, whose pixels are compared with a nearest-pixel
// reference and the group box's own background. The last case also counts which memory blocks of
// the compiled-in picture stay mapped, so there the order of reading and drawing matters.
class TestPictureStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictureFiles_data();
    void pictureFiles();
    void slotsHoldTheirSigns_data();
    void slotsHoldTheirSigns();
    void storeIsNeverShown();
    void initialPictureIsASeparateCopyOfTheRam();
    void ramIsDrawnFlushWithTheFaceColourAround();
    void narrowerPictureLeavesNothingOfTheRam();
    void copySharesThePixelsOfTheSlot();
    void drawnPictureKeepsNoBlockOfTheProgram();

private:
    QImage groupBoxGrab() const;
    QColor faceColour(const QImage &grab) const;

    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
};

namespace
{

// The picture box's position inside GroupBox1.
const QPoint boxOrigin(8, 124);
// A picture is fitted to the height of 105 with its proportions kept: the ram, 759 by 800, becomes
// 759 * 105 / 800 = 99.6, cut to 99 columns, which leaves two of the 101 free.
const QSize boxSize(101, 105);

// Gives an empty array when the file cannot be opened, which pictureFiles notices at its "BM"
// check.
QByteArray fileBytes(const QString &name)
{
    QFile file(QStringLiteral(HOROSCOPE_SOURCE_DIR "/resources/pictures/") + name + ".bmp");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// BMP fields are little-endian whatever the host is. Reading through a byte pointer also needs no
// alignment, which matters for a field at offset 10 or 18.
quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

TImage *slot(TForm2 *store, int number)
{
    return store->findChild<TImage *>(QStringLiteral("Image%1").arg(number));
}

// Returns a view, not a copy, so that the mapped blocks counted later are those of the program
// itself. The bytes are compiled in and outlive the local QResource.
QByteArrayView resourceBytes(const QString &path)
{
    const QResource resource(path);
    return {reinterpret_cast<const char *>(resource.data()), resource.size()};
}

} // namespace

void TestPictureStore::init()
{
    m_form1 = std::make_unique<TForm1>();
    m_form2 = std::make_unique<TForm2>();
    m_form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form1.get()));
}

void TestPictureStore::cleanup()
{
    m_form2.reset();
    m_form1.reset();
}

void TestPictureStore::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    const QList<std::pair<const char *, int>> files = {
        {"aries", 759},  {"sagittarius", 706}, {"capricorn", 702}, {"virgo", 706},
        {"taurus", 701}, {"aquarius", 704},    {"pisces", 703},    {"libra", 712},
        {"gemini", 704}, {"scorpio", 704},     {"cancer", 698},    {"leo", 714},
        {"initial", 759}};
    for (const auto &[name, width] : files)
        QTest::newRow(name) << QString::fromLatin1(name) << width;
}

void TestPictureStore::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    const QByteArray bmp = fileBytes(name);
    QVERIFY(bmp.startsWith("BM"));
    QCOMPARE(le32(bmp, 14), 12u); // core header
    QCOMPARE(le32(bmp, 10), 26u); // pixels right after it: no palette
    // The core header stores width and height as 16-bit numbers, at offsets 18 and 20, hence le16
    // here.
    QCOMPARE(int(le16(bmp, 18)), width);
    QCOMPARE(int(le16(bmp, 20)), 800);
    QCOMPARE(int(le16(bmp, 24)), 24);
    // BMP rows are padded to a multiple of four bytes: 759 * 3 = 2277 becomes 2280, and 698 * 3 =
    // 2094 becomes 2096.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QCOMPARE(bmp.size(), 26 + rowBytes * 800);
    const QImage image = QImage::fromData(bmp, "BMP");
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, 799), QPoint(width - 1, 799)})
        QCOMPARE(image.pixel(corner), qRgb(255, 255, 255));
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += image.pixel(x, y) == qRgb(255, 255, 255);
    // White is the part the picture box draws as background. The bounds catch a picture that is
    // nearly blank or has lost its white surroundings.
    const double share = double(white) / (width * 800);
    QVERIFY2(share > 0.25 && share < 0.45, qPrintable(QString::number(share)));
}

void TestPictureStore::slotsHoldTheirSigns_data()
{
    QTest::addColumn<int>("slotNumber");
    QTest::addColumn<QString>("file");
    // A sign's slug serves as row name and as file name, so this ties the table's slot numbers to
    // both the store's controls and the files.
    for (const SignRow &sign : SignTable::rows())
        QTest::newRow(sign.slug.constData()) << sign.pictureSlot << QString::fromLatin1(sign.slug);
}

void TestPictureStore::slotsHoldTheirSigns()
{
    QFETCH(int, slotNumber);
    QFETCH(QString, file);
    TImage *box = slot(m_form2.get(), slotNumber);
    QVERIFY(box);
    QCOMPARE(box->size(), QSize(105, 105));
    QCOMPARE(box->Picture().Bitmap().image(), QImage::fromData(fileBytes(file), "BMP"));
}

void TestPictureStore::storeIsNeverShown()
{
    QVERIFY(!m_form2->isVisible());
    QCOMPARE(m_form2->windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(m_form2->findChildren<TImage *>().size(), 12);
}

void TestPictureStore::initialPictureIsASeparateCopyOfTheRam()
{
    QCOMPARE(fileBytes("initial"), fileBytes("aries"));
    const QImage &shown = m_form1->Image1->Picture().Bitmap().image();
    const QImage &ram = slot(m_form2.get(), 1)->Picture().Bitmap().image();
    QCOMPARE(shown, ram);
    // Equal content is not enough: different addresses show that the window's picture has pixels
    // of its own, unlike one assigned from a slot.
    QVERIFY(shown.constBits() != ram.constBits());
}

QImage TestPictureStore::groupBoxGrab() const
{
    // One fixed format without transparency makes the grabbed pixels comparable by value.
    return m_form1->GroupBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture box ends at 124 + 105 = 229 and the button begins at 240, so row 234 shows bare
// background.
QColor TestPictureStore::faceColour(const QImage &grab) const
{
    // Between the picture box and the button nothing is drawn.
    return grab.pixelColor(60, 234);
}

void TestPictureStore::ramIsDrawnFlushWithTheFaceColourAround()
{
    const QImage grab = groupBoxGrab();
    const QColor face = faceColour(grab);
    // Were the background white itself, a white pixel left in the drawing could not be told from a
    // replaced one.
    QVERIFY(face != QColor(Qt::white));
    const QImage ram = m_form1->Image1->Picture().Bitmap().image();
    int pictureSeen = 0;
    for (int y = 0; y < boxSize.height(); ++y) {
        for (int x = 0; x < boxSize.width(); ++x) {
            const QColor drawn = grab.pixelColor(boxOrigin + QPoint(x, y));
            QVERIFY(drawn != QColor(Qt::white));
            // Columns 99 and 100 lie to the right of the fitted ram and must show the background.
            if (x >= 99) {
                QCOMPARE(drawn, face);
                continue;
            }
            // The alpha bits are set so that the comparison with the opaque white of qRgb depends
            // on colour alone.
            const QRgb source = nearestPixel(ram, QSize(99, 105), x, y) | 0xff000000u;
            QCOMPARE(drawn, source == qRgb(255, 255, 255) ? face : QColor(source));
            pictureSeen += source != qRgb(255, 255, 255);
        }
    }
    // More than 5197 of the 10395 pixels must be coloured, or a blank picture would pass the loop
    // above.
    QVERIFY(pictureSeen > 99 * 105 / 2);
}

void TestPictureStore::narrowerPictureLeavesNothingOfTheRam()
{
    // Cancer is the narrowest sign: 91 pixels, ten fewer than the box.
    m_form1->Image1->Picture().Assign(slot(m_form2.get(), 11)->Picture());
    // Column 95 belongs to the ram's 99 columns but not to the 91 of Cancer (698 * 105 / 800 =
    // 91.6, cut to 91), so background there means the ram is gone from that point.
    QVERIFY(QTest::qWaitFor([this] {
        return groupBoxGrab().pixelColor(boxOrigin + QPoint(95, 52)) == faceColour(groupBoxGrab());
    }));
    const QImage grab = groupBoxGrab();
    for (int y = 0; y < boxSize.height(); ++y)
        for (int x = 91; x < boxSize.width(); ++x)
            QCOMPARE(grab.pixelColor(boxOrigin + QPoint(x, y)), faceColour(grab));
}

void TestPictureStore::copySharesThePixelsOfTheSlot()
{
    TImage *taurus = slot(m_form2.get(), 5);
    // This copy shares the slot's pixels and keeps them alive, so their address cannot be reused
    // by another image during the test.
    const QImage before = taurus->Picture().Bitmap().image();
    // The second round assigns the picture Image1 already shows, which must not make a copy
    // either.
    for (int copy = 0; copy < 2; ++copy) {
        m_form1->Image1->Picture().Assign(taurus->Picture());
        QCOMPARE(m_form1->Image1->Picture().Bitmap().image().constBits(), before.constBits());
    }
    // A QImage gets a new cache key when it is altered, so an equal key shows that assigning left
    // the slot's image untouched.
    QCOMPARE(taurus->Picture().Bitmap().image().cacheKey(), before.cacheKey());
}

void TestPictureStore::drawnPictureKeepsNoBlockOfTheProgram()
{
#ifdef Q_OS_LINUX
    // The picture box draws the ram from the bytes compiled into the program, a row in every
    // few blocks; the system maps the blocks around each row read, and they are given back. It
    // draws here and now: a window exposed need not have painted yet, and the whole picture
    // decoded by an earlier test is still mapped until a drawing gives its blocks back.
    groupBoxGrab();
    const QByteArrayView ram = resourceBytes(QStringLiteral(":/pictures/initial.bmp"));
    QCOMPARE(ram.size(), fileBytes("initial").size());
    QCOMPARE(residentBlocks(ram.sliced(26)), 0);
    // Nothing of them is lost: read again, they hold the file, and the picture drawn from them
    // again is the same.
    QCOMPARE(ram, QByteArrayView(fileBytes("initial")));
    // The comparison above read all the bytes and so mapped them again. A count above zero also
    // proves that the zero before it was not just a probe that finds nothing.
    QVERIFY(residentBlocks(ram.sliced(26)) > 0);
    // The expected pixels come from the file on disk; taking them from the resource would map its
    // blocks again and spoil the last check.
    const QImage file = QImage::fromData(fileBytes("initial"), "BMP");
    const QImage again = m_form1->Image1->Picture().Bitmap().sampled(QSize(99, 105));
    for (int y = 0; y < again.height(); ++y)
        for (int x = 0; x < again.width(); ++x)
            QCOMPARE(again.pixel(x, y), nearestPixel(file, again.size(), x, y));
    QCOMPARE(residentBlocks(ram.sliced(26)), 0);
#else
    QSKIP("The memory map of the process (/proc/self/pagemap) is read on Linux only");
#endif
}

QTEST_MAIN(TestPictureStore)
#include "tst_picturestore.moc"
