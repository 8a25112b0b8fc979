/*
 * Tests AlertView, a dialog that lists itself in visibleAlerts() while shown and, once a button
 * index is dismissed, tells its delegate that index and its tag and later deletes itself.
 * RecordingDelegate logs each call as an (index, tag) pair and checks, inside the call, that the
 * alert has already left visibleAlerts(), so removal must come before the delegate is told.
 * cleanup() runs after every test and demands that no alert is still visible, so each test has to
 * dismiss what it shows. The other cases cover a delegate destroyed first, a second press, a real
 * mouse click, no delegate or window, and a window deleted under the alert.
 */
#include "platform/widgets/AlertView.h"
#include "tests/support/ButtonFinder.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// Records each click as (button index, tag) and fails the test if the alert still counts as
// visible while its delegate is being told.
struct RecordingDelegate : AlertViewDelegate {
    QList<std::pair<int, int>> clicks; // button index, tag
    void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) override {
        clicks.append({buttonIndex, alertView->tag()});
        QVERIFY(!AlertView::visibleAlerts().contains(alertView));
    }
};

} // namespace

class TestAlertView : public QObject {
    Q_OBJECT

private slots:
    // An alert left visible here would spoil the next test's checks on visibleAlerts(), so every
    // test must end with nothing shown.
    void cleanup() { QCOMPARE(AlertView::visibleAlerts().size(), 0); }

    void aDestroyedScreenIsNotCalled() {
        // The delegate is also a QObject, which lets the alert notice its destruction; the flag
        // shows whether it was called anyway.
        struct Screen : QObject, AlertViewDelegate {
            bool* called;
            explicit Screen(bool* flag)
                : called(flag) {}
            void alertViewClickedButtonAtIndex(AlertView*, int) override { *called = true; }
        };
        bool called = false;
        auto* screen = new Screen(&called);
        auto* alert = new AlertView(QString(), QStringLiteral("Logg ut?"), screen, QStringLiteral("Nei"),
                                    {QStringLiteral("Ja")});
        alert->show();
        // Deleting the delegate while the alert is up must clear the alert's delegate pointer, so
        // the dismissal below reaches no delegate at all.
        delete screen;
        QCOMPARE(alert->delegate(), nullptr);
        alert->dismissWithClickedButtonIndex(1);
        QVERIFY(!called);
    }

    void dismissTellsDelegateIndexAndTag() {
        RecordingDelegate delegate;
        QPointer<AlertView> alert = new AlertView({}, QStringLiteral("Ingen internettforbindelse"), &delegate,
                                                  QStringLiteral("OK"), {QStringLiteral("Prøv igjen")});
        alert->setTag(3);
        // The cancel title comes first, so index 0 is cancel and index 1 is the first other title.
        QCOMPARE(alert->buttonTitles(), (QStringList{"OK", "Prøv igjen"}));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        alert->show();
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView*>{alert});

        alert->dismissWithClickedButtonIndex(1);
        alert->dismissWithClickedButtonIndex(0); // a second press before it is gone changes nothing
        // Only the first press counts: index 1 with the tag 3 set above.
        QCOMPARE(delegate.clicks, (QList<std::pair<int, int>>{{1, 3}}));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        // The alert is deleted some time after dismissal, not inside it, so QTRY waits for the
        // QPointer to clear.
        QTRY_VERIFY(alert.isNull());
    }

    void clickingButtonOverWindowDismisses() {
        QWidget window;
        window.resize(320, 568);
        window.show();
        RecordingDelegate delegate;
        auto* alert = new AlertView(QStringLiteral("Takk!"), QStringLiteral("Din vurdering er registrert."),
                                    &delegate, QStringLiteral("Avbryt"), {QStringLiteral("Del")});
        alert->show();
        // The alert's buttons are found among the shown window's children; "Del" is the first
        // other title, so it is index 1, and the tag is 0 because none was set.
        QPushButton* share = buttonTitled(&window, QStringLiteral("Del"));
        QVERIFY(share);
        QVERIFY(share->isVisible());
        QTest::mouseClick(share, Qt::LeftButton);
        QCOMPARE(delegate.clicks, (QList<std::pair<int, int>>{{1, 0}}));
        // Once the alert is gone its button is no longer found in the window.
        QTRY_VERIFY(!buttonTitled(&window, QStringLiteral("Del")));
    }

    void worksWithoutWindowOrDelegate() {
        // No delegate and no window on screen: showing and dismissing must still work and the
        // alert must still delete itself.
        QPointer<AlertView> alert = new AlertView({}, QStringLiteral("Feil"), nullptr, QStringLiteral("OK"));
        alert->show();
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        alert->dismissWithClickedButtonIndex(0);
        QTRY_VERIFY(alert.isNull());
    }

    void secondAlertWithoutWindowIsNotInsideTheFirst() {
        RecordingDelegate delegate;
        auto* first = new AlertView({}, QStringLiteral("En"), &delegate, QStringLiteral("OK"));
        first->show();
        auto* second = new AlertView({}, QStringLiteral("To"), &delegate, QStringLiteral("Lukk"));
        second->show();
        first->dismissWithClickedButtonIndex(0);
        // The short wait lets the first alert finish leaving before the visible list is checked.
        QTest::qWait(50);
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView*>{second});
        const QWidgetList windows = QApplication::topLevelWidgets();
        // The second alert must show in a visible top-level window of its own, not inside the
        // dismissed first one.
        QVERIFY(std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
            return window->isVisible() && buttonTitled(window, QStringLiteral("Lukk"));
        }));
        second->dismissWithClickedButtonIndex(0);
    }

    void alertOutlivesItsWindow() {
        auto* window = new QWidget;
        window->show();
        QPointer<AlertView> alert = new AlertView({}, QStringLiteral("Feil"), nullptr, QStringLiteral("OK"));
        alert->show();
        // The window goes away while the alert is still shown; dismissing afterwards must still
        // delete the alert.
        delete window;
        alert->dismissWithClickedButtonIndex(0);
        QTRY_VERIFY(alert.isNull());
    }
};

QTEST_MAIN(TestAlertView)
#include "tst_alertview.moc"
