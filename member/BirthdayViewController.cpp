/*
 * The member screen. A newcomer fills in a mobile number, a birth date picked from a calendar that
 * slides up and an optional postal code, then asks for a code and confirms the registration with
 * it. A registered member sees the stored record and can change the postal code or log out.
 * Requests go through the shared RedireServer, and their answers come back as notifications
 * observed in viewDidLoad. While a request is pending, m_pendingRequest keeps the action buttons
 * disabled, and m_lastSentRequest decides which failure notice belongs to this screen. Keyboard
 * notifications, observed only while the screen is visible, resize both scroll views so that the
 * fields stay above the keyboard.
 */
#include "member/BirthdayViewController.h"

#include "member/BirthdayCountdown.h"
#include "member/KeyboardNotifications.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/InterfaceLanguage.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/KeyboardLayer.h"
#include "platform/widgets/SetSizes.h"
#include "screens/PrivacyViewController.h"
#include "screens/RequestFailureAlert.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/SettingsKeys.h"
#include "ui_BirthdayViewController.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>

namespace {

// The picker writes the field in this format and submitData parses it back with it; 1 January 1990
// reads "01.01.1990".
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
// Length, in milliseconds, of the picker panel's slide in either direction.
constexpr int datePickerSlideMs = 500;
// Gap kept above the mobile field when the unregistered form scrolls up for the keyboard.
constexpr int mobileFieldMargin = 5;
// Fixed scroll offset of the registered form while the keyboard is up.
constexpr int registeredViewOffsetOverKeyboard = 95;

// Tags let alertViewClickedButtonAtIndex tell the two questions apart. Both questions put cancel
// first, so index 1 is their only confirming button.
enum AlertTag { LogOutQuestion = 1, ConfirmationQuestion = 2 };

// Only tabs and spaces: what a person types or pastes around the number.
QString trimTabsAndSpaces(const QString& text) {
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // Unlike QString::trimmed, this leaves newlines and other whitespace in place, so they still
    // fail the phone check. An empty or all-blank text gives an empty result: for "  \t " begin
    // reaches 4, the second loop never runs, and mid(4, 0) is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// A postal code has four characters. A cut-down paste would be a different code, so an edit that would
// make five or more is refused whole.
// Both forms check a postal code alike and say what a code is; the service would refuse anything else with
// the same words.
QString postalCodeRule() {
    // Translated in the class's tr context, so it shares its translation with the class's other
    // strings.
    return BirthdayViewController::tr("Postnummeret må ha 4 siffer.");
}

// Exactly four digits: "0150" passes, while "150" and "01500" fail. QChar::isDigit accepts any
// Unicode decimal digit, not only 0 to 9.
bool isPostalCode(const QString& text) {
    return text.size() == 4 && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// An empty map when the server holds no record, so the lookups below give empty strings instead of
// needing a check.
QVariantMap memberRecord() {
    return RedireServer::sharedServer().dictUserInfo().value_or(QVariantMap());
}

} // namespace

// Only the holder for the generated form is made here; loadView builds the widgets.
BirthdayViewController::BirthdayViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::BirthdayViewController>()) {
    setTitle(tr("Medlem"));
}

BirthdayViewController::~BirthdayViewController() = default;

int BirthdayViewController::daysToBirthday() {
    // Hands over to the free function of the same name, which gives -1 when there is no confirmed
    // member or no readable birth date.
    return ::daysToBirthday();
}

// The pattern would match an empty text, so empty text is refused first. Otherwise the text must
// be any number of pluses followed by digits only, such as "+4791234567" or "91234567".
bool BirthdayViewController::isValidPhoneNumber(const QString& text) {
    if (text.isEmpty())
        return false;
    static const QRegularExpression phonePattern(QStringLiteral("^\\+*[0-9]*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = phonePattern.match(text);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}

// Compares with the local calendar's current year. An invalid QDate has year 0, so it never counts
// as this year.
bool BirthdayViewController::dateInThisYear(const QDate& date) {
    return date.year() == QDate::currentDate().year();
}

// The view takes the configured screen size before viewDidLoad measures the scroll views and the
// picker against it.
QWidget* BirthdayViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    view->resize(Configuration::current().screenSize());
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void BirthdayViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The layout is drawn for a 480-point screen: the forms reach down to the bottom edge, the picker
    // waits below it.
    for (QScrollArea* scrollView : {m_ui->unregisteredScrollView, m_ui->registeredScrollView}) {
        setHeight(scrollView, height(view()) - y(scrollView));
        scrollView->widget()->resize(scrollView->size());
    }
    // The panel starts just below the bottom edge, so showing it means sliding it up by its own
    // height. The closed KeyboardLayer state matches that starting position.
    setY(m_ui->datePickerView, height(view()));
    KeyboardLayer::setOpen(m_ui->datePickerView, false);

    m_ui->mobileField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_ui->passwordField->setInputMethodHints(Qt::ImhDigitsOnly);
    // The birth date is picked, never typed: reaching the field opens the picker.
    m_ui->birthdayField->setReadOnly(true);
    // Each field sends presses and focus changes through eventFilter, which may open the picker
    // instead of editing. Each edit re-checks which buttons can be pressed.
    for (QLineEdit* field : textFields()) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &BirthdayViewController::enableButtons);
        connect(field, &QLineEdit::returnPressed, this, [this, field] { textFieldShouldReturn(field); });
    }

    QCalendarWidget* picker = m_ui->datePicker;
    // Month and weekday names and the first day of the week of the interface language, which the desktop's
    // own settings (a Norwegian app on an English desktop) may not share.
    picker->setLocale(interfaceLocale());
    picker->setFirstDayOfWeek(interfaceLocale().firstDayOfWeek());
    // The month bar and the chosen day are drawn in the highlight colour under white text: the desktop's
    // own blue read at 3.7:1.
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Highlight, QColor(0x1F, 0x5F, 0x8B));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    picker->setPalette(palette);
    // Under the screen's style sheet the month and year buttons keep the style's own text colour whatever
    // the palette says (3.7:1 on the bar): they get the bar's colours from a style sheet of their own.
    if (auto* bar = picker->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar")))
        bar->setStyleSheet(QStringLiteral(
            "#qt_calendar_navigationbar { background: #1F5F8B; } "
            "QToolButton { color: white; background: transparent; border: none; padding: 2px 6px; } "
            "QToolButton:hover, QToolButton:pressed { background: #174A6C; border-radius: 4px; }"));
    // No day after today can be chosen. The 1990 date is selected before selectionChanged is
    // connected, so the field stays empty until the person picks a day or presses Done.
    picker->setDateRange(QDate(1900, 1, 1), QDate::currentDate());
    picker->setSelectedDate(QDate(1990, 1, 1));
    connect(picker, &QCalendarWidget::selectionChanged, this,
            [this, picker] { dateChanged(picker->selectedDate()); });
    // Tapping the date already shown picks it too.
    connect(picker, &QCalendarWidget::clicked, this, &BirthdayViewController::dateChanged);
    connect(m_ui->doneButton, &QAbstractButton::clicked, this, &BirthdayViewController::doneSelectingDate);
    // Enter on a day picks it and goes on with the form.
    connect(picker, &QCalendarWidget::activated, this, [this](const QDate& date) {
        dateChanged(date);
        doneSelectingDate();
    });

    // Each button passes itself, so submitData can tell asking for a code from confirming with it.
    connect(m_ui->passwordButton, &QAbstractButton::clicked, this,
            [this] { submitData(m_ui->passwordButton); });
    connect(m_ui->registerButton, &QAbstractButton::clicked, this,
            [this] { submitData(m_ui->registerButton); });
    connect(m_ui->logOutButton, &QAbstractButton::clicked, this, &BirthdayViewController::logOutButtonAction);
    connect(m_ui->updatePostCodeButton, &QAbstractButton::clicked, this,
            &BirthdayViewController::updatePostCodeButtonAction);
    connect(m_ui->dismissButton, &QAbstractButton::clicked, this, &BirthdayViewController::dismiss);
    for (QAbstractButton* button : privacyButtonsArray())
        connect(button, &QAbstractButton::clicked, this, &BirthdayViewController::showPrivacy);

    // submitData consults this before any request, so nothing is sent while offline.
    m_reachability = Reachability::reachabilityForInternetConnection(this);
    observeServiceNotifications();
    setUpButtons();
    // Runs last, once the buttons are styled and the observers are in place. It chooses which form
    // shows and which buttons are enabled.
    updateView();
}

// These observers are not removed in viewWillDisappear, so answers that arrive while the screen is
// hidden still update it.
void BirthdayViewController::observeServiceNotifications() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, RedireVerificationCodeSentNotification,
                       [this](const Notification& n) { redireRegistrationCodeSent(n); });
    center.addObserver(this, RedireUserUpdatedNotification,
                       [this](const Notification&) { redirePostalCodeUpdated(); });
    center.addObserver(this, RedireGetUserInfoNotification,
                       [this](const Notification&) { redireGetUserInfo(); });
    center.addObserver(this, RedireRequestFailedNotification,
                       [this](const Notification& n) { requestFailed(n); });
}

