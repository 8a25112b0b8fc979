/*
 * Checks what overlappingTexts reports on a 320 by 480 window: glyphs or a label's face over a
 * card's logo or past its rounded corner, texts crossing texts, a picture stacked above a text,
 * and a screen's text showing through a top layer's button. Each case expects one problem or none,
 * some matched by words of the message.
 */
#include "walk/OverlappingTexts.h"

#include "platform/widgets/ImageView.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// A card with rounded corners, plain white but for a black logo near its bottom.
QPixmap cardWithLogo() {
    QPixmap card(200, 200);
    // Filled transparent first, so the corners cut off by the 24-pixel rounding stay see-through
    // around the white face.
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(card.rect()), 24, 24);
    painter.fillRect(QRect(80, 150, 40, 40), Qt::black);
    return card;
}

struct Screen {
    QWidget window;
    QWidget* view;

    Screen() {
        window.resize(320, 480);
        view = new QWidget(&window);
        view->setGeometry(window.rect());
    }
    ImageView* card(const QPoint& at) {
        auto* card = new ImageView(view);
        card->setObjectName(QStringLiteral("card"));
        card->setImage(cardWithLogo());
        card->setGeometry(QRect(at, QSize(200, 200)));
        return card;
    }
    QLabel* text(const QString& text, const QRect& geometry, const QString& face = QString(),
                 QWidget* parent = nullptr) {
        auto* label = new QLabel(text, parent ? parent : view);
        label->setObjectName(text);
        label->setGeometry(geometry);
        // Bold 20-pixel dark glyphs; the background stays transparent unless a face colour is
        // given, which then fills the whole label rectangle.
        label->setStyleSheet(
            QStringLiteral("color: #202020; font-size: 20px; font-weight: bold; background: %1;")
                .arg(face.isEmpty() ? QStringLiteral("transparent") : face));
        return label;
    }
    QStringList overlaps() {
        window.show();
        return overlappingTexts(&window);
    }
};

} // namespace

class TestOverlappingTexts : public QObject {
    Q_OBJECT

private slots:
    // The card at (20, 20): its logo at (100, 170) to (140, 210), its corners rounded.
    void textOnAPicture_data() {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("withFace");
        QTest::addColumn<bool>("overlaps");
        // The label spans (40, 40) to (200, 70), inside the card's white part, clear of the logo
        // below y 170 and of the corners.
        QTest::newRow("glyphs on the plain part") << QRect(40, 40, 160, 30) << false << false;
        QTest::newRow("a face of its own on the plain part") << QRect(40, 40, 160, 30) << true << false;
        QTest::newRow("next to the card") << QRect(20, 230, 200, 30) << true << false;
        // Spanning y 150 to 190 and x 40 to 200, the face covers the logo from y 170 to 190.
        QTest::newRow("a face over the logo") << QRect(40, 150, 160, 40) << true << true;
        QTest::newRow("glyphs over the logo") << QRect(80, 160, 80, 30) << false << true;
        // From (16, 16) the face starts 4 pixels outside the card and runs over its rounded
        // top-left corner.
        QTest::newRow("a square face past a rounded corner") << QRect(16, 16, 120, 30) << true << true;
    }
    void textOnAPicture() {
        QFETCH(QRect, geometry);
        QFETCH(bool, withFace);
        QFETCH(bool, overlaps);
        Screen screen;
        screen.card({20, 20});
        // #9E0B23 gives the label an opaque face of its own; an empty face leaves it transparent,
        // so only its glyphs can overlap.
        screen.text(QStringLiteral("MMMMMM"), geometry, withFace ? QStringLiteral("#9E0B23") : QString());
        const QStringList problems = screen.overlaps();
        QCOMPARE(problems.size(), overlaps ? 1 : 0);
        if (overlaps)
            QVERIFY(problems.first().contains(QStringLiteral("drawn over card")));
    }

