// Draws the program's artwork into the resources folder: the application icon (PNG and ICO),
// the twelve sign pictures and the main window's own copy of the Aries picture.
#include "BmpWriter.h"
#include "FigurePainter.h"
#include "IconPainter.h"
#include "SignPainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace
{

// slug selects the figure and names the file; width, in pixels, also sets the figure's scale and
// the seed of the sparkles.
struct SignArt {
    const char *slug;
    int width;
    QColor disc;
};

// Each slug has to be known to FigurePainter::figure, or the picture is saved without a figure and
// without an error.
const SignArt signs[] = {
    {"aries", 759, QColor(40, 80, 200)},    {"sagittarius", 706, QColor(30, 70, 180)},
    {"capricorn", 702, QColor(20, 90, 40)}, {"virgo", 706, QColor(50, 160, 60)},
    {"taurus", 701, QColor(205, 160, 0)},   {"aquarius", 704, QColor(120, 50, 170)},
    {"pisces", 703, QColor(40, 90, 210)},   {"libra", 712, QColor(35, 75, 190)},
    {"gemini", 704, QColor(130, 60, 180)},  {"scorpio", 704, QColor(190, 30, 30)},
    {"cancer", 698, QColor(90, 180, 235)},  {"leo", 714, QColor(22, 22, 22)},
};

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An existing file is replaced. A failed write returns -1, which never equals the size.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // The list includes the program's name, so 2 means one folder. The exit code is 2 for wrong
    // usage, 1 if a save failed and 0 otherwise.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: artwork RESOURCES_FOLDER\n";
        return 2;
    }
    const QDir out(args.at(1));
    const QImage icon = IconPainter::paint();
    // No folder has been made yet, so the resources folder itself must already exist.
    bool saved = icon.save(out.filePath(QStringLiteral("icon.png"))) &&
                 icon.save(out.filePath(QStringLiteral("Project1.ico")));
    // Harmless if the folder is there; a failure shows up when the files below cannot be opened.
    out.mkpath(QStringLiteral("pictures"));
    int sparkles = 10;
    for (const SignArt &sign : signs) {
        const QString slug = QString::fromLatin1(sign.slug);
        const SignPainter painter(sign.width, sign.disc, FigurePainter::figure(slug), sparkles);
        const QByteArray bmp = BmpWriter::encode(painter.paint());
        // After one failure the remaining files are skipped, though their pictures are still
        // painted.
        saved = saved && write(out.filePath(QStringLiteral("pictures/%1.bmp").arg(slug)), bmp);
        if (slug == QLatin1String("aries"))
            saved = saved && write(out.filePath(QStringLiteral("pictures/initial.bmp")), bmp);
        sparkles = 10 + (sparkles + 7) % 17;
    }
    return saved ? 0 : 1;
}
