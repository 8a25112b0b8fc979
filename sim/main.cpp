/*
 * Runs the simulator from the command line. It reads the port, data directory, namespace, secret
 * and config-file options, loads the data set and starts listening. It then prints the endpoints,
 * credentials, admin routes and a matching app configuration, and runs the event loop. Invalid
 * options or data end with exit code 2; a failure to listen or to write the configuration file
 * ends with 1.
 */
#include "sim/AppConfiguration.h"
#include "sim/RedireSimulator.h"

#include "platform/core/Configuration.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    // The pictures need fonts, hence a GUI application; it needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("redire-sim"));

    // Namespace and secret default to the values of a default Configuration.
    const Configuration defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Redire coupon service on 127.0.0.1"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption(
        {QStringLiteral("data"),
         QStringLiteral("Directory of JSON files replacing the built-in ones (coupons.json, news.json, "
                        "stores.json, ratings.json, service.json)."),
         QStringLiteral("dir")});
    parser.addOption({QStringLiteral("namespace"), QStringLiteral("Service namespace."),
                      QStringLiteral("uri"), defaults.serviceNamespace});
    parser.addOption({QStringLiteral("secret"), QStringLiteral("Signing secret."), QStringLiteral("secret"),
                      defaults.signingSecret});
    parser.addOption({QStringLiteral("write-config"),
                      QStringLiteral("Also write the app's configuration for this service to the file."),
                      QStringLiteral("file")});
    parser.process(application);

    bool portIsNumber = false;
    // toUInt rejects negative numbers and text, and the bound check rejects the rest, so the
    // quint16 cast below cannot wrap; 0 lets the system pick a port.
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portIsNumber);
    if (!portIsNumber || port > 65535) {
        std::fprintf(stderr, "redire-sim: --port must be a number from 0 to 65535\n");
        return 2;
    }
    // A data directory replaces the built-in set only when it loads without error; any error stops
    // the program before it listens.
    SimulatorData data = SimulatorData::builtIn();
    if (parser.isSet(QStringLiteral("data"))) {
        QString error;
        const std::optional<SimulatorData> loaded =
            SimulatorData::fromDirectory(parser.value(QStringLiteral("data")), &error);
        if (!loaded) {
            std::fprintf(stderr, "redire-sim: %s\n", qPrintable(error));
            return 2;
        }
        data = *loaded;
    }

    RedireSimulator simulator(data, parser.value(QStringLiteral("namespace")),
                              parser.value(QStringLiteral("secret")));
    if (!simulator.listen(quint16(port))) {
        std::fprintf(stderr, "redire-sim: %s\n", qPrintable(simulator.errorString()));
        return 1;
    }
    std::printf("SOAP endpoint:   %s\n", qPrintable(simulator.soapEndpoint().toString()));
    std::printf("Rating base URL: %s\n", qPrintable(simulator.ratingBaseUrl().toString()));
    std::printf("Namespace:       %s\n", qPrintable(simulator.serviceNamespace()));
    std::printf("Secret:          %s\n", qPrintable(simulator.signingSecret()));
    const QByteArray base = simulator.baseUrl().toString().toUtf8();
    std::printf("Admin:           GET %s/admin/codes/<mobile>, POST %s/admin/fault/<Operation>/<mode>, "
                "POST %s/admin/fault/clear, POST %s/admin/purchase/<member>/<shopId>\n",
                base.constData(), base.constData(), base.constData(), base.constData());
    // The configuration is printed even when it is also written to a file.
    const QByteArray configuration = appConfigurationFor(simulator);
    std::printf("Configuration for korvo --config:\n%s", configuration.constData());
    if (parser.isSet(QStringLiteral("write-config"))) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // or short write leaves any earlier file as it was.
        QSaveFile file(parser.value(QStringLiteral("write-config")));
        if (!file.open(QIODevice::WriteOnly) || file.write(configuration) != configuration.size() ||
            !file.commit()) {
            std::fprintf(stderr, "redire-sim: %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    // Flushed so the text appears even when stdout is block-buffered, since exec() runs until the
    // application quits.
    std::fflush(stdout);
    return application.exec();
}
