#include "platform/widgets/ImageView.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// On a screen of two pixels per point every picture is read in its dense drawing, whichever way it is asked
// for: by name, by a style sheet, by an icon.
class TestDensePictures : public QObject {
    Q_OBJECT
private slots:
    void theDensePictureIsRead_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << "homeAd.png";
        QTest::newRow("dense name") << "homeAd@2x.png";
    }

    void theDensePictureIsRead() {
        QFETCH(QString, name);
        const QPixmap picture = imageNamed(name);
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), QSize(640, 212));
    }

    void aStyleSheetDrawsTheDensePicture() {
        QPushButton button;
        button.resize(96, 84);
        button.setStyleSheet(
            QStringLiteral("QPushButton { border-image: url(:/pictures/menuNews.png) 0 0 0 0 "
                           "stretch stretch; border: none; }"));
        const QImage drawn = button.grab().toImage();
        const QImage dense(QStringLiteral(":/pictures/menuNews@2x.png"));
        const QImage plainScaledUp =
            QImage(QStringLiteral(":/pictures/menuNews.png"))
                .scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(drawn.size(), dense.size());
        QVERIFY(largestDifference(drawn, dense) <= 2);
        QVERIFY(largestDifference(drawn, plainScaledUp) > 2);
    }

private:
    // The largest difference of one colour channel of one pixel, where the picture b is opaque: the button
    // shows its background through the picture's rounded corners.
    static int largestDifference(const QImage& a, const QImage& b) {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y);
                const QColor q = b.pixelColor(x, y);
                if (q.alpha() != 255)
                    continue;
                largest = std::max({largest, qAbs(p.red() - q.red()), qAbs(p.green() - q.green()),
                                    qAbs(p.blue() - q.blue())});
            }
        return largest;
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestDensePictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_densepictures.moc"