void BirthdayViewController::setUpButtons() {
    // Until the registration is confirmed the close button does nothing; it should look that way.
    QIcon closeIcon = m_ui->dismissButton->icon();
    // Rendered at a device pixel ratio of 2, so the faded copy stays sharp beside the
    // two-pixels-per-point pictures.
    const QPixmap closePicture = closeIcon.pixmap(m_ui->dismissButton->iconSize(), 2.0);
    QPixmap faded(closePicture.size());
    faded.setDevicePixelRatio(closePicture.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.35);
    painter.drawPixmap(0, 0, closePicture);
    painter.end();
    // The Disabled mode of the icon is what the button shows while enableButtons keeps it
    // disabled.
    closeIcon.addPixmap(faded, QIcon::Disabled);
    m_ui->dismissButton->setIcon(closeIcon);

    // Stretchable black faces: 20-point caps at both ends, pictures drawn at two pixels per point.
    const QString face = QStringLiteral(
        "QPushButton { border-image: url(:/pictures/BlackButton.png) 0 40 0 40 stretch; border-width: 0 "
        "20px; "
        "color: white; font-family: \"Helvetica\"; font-size: 15px; font-weight: bold; }"
        "QPushButton:pressed { border-image: url(:/pictures/BlackButtonPressed.png) 0 40 0 40 stretch; }"
        "QPushButton:disabled { color: #8A8A8A; }");
    // The two privacy buttons and the four action buttons all get the same face.
    QList<QAbstractButton*> buttons = privacyButtonsArray();
    buttons << m_ui->passwordButton << m_ui->registerButton << m_ui->updatePostCodeButton
            << m_ui->logOutButton;
    for (QAbstractButton* button : buttons)
        button->setStyleSheet(face);
}

