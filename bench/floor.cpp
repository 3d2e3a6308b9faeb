// The toolkit's floor: a bare Qt window of the main window's size with one text box.
#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(555, 299);
    QPlainTextEdit text(&window);
    text.setGeometry(4, 8, 417, 285);
    window.show();
    return QApplication::exec();
}
