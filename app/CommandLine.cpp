#include "app/CommandLine.h"

#include "platform/core/Configuration.h"
#include "platform/widgets/Application.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstdio>

namespace {

QString optionOrEnvironment(const QCommandLineParser& parser, const QString& option, const char* variable) {
    if (parser.isSet(option))
        return parser.value(option);
    return qEnvironmentVariable(variable);
}

// The payload of a push whose opening starts the app, as the launch options carry it.
std::optional<QVariantMap> readPushPayload(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("%1: not a JSON object (%2)")
                     .arg(path, parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                             : QStringLiteral("top level"));
        return std::nullopt;
    }
    return document.object().toVariantMap();
}

// Where the documents go without --home: the desktop's folder for the application's data.
QString defaultDocumentsDirectory() {
    return qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")) +
           QStringLiteral("/Korvo/Korvo Store");
}

void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral(
            "Korvo Store, the chain's coupon app.\n\n"
            "Environment:\n"
            "  KORVO_CONFIG        configuration JSON file (as --config)\n"
            "  KORVO_HOME          documents directory (as --home; default: %1)\n"
            "  KORVO_PUSH_SERVER   the push backend's address (default: the one scripts/push-backend runs)\n"
            "  KORVO_OFFLINE=1     behave as without a connection\n"
            "  QT_QPA_PLATFORM     offscreen runs without a display\n"
            "  QT_SCALE_FACTOR     enlarges the window, e.g. 2")
            .arg(defaultDocumentsDirectory()));
    parser.addOption({QStringLiteral("config"), QStringLiteral("Configuration JSON file (or KORVO_CONFIG)."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("home"), QStringLiteral("Documents directory (or KORVO_HOME)."),
                      QStringLiteral("dir")});
    parser.addOption(
        {QStringLiteral("screenshots"),
         QStringLiteral("Walk through every screen on the built-in service in a fresh home (or in the "
                        "empty one given by --home) and write one PNG per screen into the directory."),
         QStringLiteral("dir")});
    parser.addOption(
        {QStringLiteral("push-payload"),
         QStringLiteral("Start as when the person opens a push notification with this JSON payload."),
         QStringLiteral("file")});
}

// The push backend scripts/push-backend started describes itself, as its port may not be the default one:
// next to the program's folder when it runs for this build tree, and in the person's state folder when its
// installed copy runs.
QUrl runningPushBackend() {
    const QDir programFolder =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    const QString stateFolder =
        qEnvironmentVariable("XDG_STATE_HOME", QDir::homePath() + QStringLiteral("/.local/state"));
    for (const QString& path : {programFolder.filePath(QStringLiteral("../push-backend/backend.json")),
                                stateFolder + QStringLiteral("/korvo/push-backend/backend.json")}) {
        QFile description(path);
        if (description.open(QIODevice::ReadOnly))
            return QUrl(
                QJsonDocument::fromJson(description.readAll()).object().value(u"serverUrl").toString());
    }
    return {};
}

int fail(const QString& error) {
    std::fprintf(stderr, "korvo: %s\n", qPrintable(error));
    return 2;
}

// The configuration file, then the push backend scripts/run names (its port may differ from the default),
// and for the screenshots walk always the built-in service.
std::optional<int> applyConfiguration(const QCommandLineParser& parser, bool screenshots) {
    const QString configPath = optionOrEnvironment(parser, QStringLiteral("config"), "KORVO_CONFIG");
    if (!configPath.isEmpty()) {
        QString error;
        const auto configuration = Configuration::fromFile(configPath, &error);
        if (!configuration)
            return fail(error);
        Configuration::setCurrent(*configuration);
    }
    Configuration configuration = Configuration::current();
    QUrl pushServer(qEnvironmentVariable("KORVO_PUSH_SERVER"));
    if (pushServer.isEmpty() && configuration.pushServerUrl == Configuration().pushServerUrl)
        pushServer = runningPushBackend();
    if (pushServer.isValid() && !pushServer.isEmpty())
        configuration.pushServerUrl = pushServer;
    if (screenshots) {
        configuration.soapEndpoint.clear();
        configuration.ratingBaseUrl.clear();
    }
    Configuration::setCurrent(configuration);
    return std::nullopt;
}

} // namespace

CommandLine CommandLine::read(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    addOptions(parser);
    CommandLine commandLine;
    if (!parser.parse(arguments)) {
        commandLine.exitCode = fail(parser.errorText());
        return commandLine;
    }
    if (parser.isSet(helpOption)) {
        // The program's name is not known before the application object exists.
        std::printf("%s", qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                               QStringLiteral("korvo"))));
        commandLine.exitCode = 0;
        return commandLine;
    }
    if (parser.isSet(versionOption)) {
        std::printf("korvo %s\n", KORVO_VERSION);
        commandLine.exitCode = 0;
        return commandLine;
    }
    commandLine.screenshotsDirectory = parser.value(QStringLiteral("screenshots"));
    const bool screenshots = parser.isSet(QStringLiteral("screenshots"));
    commandLine.exitCode = applyConfiguration(parser, screenshots);
    if (commandLine.exitCode)
        return commandLine;
    if (parser.isSet(QStringLiteral("push-payload"))) {
        QString error;
        const auto payload = readPushPayload(parser.value(QStringLiteral("push-payload")), &error);
        if (!payload) {
            commandLine.exitCode = fail(error);
            return commandLine;
        }
        commandLine.launchOptions.insert(ApplicationLaunchOptionsRemoteNotificationKey, *payload);
    }
    if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would abort with a message of its own that names no way out.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        commandLine.exitCode = fail(QStringLiteral("no display: start it in a desktop session, or set "
                                                   "QT_QPA_PLATFORM=offscreen to run without one"));
        return commandLine;
    }
    // The walk keeps a home named on its command line, so that what it wrote can be looked at afterwards;
    // the KORVO_HOME of the person's environment is never walked through.
    commandLine.home = screenshots ? parser.value(QStringLiteral("home"))
                                   : optionOrEnvironment(parser, QStringLiteral("home"), "KORVO_HOME");
    return commandLine;
}