// The one list of editable fields: eventFilter is installed on each of them, and hideKeyboard
// takes focus from each.
QList<QLineEdit*> BirthdayViewController::textFields() const {
    return {m_ui->mobileField, m_ui->birthdayField, m_ui->postalCodeField, m_ui->passwordField,
            m_ui->updatePostalCodeField};
}

QList<QAbstractButton*> BirthdayViewController::privacyButtonsArray() const {
    return {m_ui->privacyButton, m_ui->registeredPrivacyButton};
}

// Keyboard observers exist only while the screen is visible and are removed again in
// viewWillDisappear. The introduction check runs on every appearance, but its stored flag lets it
// show only once.
void BirthdayViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, KeyboardWillShowNotification,
                       [this](const Notification& n) { keyboardWillShow(n); });
    center.addObserver(this, KeyboardWillHideNotification,
                       [this](const Notification& n) { keyboardWillHide(n); });
    checkAndShowAlertForFirstTime();
}

void BirthdayViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, KeyboardWillShowNotification);
    center.removeObserver(this, KeyboardWillHideNotification);
}

void BirthdayViewController::submitData(QAbstractButton* button) {
    hideKeyboard();
    // Checks run in a fixed order, and the first one that fails shows a single alert and stops the
    // submission.
    if (m_reachability->currentReachabilityStatus() == Reachability::NotReachable) {
        showError(tr("Applikasjonen trenger nettverksforbindelse for å fungere"));
        return;
    }
    const QString mobile = trimTabsAndSpaces(m_ui->mobileField->text());
    // The trimmed number is written back, so the field shows exactly what is checked, and
    // sendConfirmation later reads it from the field.
    m_ui->mobileField->setText(mobile);
    // At least eight characters: "+4791234567" passes, "1234567" is too short, and "9123 4567"
    // fails because its inner space stays.
    if (mobile.size() < 8 || !isValidPhoneNumber(mobile)) {
        showError(tr("Telefonnummer er ikke gyldig"));
        return;
    }
    const QString birthday = m_ui->birthdayField->text();
    if (birthday.isEmpty()) {
        showError(tr("Fødselsdato må registreres"));
        return;
    }
    // The picker stops at today, so this refuses any birth date that falls in the current year.
    if (dateInThisYear(QDate::fromString(birthday, dateFormat))) {
        showError(tr("Fødselsår kan ikke være iår."));
        return;
    }
    const QString postalCode = m_ui->postalCodeField->text();
    // A postal code is optional when registering, but one that is given must be four digits.
    if (!postalCode.isEmpty() && !isPostalCode(postalCode)) {
        showError(postalCodeRule());
        return;
    }

    if (button == m_ui->passwordButton) {
        DebugLog::write(QStringLiteral("request password"));
        // Waiting starts only when the server reports the request as sent. A false return leaves
        // the buttons as they were.
        if (RedireServer::sharedServer().registerUserWithMobile(mobile, birthday, postalCode))
            startWaitingFor(RequestTypeRegisterUser);
    } else if (button == m_ui->registerButton) {
        // The code the service sent must be typed in before the confirmation question is even
        // asked.
        if (m_ui->passwordField->text().isEmpty()) {
            showError(localizedString(QStringLiteral("member.code.missing")));
            return;
        }
        // Nothing is sent here: sendConfirmation runs only after "Ja, registrer" is pressed,
        // through alertViewClickedButtonAtIndex.
        auto* question = new AlertView(
            tr("Din bursdag: %1").arg(birthday),
            QStringLiteral(
                "Er du sikker på at du har oppgitt riktig informasjon? Den kan ikke endres i etterkant "
                "av registreringen. Har du registrert deg tidligere vil den første registrerte "
                "bursdagsdatoen gjelde."),
            this, cancelButtonTitle(), {tr("Ja, registrer")});
        question->setTag(ConfirmationQuestion);
        question->show();
    }
}

