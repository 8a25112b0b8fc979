/*
 * Exercises CouponView, the card that shows one coupon with a front and a back. It checks the
 * countdown text, which caption label each coupon type uses, and how the back's terms, logo and
 * tagline share space. It also checks what a screen reader hears and when a card may flip. Each
 * test gets a fresh card and its separate bottom view from the layout, joined in init. Coupons
 * built from field maps go in through setCoupon, often on the same card to mimic reuse.
 */
#include "platform/core/Internals.h"
#include "screens/CouponView.h"
#include "tests/support/LabelsShowing.h"
#include "tests/support/TestHome.h"
#include "ui_CouponView.h"

#include <QtTest>

#include <memory>

namespace {

QSharedPointer<RedireCoupon> coupon(const QVariantMap& fields) {
    return QSharedPointer<RedireCoupon>::create(fields);
}

} // namespace

class TestCouponView : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_home = std::make_unique<TestHome>();
        // loadFromLayout returns two widgets the test owns separately; the card is then handed the
        // bottom view, which it hides or shows per coupon.
        auto [card, bottom] = CouponView::loadFromLayout();
        m_card.reset(card);
        m_bottom.reset(bottom);
        m_card->setViewBottom(bottom);
    }
    void cleanup() {
        // The card goes before the bottom view it was handed, and the test home, made first in
        // init, goes last.
        m_card.reset();
        m_bottom.reset();
        m_home.reset();
    }

    void countdownText_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // Hours are not folded into days, so 172805 s reads 48 h, 0 min and 5 s; 59.9 drops to 59,
        // and a passed time shows all zeros.
        QTest::newRow("two days and 5 s") << 2 * 86400.0 + 5 << "48t 0m 5s";
        QTest::newRow("3725 s") << 3725.0 << "1t 2m 5s";
        QTest::newRow("fraction") << 59.9 << "0t 0m 59s";
        QTest::newRow("passed") << -3725.0 << "0t 0m 0s";
    }
    void countdownText() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(CouponView::countdownText(seconds), text);
    }

    void countdownStopsWhenTheCardShowsCouponsLeft() {
        const QString inAnHour =
            QDateTime::currentDateTime().addSecs(3600).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        m_card->setCoupon(coupon({{"Id", "1"}, {"TypeId", "148"}, {"Expires", inAnHour}}));
        QVERIFY(!Internals::ui(*m_card).labelSingleLine->isHidden());
        // Either a second has already passed, leaving 59 minutes, or the text was made right on
        // the hour.
        QVERIFY(Internals::ui(*m_card).labelSingleLine->text().startsWith("0t 59m") ||
                Internals::ui(*m_card).labelSingleLine->text() == "1t 0m 0s");
        m_card->prepareForReuse();
        m_card->setCoupon(coupon({{"Id", "2"}, {"TypeId", "147"}, {"AmountLeft", "3"}}));
        // Waits over a second, so a countdown still running from the first coupon would have the
        // chance to overwrite the label.
        QTest::qWait(1200);
        QCOMPARE(Internals::ui(*m_card).labelSingleLine->text(), QStringLiteral("Det er 3 kuponger igjen"));
        QVERIFY(!Internals::countdownTimer(*m_card).isActive());

        // Type 145 switches from the single-line caption to the two-line one, which shows the
        // subtext with its line break.
        m_card->setCoupon(coupon({{"Id", "3"}, {"TypeId", "145"}, {"SubText", "To\nlinjer"}}));
        QVERIFY(Internals::ui(*m_card).labelSingleLine->isHidden());
        QVERIFY(!Internals::ui(*m_card).labelTwoLines->isHidden());
        QCOMPARE(Internals::ui(*m_card).labelTwoLines->text(), QStringLiteral("To\nlinjer"));
    }

    void theCouponsTextsAreShownAsWritten() {
        const QString marked = QStringLiteral("Bø <b>Torg</b>");
        // The same marked-up string goes into Text and SubText; only the back text and the
        // two-line caption may show it, each as written.
        m_card->setCoupon(coupon({{"Id", "1"}, {"TypeId", "145"}, {"Text", marked}, {"SubText", marked}}));
        QCOMPARE(labelsShowing(marked, m_card.get()),
                 (QStringList{"labelBackText: as written", "labelTwoLines: as written"}));
    }

    void coffeeCouponHidesReflectionAndBottom() {
        // A KAFFE coupon hides the reflection and the bottom view; the next coupon on the same
        // card brings both back.
        m_card->setCoupon(coupon({{"Id", "1"}, {"TypeId", "143"}, {"Universe", "KAFFE"}}));
        QVERIFY(Internals::ui(*m_card).frontReflectionImageView->isHidden());
        QVERIFY(m_bottom->isHidden());
        m_card->setCoupon(coupon({{"Id", "2"}, {"TypeId", "143"}, {"Universe", "MAT"}}));
        QVERIFY(!Internals::ui(*m_card).frontReflectionImageView->isHidden());
        QVERIFY(!m_bottom->isHidden());
    }

    // The picture's foot carries its own small print: a caption lies under it, where the reflection was.
    void aCaptionLiesUnderThePicture_data() {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("caption");
        QTest::newRow("coupons left") << QStringLiteral("147") << QStringLiteral("labelSingleLine");
        QTest::newRow("loyalty card") << QStringLiteral("145") << QStringLiteral("labelTwoLines");
    }
    void aCaptionLiesUnderThePicture() {
        QFETCH(QString, typeId);
        QFETCH(QString, caption);
        // Both AmountLeft and SubText are set, so the type alone picks the caption label.
        m_card->setCoupon(
            coupon({{"Id", "1"}, {"TypeId", typeId}, {"AmountLeft", "3"}, {"SubText", "Kjøp 5, få den 6."}}));
        const auto* shown = m_card->findChild<QLabel*>(caption);
        QVERIFY(shown && !shown->isHidden());
        // The caption must start below the picture and end inside the card, with the reflection
        // gone.
        QVERIFY(shown->y() > Internals::ui(*m_card).imageCoupon->geometry().bottom());
        QVERIFY(shown->geometry().bottom() < m_card->height());
        QVERIFY(Internals::ui(*m_card).frontReflectionImageView->isHidden());
    }

    // Long terms end above the tagline at the foot of the back, and the logo steps aside for them.
    void longBackTextIsCutAboveTheTagline() {
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines.append(
                QStringLiteral("En lang linje med vilkår for kupongen som går over hele bredden, nr. %1")
                    .arg(i));
        m_card->setCoupon(coupon({{"Id", "1"}, {"TypeId", "143"}, {"Text", lines.join('\n')}}));
        // However long the text, the terms end at y 233 on the card.
        QCOMPARE(Internals::ui(*m_card).labelBackText->geometry().bottom(), 233);
        QVERIFY(Internals::ui(*m_card).backLogo->isHidden());
        m_card->setCoupon(coupon({{"Id", "2"}, {"TypeId", "143"}, {"Text", "Kort"}}));
        // Short terms shrink the label and bring the logo back on the same card.
        QVERIFY(Internals::ui(*m_card).labelBackText->height() < 40);
        QVERIFY(!Internals::ui(*m_card).backLogo->isHidden());
    }

    void theLogoLiesBetweenTheTermsAndTheTagline_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("logoShown");
        QTest::newRow("one line") << 1 << true;
        QTest::newRow("five lines") << 5 << true;
        // Nine short lines leave no room for the logo, while one and five do; the logo then sits
        // below the terms and ends above y 240.
        QTest::newRow("nine lines") << 9 << false;
    }
    void theLogoLiesBetweenTheTermsAndTheTagline() {
        QFETCH(int, lines);
        QFETCH(bool, logoShown);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text.append(QStringLiteral("Vilkår nr. %1").arg(i));
        m_card->setCoupon(coupon({{"Id", "1"}, {"TypeId", "143"}, {"Text", text.join('\n')}}));
        const QRect terms = Internals::ui(*m_card).labelBackText->geometry();
        const ImageView* logo = Internals::ui(*m_card).backLogo;
        QCOMPARE(!logo->isHidden(), logoShown);
        if (logoShown) {
            QVERIFY(logo->y() > terms.bottom());
            QVERIFY(logo->geometry().bottom() < 240);
        }
    }

    void aScreenReaderHearsTitleValueAndExpiry() {
        m_card->setCoupon(coupon({{"Id", "1"},
                                  {"TypeId", "147"},
                                  {"AmountLeft", "3"},
                                  {"SubText", "Termokrus til halv pris"},
                                  {"Text", "Gjelder så langt lageret rekker."},
                                  {"Expires", "24.12.2030 23:59:00"}}));
        // The subtext becomes the name; the description joins the coupons-left caption, the terms
        // and the expiry date, each as a sentence.
        QCOMPARE(m_card->accessibleName(), QStringLiteral("Termokrus til halv pris"));
        QCOMPARE(m_card->accessibleDescription(),
                 QStringLiteral("Det er 3 kuponger igjen. Gjelder så langt lageret rekker. "
                                "Gyldig til 24. desember 2030."));
        // A reused card tells the next coupon, not the last one.
        m_card->setCoupon(coupon({{"Id", "2"}, {"TypeId", "143"}, {"SubText", "Kaffe"}}));
        QCOMPARE(m_card->accessibleName(), QStringLiteral("Kaffe"));
        QCOMPARE(m_card->accessibleDescription(), QString());
    }

    void flipOnlyWithABackText() {
        // Whitespace-only text counts as no back, so flip neither marks the coupon nor starts an
        // animation.
        const auto plain = coupon({{"Id", "1"}, {"TypeId", "143"}, {"Text", "  "}});
        m_card->setCoupon(plain);
        m_card->flip();
        QVERIFY(!plain->isFlipped());
        QVERIFY(!m_card->isFlipping());
        const auto withBack = coupon({{"Id", "2"}, {"TypeId", "143"}, {"Text", "Vilkår"}});
        m_card->setCoupon(withBack);
        m_card->flip();
        // The coupon is marked flipped at once; the card's animation then runs until isFlipping
        // clears.
        QVERIFY(withBack->isFlipped());
        QTRY_VERIFY(!m_card->isFlipping());
        QVERIFY(Internals::ui(*m_card).viewFront->isHidden());
        QVERIFY(!Internals::ui(*m_card).viewBack->isHidden());
    }

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<CouponView> m_card;
    std::unique_ptr<QWidget> m_bottom;
};

QTEST_MAIN(TestCouponView)
#include "tst_couponview.moc"
