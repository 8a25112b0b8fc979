/*
 * Checks text contrast on drawn windows: the compose and contact sheets, the home screen's rating
 * teaser in open and closed states, and the back of a coupon card. Labels are measured with
 * worstContrastBehind against what is painted behind them. Edit fields and lists are judged from
 * their palettes with contrastRatio, text and placeholder against the base colour. Every failure
 * message comes from described. Each test gets a fresh TestHome from init, which cleanup drops.
 */
#include "platform/compose/MailComposeViewController.h"
#include "platform/compose/MessageComposeViewController.h"
#include "platform/compose/PeoplePickerNavigationController.h"
#include "platform/core/Internals.h"
#include "platform/widgets/AttributedLabel.h"
#include "platform/widgets/Window.h"
#include "screens/CouponView.h"
#include "screens/RatingTeaser.h"
#include "tests/support/TestHome.h"
#include "ui_CouponView.h"
#include "ui_HomeViewController.h"
#include "walk/TextContrast.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The least ratio, as x in x:1, that every check must reach.
constexpr double readable = 4.5;

// Formats a failure message. A label named "titleLabel" showing "Tips" at ratio 3.2 gives
// titleLabel "Tips": 3.20:1; widgets that are not labels get empty quotes.
QString described(const QWidget* widget, double ratio) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return QStringLiteral("%1 \"%2\": %3:1")
        .arg(widget->objectName(), label ? label->text() : QString())
        .arg(ratio, 0, 'f', 2);
}

// Same helper as in the rating teaser test: the open window is epochTTL minus epoch.
std::optional<RatingState> allowance(qint64 window, int remaining) {
    RatingState state;
    state.epoch = 1000;
    state.epochTTL = 1000 + window;
    state.remRatings = remaining;
    return state;
}

} // namespace

// Every text role reads at 4.5:1 or more against what lies behind it, measured on the drawn window.
class TestTextContrast : public QObject {
    Q_OBJECT

private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    // The sheets lie in the phone's window, whose own backdrop is near-black.
    void sheets_data() {
        // The number picks which controller sheets() builds: 0 mail, 1 message, 2 contact picker.
        QTest::addColumn<int>("sheet");
        QTest::newRow("mail composer") << 0;
        QTest::newRow("message composer") << 1;
        QTest::newRow("contact picker") << 2;
    }
    void sheets() {
        QFETCH(int, sheet);
        Window window(568);
        // The controller is declared after the window, so it is deleted first. That is why the
        // window's root is cleared at the end.
        std::unique_ptr<ViewController> controller;
        if (sheet == 0) {
            auto* mail = new MailComposeViewController;
            // Recipient and subject give the mail sheet's labels real text to measure.
            mail->setToRecipients({QStringLiteral("venn@korvo.example")});
            mail->setSubject(QStringLiteral("Tips"));
            controller.reset(mail);
        } else if (sheet == 1) {
            controller = std::make_unique<MessageComposeViewController>();
        } else {
            controller = std::make_unique<PeoplePickerNavigationController>();
        }
        window.setRootViewController(controller.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QList<QLabel*> labels = controller->view()->findChildren<QLabel*>();
        // This keeps the loop from passing with nothing to check.
        QVERIFY(!labels.isEmpty());
        for (QLabel* label : labels) {
            const double ratio = worstContrastBehind(label);
            QVERIFY2(ratio >= readable, qPrintable(described(label, ratio)));
        }
        // Fields and lists draw their text on their own face.
        for (QWidget* field : controller->view()->findChildren<QWidget*>()) {
            // Only line edits, text edits and list widgets are checked by palette. Other widgets
            // are skipped here.
            if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QTextEdit*>(field) &&
                !qobject_cast<QListWidget*>(field))
                continue;
            const QPalette palette = field->palette();
            for (const QPalette::ColorRole role : {QPalette::Text, QPalette::PlaceholderText}) {
                const double ratio = contrastRatio(palette.color(role), palette.color(QPalette::Base));
                QVERIFY2(ratio >= readable, qPrintable(described(field, ratio)));
            }
        }
        // The window must stop referring to the controller before the unique_ptr deletes it.
        window.setRootViewController(nullptr);
    }

    void ratingTeaser_data() {
        QTest::addColumn<std::optional<RatingState>>("state");
        // An open and a closed window give different texts and highlights, so both are measured.
        QTest::newRow("rating window open") << allowance(600, 3);
        QTest::newRow("rating window closed") << allowance(0, 2);
    }
    void ratingTeaser() {
        QFETCH(std::optional<RatingState>, state);
        QWidget screen;
        Ui::HomeViewController ui;
        // Only the home layout is built, with no controller, and only the two rating labels are
        // filled.
        ui.setupUi(&screen);
        const RatingTeaser teaser = RatingTeaser::forState(state);
        ui.ratingTitleLabel->setText(teaser.title);
        ui.ratingTextLabel->setAttributedText(teaser.text);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        // ratingTextLabel is cast to QLabel so both entries in the list have one type.
        for (QLabel* label : {ui.ratingTitleLabel, static_cast<QLabel*>(ui.ratingTextLabel)}) {
            const double ratio = worstContrastBehind(label);
            QVERIFY2(ratio >= readable, qPrintable(described(label, ratio)));
        }
        QVERIFY(!teaser.text.styles.isEmpty());
        for (const AttributedString::Style& style : teaser.text.styles) {
            // Each highlight colour is measured on its own against the label's background, since
            // highlights do not use the label's text colour.
            const double ratio = worstContrastBehind(ui.ratingTextLabel, style.color);
            QVERIFY2(ratio >= readable,
                     qPrintable(described(ui.ratingTextLabel, ratio) + QLatin1String(" for ") +
                                teaser.text.text.mid(style.start, style.length)));
        }
    }

    void couponBackText() {
        // loadFromLayout hands back raw pointers to the card and its bottom part. The two
        // unique_ptrs delete them at the end.
        auto [card, bottom] = CouponView::loadFromLayout();
        std::unique_ptr<CouponView> owner(card);
        std::unique_ptr<QWidget> bottomOwner(bottom);
        card->setCoupon(QSharedPointer<RedireCoupon>::create(QVariantMap{
            {"Id", "1"},
            {"TypeId", "143"},
            {"Text",
             QStringLiteral("Gjelder én kaffe og ett rundstykke. Kan ikke kombineres med andre "
                            "tilbud. Vis kupongen i kassen før du betaler, så trekkes rabatten fra.")}}));
        // The back face is shown in place of the front so its text is the one drawn.
        Internals::ui(*card).viewFront->hide();
        Internals::ui(*card).viewBack->show();
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        const double ratio = worstContrastBehind(Internals::ui(*card).labelBackText);
        QVERIFY2(ratio >= readable, qPrintable(described(Internals::ui(*card).labelBackText, ratio)));
    }

private:
    std::unique_ptr<TestHome> m_home;
};

QTEST_MAIN(TestTextContrast)
#include "tst_textcontrast.moc"
