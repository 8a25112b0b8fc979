#include "walk/ControlCoverage.h"

#include "platform/widgets/FocusRing.h"
#include "platform/widgets/KeyboardCommands.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

struct Screen {
    QWidget window;
    QWidget* view;

    Screen() {
        window.resize(320, 480);
        view = new QWidget(&window);
        view->setGeometry(window.rect());
    }
    QPushButton* button(const QString& name, const QRect& geometry, QWidget* parent = nullptr) {
        auto* button = new QPushButton(name, parent ? parent : view);
        button->setObjectName(name);
        button->setGeometry(geometry);
        return button;
    }
};

} // namespace

class TestControlCoverage : public QObject {
    Q_OBJECT

private slots:
    void findsControlsCutOffOrCovered() {
        Screen screen;
        screen.button(QStringLiteral("close"), QRect(280, 25, 32, 32));
        screen.button(QStringLiteral("rate"), QRect(80, 460, 160, 32));
        auto* banner = new QLabel(QStringLiteral("Ingen nettforbindelse"), screen.view);
        banner->setGeometry(0, 20, 320, 40);
        screen.window.show();

        const QStringList problems = unusableControls(&screen.window);
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems.filter(QStringLiteral("rate")).first().contains(QStringLiteral("cut off")));
        QVERIFY(problems.filter(QStringLiteral("close")).first().contains(QStringLiteral("covered")));

        // Let through, the banner takes no click.
        banner->setAttribute(Qt::WA_TransparentForMouseEvents);
        QCOMPARE(unusableControls(&screen.window).size(), 1);
    }

    void findsControlsTheTabKeyPassesBy() {
        Screen screen;
        screen.button(QStringLiteral("send"), QRect(20, 300, 280, 40))->setFocusPolicy(Qt::ClickFocus);
        screen.button(QStringLiteral("later"), QRect(20, 350, 280, 40))->setFocusPolicy(Qt::NoFocus);
        QPushButton* waiting = screen.button(QStringLiteral("wait"), QRect(20, 400, 280, 40));
        waiting->setFocusPolicy(Qt::NoFocus);
        waiting->setEnabled(false); // nobody can use it until it is enabled, with the keyboard or not
        // A segment of a control that takes the focus itself and moves between its segments with arrow keys.
        auto* segments = new QWidget(screen.view);
        segments->setFocusPolicy(Qt::StrongFocus);
        segments->setGeometry(20, 20, 280, 30);
        screen.button(QStringLiteral("near"), QRect(0, 0, 140, 30), segments)->setFocusPolicy(Qt::NoFocus);
        screen.window.show();

        const QStringList problems = unusableControls(&screen.window);
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems.filter(QStringLiteral("send")).first().contains(QStringLiteral("Tab key")));
        QVERIFY(problems.filter(QStringLiteral("later")).first().contains(QStringLiteral("Tab key")));
    }

    void leavesParkedPickersAndTheLayersBelowAlone() {
        Screen screen;
        screen.button(QStringLiteral("send"), QRect(20, 300, 280, 40));
        auto* picker = new QWidget(screen.view);
        picker->setGeometry(0, 480, 320, 260);
        screen.button(QStringLiteral("done"), QRect(236, 4, 76, 32), picker);
        screen.window.show();
        QCOMPARE(unusableControls(&screen.window), QStringList());

        // Shown over the form, the picker is what the person uses until it is closed.
        picker->move(0, 220);
        QCOMPARE(unusableControls(&screen.window), QStringList());

        // A screen presented over this one hides it whole: only the top layer counts.
        auto* presented = new QWidget(&screen.window);
        presented->setGeometry(screen.window.rect());
        presented->show();
        QCOMPARE(unusableControls(&screen.window), QStringList());
    }

    // Tab on a window whose layer on top is a sheet over a screen: with the keyboard's commands it goes
    // round the sheet's buttons; with Qt's own focus chain alone it walks on into the screen under it.
    void findsTabLeavingTheTopLayer_data() {
        QTest::addColumn<bool>("commands");
        QTest::addColumn<QString>("leak");
        QTest::newRow("kept to the sheet") << true << QString();
        QTest::newRow("Qt's chain alone") << false << QStringLiteral("Tab left the top layer for info");
    }

    void findsTabLeavingTheTopLayer() {
        QFETCH(bool, commands);
        QFETCH(QString, leak);
        Window window(480);
        if (commands)
            KeyboardCommands::install(&window);
        FocusRing::install(&window);
        auto* screen = new QWidget(&window);
        screen->setGeometry(window.rect());
        auto* info = new QPushButton(QStringLiteral("Info"), screen);
        info->setObjectName(QStringLiteral("info"));
        info->setGeometry(20, 20, 100, 30);
        auto* sheet = new QWidget(&window);
        sheet->setGeometry(window.rect());
        for (const QString& name : {QStringLiteral("sms"), QStringLiteral("cancel")}) {
            auto* button = new QPushButton(name, sheet);
            button->setObjectName(name);
            button->setGeometry(20, name == QStringLiteral("sms") ? 380 : 430, 280, 40);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        sheet->findChild<QPushButton*>(QStringLiteral("sms"))->setFocus(Qt::OtherFocusReason);

        const QStringList leaks = tabLeaks(&window);
        if (leak.isEmpty())
            QCOMPARE(leaks, QStringList());
        else
            QVERIFY2(!leaks.filter(leak).isEmpty(), qPrintable(leaks.join(QLatin1Char('\n'))));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sms"));
    }
};

QTEST_MAIN(TestControlCoverage)
#include "tst_controlcoverage.moc"
