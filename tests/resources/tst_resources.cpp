/*
 * Checks the bundled resources. Pictures must load at their stated pixel sizes, and the Norwegian
 * string table must be one JSON object of non-blank texts. Listed keys must carry exactly their
 * placeholders, and every key looked up literally in the sources must exist. No text may use
 * banned wording, and filled texts must still hold the part the screens highlight. Pictures are
 * read from the ":/pictures/" resource prefix and sources from KORVO_SOURCE_DIR on disk, so the
 * run needs both the compiled resources and the source tree.
 */
#include "platform/core/TextTemplate.h"
#include "tests/support/StringTableFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

namespace {

// One path for every string test, so all of them read the same table, re-read on each call.
QJsonObject stringTable() {
    return stringTableAt(QStringLiteral(":/strings/Localizable.json"));
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT
private slots:
    void pictureLoadsAtItsSize_data();
    void pictureLoadsAtItsSize();
    void stringTableIsOneObjectOfTexts();
    void textHasItsPlaceholders_data();
    void textHasItsPlaceholders();
    void everyKeyLookedUpInCodeIsInTheTable();
    void noTextNamesWhatTheDesktopLacks_data();
    void noTextNamesWhatTheDesktopLacks();
    void filledTextHoldsTheHighlightedPart_data();
    void filledTextHoldsTheHighlightedPart();
};

// Each row is a picture's file name and the pixel size it must have once loaded.
void TestResources::pictureLoadsAtItsSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("pixels");
    // Sizes in points: each picture comes at one pixel per point and, named "@2x", at two.
    const std::pair<const char*, QSize> pictures[] = {
        {"BadgeIcon", {25, 25}},
        {"BigBadgesImage", {35, 35}},
        {"topBar", {320, 64}},
        {"topBarLogo", {120, 36}},
        {"logo", {128, 128}},
        {"Default", {320, 480}},
        {"InfoBackground", {320, 480}},
        {"CouponBackside", {218, 304}},
        {"homeAd", {320, 106}},
        {"bottomBar", {320, 60}},
        {"offlineBanner", {320, 30}},
        {"menuLoyaltyCards", {96, 84}},
        {"menuPromotions", {96, 84}},
        {"menuValueCoupons", {96, 84}},
        {"menuNews", {96, 84}},
        {"menuStoreFinder", {96, 84}},
        {"menuCompetition", {96, 84}},
        {"givePointsTabBar", {30, 30}},
        {"givePointsTabBarHighlighted", {30, 30}},
        {"halfRate", {30, 30}},
        {"emptyRate", {20, 20}},
        {"fullRate", {20, 20}},
        {"caffeLumenoTabBar", {30, 30}},
        {"caffeLumenoTabBarHighlighted", {30, 30}},
        {"allReviewsTabBar", {30, 30}},
        {"allReviewsTabBarHighlighted", {30, 30}},
        {"phone_button_OFF", {33, 32}},
        {"phone_button_ON", {33, 32}},
        {"CarWash", {32, 32}},
        {"infoButton", {32, 32}},
        {"tipsButton", {32, 32}},
        {"closeButton", {32, 32}},
    };
    for (const auto& [stem, points] : pictures) {
        const QString plain = QString(stem) + ".png";
        const QString dense = QString(stem) + "@2x.png";
        QTest::newRow(qPrintable(plain)) << plain << points;
        QTest::newRow(qPrintable(dense)) << dense << points * 2;
    }
    // Style sheets' stretchable faces, whose cuts count pixels, have only the dense drawing.
    for (const char* face : {"homeScreenButtonRed.png", "homeScreenButtonBlack.png"})
        QTest::newRow(face) << face << QSize(192, 64);
    // These faces, like the two above, are given in pixels and are not doubled.
    for (const char* face : {"BlackButton.png", "BlackButtonPressed.png"})
        QTest::newRow(face) << face << QSize(82, 80);
    // The tall screen's pictures exist only for the dense screens that had them.
    QTest::newRow("Default-568h@2x.png") << "Default-568h@2x.png" << QSize(640, 1136);
    QTest::newRow("InfoBackground-568h@2x.png") << "InfoBackground-568h@2x.png" << QSize(640, 1136);
}

