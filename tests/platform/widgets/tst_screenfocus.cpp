/*
 * Tests that a screen opened over a focused control, whether presented or pushed on a
 * NavigationController, takes the focus into its own view and hands it back when closed. Each data
 * row picks how the screen opens and whether the first focus came by keyboard. The FocusRing is
 * expected to return with the focus only in the keyboard case. A second test deletes the covered
 * control before the close and expects the focus to land nowhere or inside the home view.
 */
#include "platform/widgets/FocusRing.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// A screen of two buttons, one above the other.
class ButtonScreen : public ViewController {
public:
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;

protected:
    QWidget* loadView() override {
        auto* view = new QWidget;
        view->resize(320, 480);
        first = new QPushButton(QStringLiteral("Første"), view);
        first->setGeometry(10, 100, 120, 30);
        second = new QPushButton(QStringLiteral("Andre"), view);
        second->setGeometry(10, 200, 120, 30);
        return view;
    }
};

bool holdsFocus(QWidget* screen) {
    QWidget* focused = QApplication::focusWidget();
    // True for the screen itself or any widget inside it; with no focus at all it is false.
    return focused && (focused == screen || screen->isAncestorOf(focused));
}

} // namespace

// A screen opened over a focused control takes the keyboard with it, and gives it back when it closes.
class TestScreenFocus : public QObject {
    Q_OBJECT

private slots:
    void theOpenedScreenTakesTheFocusAndGivesItBack_data() {
        QTest::addColumn<bool>("presented");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("presented, keyboard") << true << true;
        QTest::newRow("presented, mouse") << true << false;
        QTest::newRow("pushed, keyboard") << false << true;
        QTest::newRow("pushed, mouse") << false << false;
    }

    void theOpenedScreenTakesTheFocusAndGivesItBack() {
        QFETCH(bool, presented);
        QFETCH(bool, byKeyboard);
        Window window(480);
        FocusRing::install(&window);
        auto* ring = window.findChild<FocusRing*>();
        auto* home = new ButtonScreen;
        NavigationController navigation(home);
        window.setRootViewController(&navigation);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The focus reason is what the ring goes by: Tab counts as keyboard, a mouse reason does
        // not.
        home->second->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::MouseFocusReason);
        auto* opened = new ButtonScreen;
        if (presented)
            home->presentViewController(opened, false);
        else
            navigation.pushViewController(opened, false);
        // Polled, so the event loop can run until the focus has moved into the opened screen.
        QTRY_VERIFY(holdsFocus(opened->view()));
        // Parked on the screen itself: no ring until Tab is pressed, and then on the screen's own first
        // control.
        QVERIFY(!ring->isVisible());
        // Tab from the parked focus must land on the opened screen's first button, not on the
        // covered one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), opened->first);
        QVERIFY(ring->isVisible());

        if (presented)
            opened->dismissViewControllerAnimated(false);
        else
            navigation.popViewControllerAnimated(false);
        QTRY_COMPARE(QApplication::focusWidget(), home->second);
        // The ring comes back with the focus only when that focus was first given by keyboard.
        QCOMPARE(ring->isVisible(), byKeyboard);
    }

    // A control that went away while covered is not given the focus back.
    void aControlThatWentAwayGetsNothing() {
        Window window(480);
        auto* home = new ButtonScreen;
        NavigationController navigation(home);
        window.setRootViewController(&navigation);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        home->second->setFocus(Qt::TabFocusReason);
        QPointer<ButtonScreen> opened = new ButtonScreen;
        home->presentViewController(opened, false);
        QTRY_VERIFY(holdsFocus(opened->view()));
        // The control that held the focus is destroyed while covered, so there is nothing to give
        // the focus back to.
        delete home->second;
        opened->dismissViewControllerAnimated(false);
        QTRY_VERIFY(opened.isNull());
        QWidget* focused = QApplication::focusWidget();
        // Either no widget has the focus or it is one inside the home screen.
        QVERIFY(!focused || holdsFocus(home->view()));
    }
};

QTEST_MAIN(TestScreenFocus)
#include "tst_screenfocus.moc"