// Index 0 is the cancel button, so a cancelled question does nothing.
void BirthdayViewController::alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) {
    if (buttonIndex != 1)
        return;
    if (alertView->tag() == ConfirmationQuestion) {
        sendConfirmation();
    } else if (alertView->tag() == LogOutQuestion) {
        DebugLog::write(QStringLiteral("logout"));
        logOut();
    }
}

void BirthdayViewController::sendConfirmation() {
    DebugLog::write(QStringLiteral("register"));
    // Reads the fields again rather than reusing the values checked in submitData. The retry from
    // a failure alert also calls this directly, with no new checks and no question.
    if (RedireServer::sharedServer().completeRegistrationWithMobile(
            m_ui->mobileField->text(), m_ui->birthdayField->text(), m_ui->postalCodeField->text(),
            m_ui->passwordField->text()))
        startWaitingFor(RequestTypeRegisterUserConfirm);
}

// One request at a time: a second press on a slow service would send a second code and make the first
// one wrong.
void BirthdayViewController::startWaitingFor(int requestType) {
    // stopWaiting clears m_pendingRequest only. m_lastSentRequest stays until requestFailed clears
    // it, so a refusal announced after the answer still reaches this screen.
    m_pendingRequest = requestType;
    m_lastSentRequest = requestType;
    m_ui->loadingIndicator->startAnimating();
    enableButtons();
}

void BirthdayViewController::stopWaiting() {
    m_pendingRequest = noRequest;
    m_ui->loadingIndicator->stopAnimating();
    enableButtons();
}