void TestResources::pictureLoadsAtItsSize() {
    QFETCH(QString, name);
    QFETCH(QSize, pixels);
    // A missing or unreadable file gives a null image, reported by name before the size is
    // compared.
    const QImage image(":/pictures/" + name);
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.size(), pixels);
}

void TestResources::stringTableIsOneObjectOfTexts() {
    QFile file(":/strings/Localizable.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    // The table is parsed directly here so that the parser's error code can be checked.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The root must be an object, not an array.
    QVERIFY(document.isObject());
    const QJsonObject table = document.object();
    // Each value must be a string holding more than blanks; a failure names its key.
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        QVERIFY2(entry.value().isString(), qPrintable(entry.key()));
        QVERIFY2(!entry.value().toString().trimmed().isEmpty(), qPrintable(entry.key()));
    }
}

// The placeholder column holds the letters expected after the "%" signs, compared as one string.
// For example, "givePoints.ratable.text.plural%@%d" expects "@d", while
// "progression.graph.week%d%@" expects "d@". An empty column means the text holds no placeholder.
void TestResources::textHasItsPlaceholders_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("placeholders");
    const std::pair<const char*, const char*> keys[] = {
        {"alert.share.facebook.missing.settings.account.message", ""},
        {"alert.share.facebook.missing.settings.account.title", ""},
        {"alert.share.facebook.session_expired", ""},
        {"alert.share.facebook.success", ""},
        {"alert.share.twitter.missing.settings.account.message", ""},
        {"alert.share.twitter.missing.settings.account.title", ""},
        {"allReviews.search.noResults", ""},
        {"allReviews.search.placeholder", ""},
        {"allReviews.segment0.title", ""},
        {"allReviews.segment1.title", ""},
        {"allReviews.segment2.title", ""},
        {"allReviews.splitter.nearYou.title", ""},
        {"caffeLumeno.content.headline1", ""},
        {"caffeLumeno.content.headline2", ""},
        {"caffeLumeno.content.item1", ""},
        {"caffeLumeno.content.item2", ""},
        {"caffeLumeno.content.item3", ""},
        {"caffeLumeno.content.paragraph1", ""},
        {"caffeLumeno.content.paragraph2", ""},
        {"caffeLumeno.content.paragraph3", ""},
        {"caffeLumeno.content.paragraph4", ""},
        {"caffeLumeno.content.paragraph5", ""},
        {"coffeeRating.tabBar.item.allReviews", ""},
        {"coffeeRating.tabBar.item.coffeeLumeno", ""},
        {"coffeeRating.tabBar.item.givePoints", ""},
        {"coffeeRating.tabBar.title.allReviews", ""},
        {"coffeeRating.tabBar.title.coffeeLumeno", ""},
        {"coffeeRating.tabBar.title.givePoints", ""},
        {"common.cancel", ""},
        {"common.ok", ""},
        {"ok", ""},
        {"common.review.none", ""},
        {"common.review.plural", ""},
        {"common.review.singular", ""},
        {"givePoints.bottomStatus.plural%d", "d"},
        {"givePoints.bottomStatus.singular%d", "d"},
        {"givePoints.confirmation.paragraph1%@", "@"},
        {"givePoints.confirmation.topBarTitle", ""},
        {"givePoints.noConnection.alertText", ""},
        {"givePoints.ratable.text.plural%@%d", "@d"},
        {"givePoints.ratable.text.singular%@%d", "@d"},
        {"givePoints.rating.level0", ""},
        {"givePoints.rating.level1", ""},
        {"givePoints.rating.level2", ""},
        {"givePoints.rating.level3", ""},
        {"givePoints.rating.level4", ""},
        {"givePoints.rating.level5", ""},
        {"givePoints.unratable.text", ""},
        {"givePoints.unratable.title", ""},
        {"givePoints.userStatus", ""},
        {"homeView.ad.text", ""},
        {"homeView.ad.title", ""},
        {"homeView.rating.ratable.button", ""},
        {"homeView.rating.ratable.text.line1.plural%@", "@"},
        {"homeView.rating.ratable.text.line1.singular%@", "@"},
        {"homeView.rating.ratable.text.line2.plural%@", "@"},
        {"homeView.rating.ratable.text.line2.singular%@", "@"},
        {"homeView.rating.ratable.title", ""},
        {"homeView.rating.unratable.button", ""},
        {"homeView.rating.unratable.text.plural%@", "@"},
        {"homeView.rating.unratable.text.singular%@", "@"},
        {"homeView.rating.unratable.title", ""},
        {"location.accessDenied.message", ""},
        {"location.accessDenied.title", ""},
        {"share.facebook.caption", ""},
        {"share.facebook.image.url", ""},
        {"share.facebook.link", ""},
        {"share.facebook.name", ""},
        {"notification.action.open", ""},
        {"location.permission.title", ""},
        {"location.permission.message", ""},
        {"location.permission.deny", ""},
        {"location.permission.allow", ""},
        {"socialComposer.facebook.clipboardNote", ""},
        {"moviePlayer.done", ""},
        {"moviePlayer.pause", ""},
        {"moviePlayer.play", ""},
        {"map.accessibleName", ""},
        {"navigation.back", ""},
        {"browser.failure.text", ""},
        {"news.failure.text", ""},
        {"news.loading", ""},
        {"news.offline.text", ""},
        {"news.title", ""},
        {"privacy.title", ""},
        {"common.retry", ""},
        {"coupons.list.loading", ""},
        {"coupons.list.failure.text", ""},
        {"coupons.list.failure.alertText", ""},
        {"coupons.share.failure.alertText", ""},
        {"finder.failure.text", ""},
        {"finder.position.denied.text", ""},
        {"finder.position.allow", ""},
        {"finder.store.carWash", ""},
        {"finder.store.call", ""},
        {"member.code.missing", ""},
        {"member.register.failure.alertText", ""},
        {"member.confirm.failure.alertText", ""},
        {"member.postalCode.failure.alertText", ""},
        {"member.postalCode.refused.text", ""},
        {"progression.failure.text", ""},
        {"allReviews.failure.alertText", ""},
        {"progression.graph.accessibleName", ""},
        {"progression.graph.noWeeks", ""},
        {"progression.graph.week%d%@", "d@"},
    };
    // The key doubles as the row's name, so a failure names it.
    for (const auto& [key, placeholders] : keys)
        QTest::newRow(key) << QString(key) << QString(placeholders);
}

