/*
 * Keeps one active login session for the process, creating an empty one on demand. Opening a
 * session succeeds or fails at once, depending on whether the configuration holds an application
 * id.
 */
#include "platform/compose/FacebookSession.h"

#include "platform/core/Configuration.h"

#include <QPointer>

namespace {
// Because this is a QPointer, a session deleted elsewhere reads as null here, and activeSession
// then creates a new one.
QPointer<FacebookSession>& active() {
    static QPointer<FacebookSession> session;
    return session;
}
} // namespace

FacebookSession* FacebookSession::activeSession() {
    if (!active())
        active() = new FacebookSession({});
    return active();
}

void FacebookSession::setActiveSession(FacebookSession* session) {
    // The old session is deleted later, unless the same session is being set again.
    if (active() && active() != session)
        active()->deleteLater();
    active() = session;
}

FacebookSession::FacebookSession(const QStringList& permissions, QObject* parent)
    : QObject(parent)
    , m_permissions(permissions) {}

QString FacebookSession::applicationId() const {
    return Configuration::current().facebookAppId;
}

void FacebookSession::close() {
    m_state = Closed;
}

void FacebookSession::closeAndClearTokenInformation() {
    m_state = Closed;
}

void FacebookSession::openWithCompletion(const std::function<void(FacebookSession*, State)>& completion) {
    // The completion runs synchronously, before openWithCompletion returns.
    m_state = Configuration::current().facebookAppId.isEmpty() ? ClosedLoginFailed : Open;
    if (completion)
        completion(this, m_state);
}
