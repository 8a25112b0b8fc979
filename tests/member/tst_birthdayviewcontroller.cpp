/*
 * Drives BirthdayViewController inside a navigation controller in a Window, as the app presents
 * it. Tests fill the form, press its buttons, and read back the visible AlertViews and
 * RedireServer's dictUserInfo, which is set only once a code request has been made. Network rounds
 * go through a SimulatedService or a ScriptedService, and QTRY waits cover their answers. Each
 * test gets a fresh TestHome from init, and cleanup closes alerts before dropping the window, the
 * service and the home, then sets the interface language back to Bokmål.
 */
#include "member/BirthdayViewController.h"
#include "member/KeyboardNotifications.h"
#include "platform/core/InterfaceLanguage.h"
#include "platform/core/Internals.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Window.h"
#include "screens/CustomNavigationController.h"
#include "screens/PrivacyViewController.h"
#include "service/RedireServer.h"
#include "storage/SettingsKeys.h"
#include "tests/support/LabelsShowing.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/SimulatedService.h"
#include "tests/support/TestHome.h"
#include "ui_BirthdayViewController.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// What the first-time alert says, as compared after logging out and on a first showing.
const QString firstTimeMessage =
    QStringLiteral("Få tilgang til blant annet unike tilbud, digitale lojalitetskort og bursdagstilbud. "
                   "Informasjonen som registreres gjør at du ikke mister dine digitale stempler eller "
                   "verdikuponger dersom du bytter telefon.");

// Only alerts still on screen count, in the order visibleAlerts gives; an empty list means no
// alert is up.
QStringList alertMessages() {
    QStringList messages;
    for (const AlertView* alert : AlertView::visibleAlerts())
        messages.append(alert->message());
    return messages;
}

// The first button is Avbryt on the shown questions, and on the failed-request alert it is not the
// retry, so closing this way starts nothing.
void closeAlerts() {
    for (AlertView* alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0);
}

// Returns the first visible alert with this title, or nullptr; an empty title finds the untitled
// error alert.
AlertView* alertTitled(const QString& title) {
    for (AlertView* alert : AlertView::visibleAlerts()) {
        if (alert->title() == title)
            return alert;
    }
    return nullptr;
}

// Writes the settings of a confirmed member, so the screen opens in its registered state. The
// postal code is a parameter so a test can store any text there, marked-up text included.
void saveRegisteredMember(const QString& postCode) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(QStringLiteral("m1"), kUserIdKey);
    defaults.setObject(QStringLiteral("41234567"), kPhoneKey);
    defaults.setObject(QStringLiteral("24.12.1990"), kDobKey);
    defaults.setObject(postCode, kPostCodeKey);
    defaults.setBool(true, kConfirmedKey);
}

} // namespace

