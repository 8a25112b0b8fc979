#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

// The push backend that scripts/push-backend started for this build tree, reached with its master key to
// set up and read back what the app cannot: "Push" objects, their counters, installations, pushes sent.
class PushTestBackend {
public:
    // Reads the backend's address and keys; isRunning() says whether it answers.
    PushTestBackend();

    bool isRunning() const { return m_running; }
    // Why the push tests cannot run, naming how to start the backend.
    QString missingMessage() const;
    // Whether a missing backend fails the test instead of skipping it (CI, scripts/test).
    static bool isRequired();

    // Points the app's configuration and push client at this backend.
    void configureApp() const;
    QUrl serverUrl() const { return m_serverUrl; }

    // A new "Push" object; its id, or an empty text on failure.
    QString createPush() const;
    // A field of a "Push" object; -1 when it cannot be read.
    int counter(const QString& pushId, const QString& field) const;
    // The installation with this id as the backend holds it; empty when there is none.
    QJsonObject installation(const QString& installationId) const;
    // The analytics events the backend stores for this installation, oldest first.
    QJsonArray analyticsEvents(const QString& installationId) const;
    // Hands a payload to the installation with this device token, as the backend does for each push.
    bool deliver(const QString& deviceToken, const QJsonObject& payload) const;
    // The folder the script keeps the backend in.
    QString directory() const;

private:
    QJsonObject request(const QByteArray& method, const QString& path, const QJsonObject& body = {}) const;

    QString m_infoPath;
    QUrl m_serverUrl;
    QString m_applicationId;
    QString m_clientKey;
    QString m_masterKey;
    bool m_running = false;
};

// Skips the test when the backend is not running, or fails it where it must run.
#define REQUIRE_PUSH_BACKEND(backend)                                                                        \
    do {                                                                                                     \
        if (!(backend).isRunning()) {                                                                        \
            if (PushTestBackend::isRequired())                                                               \
                QFAIL(qPrintable((backend).missingMessage()));                                               \
            QSKIP(qPrintable((backend).missingMessage()));                                                   \
        }                                                                                                    \
    } while (false)
