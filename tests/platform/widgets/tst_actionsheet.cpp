/*
 * Tests ActionSheet. It checks how button titles and indexes follow from the destructive, other
 * and cancel titles, and the slide-in to the window's bottom. It also checks the delegate call on
 * a click, text overlap and contrast for each style, and that a second dismissal is ignored.
 * RecordingDelegate logs each click with the sheet's tag and checks that the sheet has already
 * left visibleSheets when it is told; cleanup fails any test that leaves a sheet visible.
 */
#include "platform/widgets/ActionSheet.h"
#include "tests/support/ButtonFinder.h"
#include "walk/OverlappingTexts.h"
#include "walk/ReadableTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

struct RecordingDelegate : ActionSheetDelegate {
    // Each click is stored as (button index, sheet tag).
    QList<std::pair<int, int>> clicks; // button index, tag
    void actionSheetClickedButtonAtIndex(ActionSheet* actionSheet, int buttonIndex) override {
        clicks.append({buttonIndex, actionSheet->tag()});
        QVERIFY(!ActionSheet::visibleSheets().contains(actionSheet));
    }
};

} // namespace

class TestActionSheet : public QObject {
    Q_OBJECT

private slots:
    // Every test must leave no sheet visible, either by a click or by dismissing it.
    void cleanup() { QCOMPARE(ActionSheet::visibleSheets().size(), 0); }

    void buttonIndexes_data() {
        QTest::addColumn<QString>("destructive");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("destructiveIndex");
        QTest::addColumn<int>("cancelIndex");
        // Titles run destructive first, then the others, then cancel; an empty title means no such
        // button and an index of -1. With no destructive title and two others, for example, those
        // take 0 and 1 and cancel takes 2.
        QTest::newRow("all kinds") << "Slett" << QStringList{"Facebook", "Twitter"} << "Avbryt"
                                   << QStringList{"Slett", "Facebook", "Twitter", "Avbryt"} << 0 << 3;
        QTest::newRow("no destructive") << "" << QStringList{"Facebook", "Twitter"} << "Avbryt"
                                        << QStringList{"Facebook", "Twitter", "Avbryt"} << -1 << 2;
        QTest::newRow("no cancel") << "Slett" << QStringList{"Facebook"} << ""
                                   << QStringList{"Slett", "Facebook"} << 0 << -1;
        QTest::newRow("cancel only") << "" << QStringList{} << "Avbryt" << QStringList{"Avbryt"} << -1 << 0;
    }

    void buttonIndexes() {
        QFETCH(QString, destructive);
        QFETCH(QStringList, others);
        QFETCH(QString, cancel);
        ActionSheet sheet(QStringLiteral("Del"), nullptr, cancel, destructive, others);
        QTEST(sheet.buttonTitles(), "titles");
        QTEST(sheet.destructiveButtonIndex(), "destructiveIndex");
        QTEST(sheet.cancelButtonIndex(), "cancelIndex");
    }

    void clickingButtonTellsDelegateAndDeletesSheet() {
        QWidget window;
        window.resize(320, 480);
        auto* screen = new QWidget(&window);
        window.show();
        RecordingDelegate delegate;
        // Created with new and watched through QPointer, since the sheet is expected to delete
        // itself after a click.
        QPointer<ActionSheet> sheet = new ActionSheet(QStringLiteral("Del vurderingen"), &delegate,
                                                      QStringLiteral("Avbryt"), {}, {"Facebook", "Twitter"});
        sheet->setTag(7);
        sheet->setStyle(ActionSheet::Style::BlackTranslucent);
        sheet->showInView(screen);
        QCOMPARE(ActionSheet::visibleSheets(), QList<ActionSheet*>{sheet});

        // The sheet comes up from below the window and ends resting on its bottom edge.
        QPushButton* cancel = buttonTitled(&window, QStringLiteral("Avbryt"));
        QVERIFY(cancel);
        QWidget* panel = cancel->parentWidget();
        // Right after showInView the panel lies at or below the window's last row, out of sight.
        QVERIFY(panel->y() >= window.height() - 1);
        QTRY_COMPARE(panel->geometry().bottom(), window.rect().bottom());

        QTest::mouseClick(buttonTitled(&window, QStringLiteral("Twitter")), Qt::LeftButton);
        // The second other title is index 1 because there is no destructive button, and it is
        // reported with the tag 7 set above.
        QCOMPARE(delegate.clicks, (QList<std::pair<int, int>>{{1, 7}}));
        QVERIFY(ActionSheet::visibleSheets().isEmpty());
        // Deletion happens later, so QTRY waits for the pointer to clear.
        QTRY_VERIFY(sheet.isNull());
        QTRY_VERIFY(!buttonTitled(&window, QStringLiteral("Twitter")));
    }

    // Whatever the style, the screen's texts stay behind the sheet's buttons instead of mixing with their
    // titles, and every title reads at 4.5:1 on its button.
    void theScreenDoesNotShowThroughTheButtons_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("default") << int(ActionSheet::Style::Default);
        QTest::newRow("black translucent") << int(ActionSheet::Style::BlackTranslucent);
        QTest::newRow("black opaque") << int(ActionSheet::Style::BlackOpaque);
    }
    void theScreenDoesNotShowThroughTheButtons() {
        QFETCH(int, style);
        QWidget window;
        window.resize(320, 480);
        auto* screen = new QWidget(&window);
        screen->setGeometry(window.rect());
        // 24 labels, one every 20 pixels, cover the whole 480-pixel screen, so every button has
        // text behind it.
        for (int y = 0; y < 480; y += 20) {
            auto* line = new QLabel(QStringLiteral("Antall dager til bursdagsgave: 11"), screen);
            line->setGeometry(0, y, 320, 20);
        }
        window.show();
        auto* sheet = new ActionSheet(QStringLiteral("Del"), nullptr, QStringLiteral("Avbryt"),
                                      QStringLiteral("Slett"), {QStringLiteral("Tips en venn")});
        sheet->setStyle(ActionSheet::Style(style));
        sheet->showInView(screen);
        QPushButton* cancel = buttonTitled(&window, QStringLiteral("Avbryt"));
        QVERIFY(cancel);
        // Measures only after the slide-in has ended.
        QTRY_COMPARE(cancel->parentWidget()->geometry().bottom(), window.rect().bottom());
        QCOMPARE(overlappingTexts(&window), QStringList());
        QCOMPARE(unreadableTexts(&window), QStringList());
        // Dismissed here so that cleanup finds no visible sheet.
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex());
    }

    void dismissingTwiceTellsOnce() {
        RecordingDelegate delegate;
        QPointer<ActionSheet> sheet =
            new ActionSheet({}, &delegate, QStringLiteral("Avbryt"), {}, {QStringLiteral("Ring")});
        // Shown with no view; dismissing must still work.
        sheet->showInView(nullptr);
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex());
        sheet->dismissWithClickedButtonIndex(0);
        // Cancel is index 1, after the single other title. The second dismissal adds nothing, and
        // the tag, never set, reads 0.
        QCOMPARE(delegate.clicks, (QList<std::pair<int, int>>{{1, 0}}));
        QTRY_VERIFY(sheet.isNull());
    }
};

QTEST_MAIN(TestActionSheet)
#include "tst_actionsheet.moc"
