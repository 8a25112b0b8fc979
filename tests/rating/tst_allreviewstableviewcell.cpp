/*
 * Checks the all-reviews row and the map callout's rating badge in the interface language: the row
 * shows a store's title, its two-month review count and average, and five cups. cupsShown turns
 * the cups into a string by comparing each one's shown picture with the three bundled images, so a
 * row's cups read like "FFFH-". Tests that switch the language rely on cleanup to set Norwegian
 * Bokmål back.
 */
#include "platform/core/InterfaceLanguage.h"
#include "platform/widgets/ImageView.h"
#include "rating/AllReviewsTableViewCell.h"
#include "rating/StoreCalloutRatingBadge.h"

#include "tests/support/LabelsShowing.h"

#include <QLabel>
#include <QtTest>

namespace {

// Only the fields the row reads are set; the id and title are fixed, so a test varies just the
// average and the count.
Store store(double average, qint64 reviews) {
    Store s;
    s.storeID = 7;
    s.title = QStringLiteral("Korvo Store Majorstuen");
    s.av2MonthRating = average;
    s.tot2MonthRatings = reviews;
    return s;
}

// "FFFH-": what each cup shows, full, half or empty.
QString cupsShown(const AllReviewsTableViewCell& cell) {
    const QImage full = imageNamed(QStringLiteral("givePointsTabBarHighlighted.png")).toImage();
    const QImage half = imageNamed(QStringLiteral("halfRate.png")).toImage();
    const QImage empty = imageNamed(QStringLiteral("givePointsTabBar.png")).toImage();
    QString shown;
    for (const ImageView* cup : cell.ratingImages()) {
        // A highlighted cup shows its highlighted image, so that is the one compared; a picture
        // matching none of the three gives '?' and fails the comparison.
        const QImage picture = (cup->isHighlighted() ? cup->highlightedImage() : cup->image()).toImage();
        shown += picture == full ? 'F' : picture == half ? 'H' : picture == empty ? '-' : '?';
    }
    return shown;
}

} // namespace

