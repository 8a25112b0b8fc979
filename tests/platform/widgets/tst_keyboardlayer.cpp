#include "platform/widgets/ActionSheet.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/FocusRing.h"
#include "platform/widgets/KeyboardCommands.h"
#include "platform/widgets/KeyboardLayer.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

// A screen of two buttons, and a panel of its own parked below the bottom edge until it is opened over
// them (as the member screen's date picker is): a year field and its done button.
class Screen : public ViewController {
public:
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    QWidget* panel = nullptr;
    QSpinBox* year = nullptr;
    QPushButton* done = nullptr;

    void openPanel(bool open) {
        KeyboardLayer::setOpen(panel, open);
        panel->move(0, open ? 280 : 480);
        if (open)
            year->setFocus(Qt::OtherFocusReason);
    }

protected:
    QWidget* loadView() override {
        auto* view = new QWidget;
        view->resize(320, 480);
        first = button(QStringLiteral("Tips en venn"), QRect(10, 100, 140, 30), view);
        second = button(QStringLiteral("Info"), QRect(10, 200, 140, 30), view);
        panel = new QWidget(view);
        panel->setGeometry(0, 480, 320, 200);
        KeyboardLayer::setOpen(panel, false);
        year = new QSpinBox(panel);
        year->setRange(1900, 2026);
        year->setGeometry(10, 50, 100, 30);
        done = button(QStringLiteral("Ferdig"), QRect(230, 4, 80, 30), panel);
        done->setObjectName(QStringLiteral("doneButton"));
        QObject::connect(done, &QPushButton::clicked, this, [this] { openPanel(false); });
        auto* close = button(QStringLiteral("Lukk"), QRect(280, 20, 32, 32), view);
        close->setObjectName(QStringLiteral("dismissButton"));
        QObject::connect(close, &QPushButton::clicked, this,
                         [this] { dismissViewControllerAnimated(false); });
        return view;
    }

private:
    static QPushButton* button(const QString& text, const QRect& geometry, QWidget* parent) {
        auto* button = new QPushButton(text, parent);
        button->setGeometry(geometry);
        return button;
    }
};

// The app's window with the keyboard's commands and focus ring, a home screen whose buttons count their
// presses, and the person's focus on the home's first button, put there with the keyboard.
struct Bench {
    Window window{480};
    Screen* home = new Screen;
    NavigationController navigation{home};
    int homePresses = 0;
    QWidget* opener = nullptr; // what had the focus when the layer on top opened

    Bench() {
        KeyboardCommands::install(&window);
        FocusRing::install(&window);
        window.setRootViewController(&navigation);
        for (QPushButton* button : {home->first, home->second})
            QObject::connect(button, &QPushButton::clicked, [this] { ++homePresses; });
        window.makeKeyAndVisible();
    }
    ~Bench() {
        qDeleteAll(AlertView::visibleAlerts());
        qDeleteAll(ActionSheet::visibleSheets());
    }
    QWidget* top() { return KeyboardLayer::top(&window); }
    bool focusOnTop() { return KeyboardLayer::contains(top(), QApplication::focusWidget()); }
    bool ringOnFocus() const {
        const auto* ring = window.findChild<FocusRing*>();
        return ring && ring->isVisible() && ring->target() == QApplication::focusWidget();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window, Qt::Key(key), modifiers);
    }
};

using Opening = std::function<QWidget*(Bench&)>; // opens the layer, returns what it shows

QWidget* openAlert(Bench& bench) {
    (new AlertView(QStringLiteral("Velkommen"), QStringLiteral("Registrer deg for å få kuponger."), nullptr,
                   QStringLiteral("OK"), {QStringLiteral("Registrer")}))
        ->show();
    return bench.top();
}

QWidget* openSheet(Bench& bench) {
    (new ActionSheet(QStringLiteral("Gi bort kupongen"), nullptr, QStringLiteral("Avbryt"), QString(),
                     {QStringLiteral("SMS"), QStringLiteral("E-post")}))
        ->showInView(bench.home->view());
    return bench.top();
}

QWidget* openScreen(Bench& bench) {
    auto* screen = new Screen;
    bench.home->presentViewController(screen, false);
    return screen->view();
}

QWidget* openPanel(Bench& bench) {
    auto* screen = new Screen;
    bench.home->presentViewController(screen, false);
    screen->first->setFocus(Qt::TabFocusReason);
    bench.opener = screen->first;
    screen->openPanel(true);
    return screen->panel;
}

bool isOpen(Bench& bench, QWidget* layer) {
    return layer && layer->isVisible() && bench.top() == layer;
}

} // namespace

// Whatever lies on top of the window alone takes the keyboard, until it closes.
class TestKeyboardLayer : public QObject {
    Q_OBJECT

private slots:
    void theTopLayerKeepsTheKeyboardUntilEscCloses_data() {
        QTest::addColumn<Opening>("open");
        QTest::addColumn<int>("stops");
        QTest::newRow("alert") << Opening(openAlert) << 2;
        QTest::newRow("action sheet") << Opening(openSheet) << 3;
        QTest::newRow("presented screen") << Opening(openScreen) << 3;
        QTest::newRow("picker panel") << Opening(openPanel) << 2;
    }

