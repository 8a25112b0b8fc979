#include "platform/widgets/PictureFileIcon.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

class TestPictureFileIcon : public QObject {
    Q_OBJECT
private slots:
    // Read when first drawn, not when made: a picture written after the icon was made is the one shown.
    void theFileIsReadWhenTheIconIsFirstDrawn() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("icon.png"));
        const QIcon icon = pictureFileIcon(path);
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));

        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(64, 64)});
        const QImage drawn = icon.pixmap(QSize(32, 32)).toImage();
        QCOMPARE(drawn.size(), QSize(32, 32));
        QCOMPARE(drawn.pixelColor(16, 16), QColor(Qt::red));
        // A copy draws the same picture.
        QCOMPARE(QIcon(icon).pixmap(QSize(32, 32)).toImage().pixelColor(16, 16), QColor(Qt::red));
    }

    void aMissingFileDrawsNothing() {
        const QIcon icon = pictureFileIcon(QStringLiteral("/nonexistent/icon.png"));
        QVERIFY(icon.pixmap(QSize(32, 32)).isNull());
        QVERIFY(icon.availableSizes().isEmpty());
    }
};

QTEST_MAIN(TestPictureFileIcon)
#include "tst_picturefileicon.moc"
