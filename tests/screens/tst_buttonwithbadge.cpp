/*
 * Checks how ButtonWithBadge builds and lays out its count badge. The image view and count label
 * exist only once a first count is set, and a zero count hides them. The badge frame sits 7 points
 * above the button and reaches 7 points past its right edge, growing to the left for wide counts.
 * Most tests show a parent widget so that visibility checks can pass. They then set the variant
 * and count and read badgeFrame and the two child views back.
 */
#include "screens/ButtonWithBadge.h"

#include <QFontMetricsF>
#include <QtTest>

class TestButtonWithBadge : public QObject {
    Q_OBJECT

private slots:
    void firstCountOfZeroCreatesHiddenViews() {
        QWidget parent;
        ButtonWithBadge button(&parent);
        button.setGeometry(10, 20, 96, 84);
        parent.show();
        // No views exist before the first count, so this pointer is null; even a zero count then
        // creates both views, hidden.
        QVERIFY(!button.badgeImageView());
        button.setBadgeCount(0);
        QVERIFY(button.badgeImageView());
        QVERIFY(button.badgeCountLabel());
        QVERIFY(button.badgeImageView()->isHidden());
    }

    void geometry_data() {
        QTest::addColumn<bool>("big");
        QTest::addColumn<unsigned>("count");
        QTest::addColumn<qreal>("side");
        QTest::addColumn<qreal>("inset");
        // Side is the badge's height and smallest width, and inset is the room kept on each side
        // of the text: 25 and 9 for the normal variant, 35 and 11 for big.
        QTest::newRow("normal, one digit") << false << 7u << 25.0 << 9.0;
        QTest::newRow("big, one digit") << true << 3u << 35.0 << 11.0;
        QTest::newRow("normal, wide count") << false << 12345u << 25.0 << 9.0;
        QTest::newRow("big, wide count") << true << 9876543u << 35.0 << 11.0;
    }
    void geometry() {
        QFETCH(bool, big);
        QFETCH(unsigned, count);
        QFETCH(qreal, side);
        QFETCH(qreal, inset);
        QWidget parent;
        ButtonWithBadge button(&parent);
        button.setGeometry(10, 20, 96, 84);
        parent.show();
        button.setIsBig(big);
        button.setBadgeCount(count);

        const QRectF frame = button.badgeFrame();
        // Width is max(side, ceil(text advance) + 2 × inset); for 12345 in the normal variant
        // with, say, a 40-point advance it is max(25, 58) = 58.
        const qreal textWidth = std::ceil(
            QFontMetricsF(button.badgeCountLabel()->font()).horizontalAdvance(QString::number(count)));
        // One digit keeps the round badge even where the font's digits are wider than its inner room.
        QCOMPARE(frame.width(), count < 10 ? side : std::max(side, textWidth + 2 * inset));
        QCOMPARE(frame.height(), side);
        QCOMPARE(frame.top(), -7.0);
        QCOMPARE(frame.right(), 96.0 + 7); // grows to the left: the right edge stays 7 points outside
        // The image view lives in the parent, so the frame shifts by the button's position: a
        // 25-point badge spans x 78 to 103 on the button and starts at x 88, y 13 in the parent.
        QCOMPARE(button.badgeImageView()->geometry(), frame.translated(10, 20).toRect());
        QVERIFY(button.badgeImageView()->isVisible());
        QCOMPARE(button.badgeCountLabel()->text(), QString::number(count));
        // The count's centre is the badge's.
        QCOMPARE(button.badgeCountLabel()->geometry().center().x(),
                 button.badgeImageView()->rect().center().x());
        QVERIFY(button.badgeCountLabel()->alignment() & Qt::AlignHCenter);
    }

    // Without a parent or show, a seven-digit count still widens the frame past the 25-point
    // minimum.
    void wideCountIsWiderThanTheMinimum() {
        ButtonWithBadge button;
        button.resize(96, 84);
        button.setBadgeCount(1234567);
        QVERIFY(button.badgeFrame().width() > 25);
    }

    void bigAfterACountRelaysOut() {
        QWidget parent;
        ButtonWithBadge button(&parent);
        button.setGeometry(0, 0, 96, 84);
        parent.show();
        button.setBadgeCount(4);
        const qreal normalWidth = button.badgeFrame().width();
        QCOMPARE(button.badgeFrame().height(), 25.0);
        button.setIsBig(true);
        // The badge keeps the picture and font it was made with; only width and position follow the variant.
        QVERIFY(button.badgeFrame().width() > normalWidth);
        QCOMPARE(button.badgeFrame().width(), 35.0);
        // The left edge is 96 − 35 + 7 = 68, so the wider frame still ends 7 points right of the
        // button.
        QCOMPARE(button.badgeFrame().left(), 96.0 - 35 + 7);
        QCOMPARE(button.badgeFrame().height(), 25.0);
        QCOMPARE(button.badgeCount(), 4u);
    }

    void bigBeforeAnyCountChangesNothingVisible() {
        ButtonWithBadge button;
        button.setIsBig(true);
        // setIsBig alone never creates the views; they wait for the first count.
        QVERIFY(!button.badgeImageView());
    }

    void zeroHidesAndKeepsTheOldText() {
        QWidget parent;
        ButtonWithBadge button(&parent);
        parent.show();
        button.setBadgeCount(5);
        button.setBadgeCount(0);
        QVERIFY(button.badgeImageView()->isHidden());
        // Zero only hides the badge; the label keeps the last count's text.
        QCOMPARE(button.badgeCountLabel()->text(), QStringLiteral("5"));
    }
};

QTEST_MAIN(TestButtonWithBadge)
#include "tst_buttonwithbadge.moc"
