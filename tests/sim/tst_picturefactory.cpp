/*
 * Checks the layout PictureFactory::couponTexts computes for a simulated coupon: each FittedText
 * carries its text, the area it may use, a font and drawing flags, and inkBounds gives the
 * rectangle the text really covers. One data-driven test checks containment and pairwise overlap
 * over every built-in coupon plus two made-up ones. Two more check that a text too large for its
 * place is drawn in a smaller font rather than broken.
 */
#include "sim/PictureFactory.h"
#include "sim/SimulatorData.h"

#include <QTest>

// Lets SimulatedCoupon be a QTest data column.
Q_DECLARE_METATYPE(SimulatedCoupon)

// Every text on a simulated coupon picture shows whole: inside its place and the picture, and clear of the
// other texts, for the built-in coupons and for texts longer than any of them.
class TestPictureFactory : public QObject {
    Q_OBJECT
private slots:
    void couponTextsFitAndNeverOverlap_data() {
        QTest::addColumn<SimulatedCoupon>("coupon");
        for (const SimulatedCoupon& coupon : SimulatorData::builtIn().coupons)
            QTest::newRow(qPrintable(coupon.id + QLatin1Char(' ') + coupon.title)) << coupon;
        SimulatedCoupon longWords;
        longWords.id = QStringLiteral("long-words");
        longWords.typeId = 148;
        longWords.title = QStringLiteral("Fødselsdagsgratulasjonskupong");
        longWords.price = QStringLiteral("Gratis kaffekopp");
        longWords.subText = QStringLiteral("Gjelder i alle Korvo Store-butikker over hele landet hele dagen");
        QTest::newRow("long words") << longWords;
        // A copy of longWords, so it keeps the long sub-text and only the type, title and price
        // change.
        SimulatedCoupon manyLines = longWords;
        manyLines.id = QStringLiteral("many-lines");
        manyLines.typeId = 146;
        manyLines.title = QStringLiteral("En kaffe og en bolle og en avis og en is og en pølse i brød");
        manyLines.price = QStringLiteral("50 % på alt i hele butikken hele uken");
        QTest::newRow("many lines") << manyLines;
    }
    void couponTextsFitAndNeverOverlap() {
        QFETCH(SimulatedCoupon, coupon);
        const QRect picture(0, 0, PictureFactory::couponWidth, PictureFactory::couponHeight);
        const QList<FittedText> texts = PictureFactory::couponTexts(coupon);
        for (const FittedText& text : texts) {
            const QRect ink = text.inkBounds();
            // On failure the message gives the space the ink needs against the area it was given,
            // width by height at x and y.
            QVERIFY2(text.area.contains(ink) && picture.contains(ink),
                     qPrintable(QStringLiteral("\"%1\" needs %2×%3 at (%4, %5), has %6×%7 at (%8, %9)")
                                    .arg(text.text)
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(ink.x())
                                    .arg(ink.y())
                                    .arg(text.area.width())
                                    .arg(text.area.height())
                                    .arg(text.area.x())
                                    .arg(text.area.y())));
        }
        // Each pair is checked once, with j starting after i: four texts give six checks.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                QVERIFY2(
                    !texts[i].inkBounds().intersects(texts[j].inkBounds()),
                    qPrintable(QStringLiteral("\"%1\" overlaps \"%2\"").arg(texts[i].text, texts[j].text)));
        }
    }

    void aLongKindShrinksBesideTheBrandAndStaysWhole() {
        SimulatedCoupon first;
        first.typeId = 148;
        first.title = QStringLiteral("Gratis kaffe");
        const QList<FittedText> texts = PictureFactory::couponTexts(first);
        // The kind line is found by its exact text; a pixel size below 24 shows it was drawn
        // smaller to fit.
        const auto kind = std::find_if(texts.begin(), texts.end(), [](const FittedText& text) {
            return text.text == QStringLiteral("FØRST TIL KORVO STORE");
        });
        QVERIFY(kind != texts.end());
        QVERIFY(kind->font.pixelSize() < 24);
    }

    void aWordTooLongForItsLineShrinksInsteadOfBreaking() {
        SimulatedCoupon birthday;
        birthday.typeId = 146;
        birthday.title = QStringLiteral("Bursdagskupong");
        const QList<FittedText> texts = PictureFactory::couponTexts(birthday);
        const auto title = std::find_if(texts.begin(), texts.end(), [](const FittedText& text) {
            return text.text == u"Bursdagskupong";
        });
        QVERIFY(title != texts.end());
        // Measured with the same font, area and flags the factory chose; a height under two line
        // spacings means the word stayed on one line, and the font under 44 pixels shows it was
        // shrunk instead.
        const QFontMetrics metrics(title->font);
        QVERIFY(title->font.pixelSize() < 44);
        // One line, not broken inside the word.
        QVERIFY(metrics.boundingRect(title->area, title->flags, title->text).height() <
                2 * metrics.lineSpacing());
    }
};

// Font metrics need a GUI application object, which QTEST_MAIN creates and the appless form would
// not.
QTEST_MAIN(TestPictureFactory)
#include "tst_picturefactory.moc"
