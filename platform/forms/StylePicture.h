#pragma once

#include <QString>

// One of the pictures a Qt style draws with, read ahead into the pixmap cache. The style reads
// it by name through QPixmap, which hands a file to Qt's image reader with the format left to
// find; the reader then loads every image format plugin installed (on Linux three libraries and
// the JPEG library) to ask each whether it reads the file, although the file is a PNG that Qt
// reads itself. Read here as the PNG it is and left in the cache under the name QPixmap looks
// for, it is drawn without them; should the cache name ever differ, the style reads the file
// itself as before.
class StylePicture
{
public:
    // Reads the picture of the resource into the cache, unless it is there already.
    static void cache(const QString &resource);

private:
    static QString cacheKey(const QString &resource);
};
