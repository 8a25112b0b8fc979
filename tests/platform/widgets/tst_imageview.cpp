/*
 * Checks how ImageView draws a picture: with cap insets the corners keep their point size while
 * the middle is stretched or tiled, without them the picture is scaled to the whole view, and a
 * named picture is read only when needed and matched to the screen's density. Each test renders
 * off screen through rendered() and reads single pixels, so every expected colour follows from the
 * layout of cornersPicture().
 */
#include "platform/core/Internals.h"
#include "platform/widgets/ImageView.h"

#include <QPainter>
#include <QTest>

namespace {

// A 30 x 30 point picture: green, with a red top left and a blue bottom right 10 x 10 corner, and a middle
// whose left half is black and right half white. At scale 2 it has twice the pixels, as a "@2x" picture.
QPixmap cornersPicture(int scale = 1) {
    // The image is 30 x scale pixels a side, and painter.scale lets every fillRect below stay in
    // points, so the layout is the same at both scales.
    QImage image(30 * scale, 30 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.fillRect(0, 0, 10, 10, Qt::red);
    painter.fillRect(20, 20, 10, 10, Qt::blue);
    painter.fillRect(10, 10, 5, 10, Qt::black);
    painter.fillRect(15, 10, 5, 10, Qt::white);
    painter.end();
    QPixmap picture = QPixmap::fromImage(image);
    // With the ratio set, the pixmap still measures 30 x 30 points.
    picture.setDevicePixelRatio(scale);
    return picture;
}

QImage rendered(ImageView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting transparent lets a pixel the view never paints read alpha 0.
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, leaving out DrawWindowBackground, so no background is painted
    // under the picture.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestImageView : public QObject {
    Q_OBJECT

private slots:
    void capsKeepTheirSize_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QColor>("middle"); // 15 points into the stretched middle
        // The middle of the 100 x 60 view spans 80 x 40 points from (10, 10), and pixel (25, 30)
        // is 15 points into it. Stretched, 15 / 80 of the 10-point source middle is about 1.9,
        // still in the black half. Tiled, 15 mod 10 is 5, the first column of the white half. The
        // double-resolution row expects the stretch result, so insets count in points.
        QTest::newRow("stretch") << int(ImageView::ResizingMode::Stretch) << 1 << QColor(Qt::black);
        QTest::newRow("tile") << int(ImageView::ResizingMode::Tile) << 1 << QColor(Qt::white);
        QTest::newRow("double resolution") << int(ImageView::ResizingMode::Stretch) << 2 << QColor(Qt::black);
    }

    void capsKeepTheirSize() {
        QFETCH(int, mode);
        QFETCH(int, scale);
        ImageView view;
        view.resize(100, 60);
        view.setImage(cornersPicture(scale));
        view.setCapInsets(QMargins(10, 10, 10, 10), ImageView::ResizingMode(mode));
        const QImage image = rendered(view);
        // Insets of 10 keep red at (0..9, 0..9) and blue at (90..99, 50..59); (88, 58) lies on the
        // stretched bottom edge, which is green.
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(image.pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(image.pixelColor(12, 2), QColor(Qt::green)); // scaled whole, the red would reach here
        QCOMPARE(image.pixelColor(98, 58), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(91, 51), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(88, 58), QColor(Qt::green));
        QTEST(image.pixelColor(25, 30), "middle");
    }

    void withoutCapsThePictureIsScaledWhole() {
        ImageView view;
        view.resize(90, 90);
        view.setImage(cornersPicture());
        const QImage image = rendered(view);
        // 90 is three times 30, so red covers 0..29 and blue 60..89.
        QCOMPARE(image.pixelColor(25, 25), QColor(Qt::red));
        QCOMPARE(image.pixelColor(85, 85), QColor(Qt::blue));
    }

    void aNamedPictureIsReadOnlyWhenNeeded() {
        ImageView drawn;
        drawn.resize(60, 60);
        drawn.setImageName(QStringLiteral("logo.png"));
        // Setting only a name reads nothing; the first render loads the picture.
        QVERIFY(!Internals::holdsPicture(drawn));
        rendered(drawn);
        QVERIFY(Internals::holdsPicture(drawn));

        ImageView asked;
        asked.setImageName(QStringLiteral("logo.png"));
        // image() also loads it, giving the same picture as imageNamed for that name.
        QCOMPARE(asked.image().toImage(), imageNamed(QStringLiteral("logo.png")).toImage());
        // A picture set afterwards wins over the name.
        ImageView replaced;
        replaced.setImageName(QStringLiteral("logo.png"));
        replaced.setImage(cornersPicture());
        replaced.resize(90, 90);
        QCOMPARE(rendered(replaced).pixelColor(25, 25), QColor(Qt::red));
    }

    // On this one-pixel-per-point screen the plain picture is read; the dense one only when asked by name.
    void aNamedPictureIsTheOneForTheScreen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("plain") << "homeAd.png" << 1.0 << QSizeF(320, 106);
        QTest::newRow("dense by name") << "homeAd@2x.png" << 2.0 << QSizeF(320, 106);
        QTest::newRow("only dense") << "Default-568h@2x.png" << 2.0 << QSizeF(320, 568);
        QTest::newRow("missing") << "nothing.png" << 1.0 << QSizeF(0, 0);
    }

    void aNamedPictureIsTheOneForTheScreen() {
        QFETCH(QString, name);
        const QPixmap picture = imageNamed(name);
        QTEST(picture.deviceIndependentSize(), "points");
        // A missing name gives a null pixmap of 0 x 0 points, whose ratio is not checked.
        if (!picture.isNull())
            QTEST(picture.devicePixelRatio(), "ratio");
    }

    void alphaAndMissingPicture() {
        ImageView view;
        view.resize(30, 30);
        QCOMPARE(rendered(view).pixelColor(15, 15).alpha(), 0);
        view.setImage(cornersPicture());
        view.setAlpha(0.5);
        // Half alpha over transparency gives about 128 of 255, with 2 of tolerance for rounding.
        QVERIFY(qAbs(rendered(view).pixelColor(25, 5).alpha() - 128) <= 2);
        // An alpha above 1 is expected to be clamped to 1.
        view.setAlpha(3);
        QCOMPARE(view.alpha(), 1.0);
    }
};

QTEST_MAIN(TestImageView)
#include "tst_imageview.moc"
