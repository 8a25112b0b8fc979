#pragma once

#include "platform/core/Error.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// This device's registration at the push backend: the installation id (the device identifier), the device
// token and the channel list. Kept in the documents directory so that the channels survive restarts, and
// saved to the backend in the background.
class PushInstallation : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool succeeded, const Error& error)>;

    // The installation of the current documents directory (another directory is another installation).
    static PushInstallation& currentInstallation();
    static inline const QString DeviceType = QStringLiteral("desktop");

    QString installationId() const;
    QString deviceToken() const { return m_deviceToken; }
    void setDeviceTokenFromData(const QByteArray& token);
    QStringList channels() const { return m_channels; }
    void setChannels(const QStringList& channels);

    // Sends the installation as it is now. Saves asked for while one is under way wait for it and then go
    // out as one, so that the backend always ends with the latest state.
    void saveInBackground(const Completion& completion = {});
    // Sets the badge the backend counts from to 0, however long it takes: the next push with a badge
    // increment then shows 1, not the pushes seen since the app was installed.
    static void resetBadgeEventually();

private:
    explicit PushInstallation(const QString& filePath);
    void storeLocally() const;
    void send();

    QString m_filePath;
    QString m_deviceToken;
    QStringList m_channels;
    bool m_sending = false;
    bool m_sendAgain = false;
    QList<Completion> m_waiting; // completions of the save under way
    QList<Completion> m_next;    // completions of the save that follows it
};
