/*
 * Carries events from the location services to one delegate. Positions and failures come from this
 * manager's own tracker. Changes of the person's answer come from the shared services, so every
 * manager hears them. Requests for access go through one app-wide question object, so several
 * managers asking at once open a single alert. The answer is written back to the shared services,
 * which announce it.
 */
#include "platform/maps/LocationManager.h"

#include "platform/core/StringTable.h"
#include "platform/widgets/AlertView.h"

namespace {

// The question to the person, asked once at a time however many screens want it; the answer holds for
// the whole app.
class AccessQuestion : public AlertViewDelegate {
public:
    void ask() {
        if (m_shown)
            return;
        // The flag stays set until a button is clicked, so further asks while the alert is open do
        // nothing.
        m_shown = true;
        // This object is the alert's delegate, which is why it is kept in a function-local static
        // that outlives the alert.
        auto* question = new AlertView(localizedString(QStringLiteral("location.permission.title")),
                                       localizedString(QStringLiteral("location.permission.message")), this,
                                       localizedString(QStringLiteral("location.permission.deny")),
                                       {localizedString(QStringLiteral("location.permission.allow"))});
        question->show();
    }

private:
    void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) override {
        Q_UNUSED(alertView);
        m_shown = false;
        // Index 0 is taken as the deny button; any other index grants access while the app is in
        // use.
        LocationServices::shared().setAuthorizationStatus(
            buttonIndex == 0 ? AuthorizationStatus::Denied : AuthorizationStatus::AuthorizedWhenInUse);
    }

    bool m_shown = false;
};

} // namespace

LocationManager::LocationManager(QObject* parent)
    : QObject(parent) {
    connect(&m_tracker, &PositionTracker::positionUpdated, this, [this](const LocationCoordinate& location) {
        // The position is stored before the delegate hears of it, so location() already returns it
        // inside the callback.
        m_location = location;
        // With no delegate set, the event is dropped.
        if (LocationManagerDelegate* delegate = m_delegate.get())
            delegate->locationManagerDidUpdateLocations(this, location);
    });
    connect(&m_tracker, &PositionTracker::failed, this, [this](const Error& error) {
        if (LocationManagerDelegate* delegate = m_delegate.get())
            delegate->locationManagerDidFailWithError(this, error);
    });
    // Each manager relays the shared change, including managers that never asked.
    connect(&LocationServices::shared(), &LocationServices::authorizationStatusChanged, this,
            [this](AuthorizationStatus status) {
                if (LocationManagerDelegate* delegate = m_delegate.get())
                    delegate->locationManagerDidChangeAuthorizationStatus(this, status);
            });
}

LocationManager::~LocationManager() = default;

AuthorizationStatus LocationManager::authorizationStatus() {
    return LocationServices::shared().authorizationStatus();
}

void LocationManager::showDisabledError() {
    // Returns at once for any status but Denied, so callers need not check first.
    if (authorizationStatus() != AuthorizationStatus::Denied)
        return;
    auto* alert = new AlertView(localizedString(QStringLiteral("location.accessDenied.title")),
                                localizedString(QStringLiteral("location.accessDenied.message")), nullptr,
                                localizedString(QStringLiteral("ok")));
    alert->show();
}

void LocationManager::requestWhenInUseAuthorization() {
    static AccessQuestion question;
    // Only NotDetermined leads to a question, which is why requestAuthorizationAgain resets the
    // status first.
    if (authorizationStatus() == AuthorizationStatus::NotDetermined)
        question.ask();
}

void LocationManager::requestAuthorizationAgain() {
    // Unless the status was already NotDetermined, the reset is announced, so delegates see
    // NotDetermined before the new answer.
    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::NotDetermined);
    requestWhenInUseAuthorization();
}

void LocationManager::startUpdatingLocation() {
    m_tracker.start();
}

void LocationManager::stopUpdatingLocation() {
    m_tracker.stop();
}