class TestBirthdayViewController : public QObject {
    Q_OBJECT

private slots:
    // The first-time alert is marked as shown already, so alertMessages sees only what a test
    // causes; firstTimeAlertOnlyOnce clears the flag itself.
    void init() {
        m_home = std::make_unique<TestHome>();
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("m1"), kUserIdKey);
        UserDefaults::standardUserDefaults().setBool(true, kAlertAboutRegistrationAlreadyWasShownKey);
    }
    // Alerts are closed before the window goes, so no question left open can act on a screen that
    // is gone or spill into the next test.
    void cleanup() {
        closeAlerts();
        m_window.reset();
        m_service.reset();
        m_home.reset();
        // datePickerSpeaksTheReadersEnglish changes the language, and every other test expects
        // Norwegian texts.
        useInterfaceLanguageOf(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    }

    void mobileNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused
        // Whitespace around the number is trimmed, and the trimmed form is what is shown and sent.
        QTest::newRow("spaces and tab around") << " 41234567\t"
                                               << "41234567";
        QTest::newRow("eight digits") << "41234567"
                                      << "41234567";
        QTest::newRow("plus and ten digits") << "+4741234567"
                                             << "+4741234567";
        // A space inside the number refuses it, unlike whitespace at the ends.
        QTest::newRow("two groups of four") << "4123 4567"
                                            << "";
        QTest::newRow("seven digits") << "4123456"
                                      << "";
        QTest::newRow("dash") << "412-34567"
                              << "";
    }
    void mobileNumbers() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        BirthdayViewController& screen = showScreen();
        fillForm(screen, typed, QStringLiteral("24.12.1990"), QString());
        // The password button asks for the SMS code, which is where the mobile number is checked.
        screen.submitData(Internals::ui(screen).passwordButton);
        if (sent.isEmpty()) {
            QCOMPARE(alertMessages(), QStringList{QStringLiteral("Telefonnummer er ikke gyldig")});
            // A null dictUserInfo shows that no code request was made after the refusal.
            QVERIFY(!RedireServer::sharedServer().dictUserInfo());
        } else {
            QCOMPARE(alertMessages(), QStringList());
            // After sending, the field shows the trimmed number rather than what was typed.
            QCOMPARE(Internals::ui(screen).mobileField->text(), sent);
            QCOMPARE(RedireServer::sharedServer().dictUserInfo()->value(kPhoneKey).toString(), sent);
            QVERIFY(Internals::ui(screen).loadingIndicator->isAnimating());
        }
    }

    void formChecks_data() {
        // Taken from today's date, so the rows hold whatever year the test runs in.
        const int lastYear = QDate::currentDate().year() - 1;
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("postalCode");
        QTest::addColumn<QString>("refusal"); // empty: the code request goes out
        // A missing birth date is refused before the postal code is looked at.
        QTest::newRow("no birth date") << ""
                                       << ""
                                       << "Fødselsdato må registreres";
        QTest::newRow("born this year") << QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) << ""
                                        << "Fødselsår kan ikke være iår.";
        // 31 December of last year is the latest birth date that is let through.
        QTest::newRow("31 December last year") << QStringLiteral("31.12.%1").arg(lastYear) << ""
                                               << "";
        // Postal codes must be exactly four digits; an empty code is let through, as in the birth
        // date rows.
        QTest::newRow("three-digit postal code") << "24.12.1990"
                                                 << "015"
                                                 << "Postnummeret må ha 4 siffer.";
        QTest::newRow("five-digit postal code") << "24.12.1990"
                                                << "01502"
                                                << "Postnummeret må ha 4 siffer.";
        QTest::newRow("postal code with a letter") << "24.12.1990"
                                                   << "01a5"
                                                   << "Postnummeret må ha 4 siffer.";
        QTest::newRow("four-digit postal code") << "24.12.1990"
                                                << "0150"
                                                << "";
    }
    void formChecks() {
        QFETCH(QString, birthday);
        QFETCH(QString, postalCode);
        QFETCH(QString, refusal);
        BirthdayViewController& screen = showScreen();
        fillForm(screen, QStringLiteral("41234567"), birthday, postalCode);
        screen.submitData(Internals::ui(screen).passwordButton);
        QCOMPARE(alertMessages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // The request goes out exactly when no refusal is shown.
        QCOMPARE(bool(RedireServer::sharedServer().dictUserInfo()), refusal.isEmpty());
    }

    void noConnectionSendsNothing() {
        BirthdayViewController& screen = showScreen();
        fillForm(screen, QStringLiteral("41234567"), QStringLiteral("24.12.1990"), QString());
        // Set only around submitData, so the screen finds no connection for this one press and no
        // later test runs offline.
        qputenv("KORVO_OFFLINE", "1");
        screen.submitData(Internals::ui(screen).passwordButton);
        qunsetenv("KORVO_OFFLINE");
        QCOMPARE(alertMessages(),
                 QStringList{QStringLiteral("Applikasjonen trenger nettverksforbindelse for å fungere")});
        QVERIFY(!RedireServer::sharedServer().dictUserInfo());
    }

    // A code too long is neither cut down to another code nor dropped without a word: it stays as it came,
    // and sending it says what a postal code is.
    void postalCodeTooLongStaysVisible() {
        saveRegisteredMember(QStringLiteral("0150"));
        BirthdayViewController& screen = showScreen();
        // Both the registration field and the update field are tried the same way.
        for (QLineEdit* field :
             {Internals::ui(screen).postalCodeField, Internals::ui(screen).updatePostalCodeField}) {
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("01502"));
            QCOMPARE(field->text(), QStringLiteral("01502"));
            field->clear();
            // Inserted text, as by a paste, is checked as well as typed keys, so neither path cuts
            // the code to four digits.
            field->insert(QStringLiteral("01502"));
            QCOMPARE(field->text(), QStringLiteral("01502"));
        }
        // Sends the update field, which still holds 01502 after the loop.
        screen.updatePostCodeButtonAction();
        QCOMPARE(alertMessages(), QStringList{QStringLiteral("Postnummeret må ha 4 siffer.")});
        QCOMPARE(Internals::ui(screen).updatePostalCodeField->text(), QStringLiteral("01502"));
    }

    void doneTakesTheHighlightedDate() {
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        // A click opens the picker without choosing a date, so Done has to take whatever the
        // picker highlights.
        QTest::mouseClick(ui.birthdayField, Qt::LeftButton);
        QVERIFY(screen.isDatePickerShown());
        QTest::mouseClick(ui.doneButton, Qt::LeftButton);
        QCOMPARE(ui.birthdayField->text(),
                 ui.datePicker->selectedDate().toString(QStringLiteral("dd.MM.yyyy")));
        // Done never leaves the field empty, even if no date was moved to.
        QVERIFY(!ui.birthdayField->text().isEmpty());
    }

    void enableRuleAndDatePicker() {
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        // All three buttons start disabled on an empty form.
        QVERIFY(!ui.passwordButton->isEnabled());
        QVERIFY(!ui.registerButton->isEnabled());
        QVERIFY(!ui.dismissButton->isEnabled());

        QTest::keyClicks(ui.mobileField, QStringLiteral("41234567"));
        // A mobile number alone is not enough for the code button; it waits for the birth date
        // too.
        QVERIFY(!ui.passwordButton->isEnabled());
        // The birth date is never typed: the field opens the picker instead.
        QTest::mouseClick(ui.birthdayField, Qt::LeftButton);
        QVERIFY(screen.isDatePickerShown());
        QVERIFY(!ui.birthdayField->hasFocus());
        ui.datePicker->setSelectedDate(QDate(1990, 12, 24));
        // The field follows the picker as soon as a date is selected, before Done is pressed.
        QCOMPARE(ui.birthdayField->text(), QStringLiteral("24.12.1990"));
        // Mobile number and birth date together enable the code button; the postal code is not
        // needed for it.
        QVERIFY(ui.passwordButton->isEnabled());
        screen.doneSelectingDate();
        QVERIFY(!screen.isDatePickerShown());
        // The picker view slides away; QTRY waits until its top reaches the bottom of the screen's
        // view.
        QTRY_COMPARE(ui.datePickerView->y(), screen.view()->height());

        QVERIFY(!ui.registerButton->isEnabled());
        QTest::keyClicks(ui.passwordField, QStringLiteral("1234"));
        // Typing a code enables registering, but leaving the screen stays disabled until the
        // member is registered.
        QVERIFY(ui.registerButton->isEnabled());
        QVERIFY(!ui.dismissButton->isEnabled());
    }

    void datePickerSpeaksNorwegianFromMonday() {
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        ui.datePicker->setSelectedDate(QDate(1990, 3, 14));
        // QCalendarWidget's own child widgets, found by their object names, hold the month title
        // and the day grid.
        auto* month = ui.datePicker->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("mars"));
        // The first column of the month's grid is a Monday, named in Norwegian.
        auto* grid = ui.datePicker->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(grid);
        // Row 0 of the grid's model holds the day headers, so columns 0 and 6 are the first and
        // last day of the week.
        QCOMPARE(grid->model()->data(grid->model()->index(0, 0)).toString(), QStringLiteral("man."));
        QCOMPARE(grid->model()->data(grid->model()->index(0, 6)).toString(), QStringLiteral("søn."));
    }

    // An English reader gets English month and day names, and the first day of the week of their country.
    void datePickerSpeaksTheReadersEnglish_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<QString>("lastColumn");
        QTest::newRow("British") << "en_GB"
                                 << "Mon"
                                 << "Sun";
        QTest::newRow("American") << "en_US"
                                  << "Sun"
                                  << "Sat";
    }
    void datePickerSpeaksTheReadersEnglish() {
        QFETCH(QString, locale);
        QFETCH(QString, firstColumn);
        QFETCH(QString, lastColumn);
        // Set before the screen is made, so the picker is built with this locale.
        useInterfaceLanguageOf(QLocale(locale));
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        QCOMPARE(ui.datePickerTitle->text(), QStringLiteral("Your date of birth"));
        ui.datePicker->setSelectedDate(QDate(1990, 3, 14));
        auto* month = ui.datePicker->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("March"));
        auto* grid = ui.datePicker->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(grid);
        // The first column follows the country: Monday for en_GB, Sunday for en_US.
        QCOMPARE(grid->model()->data(grid->model()->index(0, 0)).toString(), firstColumn);
        QCOMPARE(grid->model()->data(grid->model()->index(0, 6)).toString(), lastColumn);
    }

    void birthDateIsPickedWithTheKeyboard() {
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        // Key events reach the focused widget only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        ui.mobileField->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ui.mobileField, QStringLiteral("41234567"));
        // Tab out of the mobile field opens the picker and puts focus inside it rather than in the
        // birthday field.
        QTest::keyClick(ui.mobileField, Qt::Key_Tab);
        QVERIFY(screen.isDatePickerShown());
        QVERIFY(ui.datePicker->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Right then Return gives 02.01.1990, so with an empty field the picker starts on
        // 01.01.1990 and Return chooses the day.
        QCOMPARE(ui.birthdayField->text(), QStringLiteral("02.01.1990"));
        QVERIFY(!screen.isDatePickerShown());
        // Choosing the date moves focus on to the postal code field.
        QCOMPARE(QApplication::focusWidget(), ui.postalCodeField);
        QVERIFY(ui.passwordButton->isEnabled());
    }

    void registerWithoutCodeSendsNothing() {
        BirthdayViewController& screen = showScreen();
        fillForm(screen, QStringLiteral("41234567"), QStringLiteral("24.12.1990"), QString());
        // The register button with an empty code field is refused before anything is sent.
        screen.submitData(Internals::ui(screen).registerButton);
        QCOMPARE(alertMessages(), QStringList{QStringLiteral("Skriv inn koden du fikk på SMS")});
        QVERIFY(!RedireServer::sharedServer().dictUserInfo());
    }

    // Runs a whole round with the simulator: ask for a code, type the code it made for that
    // number, confirm the question, then log out.
    void registrationWithTheServiceAndLogOut() {
        SimulatedService simulator;
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        fillForm(screen, QStringLiteral("98765432"), QStringLiteral("24.12.1990"), QStringLiteral("0150"));
        ui.passwordButton->click();
        // The code exists only once the simulator has taken the request, so the wait covers the
        // network round.
        QTRY_VERIFY(!simulator->verificationCode(QStringLiteral("98765432")).isEmpty());
        const QString code = simulator->verificationCode(QStringLiteral("98765432"));
        QTRY_VERIFY(!ui.loadingIndicator->isAnimating());
        // The alert that follows the code request is closed before the code is typed.
        closeAlerts();
        QCOMPARE(ui.mobileField->text(), QStringLiteral("98765432"));
        // Asking for a code does not count as registered, so leaving stays disabled.
        QVERIFY(!ui.dismissButton->isEnabled());

        QTest::keyClicks(ui.passwordField, code);
        ui.registerButton->click();
        AlertView* question = alertTitled(QStringLiteral("Din bursdag: 24.12.1990"));
        QVERIFY(question);
        QCOMPARE(question->buttonTitles(),
                 (QStringList{QStringLiteral("Avbryt"), QStringLiteral("Ja, registrer")}));
        // Button 1 is "Ja, registrer", as the titles above show.
        question->dismissWithClickedButtonIndex(1);
        QTRY_VERIFY(RedireServer::sharedServer().isUserRegistered());
        QTRY_VERIFY(ui.registeredScrollView->isVisible());
        QVERIFY(!ui.unregisteredScrollView->isVisible());
        QVERIFY(ui.dismissButton->isEnabled());
        QCOMPARE(ui.mobileLabel->text(), QStringLiteral("98765432"));
        QCOMPARE(ui.birthLabel->text(), QStringLiteral("24.12.1990"));
        QCOMPARE(ui.postalCodeLabel->text(), QStringLiteral("0150"));
        // The form's mobile field is emptied once the member is registered.
        QCOMPARE(ui.mobileField->text(), QString());
        // A confirmed member with a birth date saved gets a countdown, never -1.
        QVERIFY(BirthdayViewController::daysToBirthday() >= 0);
        closeAlerts();

        screen.logOutButtonAction();
        AlertView* logOut = alertTitled(QStringLiteral("Er du sikker på at du vil logge ut?"));
        QVERIFY(logOut);
        logOut->dismissWithClickedButtonIndex(1);
        // Checked at once without QTRY, so logging out finishes inside the answer to the question.
        QVERIFY(!RedireServer::sharedServer().isUserRegistered());
        QVERIFY(ui.unregisteredScrollView->isVisible());
        QVERIFY(!ui.dismissButton->isEnabled());
        // The flag says it was shown already; logging out shows it again all the same.
        QCOMPARE(alertMessages(), QStringList{firstTimeMessage});
    }

    // Any answer from the service, even garbage, gives the same advice; only a dropped connection
    // points at the network.
    void failedCodeRequestIsToldAndCanBeTriedAgain_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("advice"); // a service that answered is not a broken connection
        const QString refused = QStringLiteral("Tjenesten svarte med en feil. Prøv igjen senere.");
        QTest::newRow("service error") << int(SimulatedFault::Kind::ServiceError) << refused;
        QTest::newRow("SOAP fault") << int(SimulatedFault::Kind::SoapFault) << refused;
        QTest::newRow("garbage") << int(SimulatedFault::Kind::Garbage) << refused;
        QTest::newRow("dropped") << int(SimulatedFault::Kind::DropConnection)
                                 << "Sjekk nettforbindelsen og prøv igjen.";
    }
    void failedCodeRequestIsToldAndCanBeTriedAgain() {
        QFETCH(int, fault);
        QFETCH(QString, advice);
        SimulatedService simulator;
        // The fault is set for RegisterUser only, which is the operation a code request uses.
        simulator->setFault(QStringLiteral("RegisterUser"), {SimulatedFault::Kind(fault)});
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        fillForm(screen, QStringLiteral("98765432"), QStringLiteral("24.12.1990"), QString());
        ui.passwordButton->click();
        // The failure alert has an empty title, which is what alertTitled looks for here.
        QTRY_VERIFY(alertTitled(QString()));
        QVERIFY(!ui.loadingIndicator->isAnimating());
        // The spinner stops and the code button is enabled again, so the member can ask once more.
        QVERIFY(ui.passwordButton->isEnabled());
        const QList<AlertView*> alerts = AlertView::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->message(), QStringLiteral("Koden kunne ikke sendes. ") + advice);

        simulator->clearFaults();
        // Faults are cleared first, so the retry that button 1 starts reaches the simulator and a
        // code is made.
        alerts.first()->dismissWithClickedButtonIndex(1);
        QTRY_VERIFY(!simulator->verificationCode(QStringLiteral("98765432")).isEmpty());
    }

    void codeIsAskedForOnceWhilePressedTwice() {
        SimulatedService simulator;
        // The delay keeps the first request unanswered while the second click comes.
        simulator->setFault(QStringLiteral("RegisterUser"), SimulatedFault::delay(600));
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        fillForm(screen, QStringLiteral("98765432"), QStringLiteral("24.12.1990"), QString());
        ui.passwordButton->click();
        // The button is disabled at once, so the second click sends nothing.
        QVERIFY(!ui.passwordButton->isEnabled());
        ui.passwordButton->click();
        QTRY_VERIFY(!ui.loadingIndicator->isAnimating());
        QVERIFY(ui.passwordButton->isEnabled());
        int codeRequests = 0;
        for (const SimulatedRequest& request : simulator->requestLog())
            codeRequests += request.operation == QStringLiteral("RegisterUser");
        QCOMPARE(codeRequests, 1);
    }

    void failedPostalCodeUpdateIsTold() {
        SimulatedService simulator;
        simulator->setFault(QStringLiteral("UpdateUserSettings"), {SimulatedFault::Kind::SoapFault});
        saveRegisteredMember(QStringLiteral("0150"));
        BirthdayViewController& screen = showScreen();
        QTest::keyClicks(Internals::ui(screen).updatePostalCodeField, QStringLiteral("0151"));
        Internals::ui(screen).updatePostCodeButton->click();
        // The update button stays disabled while its request is under way.
        QVERIFY(!Internals::ui(screen).updatePostCodeButton->isEnabled());
        QTRY_COMPARE(alertMessages().size(), 1);
        QVERIFY(alertMessages().first().startsWith(QStringLiteral("Postnummeret ble ikke oppdatert")));
        QVERIFY(!Internals::ui(screen).loadingIndicator->isAnimating());
        QVERIFY(Internals::ui(screen).updatePostCodeButton->isEnabled());
        // A failed update leaves the old code on the label.
        QCOMPARE(Internals::ui(screen).postalCodeLabel->text(), QStringLiteral("0150"));
    }

    void theMembersDetailsAreShownAsWritten() {
        // Text with tags and a non-ASCII letter: each member label must show it as plain text, not
        // as markup.
        const QString marked = QStringLiteral("Bø <b>Torg</b>");
        saveRegisteredMember(marked);
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(marked, kPhoneKey);
        defaults.setObject(marked, kDobKey);
        BirthdayViewController& screen = showScreen();
        QCOMPARE(labelsShowing(marked, screen.view()),
                 (QStringList{"birthLabel: as written", "mobileLabel: as written",
                              "postalCodeLabel: as written"}));
    }

    void questionOutlivingTheScreenIsHarmless() {
        saveRegisteredMember(QStringLiteral("0150"));
        // The log-out question is left open, then the window and the screen go before it is
        // answered.
        showScreen().logOutButtonAction();
        m_window.reset();
        const QList<AlertView*> alerts = AlertView::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        alerts.first()->dismissWithClickedButtonIndex(1);
        // Answering yes once the screen is gone must neither crash nor log the member out.
        QVERIFY(RedireServer::sharedServer().isUserRegistered());
    }

    void firstTimeAlertOnlyOnce() {
        // With the flag cleared, the first showing brings the first-time alert.
        UserDefaults::standardUserDefaults().setBool(false, kAlertAboutRegistrationAlreadyWasShownKey);
        BirthdayViewController& screen = showScreen();
        QCOMPARE(alertMessages(), QStringList{firstTimeMessage});
        closeAlerts();
        // A second appearance brings no alert, so the first showing set the flag.
        screen.viewWillAppear(false);
        QCOMPARE(alertMessages(), QStringList());
    }

    void postalCodeUpdate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("serviceResult"); // null: nothing is sent
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // An empty code has its own message; the rows refused on the spot send nothing and keep
        // the stored 0150.
        QTest::newRow("empty") << "" << QString() << "Postnummer må fylles ut"
                               << "0150";
        // The same words as the registration's for the same code.
        QTest::newRow("three digits") << "015" << QString() << "Postnummeret må ha 4 siffer."
                                      << "0150";
        QTest::newRow("letters") << "01a5" << QString() << "Postnummeret må ha 4 siffer."
                                 << "0150";
        QTest::newRow("five digits") << "01502" << QString() << "Postnummeret må ha 4 siffer."
                                     << "0150";
        // An empty service result counts as acceptance.
        QTest::newRow("accepted") << "0151"
                                  << ""
                                  << "Postnummer er oppdatert"
                                  << "0151";
        // The service answered, but with a refusal: the member must not be told that it worked.
        QTest::newRow("refused by the service") << "0151"
                                                << "Ugyldig postnummer"
                                                << "Postnummeret ble ikke oppdatert. Prøv igjen senere."
                                                << "0150";
    }
    void postalCodeUpdate() {
        QFETCH(QString, typed);
        QFETCH(QString, serviceResult);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // Kept in m_service so it lives to the end of the test; a scripted answer is set only for
        // rows that reach the service.
        m_service = std::make_unique<ScriptedService>();
        if (!serviceResult.isNull())
            m_service->answerSoap(QStringLiteral("UpdateUserSettings"), serviceResult);
        saveRegisteredMember(QStringLiteral("0150"));
        BirthdayViewController& screen = showScreen();
        QTest::keyClicks(Internals::ui(screen).updatePostalCodeField, typed);
        screen.updatePostCodeButtonAction();
        // QTRY covers the rows whose answer arrives later from the service.
        QTRY_COMPARE(alertMessages(), QStringList{message});
        QCOMPARE(Internals::ui(screen).postalCodeLabel->text(), shown);
        QVERIFY(!Internals::ui(screen).loadingIndicator->isAnimating());
        // The saved code follows the label: it changes only when the service accepts.
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(kPostCodeKey), shown);
    }

    void privacyButtonsOpenThePrivacyText() {
        BirthdayViewController& screen = showScreen();
        for (QPushButton* button :
             {Internals::ui(screen).privacyButton, Internals::ui(screen).registeredPrivacyButton}) {
            button->click();
            // Each button presents the privacy screen over this one.
            auto* privacy = qobject_cast<PrivacyViewController*>(screen.presentedViewController());
            QVERIFY(privacy);
            const auto* text = privacy->view()->findChild<QLabel*>(QStringLiteral("privacyText"));
            QVERIFY(text && text->text().contains(QStringLiteral("Mobilnummeret ditt")));
            privacy->close();
            // The next button is tried only once the privacy screen is gone.
            QTRY_VERIFY(!screen.presentedViewController());
        }
    }

    void keyboardMakesRoom() {
        BirthdayViewController& screen = showScreen();
        const Ui::BirthdayViewController& ui = Internals::ui(screen);
        const int full = ui.unregisteredScrollView->height();
        NotificationCenter& center = NotificationCenter::defaultCenter();
        // A keyboard 216 high whose top is at 568, the window's height, with a short animation so
        // the waits stay brief.
        const QVariantMap keyboard{{KeyboardFrameBeginUserInfoKey, QRect(0, 568, 320, 216)},
                                   {KeyboardAnimationDurationUserInfoKey, 0.05}};
        center.postNotification(KeyboardWillShowNotification, {}, keyboard);
        // Both scroll views shrink by the keyboard's height, not just the one on screen.
        QTRY_COMPARE(ui.unregisteredScrollView->height(), full - 216);
        QCOMPARE(ui.registeredScrollView->height(), full - 216);
        // The form scrolls so the mobile field sits 5 pixels below the top of the view.
        QTRY_COMPARE(ui.unregisteredScrollView->verticalScrollBar()->value(), ui.mobileField->y() - 5);
        center.postNotification(KeyboardWillHideNotification, {}, keyboard);
        QTRY_COMPARE(ui.unregisteredScrollView->height(), full);
        // Hiding the keyboard gives back the full height and scrolls to the top.
        QTRY_COMPARE(ui.unregisteredScrollView->verticalScrollBar()->value(), 0);
    }