    void textOnText_data() {
        QTest::addColumn<QRect>("second");
        QTest::addColumn<bool>("overlaps");
        QTest::newRow("one line below the other") << QRect(20, 52, 200, 30) << false;
        // Right-aligned, "Melk" ends at x 90, across the glyphs of "Ost", which start at x 20.
        QTest::newRow("lines crossing") << QRect(0, 25, 90, 30) << true;
        // Wider than its text: only where the glyphs are counts.
        QTest::newRow("an empty part of the label over the other") << QRect(40, 20, 280, 30) << false;
    }
    void textOnText() {
        QFETCH(QRect, second);
        QFETCH(bool, overlaps);
        Screen screen;
        screen.text(QStringLiteral("Ost"), QRect(20, 20, 200, 30));
        // Right alignment puts the second text at the right end of its rectangle; in the wide row
        // that is near x 320, far from "Ost".
        screen.text(QStringLiteral("Melk"), second)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(screen.overlaps().size(), overlaps ? 1 : 0);
    }

    void aPictureDrawnOverATextHidesIt() {
        Screen screen;
        // Created before the card, the text lies below it in the stacking order; the card,
        // covering y 20 to 220, hides the text's top 20 rows.
        screen.text(QStringLiteral("Nr. 12"), QRect(30, 200, 100, 30));
        screen.card({20, 20});
        const QStringList problems = screen.overlaps();
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.first().startsWith(QStringLiteral("card")));
    }

    // A picker sliding up over a form hides the form's texts; its own title lies on the picker, not on them.
    void aPanelHidesWhatLiesUnderItByDesign() {
        Screen screen;
        screen.text(QStringLiteral("Skriv inn koden"), QRect(20, 300, 280, 30));
        auto* picker = new QWidget(screen.view);
        picker->setObjectName(QStringLiteral("picker"));
        picker->setStyleSheet(QStringLiteral("#picker { background: white; }"));
        picker->setGeometry(0, 280, 320, 200);
        // The title's (12, 20) on the picker is (12, 300) on the window, right over the form's
        // text.
        screen.text(QStringLiteral("Velg dato"), QRect(12, 20, 200, 30), QString(), picker);
        QVERIFY(screen.overlaps().isEmpty());
        // Without its face the picker hides nothing, and the title crosses the form's text.
        picker->setStyleSheet(QString());
        QCOMPARE(screen.overlaps().size(), 1);
    }

    // A sheet over the screen may hide the screen's texts, but none may show through its buttons.
    void aTextOfTheScreenShowingThroughTheTopLayer_data() {
        QTest::addColumn<QString>("buttonFace");
        QTest::addColumn<bool>("overlaps");
        // An alpha of 40 out of 255 lets the date show through the button; the opaque colour hides
        // it.
        QTest::newRow("see-through") << QStringLiteral("rgba(255, 255, 255, 40)") << true;
        QTest::newRow("opaque") << QStringLiteral("#3A3A3C") << false;
    }
    void aTextOfTheScreenShowingThroughTheTopLayer() {
        QFETCH(QString, buttonFace);
        QFETCH(bool, overlaps);
        Screen screen;
        // The button at y 400 to 444 covers this date at y 400 to 440; the sheet itself has no
        // face.
        screen.text(QStringLiteral("24.12.1990"), QRect(20, 400, 280, 40));
        auto* sheet = new QWidget(&screen.window);
        sheet->setGeometry(screen.window.rect());
        auto* cancel = new QPushButton(QStringLiteral("Avbryt"), sheet);
        cancel->setGeometry(10, 400, 300, 44);
        cancel->setStyleSheet(QStringLiteral("background: %1; color: white; border: none;").arg(buttonFace));
        const QStringList problems = screen.overlaps();
        QCOMPARE(problems.size(), overlaps ? 1 : 0);
        if (overlaps)
            QVERIFY(problems.first().contains(QStringLiteral("shows through")));
    }
};

QTEST_MAIN(TestOverlappingTexts)
#include "tst_overlappingtexts.moc"
