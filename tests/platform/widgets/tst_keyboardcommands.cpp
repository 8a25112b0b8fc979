/*
 * Tests the keys KeyboardCommands installs on a Window. Escape closes the topmost thing open:
 * first an alert, then an open picker by pressing its done button, then a presented screen, and it
 * leaves the home screen alone once nothing else is open. Return presses the focused button, but
 * not a disabled one. Screen builds the close button and the parked picker these tests drive.
 */
#include "platform/widgets/AlertView.h"
#include "platform/widgets/KeyboardCommands.h"
#include "platform/widgets/KeyboardLayer.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A screen with a close button and a picker whose done button waits below the bottom edge until the
// picker is opened, as the member screen has them.
class Screen : public ViewController {
public:
    QPushButton* dismiss = nullptr;
    QPushButton* done = nullptr;
    QWidget* picker = nullptr;

    void showPicker(bool shown) {
        KeyboardLayer::setOpen(picker, shown);
        // Marking the layer open and moving it into sight go together: y 480 is the bottom edge of
        // the 480-point view, and 280 shows all 200 points of the picker.
        picker->move(0, shown ? 280 : 480);
    }

protected:
    QWidget* loadView() override {
        auto* view = new QWidget;
        view->resize(320, 480);
        dismiss = new QPushButton(QStringLiteral("Lukk"), view);
        dismiss->setObjectName(QStringLiteral("dismissButton"));
        dismiss->setGeometry(280, 25, 32, 32);
        QObject::connect(dismiss, &QPushButton::clicked, this,
                         [this] { dismissViewControllerAnimated(false); });
        picker = new QWidget(view);
        picker->setGeometry(0, 480, 320, 200);
        KeyboardLayer::setOpen(picker, false);
        done = new QPushButton(QStringLiteral("Ferdig"), picker);
        // The test finds the button by this name and counts its clicks with a spy.
        done->setObjectName(QStringLiteral("doneButton"));
        done->setGeometry(0, 0, 80, 30);
        return view;
    }
};

void press(QWidget* window, Qt::Key key) {
    QTest::keyClick(window, key);
}

} // namespace

class TestKeyboardCommands : public QObject {
    Q_OBJECT

private slots:
    void escapeCancelsTheAlertThenThePickerThenTheScreen() {
        Window window(480);
        KeyboardCommands::install(&window);
        auto* home = new Screen;
        NavigationController root(home);
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
        auto* top = new Screen;
        home->presentViewController(top, false);
        QPointer<ViewController> presented(top);
        // done is connected to nothing, so the spy's count is the only sign that Escape pressed
        // it.
        QSignalSpy doneClicks(top->view()->findChild<QPushButton*>("doneButton"), &QPushButton::clicked);

        (new AlertView(QString(), QStringLiteral("Noe gikk galt"), nullptr, QStringLiteral("OK")))->show();
        // The alert closes first, and the presented screen must still be there.
        press(&window, Qt::Key_Escape);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QVERIFY(home->presentedViewController());

        top->showPicker(true);
        press(&window, Qt::Key_Escape);
        QCOMPARE(doneClicks.count(), 1);
        QVERIFY(home->presentedViewController());

        // Pressing done closes nothing here, so the picker is closed by hand before the next
        // Escape.
        top->showPicker(false);
        press(&window, Qt::Key_Escape);
        // The pointer turns null only once the dismissed screen is deleted, so the check is
        // polled.
        QTRY_VERIFY(!presented);
        // Nothing is left to close: the home screen stays.
        press(&window, Qt::Key_Escape);
        QVERIFY(home->isViewLoaded() && home->view()->isVisible());
    }

    void enterPressesTheFocusedButton() {
        Window window(480);
        KeyboardCommands::install(&window);
        auto* home = new Screen;
        window.setRootViewController(home);
        window.makeKeyAndVisible();
        QSignalSpy clicks(home->dismiss, &QPushButton::clicked);
        home->dismiss->setFocus();
        press(home->dismiss, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        home->dismiss->setEnabled(false);
        // A disabled button is not pressed, even when Return goes to the window.
        press(&window, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        delete home;
    }
};

QTEST_MAIN(TestKeyboardCommands)
#include "tst_keyboardcommands.moc"
