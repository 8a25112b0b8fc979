/*
 * Tests WindowPlacement, which stores a window's position in an INI file under "window/position"
 * and restores it on install only when that place still fits on a screen. One test moves a shown
 * window and reopens it, one seeds the file with places off the desktop, and one destroys the
 * window right after moving it. Each test uses its own temporary directory, so no saved position
 * leaks between tests.
 */
#include "platform/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <QWidget>

// The window opens where it was left, as long as that place is still wholly on a screen.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void aMovedWindowOpensThereNextTime() {
        QTemporaryDir directory;
        const QString file = directory.filePath(QStringLiteral("window.ini"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Offsetting from the top-left of the available area keeps the 320x480 window on screen.
        const QPoint place = screen.topLeft() + QPoint(40, 20);
        {
            QWidget window;
            window.setFixedSize(320, 480);
            WindowPlacement::install(&window, file);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.move(place);
            // QTRY because the position is written some time after the move, not during it.
            QTRY_COMPARE(QSettings(file, QSettings::IniFormat).value("window/position").toPoint(), place);
        }
        // The saved file must not be readable by group or others.
        QCOMPARE(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        QWidget window;
        window.setFixedSize(320, 480);
        WindowPlacement::install(&window, file);
        // Installing on a window not yet shown moves it to the saved place straight away.
        QCOMPARE(window.pos(), place);
    }

    void aPlaceNoLongerOnAnyScreenIsLeftToTheDesktop_data() {
        QTest::addColumn<QPoint>("kept");
        // The union of every screen's available area.
        QRect desktop;
        for (const QScreen* screen : QGuiApplication::screens())
            desktop |= screen->availableGeometry();
        // x 100 past the right edge leaves the whole window off the desktop.
        QTest::newRow("beyond the right edge") << QPoint(desktop.right() + 100, desktop.top());
        // The window's top is 100 above the bottom, so most of its 480-pixel height would hang
        // below it.
        QTest::newRow("half off the bottom") << QPoint(desktop.left(), desktop.bottom() - 100);
    }
    void aPlaceNoLongerOnAnyScreenIsLeftToTheDesktop() {
        QFETCH(QPoint, kept);
        QTemporaryDir directory;
        const QString file = directory.filePath(QStringLiteral("window.ini"));
        QSettings(file, QSettings::IniFormat).setValue("window/position", kept);
        QWidget window;
        window.setFixedSize(320, 480);
        // The position before install, which must be unchanged afterwards.
        const QPoint before = window.pos();
        WindowPlacement::install(&window, file);
        QCOMPARE(window.pos(), before);
    }

    void aWriteWaitsForTheWindowToRestButIsNotLostWithIt() {
        QTemporaryDir directory;
        const QString file = directory.filePath(QStringLiteral("window.ini"));
        const QPoint place = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(10, 10);
        {
            QWidget window;
            window.setFixedSize(320, 480);
            WindowPlacement::install(&window, file);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.move(place);
            // Delivers the move so a write is pending; the window is then destroyed at the end of
            // the block, and the check below only passes if that pending write still reaches the
            // file.
            QCoreApplication::processEvents();
        } // gone at once, as when the app quits
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("window/position").toPoint(), place);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
