/*
 * Lists the address book's contacts, read once at construction, in a single list widget. The list
 * first shows people and then, once a person is chosen, that person's numbers. m_shownPerson tells
 * the two stages apart and routes each activation to selectPerson or selectPhoneNumber, each of
 * which asks the delegate. Cancel goes to the delegate or, without one, dismisses the picker.
 */
#include "platform/compose/PeoplePickerNavigationController.h"

#include "platform/core/StringTable.h"
#include "platform/widgets/SheetPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class SingleClickActivation : public QProxyStyle {
public:
    // Answers 1 for single-click activation and leaves every other hint to the base style, so one
    // click activates a row.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

PeoplePickerNavigationController::PeoplePickerNavigationController(QObject* parent)
    : ViewController(parent)
    , m_people(AddressBook::contacts()) {}

void PeoplePickerNavigationController::selectPerson(int index) {
    // An index outside the people list is ignored.
    if (index < 0 || index >= m_people.size())
        return;
    // A delegate answering false keeps the people list shown; with no delegate the picker goes on
    // to the numbers.
    if (m_delegate && !m_delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
                          this, m_people[index]))
        return;
    m_shownPerson = index;
    // Called before the view is loaded, this only records the person. The list is filled only when
    // it exists.
    if (!m_list)
        return;
    m_list->clear();
    const Contact& person = m_people[index];
    // A number without a label gets the "other" label. For example, numbers ["123", "456"] with
    // labels ["mobil"] show "mobil  123" and then the other label with "456".
    for (qsizetype i = 0; i < person.phoneNumbers.size(); ++i)
        m_list->addItem(QStringLiteral("%1  %2").arg(
            person.phoneLabels.value(i, localizedString(QStringLiteral("contacts.phone.other"))),
            person.phoneNumbers[i]));
}

void PeoplePickerNavigationController::selectPhoneNumber(int identifier) {
    // Does nothing until a person is shown, or when the identifier lies outside that person's
    // numbers.
    if (m_shownPerson < 0 || identifier < 0 || identifier >= m_people[m_shownPerson].phoneNumbers.size())
        return;
    const Contact person = m_people[m_shownPerson];
    // The delegate's answer is not used, because the picker takes no action of its own for a
    // chosen number.
    if (m_delegate)
        m_delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
            this, person, ContactProperty::Phone, identifier);
}

void PeoplePickerNavigationController::cancel() {
    if (m_delegate)
        m_delegate->peoplePickerNavigationControllerDidCancel(this);
    else
        dismissViewControllerAnimated(true);
}

QWidget* PeoplePickerNavigationController::loadView() {
    QWidget* view = ViewController::loadView();
    applySheetPalette(view);
    auto* layout = new QVBoxLayout(view);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(localizedString(QStringLiteral("contacts.title")), view);
    auto* cancelButton = new QPushButton(cancelButtonTitle(), view);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &PeoplePickerNavigationController::cancel);
    bar->addWidget(title, 1);
    bar->addWidget(cancelButton);
    layout->addLayout(bar);
    m_list = new QListWidget(view);
    m_list->setObjectName(QStringLiteral("peopleList"));
    // A phone's list chooses on one tap, whatever the desktop's style says; Enter chooses too.
    auto* oneClick = new SingleClickActivation;
    // QWidget::setStyle does not take ownership, so making the list the style's parent frees the
    // style with the list.
    oneClick->setParent(m_list);
    m_list->setStyle(oneClick);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        // The same row index means a person before one is chosen and a number afterwards.
        if (m_shownPerson < 0)
            selectPerson(row);
        else
            selectPhoneNumber(row);
    });
    layout->addWidget(m_list, 1);
    showPeople();
    return view;
}

void PeoplePickerNavigationController::showPeople() {
    m_list->clear();
    // A nameless contact shows its first number, or an empty row if it has none.
    for (const Contact& person : std::as_const(m_people))
        m_list->addItem(person.name.isEmpty() ? person.phoneNumbers.value(0) : person.name);
    if (m_people.isEmpty()) {
        auto* none = new QListWidgetItem(localizedString(QStringLiteral("contacts.none")));
        // With no flags the placeholder can't be selected or activated, so it never reaches
        // selectPerson.
        none->setFlags(Qt::NoItemFlags);
        m_list->addItem(none);
    }
}
