/*
 * Tests a contact picker view: it writes a vCard file into a fresh temporary home, shows the
 * picker, and clicks list rows through the viewport. One test checks that a first click replaces
 * the people with that person's typed numbers and a second click hands the chosen number to the
 * delegate. Another checks the single row shown when no contacts file exists. init and cleanup
 * give every test its own TemporaryHome.
 */
#include "platform/compose/PeoplePickerNavigationController.h"
#include "tests/support/TemporaryHome.h"

#include <QFile>
#include <QListWidget>
#include <QtTest>

#include <memory>

namespace {

// Accepts any person, so the first click leads on to the number list. For a property choice it
// records the number at the given identifier and returns false.
struct RecordingDelegate : PeoplePickerNavigationControllerDelegate {
    QStringList chosen;
    void peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController*) override {}
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(PeoplePickerNavigationController*,
                                                                            const Contact&) override {
        return true;
    }
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(PeoplePickerNavigationController*,
                                                                            const Contact& person,
                                                                            ContactProperty,
                                                                            int identifier) override {
        // The identifier is used as an index into the person's numbers: clicking row 1 for Kari
        // records "412 34 567".
        chosen.append(person.phoneNumbers.value(identifier));
        return false;
    }
};

// Collects the text of each item in row order, so a whole list can be compared in one QCOMPARE.
QStringList rows(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Clicks the centre of the row's visual rectangle on the viewport, which is where the list takes
// mouse events; the rectangle is only meaningful once the view is shown and laid out.
void clickRow(QListWidget* list, int row) {
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

} // namespace

// The contact picker chooses on one click, tells what kind each number is, and keeps the desktop's file
// system out of sight.
class TestPeoplePicker : public QObject {
    Q_OBJECT

private slots:
    // A fresh home before each test and its removal after mean no contacts file carries over
    // between tests.
    void init() { m_home = std::make_unique<TemporaryHome>(); }
    void cleanup() { m_home.reset(); }

    void oneClickChoosesThePersonThenTheNumber() {
        QFile file(m_home->filePath(QStringLiteral("contacts.vcf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Kari has a HOME and a CELL number; Ola has one number with no type.
        file.write("BEGIN:VCARD\nFN:Kari\nTEL;TYPE=HOME:22 33 44 55\nTEL;TYPE=CELL:412 34 567\nEND:VCARD\n"
                   "BEGIN:VCARD\nFN:Ola\nTEL:999\nEND:VCARD\n");
        file.close();
        RecordingDelegate delegate;
        PeoplePickerNavigationController picker;
        picker.setPeoplePickerDelegate(&delegate);
        // Sized and shown so visualItemRect gives real positions for clickRow.
        picker.view()->resize(320, 480);
        picker.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker.view()));
        auto* list = picker.view()->findChild<QListWidget*>();
        QCOMPARE(rows(list), QStringList({"Kari", "Ola"}));

        clickRow(list, 0);
        // TYPE=HOME is shown as "hjem" and CELL as "mobil", with two spaces before the number.
        QCOMPARE(rows(list), QStringList({"hjem  22 33 44 55", "mobil  412 34 567"}));
        clickRow(list, 1);
        QCOMPARE(delegate.chosen, QStringList({"412 34 567"}));
    }

    void withoutContactsItSaysSoWithoutAPath() {
        PeoplePickerNavigationController picker;
        const QStringList shown = rows(picker.view()->findChild<QListWidget*>());
        // No contacts.vcf was written, so the list holds only this one row.
        QCOMPARE(shown, QStringList({"Ingen kontakter"}));
    }

private:
    std::unique_ptr<TemporaryHome> m_home;
};

QTEST_MAIN(TestPeoplePicker)
#include "tst_peoplepicker.moc"