    void theTopLayerKeepsTheKeyboardUntilEscCloses() {
        QFETCH(Opening, open);
        QFETCH(int, stops);
        Bench bench;
        QVERIFY(QTest::qWaitForWindowActive(&bench.window));
        bench.opener = bench.home->first;
        bench.opener->setFocus(Qt::TabFocusReason);
        const QPointer<QWidget> layer = open(bench);
        QVERIFY(isOpen(bench, layer));
        QVERIFY(bench.focusOnTop());
        QTRY_COMPARE(KeyboardLayer::tabStops(layer).size(), stops); // a sheet slides up into sight

        // Round and round, both ways, never onto the covered screen, with the ring on every control.
        QList<QWidget*> reached;
        for (int press = 0; press < 2 * stops; ++press) {
            bench.press(Qt::Key_Tab);
            QVERIFY(bench.focusOnTop());
            QVERIFY(bench.ringOnFocus());
            reached.append(QApplication::focusWidget());
        }
        QCOMPARE(reached.mid(0, stops), reached.mid(stops));
        for (int press = 1; press <= stops; ++press) {
            bench.press(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), reached.at(((stops - 1 - press) % stops + stops) % stops));
        }

        bench.press(Qt::Key_Escape);
        QTRY_VERIFY(!isOpen(bench, layer));
        QTRY_COMPARE(QApplication::focusWidget(), bench.opener);
        QCOMPARE(bench.homePresses, 0);
    }

    // Enter answers the alert on top, never the control under it that opened it; the focus goes back there.
    void enterAnswersTheAlertNotTheButtonThatOpenedIt() {
        Bench bench;
        QVERIFY(QTest::qWaitForWindowActive(&bench.window));
        auto* screen = new Screen;
        bench.home->presentViewController(screen, false);
        QPushButton* send = screen->second;
        int sends = 0;
        connect(send, &QPushButton::clicked, this, [&sends] {
            ++sends;
            (new AlertView(QString(), QStringLiteral("Mobilnummeret er ikke gyldig."), nullptr,
                           QStringLiteral("OK")))
                ->show();
        });
        send->setFocus(Qt::TabFocusReason);

        bench.press(Qt::Key_Return);
        QCOMPARE(sends, 1);
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        bench.press(Qt::Key_Return);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QCOMPARE(sends, 1);
        QCOMPARE(QApplication::focusWidget(), send);
        QVERIFY(bench.ringOnFocus());
        QCOMPARE(bench.homePresses, 0);
    }

    // A sheet opened over an alert is on top: Esc closes it first, and the alert after.
    void escClosesTheSheetOverTheAlertFirst() {
        Bench bench;
        QVERIFY(QTest::qWaitForWindowActive(&bench.window));
        bench.home->first->setFocus(Qt::TabFocusReason);
        const QPointer<QWidget> alert = openAlert(bench);
        const QPointer<QWidget> sheet = openSheet(bench);
        QCOMPARE(bench.top(), sheet.data());
        QVERIFY(bench.focusOnTop());

        bench.press(Qt::Key_Escape);
        QVERIFY(ActionSheet::visibleSheets().isEmpty());
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        QTRY_COMPARE(bench.top(), alert.data());
        QVERIFY(bench.focusOnTop());
        bench.press(Qt::Key_Escape);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), bench.home->first);
    }

    // A covered screen that puts the focus on one of its controls loses it to the top layer, and a key sent
    // to that control is dropped.
    void aCoveredControlGetsNeitherFocusNorKeys() {
        Bench bench;
        QVERIFY(QTest::qWaitForWindowActive(&bench.window));
        const QPointer<QWidget> top = openScreen(bench);
        bench.home->second->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(bench.focusOnTop());
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(bench.home->second, key);
        QCOMPARE(bench.homePresses, 0);
        QVERIFY(isOpen(bench, top));
    }

    // Enter in the picker's year field takes the year; nothing outside the picker is pressed.
    void enterInThePickersYearFieldStaysInThePicker() {
        Bench bench;
        QVERIFY(QTest::qWaitForWindowActive(&bench.window));
        bench.home->first->setFocus(Qt::TabFocusReason);
        const QPointer<QWidget> panel = openPanel(bench);
        auto* year = panel->findChild<QSpinBox*>();
        QVERIFY(year->hasFocus());
        year->selectAll();
        QTest::keyClicks(year, QStringLiteral("1990"));
        bench.press(Qt::Key_Return);
        QCOMPARE(year->value(), 1990);
        QVERIFY(isOpen(bench, panel));
        QCOMPARE(bench.homePresses, 0);
    }
};

QTEST_MAIN(TestKeyboardLayer)
#include "tst_keyboardlayer.moc"