private:
    // Each call makes a new Window, which drops any earlier one; the returned screen is in use
    // only while m_window lives.
    BirthdayViewController& showScreen() {
        m_window = std::make_unique<Window>(568);
        auto* screen = new BirthdayViewController;
        auto* navigation = new CustomNavigationController(screen, m_window.get());
        // Presented over the whole window, as the app does.
        navigation->setNavigationBarHidden(true);
        m_window->setRootViewController(navigation);
        m_window->makeKeyAndVisible();
        // Loads the view, so the ui widgets exist before a test reaches them through
        // Internals::ui.
        screen->view();
        return *screen;
    }

    // Sets the texts directly, so the birthday field is filled without the picker that a click or
    // Tab would open.
    static void fillForm(BirthdayViewController& screen, const QString& mobile, const QString& birthday,
                         const QString& postalCode) {
        Internals::ui(screen).mobileField->setText(mobile);
        Internals::ui(screen).birthdayField->setText(birthday);
        Internals::ui(screen).postalCodeField->setText(postalCode);
    }

    // Made fresh in init and dropped last in cleanup.
    std::unique_ptr<TestHome> m_home;
    // Set only by postalCodeUpdate; other tests make a SimulatedService on the stack or reach no
    // service.
    std::unique_ptr<ScriptedService> m_service;
    // Set by showScreen; resetting it drops the screen, as questionOutlivingTheScreenIsHarmless
    // does.
    std::unique_ptr<Window> m_window;
};

// QTEST_MAIN makes a QApplication, since the screen is built from widgets.
QTEST_MAIN(TestBirthdayViewController)
#include "tst_birthdayviewcontroller.moc"
