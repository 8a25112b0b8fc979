/*
 * Table-driven check of ScreenFit::fittingScale. It returns nothing when the window already fits
 * the available area at the current scale. Otherwise it returns a scale rounded down to a step of
 * 0.05, never below 0.05.
 */
#include "app/ScreenFit.h"

#include <QtTest>

// The scale at which the phone's window fits a monitor's free area.
class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void fittingScale_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("expected"); // 0: no change
        QTest::newRow("fits") << QSize(1920, 1040) << QSize(328, 608) << 1.0 << 0.0;
        QTest::newRow("fits exactly") << QSize(328, 608) << QSize(328, 608) << 1.0 << 0.0;
        // 500 / 608 ≈ 0.822, rounded down to the 0.05 step: 0.80.
        QTest::newRow("too low") << QSize(1366, 500) << QSize(328, 608) << 1.0 << 0.80;
        // The available area at scale 2.0 is 520 × 2 = 1040 high, and 1040 / 608 ≈ 1.71, so the
        // result is 1.70.
        QTest::newRow("enlarged beyond the monitor") << QSize(960, 520) << QSize(328, 608) << 2.0 << 1.70;
        // 300 / 328 ≈ 0.915, rounded down to 0.90.
        QTest::newRow("too narrow") << QSize(300, 1000) << QSize(328, 608) << 1.0 << 0.90;
        // Nothing fits a 10×10 area, so the result stops at the 0.05 floor.
        QTest::newRow("never below the smallest step") << QSize(10, 10) << QSize(328, 608) << 1.0 << 0.05;
    }
    void fittingScale() {
        QFETCH(QSize, available);
        QFETCH(QSize, window);
        QFETCH(double, current);
        QFETCH(double, expected);
        const std::optional<double> scale = ScreenFit::fittingScale(available, window, current);
        if (expected == 0) {
            QVERIFY(!scale);
            return;
        }
        QVERIFY(scale);
        QVERIFY(qAbs(*scale - expected) < 1e-9);
        // At the new scale the window fits what the monitor offers at the current one.
        QVERIFY(window.height() * *scale <= available.height() * current + 1e-9 || *scale == 0.05);
        QVERIFY(window.width() * *scale <= available.width() * current + 1e-9 || *scale == 0.05);
    }
};

QTEST_APPLESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
