// The group box draws its frame without Qt's image format plugins, and from the same picture.
#include "platform/forms/StylePicture.h"
#include "platform/forms/TGroupBox.h"

#include <QDir>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QTest>

#include <link.h>

class TestGroupBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsWithoutTheImagePlugins();
    void cacheNameIsQPixmapsOwn();
    void framePictureIsTheStyleFile();
};

namespace
{

int countImagePlugins(dl_phdr_info *object, size_t, void *data)
{
    if (QByteArray(object->dlpi_name).contains("/imageformats/"))
        ++*static_cast<int *>(data);
    return 0;
}

// How many of Qt's image format plugins the process has loaded.
int loadedImagePlugins()
{
    int count = 0;
    dl_iterate_phdr(countImagePlugins, &count);
    return count;
}

} // namespace

void TestGroupBox::initTestCase()
{
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/imageformats"));
    if (plugins.entryList(QDir::Files).isEmpty())
        QSKIP("no image format plugin is installed");
    QCOMPARE(loadedImagePlugins(), 0);
}

void TestGroupBox::drawsWithoutTheImagePlugins()
{
    if (!StylePicture::cacheNamesChecked)
        QSKIP("The style reads its picture itself with this Qt");
    TGroupBox box;
    box.setTitle(QStringLiteral("Данные"));
    box.resize(117, 285);
    const QImage drawn = box.grab().toImage();
    QCOMPARE(loadedImagePlugins(), 0);
    // The style's own read of its picture finds it ready.
    QVERIFY(!QPixmap(TGroupBox::fusionBorderPicture()).isNull());
    QCOMPARE(loadedImagePlugins(), 0);
    // The frame is drawn: its border is not the window's face.
    QVERIFY(drawn.pixel(0, drawn.height() / 2) !=
            drawn.pixel(drawn.width() / 2, drawn.height() / 2));
}

// What the reading ahead relies on, asked of whatever Qt the test runs with: a file read by
// QPixmap is found in the cache under the name StylePicture gives it. When this fails on a new Qt,
// the reading ahead stays off there (StylePicture::cacheNamesChecked) until the name is mended.
void TestGroupBox::cacheNameIsQPixmapsOwn()
{
    const QString file = TGroupBox::fusionBorderPicture();
    QPixmapCache::clear();
    QPixmap loaded;
    QVERIFY(loaded.load(file));
    QPixmap found;
    QVERIFY(QPixmapCache::find(StylePicture::cacheKey(file), &found));
    QCOMPARE(found.cacheKey(), loaded.cacheKey());
}

void TestGroupBox::framePictureIsTheStyleFile()
{
    const QImage cached = QPixmap(TGroupBox::fusionBorderPicture()).toImage();
    // Read as the style reads it when nothing is cached, format plugins and all.
    const QImage file =
        QPixmap::fromImage(QImageReader(TGroupBox::fusionBorderPicture()).read()).toImage();
    QVERIFY(loadedImagePlugins() > 0);
    QVERIFY(!file.isNull());
    QCOMPARE(cached, file);
}

QTEST_MAIN(TestGroupBox)
#include "tst_groupbox.moc"
