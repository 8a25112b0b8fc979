/*
 * Checks that a 120-pixel-wide label shows a short name whole and cuts a long one to end in an
 * ellipsis, while text() keeps the full string and the shown text never needs more than the
 * contents width. Both data rows also check the label still paints.
 */
#include "platform/widgets/TruncatingLabel.h"

#include <QtTest>

class TestTruncatingLabel : public QObject {
    Q_OBJECT
private slots:
    void shownText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("fits") << QStringLiteral("Oslo S") << false;
        QTest::newRow("too wide") << QStringLiteral("Korvo Store Storgata Tromsø sentrum ved brygga") << true;
    }
    void shownText() {
        QFETCH(QString, text);
        QFETCH(bool, truncated);
        TruncatingLabel label(text);
        label.resize(120, 24);
        const QString shown = label.shownText();
        QCOMPARE(label.text(), text); // what is read out stays whole
        // U+2026 is the single-character horizontal ellipsis, which only the truncated case ends
        // with.
        QCOMPARE(shown.endsWith(QChar(0x2026)), truncated);
        QCOMPARE(shown == text, !truncated);
        QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= label.contentsRect().width());
        label.show();
        QVERIFY(!label.grab().isNull()); // paints either way
    }
};

QTEST_MAIN(TestTruncatingLabel)
#include "tst_truncatinglabel.moc"