class TestAllReviewsTableViewCell : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { useInterfaceLanguageOf(QLocale(QLocale::NorwegianBokmal, QLocale::Norway)); }

    // The rows pin the label's rounding and the edges between cup states: 4.26 reads 4,3 with a
    // half fifth cup, 4.76 reads 4,8 with five full cups, 3.2 shows no half cup, and 5.6 still
    // shows only five. With no reviews, the rating and all cups read empty and the count says
    // there are none yet.
    void rowShowsCountRatingAndCups_data() {
        QTest::addColumn<double>("average");
        QTest::addColumn<qint64>("reviews");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QString>("ratingText");
        QTest::addColumn<QString>("cups");
        // clang-format off
        QTest::newRow("no reviews")          << 0.0  << qint64(0)  << "Ingen vurderinger ennå" << "-"   << "-----";
        QTest::newRow("one review")          << 3.6  << qint64(1)  << "1 vurdering"    << "3,6" << "FFFH-";
        QTest::newRow("4.75 fifth empty")    << 4.75 << qint64(12) << "12 vurderinger" << "4,8" << "FFFF-";
        QTest::newRow("4.74 fifth half")     << 4.74 << qint64(2)  << "2 vurderinger"  << "4,7" << "FFFFH";
        QTest::newRow("4.76 fifth full")     << 4.76 << qint64(2)  << "2 vurderinger"  << "4,8" << "FFFFF";
        QTest::newRow("3.2 whole cups only") << 3.2  << qint64(5)  << "5 vurderinger"  << "3,2" << "FFF--";
        QTest::newRow("3.5 half")            << 3.5  << qint64(5)  << "5 vurderinger"  << "3,5" << "FFFH-";
        QTest::newRow("3.8 full")            << 3.8  << qint64(5)  << "5 vurderinger"  << "3,8" << "FFFF-";
        QTest::newRow("whole number")        << 3.0  << qint64(5)  << "5 vurderinger"  << "3,0" << "FFF--";
        QTest::newRow("just over a quarter") << 4.26 << qint64(5)  << "5 vurderinger"  << "4,3" << "FFFFH";
        QTest::newRow("above 5.25: no sixth cup") << 5.6 << qint64(5) << "5 vurderinger" << "5,6" << "FFFFF";
        // clang-format on
    }
    // A fresh cell for each data row, so nothing carries over from an earlier row.
    void rowShowsCountRatingAndCups() {
        QFETCH(double, average);
        QFETCH(qint64, reviews);
        QFETCH(QString, countText);
        QFETCH(QString, ratingText);
        QFETCH(QString, cups);
        AllReviewsTableViewCell cell;
        cell.setStoreItem(store(average, reviews));
        QCOMPARE(cell.storeTitleLabel()->text(), QStringLiteral("Korvo Store Majorstuen"));
        QCOMPARE(cell.reviewCountLabel()->text(), countText);
        QCOMPARE(cell.ratingLabel()->text(), ratingText);
        QCOMPARE(cupsShown(cell), cups);
    }

    // The title carries markup; the test expects only the title label to show it, and to show it
    // literally rather than as rich text.
    void theStoreNameIsShownAsWritten() {
        AllReviewsTableViewCell cell;
        Store marked = store(3.6, 1);
        marked.title = QStringLiteral("Bø <b>Torg</b>");
        cell.setStoreItem(marked);
        QCOMPARE(labelsShowing(marked.title, &cell), QStringList{"storeTitleLabel: as written"});
    }

    // The second store's 1.5 must give one full and one half cup, so none of the first store's
    // extra full cups may remain.
    void reusedRowShowsOnlyTheNewStore() {
        AllReviewsTableViewCell cell;
        cell.setStoreItem(store(4.9, 30));
        cell.setStoreItem(store(1.5, 3));
        QCOMPARE(cell.ratingLabel()->text(), QStringLiteral("1,5"));
        QCOMPARE(cupsShown(cell), QStringLiteral("FH---"));
    }

    // With a review count of -1, the test expects the new title but leaves the count and rating
    // labels as the previous store set them.
    void negativeCountLeavesTheLabels() {
        AllReviewsTableViewCell cell;
        cell.setStoreItem(store(4.0, 3));
        Store broken = store(2.0, -1);
        broken.title = QStringLiteral("Annen butikk");
        cell.setStoreItem(broken);
        QCOMPARE(cell.storeTitleLabel()->text(), QStringLiteral("Annen butikk"));
        QCOMPARE(cell.reviewCountLabel()->text(), QStringLiteral("3 vurderinger"));
        QCOMPARE(cell.ratingLabel()->text(), QStringLiteral("4,0"));
    }

    void rowNeverStaysSelected() {
        AllReviewsTableViewCell cell;
        // The cell refuses selection, whatever setSelected asks.
        cell.setSelected(true, false);
        QVERIFY(!cell.isSelected());
        QCOMPARE(cell.reuseIdentifier(), QStringLiteral("allReviewsCellIdentifier"));
    }

    void badgeShowsTheAllTimeAverage_data() {
        QTest::addColumn<float>("rating");
        QTest::addColumn<QString>("text");
        QTest::newRow("no reviews") << 0.0f << "-";
        QTest::newRow("decimal comma") << 4.26f << "4,3";
        QTest::newRow("whole") << 5.0f << "5,0";
    }
    void badgeShowsTheAllTimeAverage() {
        QFETCH(float, rating);
        QFETCH(QString, text);
        StoreCalloutRatingBadge badge;
        // Starting from 3.3 checks that each value replaces the earlier text, 0 included, which
        // reads "-".
        badge.setRating(3.3f);
        badge.setRating(rating);
        QCOMPARE(badge.ratingLabel()->text(), text);
    }

    // Under British English the count is worded in English, and both the row and the badge use a
    // decimal point.
    void ratingsReadInEnglishWithADecimalPoint() {
        useInterfaceLanguageOf(QLocale(QStringLiteral("en_GB")));
        AllReviewsTableViewCell cell;
        cell.setStoreItem(store(4.26, 12));
        QCOMPARE(cell.reviewCountLabel()->text(), QStringLiteral("12 ratings"));
        QCOMPARE(cell.ratingLabel()->text(), QStringLiteral("4.3"));
        StoreCalloutRatingBadge badge;
        badge.setRating(3.0f);
        QCOMPARE(badge.ratingLabel()->text(), QStringLiteral("3.0"));
    }
};

QTEST_MAIN(TestAllReviewsTableViewCell)
#include "tst_allreviewstableviewcell.moc"
