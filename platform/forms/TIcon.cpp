#include "TIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace
{

// Read as the PNG it is: a reader left to find the format itself would first load every image
// format plugin to ask whether it reads the file.
QIcon decoded()
{
    QImageReader reader(QStringLiteral(":/MAINICON.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

QIcon TIcon::main()
{
    static const QIcon icon = decoded();
    return icon;
}
