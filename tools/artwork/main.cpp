// Draws the program's artwork into a folder: the application icon as PNG and ICO.
#include "IconPainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: artwork OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir out(args.at(1));
    const QImage icon = IconPainter::paint();
    const bool saved = icon.save(out.filePath(QStringLiteral("icon.png"))) &&
                       icon.save(out.filePath(QStringLiteral("Project1.ico")));
    return saved ? 0 : 1;
}