void BirthdayViewController::requestFailed(const Notification& failure) {
    const int requestType = failedRequestType(failure);
    // The registration answer is announced before a refusal of it is, so the last request sent counts.
    if (requestType != m_lastSentRequest)
        return;
    // Cleared before the alert, so a second failure notice for the same request is ignored.
    m_lastSentRequest = noRequest;
    stopWaiting();
    switch (requestType) {
    // Each retry repeats its own step. A code request reruns submitData with all its checks, a
    // confirmation is resent without the question, and a postal code update is tried again.
    case RequestTypeRegisterUser:
        RequestFailureAlert::show(localizedString(QStringLiteral("member.register.failure.alertText")) +
                                      u' ' + failureAdvice(failure),
                                  this, [this] { submitData(m_ui->passwordButton); });
        break;
    case RequestTypeRegisterUserConfirm:
        RequestFailureAlert::show(localizedString(QStringLiteral("member.confirm.failure.alertText")) + u' ' +
                                      failureAdvice(failure),
                                  this, [this] { sendConfirmation(); });
        break;
    case RequestTypePostalCodeUpdate:
        RequestFailureAlert::show(localizedString(QStringLiteral("member.postalCode.failure.alertText")) +
                                      u' ' + failureAdvice(failure),
                                  this, [this] { updatePostCodeButtonAction(); });
        break;
    default:
        break;
    }
}

// The answer is handled in alertViewClickedButtonAtIndex under the LogOutQuestion tag.
void BirthdayViewController::logOutButtonAction() {
    auto* question = new AlertView(tr("Er du sikker på at du vil logge ut?"), QString(), this,
                                   cancelButtonTitle(), {tr("Ja, logg ut")});
    question->setTag(LogOutQuestion);
    question->show();
}

// After logging out, updateView shows the newcomer's form and the introduction alert is shown
// again, which sets its flag once more.
void BirthdayViewController::logOut() {
    hideKeyboard();
    RedireServer::sharedServer().logOut();
    updateView();
    showAlertForFirstTime();
}

// Unlike in the registration form, a postal code is required here.
void BirthdayViewController::updatePostCodeButtonAction() {
    hideKeyboard();
    const QString postalCode = m_ui->updatePostalCodeField->text();
    if (postalCode.isEmpty()) {
        showError(tr("Postnummer må fylles ut"));
        return;
    }
    // A code too long stays in the field as typed or pasted, so that the person sees what the rule is about.
    if (!isPostalCode(postalCode)) {
        showError(postalCodeRule());
        return;
    }
    // Kept so that redirePostalCodeUpdated can compare the saved code against it and tell
    // acceptance from refusal.
    m_requestedPostalCode = postalCode;
    if (RedireServer::sharedServer().updateUserPostalCode(postalCode))
        startWaitingFor(RequestTypePostalCodeUpdate);
}

void BirthdayViewController::showPrivacy() {
    hideKeyboard();
    auto* privacy = new PrivacyViewController;
    // The privacy screen opens over exactly the area this screen covers.
    privacy->view()->setGeometry(view()->geometry());
    presentViewController(privacy, true);
}

void BirthdayViewController::dismiss() {
    // The picker is slid away first, so it is not left open over the form when the screen comes
    // back.
    showDatePicker(false);
    dismissViewControllerAnimated(true);
}

void BirthdayViewController::dateChanged(const QDate& date) {
    // Written in dateFormat so that submitData can parse the field back into a date.
    m_ui->birthdayField->setText(date.toString(dateFormat));
    enableButtons();
}

void BirthdayViewController::doneSelectingDate() {
    // The highlighted date is the one picked, also when the person took it as offered without a tap.
    dateChanged(m_ui->datePicker->selectedDate());
    // A person on the keyboard goes on where the date was asked for.
    if (m_ui->datePickerView->isAncestorOf(QApplication::focusWidget()))
        m_ui->postalCodeField->setFocus(Qt::TabFocusReason);
    showDatePicker(false);
    enableButtons();
}

// A false return makes eventFilter swallow the press or focus change. For the birth date field the
// keyboard goes away, the picker comes up and focus moves to the calendar, so keyboard users can
// pick a day straight away.
bool BirthdayViewController::textFieldShouldBeginEditing(QLineEdit* field) {
    if (field != m_ui->birthdayField) {
        // The keyboard that comes up would cover the picker.
        showDatePicker(false);
        return true;
    }
    hideKeyboard();
    showDatePicker(true);
    m_ui->datePicker->setFocus(Qt::OtherFocusReason);
    return false;
}

void BirthdayViewController::textFieldShouldReturn(QLineEdit* field) {
    field->clearFocus();
    enableButtons();
}

