#include "platform/widgets/FocusRing.h"

#include <QPushButton>
#include <QTest>

class TestFocusRing : public QObject {
    Q_OBJECT

private slots:
    void ringFollowsKeyboardFocusOnly() {
        QWidget window;
        window.resize(320, 480);
        auto* first = new QPushButton(QStringLiteral("Første"), &window);
        auto* second = new QPushButton(QStringLiteral("Andre"), &window);
        first->setGeometry(10, 10, 100, 30);
        second->setGeometry(10, 100, 100, 30);
        FocusRing::install(&window);
        auto* ring = window.findChild<FocusRing*>();
        QVERIFY(ring);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The window gave the first button the focus on its own: no ring for that.
        QVERIFY(!ring->isVisible());
        second->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        QVERIFY(ring->geometry().contains(second->geometry()));
        first->setFocus(Qt::BacktabFocusReason);
        QVERIFY(ring->geometry().contains(first->geometry()));
        QVERIFY(!ring->geometry().intersects(second->geometry()));
        // A click says where the person is already.
        second->setFocus(Qt::MouseFocusReason);
        QVERIFY(!ring->isVisible());
    }

    // A screen opened over the focused control: the ring is not drawn over that screen, and comes back with
    // the control.
    void ringHidesWhileTheControlIsCovered() {
        QWidget window;
        window.resize(320, 480);
        (new QPushButton(QStringLiteral("Hjem"), &window))->setGeometry(10, 10, 100, 30); // focused at first
        auto* button = new QPushButton(QStringLiteral("Nyheter"), &window);
        button->setGeometry(10, 100, 100, 30);
        auto* cover = new QWidget(&window);
        cover->setGeometry(window.rect());
        cover->hide();
        FocusRing::install(&window);
        auto* ring = window.findChild<FocusRing*>();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        button->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        cover->show();
        cover->raise();
        QTRY_VERIFY(!ring->isVisible());
        cover->hide();
        QTRY_VERIFY(ring->isVisible());
    }
};

QTEST_MAIN(TestFocusRing)
#include "tst_focusring.moc"
