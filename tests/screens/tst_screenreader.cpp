/*
 * Opens the home screen, an alert or a presented screen, then runs an outside reader script that
 * reads this process's accessibility tree and checks it. The script takes checks such as "--named"
 * (every control has a name) and "--buttons" with a comma list of the buttons it must reach.
 * Before each test, init builds a fresh bench, window and navigation controller with a
 * HomeViewController on top. cleanup drops them again. readerCheck waits for the script without
 * blocking the event loop, so the app can answer the reader while it runs.
 */
#include "platform/core/Configuration.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Window.h"
#include "screens/CustomNavigationController.h"
#include "screens/HomeViewController.h"
#include "screens/InfoViewController.h"
#include "tests/support/ScreenTestBench.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

// The window as a screen reader reads it over AT-SPI: the reading comes from the accessibility bus, through
// the desktop's own client library, while the app answers it from its event loop.
class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_bench = std::make_unique<ScreenTestBench>();
        m_bench->newWindow(Configuration::current().screenHeight);
        auto* home = new HomeViewController;
        m_navigation = new CustomNavigationController(home, m_bench->window());
        m_bench->window()->setRootViewController(m_navigation);
        m_bench->window()->makeKeyAndVisible();
        // The window must be exposed before the reader looks, or there would be nothing on the bus
        // to read.
        QVERIFY(QTest::qWaitForWindowExposed(m_bench->window()));
    }
    void cleanup() {
        m_bench.reset();
        // The navigation controller is not owned here. The pointer is only cleared so that no test
        // uses it once the bench is gone.
        m_navigation = nullptr;
    }

    void everyControlOfTheHomeHasAName() { QVERIFY(readerCheck({QStringLiteral("--named")})); }

    void anAlertAnnouncesItselfAndIsAllAReaderCanReach() {
        // The list is static because the handler must be a captureless lambda to convert to
        // QAccessible's function-pointer handler type.
        static QList<QObject*> announced;
        announced.clear();
        // installUpdateHandler returns the handler it replaces. It is put back once the alert is
        // shown so that later updates go where they went before.
        const QAccessible::UpdateHandler bridge =
            QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
                if (event->type() == QAccessible::Alert)
                    announced.append(event->object());
            });
        auto* alert = new AlertView(QStringLiteral("Mobilnummeret er ikke gyldig"),
                                    QStringLiteral("Skriv et norsk mobilnummer med 8 siffer."), nullptr,
                                    QStringLiteral("Avbryt"), {QStringLiteral("Prøv igjen")});
        // Showing the alert must raise exactly one Alert event at once, before the previous
        // handler is restored.
        alert->show();
        QAccessible::installUpdateHandler(bridge);
        QCOMPARE(announced.size(), 1);
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(announced.first());
        // The announced object must read as an alert message whose name and description are the
        // alert's title and message.
        QCOMPARE(shown->role(), QAccessible::AlertMessage);
        QCOMPARE(shown->text(QAccessible::Name), alert->title());
        QCOMPARE(shown->text(QAccessible::Description), alert->message());

        // The reader must find exactly these two buttons, the cancel title first.
        QVERIFY(readerCheck(
            {QStringLiteral("--named"), QStringLiteral("--buttons"), QStringLiteral("Avbryt,Prøv igjen")}));
    }

    // Once the info screen is presented, the reader must reach only its buttons and none of the
    // home screen's.
    void aPresentedScreenHidesTheHomeFromTheReader() {
        auto* home = qobject_cast<HomeViewController*>(m_navigation->topViewController());
        home->presentViewController(new InfoViewController, false);
        // The reader is started only after the presentation has settled.
        QTRY_VERIFY(!home->isTransitioning());
        QVERIFY(readerCheck(
            {QStringLiteral("--named"), QStringLiteral("--buttons"),
             QStringLiteral("Gi oss tilbakemelding,Lukk,Om apputvikleren,Om kupongtjenesten Redire")}));
    }

private:
    // Runs the reader's check against this process and shows what it read.
    bool readerCheck(const QStringList& checks) {
        // Standard error goes straight to the test's output. Standard output is kept and printed
        // after the run.
        QProcess reader;
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Waiting through the signal spy keeps this process's event loop running, which the reader
        // needs in order to get answers.
        QSignalSpy finished(&reader, &QProcess::finished);
        reader.start(QStringLiteral(KORVO_SYSTEM_PYTHON), QStringList{QStringLiteral(KORVO_SCREENREADER_TREE),
                                                                      QCoreApplication::applicationName()} +
                                                              checks);
        // After 60 seconds the script is killed and reaped, and the check fails.
        if (!finished.wait(60000)) {
            reader.kill();
            reader.waitForFinished();
            qWarning("the reader did not finish");
            return false;
        }
        qInfo().noquote() << "\n" + QString::fromUtf8(reader.readAllStandardOutput());
        // A crash or a non-zero exit code both count as a failed check.
        return reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
    }

    std::unique_ptr<ScreenTestBench> m_bench;
    CustomNavigationController* m_navigation = nullptr;
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