bool BirthdayViewController::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    // A focus change counts as well as a press, so tabbing into the birth date field opens the
    // picker just as a tap does.
    const bool beginsEditing = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn;
    if (field && beginsEditing && !textFieldShouldBeginEditing(field))
        return true;
    return BaseViewController::eventFilter(watched, event);
}

void BirthdayViewController::updateView() {
    RedireServer& server = RedireServer::sharedServer();
    const QVariantMap record = memberRecord();
    // For a member, the record fills the labels, and every entry of both forms is emptied. The
    // close button is enabled here directly, because this branch returns before enableButtons
    // runs.
    if (server.isUserRegistered()) {
        m_ui->registeredScrollView->show();
        m_ui->unregisteredScrollView->hide();
        m_ui->birthLabel->setText(record.value(kDobKey).toString());
        m_ui->mobileLabel->setText(record.value(kPhoneKey).toString());
        m_ui->postalCodeLabel->setText(record.value(kPostCodeKey).toString());
        m_ui->updatePostalCodeField->clear();
        for (QLineEdit* field :
             {m_ui->mobileField, m_ui->postalCodeField, m_ui->birthdayField, m_ui->passwordField})
            field->clear();
        m_ui->dismissButton->setEnabled(true);
        return;
    }
    // A record held while the person is not yet registered fills the form in again, so the
    // confirmation goes out with the same data.
    if (server.dictUserInfo()) {
        m_ui->mobileField->setText(record.value(kPhoneKey).toString());
        m_ui->birthdayField->setText(record.value(kDobKey).toString());
        m_ui->postalCodeField->setText(record.value(kPostCodeKey).toString());
    }
    m_ui->registeredScrollView->hide();
    m_ui->unregisteredScrollView->show();
    enableButtons();
}

void BirthdayViewController::enableButtons() {
    // Every action button is disabled while a request is pending. Asking for a code also needs a
    // mobile number and a birth date, and confirming needs the code.
    const bool waiting = m_pendingRequest != noRequest;
    m_ui->passwordButton->setEnabled(!waiting && !m_ui->mobileField->text().isEmpty() &&
                                     !m_ui->birthdayField->text().isEmpty());
    m_ui->registerButton->setEnabled(!waiting && !m_ui->passwordField->text().isEmpty());
    m_ui->updatePostCodeButton->setEnabled(!waiting);
    // Closing is for members only: a newcomer must register first.
    m_ui->dismissButton->setEnabled(RedireServer::sharedServer().isUserRegistered());
}

