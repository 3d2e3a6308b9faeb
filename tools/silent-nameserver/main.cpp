// A name server that never answers: it takes every query on UDP port 53 of the address given
// and prints "query" for each, so that a test can see the program ask and then wait.
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: silent-nameserver <IPv4 address>\n");
        return 2;
    }
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(arguments.at(1)), 53)) {
        std::fprintf(stderr, "cannot listen on %s:53: %s\n", qPrintable(arguments.at(1)),
                     qPrintable(socket.errorString()));
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    QObject::connect(&socket, &QUdpSocket::readyRead, [&socket] {
        while (socket.hasPendingDatagrams()) {
            socket.receiveDatagram();
            std::printf("query\n");
            std::fflush(stdout);
        }
    });
    return QCoreApplication::exec();
}