// Every key the app looks up is there, and a text holds exactly the placeholders its caller fills: a text
// without placeholders holds no "%" at all.
void TestResources::textHasItsPlaceholders() {
    QFETCH(QString, key);
    QFETCH(QString, placeholders);
    const QJsonObject table = stringTable();
    // Presence is checked first, so a missing key is reported by name rather than as a comparison
    // with an empty text.
    QVERIFY2(table.contains(key), qPrintable(key));
    QCOMPARE(placeholdersOf(table.value(key).toString()), placeholders);
}

// A key the table lacks reads as the empty text: a button without a title, an alert without a message, and
// no error anywhere. So every key the code names literally must be there.
void TestResources::everyKeyLookedUpInCodeIsInTheTable() {
    const QJsonObject table = stringTable();
    // Captures the key in each localizedString(QStringLiteral("...")) call; keys built at run time
    // or passed in a variable are not seen.
    static const QRegularExpression lookUp(
        QStringLiteral(R"re(localizedString\(QStringLiteral\("([^"]+)"\)\))re"));
    QStringList missing;
    int keysSeen = 0;
    // Each folder is searched with its subfolders for .cpp and .h files.
    for (const char* folder :
         {"app", "platform", "storage", "service", "push", "screens", "member", "finder", "rating", "walk"}) {
        QDirIterator sources(QStringLiteral(KORVO_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile source(sources.next());
            QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
            const QString code = QString::fromUtf8(source.readAll());
            // Every match counts, so a key used in several places is checked at each of them.
            for (const auto& match : lookUp.globalMatch(code)) {
                ++keysSeen;
                // Each gap is recorded with its key and file name, and all gaps are gathered
                // before the test fails.
                if (!table.contains(match.captured(1)))
                    missing.append(match.captured(1) + " in " + sources.fileName());
            }
        }
    }
    // If there are no matches at all, the folder is likely wrong, and an empty missing list would
    // prove nothing.
    QVERIFY2(keysSeen > 0, "no look-ups found: is the source folder right?");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

// The app runs on a desktop: a text pointing to a phone's settings, browser or system points to nothing.
// Written one way throughout: "SMS", and the ellipsis as one character.
void TestResources::noTextNamesWhatTheDesktopLacks_data() {
    // Each row is a regular expression that no text in the table may match.
    QTest::addColumn<QString>("pattern");
    QTest::newRow("the phone's settings") << "Innstillinger >";
    QTest::newRow("the phone's browser") << "Safari";
    QTest::newRow("the phone") << "iPhone";
    // Word boundaries keep the name from matching inside a longer word.
    QTest::newRow("the phone's system") << "\\biOS\\b";
    // Only "sms" and "Sms" match, so the upper-case spelling passes.
    QTest::newRow("sms in lower case") << "\\b[Ss]ms\\b";
    // Three full stops in a row fail, while the single ellipsis character does not match.
    QTest::newRow("three full stops") << "\\.\\.\\.";
}

void TestResources::noTextNamesWhatTheDesktopLacks() {
    QFETCH(QString, pattern);
    // The expression is built once per row and run over every value; a failure names the key.
    const QRegularExpression expression(pattern);
    const QJsonObject table = stringTable();
    for (auto entry = table.begin(); entry != table.end(); ++entry)
        QVERIFY2(!expression.match(entry.value().toString()).hasMatch(), qPrintable(entry.key()));
}

// Each row holds a key, the values filled into its placeholders in order, and the part the filled
// text must contain.
void TestResources::filledTextHoldsTheHighlightedPart_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("part");
    // Home teaser: a space, the number and a space, then a word starting with "m" after the minutes and
    // with "a" after the ratings left.
    QTest::newRow("minute") << "homeView.rating.ratable.text.line1.singular%@" << QStringList{"1"} << " 1 m";
    QTest::newRow("minutes") << "homeView.rating.ratable.text.line1.plural%@" << QStringList{"45"} << " 45 m";
    QTest::newRow("one left") << "homeView.rating.ratable.text.line2.singular%@" << QStringList{"1"}
                              << " 1 a";
    QTest::newRow("none left") << "homeView.rating.ratable.text.line2.plural%@" << QStringList{"0"} << " 0 a";
    // The unratable texts only need to contain the value itself, and "-" is filled for the unknown
    // case.
    QTest::newRow("unratable one") << "homeView.rating.unratable.text.singular%@" << QStringList{"1"} << "1";
    QTest::newRow("unratable unknown")
        << "homeView.rating.unratable.text.plural%@" << QStringList{"-"} << "-";
    // Give points: the number with a space before and after, and the bold "2 timer".
    QTest::newRow("ratable minute") << "givePoints.ratable.text.singular%@%d" << QStringList{"Sentrum", "1"}
                                    << " 1 ";
    QTest::newRow("ratable minutes") << "givePoints.ratable.text.plural%@%d" << QStringList{"Sentrum", "120"}
                                     << " 120 ";
    QTest::newRow("one cup left") << "givePoints.bottomStatus.singular%d" << QStringList{"1"} << " 1 ";
    QTest::newRow("cups left") << "givePoints.bottomStatus.plural%d" << QStringList{"5"} << " 5 ";
    // No values are filled, because the highlighted part is fixed in the text.
    QTest::newRow("two hours") << "givePoints.unratable.text" << QStringList{} << "2 timer";
    QTest::newRow("level named") << "givePoints.confirmation.paragraph1%@" << QStringList{"Veldig god"}
                                 << "Veldig god";
}

// The screens highlight part of a filled text by searching for it; a text that lost that part would show
// unstyled without any error.
void TestResources::filledTextHoldsTheHighlightedPart() {
    QFETCH(QString, key);
    QFETCH(QStringList, values);
    QFETCH(QString, part);
    // A key missing from the table gives an empty text, which fails the check below with the empty
    // text shown.
    const QString text = fillPlaceholders(stringTable().value(key).toString(), values);
    // The match ignores case, so a capital letter at the start of the following word still
    // matches.
    QVERIFY2(text.contains(part, Qt::CaseInsensitive), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
