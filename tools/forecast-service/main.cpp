// The stand-in horoscope service: prediction pages on a loopback address, in a chosen mode.
//   forecast-service --port 8080 [--address 127.0.0.1] [--mode chunked] [--delay-ms 0]
//   forecast-service --forecast leo/tomorrow   prints what the program shows for that page
//   forecast-service --signs                   prints the slugs of the signs in the list's order
#include "ForecastPages.h"
#include "ForecastService.h"
#include "ScriptedServer.h"

#include "forecast/SignTable.h"
#include "platform/text/Cp1251.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"port", "TCP port to listen on.", "port"});
    options.addOption({"address", "Loopback address to listen on.", "address", "127.0.0.1"});
    options.addOption({"mode", "One of: " + ForecastService::modes().join(", "), "mode", "normal"});
    options.addOption({"delay-ms", "Pause before every answer.", "ms", "0"});
    options.addOption({"forecast", "Print the forecast of SIGN/DAY in UTF-8 and stop.", "page"});
    options.addOption({"signs", "Print the slugs of the signs, in the list's order, and stop."});
    options.process(app);

    if (options.isSet("signs")) {
        for (const SignRow &sign : SignTable::rows())
            QTextStream(stdout) << sign.slug << Qt::endl;
        return 0;
    }

    if (options.isSet("forecast")) {
        const QList<QByteArray> page = options.value("forecast").toLatin1().split('/');
        const QByteArray text = ForecastPages::forecast(page.value(0), page.value(1));
        QTextStream(stdout) << Cp1251::toUnicode(text) << Qt::endl;
        return text.isEmpty() ? 2 : 0;
    }

    const ForecastService service(options.value("mode"), options.value("delay-ms").toInt());
    const QHostAddress address(options.value("address"));
    if (!service.valid() || !address.isLoopback()) {
        QTextStream(stderr) << "a loopback address and a known mode are needed\n";
        return 2;
    }
    ScriptedServer server;
    // Each request is told on stdout as it arrives, so that a test can wait for it.
    server.setHandler([&](const ReceivedRequest &request) {
        QTextStream(stdout) << "request " << request.target << Qt::endl;
        return service.answer(request);
    });
    if (!server.listen(address, static_cast<quint16>(options.value("port").toUInt()))) {
        QTextStream(stderr) << "cannot listen on " << address.toString() << ':'
                            << options.value("port") << ": " << server.listenError() << "\n";
        return 1;
    }
    QTextStream(stdout) << "listening on " << server.url("/") << Qt::endl;
    return QCoreApplication::exec();
}