void BirthdayViewController::showDatePicker(bool show) {
    m_datePickerShown = show;
    QWidget* panel = m_ui->datePickerView;
    KeyboardLayer::setOpen(panel, show);
    // The shown position is the view's bottom minus the panel's height, and the hidden position is
    // the bottom itself. For example, a 480-point view and a 260-point panel give 220 or 480.
    const int target = show ? height(view()) - height(panel) : height(view());
    // A slide still running is stopped, so two animations do not fight over the position.
    if (m_datePickerSlide)
        m_datePickerSlide->stop();
    // Checked after stopping, so a slide reversed halfway starts from where the panel is. A panel
    // already in place needs no animation.
    if (panel->y() == target)
        return;
    panel->raise();
    // The animation is parented to this controller and deletes itself when it stops.
    m_datePickerSlide = new QPropertyAnimation(panel, "pos", this);
    m_datePickerSlide->setDuration(datePickerSlideMs);
    m_datePickerSlide->setEndValue(QPoint(panel->x(), target));
    m_datePickerSlide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Taking focus from every field puts the keyboard away, whichever field had it.
void BirthdayViewController::hideKeyboard() {
    for (QLineEdit* field : textFields())
        field->clearFocus();
}

// Used for every error and plain notice: an alert with no title, no delegate and a single OK
// button.
void BirthdayViewController::showError(const QString& message) {
    (new AlertView(QString(), message, nullptr, okButtonTitle()))->show();
}

void BirthdayViewController::showAlertForFirstTime() {
    showError(tr("Få tilgang til blant annet unike tilbud, digitale lojalitetskort og "
                 "bursdagstilbud. Informasjonen som registreres gjør at du ikke mister dine "
                 "digitale stempler eller verdikuponger dersom du bytter telefon."));
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // The flag is stored and synchronised right away, so the introduction stays shown-once across
    // launches.
    defaults.setBool(true, kAlertAboutRegistrationAlreadyWasShownKey);
    defaults.synchronize();
}

void BirthdayViewController::checkAndShowAlertForFirstTime() {
    if (!UserDefaults::standardUserDefaults().boolForKey(kAlertAboutRegistrationAlreadyWasShownKey))
        showAlertForFirstTime();
}

void BirthdayViewController::redireRegistrationCodeSent(const Notification& notification) {
    stopWaiting();
    // The service's own message, when it sends one, is shown as it comes.
    if (!notification.object.isNull())
        showError(notification.object.toString());
    updateView();
}

void BirthdayViewController::redirePostalCodeUpdated() {
    stopWaiting();
    updateView();
    // The service client announces every answer alike; only a saved postal code means the service took it.
    const QString saved = UserDefaults::standardUserDefaults().stringForKey(kPostCodeKey);
    if (saved == m_requestedPostalCode) {
        showError(tr("Postnummer er oppdatert"));
        return;
    }
    // The label shows the code that is actually saved, not the one that was asked for.
    m_ui->postalCodeLabel->setText(saved);
    showError(localizedString(QStringLiteral("member.postalCode.refused.text")));
}

// Refreshes only the member labels. The forms and the buttons are left as they are.
void BirthdayViewController::redireGetUserInfo() {
    const QVariantMap record = memberRecord();
    m_ui->birthLabel->setText(record.value(kDobKey).toString());
    m_ui->postalCodeLabel->setText(record.value(kPostCodeKey).toString());
    m_ui->mobileLabel->setText(record.value(kPhoneKey).toString());
}

int BirthdayViewController::keyboardAnimationDurationForNotification(const Notification& notification) {
    // The duration arrives in seconds and is rounded to milliseconds; 0.25 gives 250.
    return qRound(notification.userInfo.value(KeyboardAnimationDurationUserInfoKey).toDouble() * 1000);
}

void BirthdayViewController::keyboardWillShow(const Notification& notification) {
    const QRect keyboard = notification.userInfo.value(KeyboardFrameBeginUserInfoKey).toRect();
    // The height left above the keyboard, using its starting frame. For example, a 480-point view,
    // a form starting at 64 and a 216-point keyboard leave 200.
    const int visible = height(view()) - y(m_ui->unregisteredScrollView) - keyboard.height();
    // The picker is hidden, since the keyboard takes its place at the bottom.
    showDatePicker(false);
    resizeScrollViews(visible, keyboardAnimationDurationForNotification(notification), [this] {
        // Runs only after the resize, so the scrolled offsets fit the smaller views.
        m_ui->unregisteredScrollView->verticalScrollBar()->setValue(y(m_ui->mobileField) - mobileFieldMargin);
        m_ui->registeredScrollView->verticalScrollBar()->setValue(registeredViewOffsetOverKeyboard);
    });
}

void BirthdayViewController::keyboardWillHide(const Notification& notification) {
    // The full height again, from the top of the forms down to the bottom edge.
    const int full = height(view()) - y(m_ui->unregisteredScrollView);
    resizeScrollViews(full, keyboardAnimationDurationForNotification(notification), [this] {
        m_ui->unregisteredScrollView->verticalScrollBar()->setValue(0);
        m_ui->registeredScrollView->verticalScrollBar()->setValue(0);
    });
}

void BirthdayViewController::resizeScrollViews(int newHeight, int durationMs,
                                               const std::function<void()>& then) {
    // The content can only scroll once the views have their new height.
    for (QScrollArea* scrollView : {m_ui->unregisteredScrollView, m_ui->registeredScrollView}) {
        // Both views animate over the keyboard's own duration. The callback is connected only to
        // the registered view's animation, so it runs once, and both animations, sharing one
        // duration, end together.
        auto* resize = new QPropertyAnimation(scrollView, "size", this);
        resize->setDuration(durationMs);
        resize->setEndValue(QSize(width(scrollView), newHeight));
        if (scrollView == m_ui->registeredScrollView)
            connect(resize, &QPropertyAnimation::finished, this, then);
        resize->start(QAbstractAnimation::DeleteWhenStopped);
    }
}
