#pragma once

#include <QString>
#include <QtGlobal>

// One of the pictures a Qt style draws with, read ahead into the pixmap cache. The style reads
// it by name through QPixmap, which hands a file to Qt's image reader with the format left to
// find; the reader then loads every image format plugin installed (on Linux three libraries and
// the JPEG library) to ask each whether it reads the file, although the file is a PNG that Qt
// reads itself. Read here as the PNG it is and left in the cache under the name QPixmap looks
// for, it is drawn without them. The name is of QPixmap's own making, checked with the Qt
// versions below; with any other Qt the style reads the file itself, as it also does should the
// name ever differ.
class StylePicture
{
public:
    static constexpr bool cacheNamesChecked =
        QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0);

    // Reads the picture of the resource into the cache, unless it is there already or this
    // Qt's cache names were not checked.
    static void cache(const QString &resource);

    // The name QPixmap::load gives a file it has read, in the pixmap cache.
    static QString cacheKey(const QString &resource);
};
