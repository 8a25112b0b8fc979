#pragma once

#include "platform/widgets/ApplicationDelegate.h"

#include <QPointer>
#include <QWidget>

// The shared application's delegate for one test: registered while it exists, online unless told
// otherwise, and recording what screens ask of it.
class TestAppDelegate : public ApplicationDelegate {
public:
    explicit TestAppDelegate(int connectionStatus = 1);
    ~TestAppDelegate() override;
    TestAppDelegate(const TestAppDelegate&) = delete;
    TestAppDelegate& operator=(const TestAppDelegate&) = delete;

    int connectionStatus() const override { return m_connectionStatus; }
    void setConnectionStatus(int status) { m_connectionStatus = status; }
    LocationCoordinate currentLocation() const override { return m_currentLocation; }
    void setCurrentLocation(const LocationCoordinate& location) override { m_currentLocation = location; }
    void showOfflineWarningInView(QWidget* view) override { m_offlineWarningView = view; }
    void removeOfflineWarning() override { m_offlineWarningView = nullptr; }
    void facebookAuthorize() override { ++m_facebookAuthorizations; }

    // The view the offline banner lies over; none while it is hidden.
    QWidget* offlineWarningView() const { return m_offlineWarningView; }
    int facebookAuthorizations() const { return m_facebookAuthorizations; }

private:
    int m_connectionStatus;
    LocationCoordinate m_currentLocation;
    QPointer<QWidget> m_offlineWarningView;
    int m_facebookAuthorizations = 0;
};
