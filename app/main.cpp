/*
 * Starts the desktop app. It reads the command line (which may end the program at once) and builds
 * the QApplication, then names it, picks the interface language and may restart at a smaller
 * scale. It then chooses the documents directory, starts the built-in coupon service when needed
 * and launches the app delegate. With a screenshots directory given, a screenshot walk drives the
 * app and ends it with its own exit code. The steps run in order because each later one relies on
 * the state the earlier ones set.
 */
#include "app/BuiltInService.h"
#include "app/CommandLine.h"
#include "app/KorvoAppDelegate.h"
#include "app/ScreenFit.h"
#include "platform/core/Configuration.h"
#include "platform/core/InterfaceLanguage.h"
#include "platform/core/Paths.h"
#include "platform/media/WebEngineSetup.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureFileIcon.h"
#include "sim/EmbeddedRedireService.h"
#include "walk/ScreenshotWalk.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

void nameApplication() {
    // Qt's standard storage locations are derived from these application and organisation names.
    QApplication::setApplicationName(QStringLiteral("Korvo Store"));
    QApplication::setApplicationVersion(QStringLiteral(KORVO_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    // Ties the windows to the installed desktop entry: its name and icon in the task switcher, and the app's
    // identity towards the desktop portals.
    QGuiApplication::setDesktopFileName(QStringLiteral("no.korvo.KorvoStore"));
    QApplication::setWindowIcon(pictureFileIcon(QStringLiteral(":/pictures/logo.png")));
}

// Photographs every screen, prints the pictures' paths and ends the program.
std::unique_ptr<ScreenshotWalk>
startScreenshotWalk(KorvoAppDelegate& delegate, EmbeddedRedireService& service, const QString& directory) {
    auto walk = std::make_unique<ScreenshotWalk>(delegate, service, directory);
    // qApp is the context object, so the handler is dropped when the application goes away. The
    // raw pointer is valid only because main keeps the walk alive until exec returns.
    QObject::connect(walk.get(), &ScreenshotWalk::finished, qApp,
                     [walk = walk.get()](bool everyScreenReached) {
                         for (const QString& path : walk->written())
                             std::printf("%s\n", qPrintable(path));
                         // Exit code 0 only when every screen was reached, otherwise 1.
                         QCoreApplication::exit(everyScreenReached ? 0 : 1);
                     });
    walk->start();
    return walk;
}

} // namespace

int main(int argc, char* argv[]) {
    const CommandLine commandLine = CommandLine::read(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;
    const bool screenshots = !commandLine.screenshotsDirectory.isEmpty();

    prepareWebEngine();
    QApplication application(argc, argv);
    nameApplication();
    useInterfaceLanguageOf(QLocale::system());
    // This runs before the documents directory, the service and the delegate are set up, so a
    // restart replaces the process before any of them exist. Only the height comes from the
    // configuration; the width is fixed at 320.
    ScreenFit::restartScaledIfTooSmall(argv, QSize(320, Configuration::current().screenHeight));

    // The walk starts from a fresh home.
    QTemporaryDir freshHome;
    // In screenshot mode with no home given, the temporary directory is used. freshHome lives
    // until main returns, and QTemporaryDir removes it then. Otherwise the given home applies when
    // it is set.
    const QString home = screenshots && commandLine.home.isEmpty() ? freshHome.path() : commandLine.home;
    if (!home.isEmpty())
        Paths::setDocumentsDirectory(home);

    QString serviceError;
    const std::unique_ptr<EmbeddedRedireService> builtInService = startBuiltInServiceIfNeeded(&serviceError);
    // Failure is reported through the error string, not the pointer: a null service with no error
    // means none was needed.
    if (!serviceError.isEmpty()) {
        std::fprintf(stderr, "korvo: the built-in coupon service did not start: %s\n",
                     qPrintable(serviceError));
        return 1;
    }

    if (builtInService)
        std::fprintf(stderr, "korvo: built-in coupon service at %s (admin endpoints under /admin/)\n",
                     qPrintable(builtInService->baseUrl().toString()));

    KorvoAppDelegate delegate;
    // The delegate is the context object, so the connection cannot outlive it.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    delegate.applicationDidFinishLaunching();
    Application::shared().finishLaunching(commandLine.launchOptions);

    // Held until exec returns, because the finished handler uses the walk's raw pointer.
    const std::unique_ptr<ScreenshotWalk> walk =
        screenshots ? startScreenshotWalk(delegate, *builtInService, commandLine.screenshotsDirectory)
                    : nullptr;
    return application.exec();
}
