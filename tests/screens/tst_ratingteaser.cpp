/*
 * Checks what RatingTeaser::forState builds from a stored rating allowance. For each state it
 * checks whether rating is possible, the text, which parts are highlighted and how, the text
 * height and the button picture. teaser_data supplies one row per case. teaser rebuilds the
 * expected text from the same string keys through localizedString and fillPlaceholders, so the
 * rows hold keys and values rather than finished sentences.
 */
#include "platform/core/StringTable.h"
#include "platform/core/TextTemplate.h"
#include "screens/RatingTeaser.h"

#include <QtTest>

namespace {
// Builds a state whose epochTTL lies window seconds after epoch. A window of zero or less gives a
// closed window in the rows below.
std::optional<RatingState> allowance(qint64 window, int remaining) {
    RatingState state;
    state.epoch = 1000;
    state.epochTTL = 1000 + window;
    state.remRatings = remaining;
    return state;
}

// Returns the part of the text that style number index covers, so it can be compared with an
// expected highlighted piece.
QString styled(const AttributedString& text, int index) {
    const AttributedString::Style& style = text.styles.at(index);
    return text.text.mid(style.start, style.length);
}
} // namespace

class TestRatingTeaser : public QObject {
    Q_OBJECT

private slots:
    void teaser_data() {
        QTest::addColumn<std::optional<RatingState>>("state");
        QTest::addColumn<bool>("ratable");
        QTest::addColumn<QString>("textKey");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("highlighted");

        const QString line1Plural = QStringLiteral("homeView.rating.ratable.text.line1.plural%@");
        const QString line1Singular = QStringLiteral("homeView.rating.ratable.text.line1.singular%@");
        const QString line2Plural = QStringLiteral("homeView.rating.ratable.text.line2.plural%@");
        const QString line2Singular = QStringLiteral("homeView.rating.ratable.text.line2.singular%@");
        QTest::newRow("90 s rounds up to 2 minutes")
            << allowance(90, 3) << true << line1Plural + "|" + line2Plural << QStringList{"2", "3"}
            << QStringList{" 2 ", " 3 "};
        QTest::newRow("60 s is 1 minute") << allowance(60, 3) << true << line1Singular + "|" + line2Plural
                                          << QStringList{"1", "3"} << QStringList{" 1 ", " 3 "};
        QTest::newRow("one rating left") << allowance(600, 1) << true << line1Plural + "|" + line2Singular
                                         << QStringList{"10", "1"} << QStringList{" 10 ", " 1 "};
        // A zero window is already closed. The single line then shows the remaining count, and its
        // highlight is the bare number without spaces.
        QTest::newRow("window closed")
            << allowance(0, 2) << false << "homeView.rating.unratable.text.plural%@" << QStringList{"2"}
            << QStringList{"2"};
        QTest::newRow("window past") << allowance(-5, 1) << false
                                     << "homeView.rating.unratable.text.singular%@" << QStringList{"1"}
                                     << QStringList{"1"};
        // With no stored state the text still uses the plural key, with "-" in place of a count.
        QTest::newRow("no allowance stored")
            << std::optional<RatingState>() << false << "homeView.rating.unratable.text.plural%@"
            << QStringList{"-"} << QStringList{"-"};
    }
    void teaser() {
        QFETCH(std::optional<RatingState>, state);
        QFETCH(bool, ratable);
        QFETCH(QString, textKey);
        QFETCH(QStringList, values);
        QFETCH(QStringList, highlighted);

        const RatingTeaser teaser = RatingTeaser::forState(state);
        QCOMPARE(teaser.ratable, ratable);
        QStringList lines;
        // Keys separated by '|' become separate lines joined by a newline. This is why the ratable
        // rows expect twice the text height.
        for (const QString& key : textKey.split(QLatin1Char('|')))
            lines << localizedString(key);
        QCOMPARE(teaser.text.text, fillPlaceholders(lines.join(QLatin1Char('\n')), values));
        QCOMPARE(teaser.text.styles.size(), highlighted.size());
        for (int i = 0; i < highlighted.size(); ++i) {
            QCOMPARE(styled(teaser.text, i), highlighted.at(i));
            // Every highlight must carry the same colour and a bold font, whichever row is run.
            QCOMPARE(teaser.text.styles.at(i).color, QColor::fromRgbF(1, 0.8f, 0, 1));
            QVERIFY(teaser.text.styles.at(i).font.bold());
        }
        // Two lines measure 36, one line measures 18.
        QCOMPARE(teaser.textHeight, ratable ? 36 : 18);
        QCOMPARE(teaser.buttonImage, ratable ? QStringLiteral("homeScreenButtonRed.png")
                                             : QStringLiteral("homeScreenButtonBlack.png"));
    }
};

QTEST_MAIN(TestRatingTeaser)
#include "tst_ratingteaser.moc"
