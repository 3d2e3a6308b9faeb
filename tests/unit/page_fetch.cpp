// Fetches one page with the program's HTTP client and prints its size in bytes, then the peak of
// the process's address space in KiB; a failure prints its message and exits with 1.
#include "platform/inet/client/TIdAntiFreeze.h"
#include "platform/inet/client/TIdHTTP.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <exception>

namespace
{

QByteArray addressSpacePeakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').first();
    }
    return "?";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: page_fetch URL\n";
        return 2;
    }
    TIdAntiFreeze antiFreeze;
    TIdHTTP http(&antiFreeze);
    try {
        const qsizetype size = http.Get(argv[1]).size();
        QTextStream(stdout) << size << ' ' << addressSpacePeakKib() << '\n';
        return 0;
    } catch (const std::exception &error) {
        QTextStream(stdout) << "failed: " << error.what() << '\n';
    }
    return 1;
}
