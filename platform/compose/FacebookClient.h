#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class FacebookClientDelegate {
public:
    virtual ~FacebookClientDelegate() = default;
    virtual void fbDidLogin(const QString& accessToken, const QDateTime& expirationDate) = 0;
    virtual void fbDidExtendToken(const QString& accessToken, const QDateTime& expiresAt) = 0;
    virtual void fbDidLogout() = 0;
    virtual void fbDidNotLogin(bool cancelled) = 0;
    virtual void fbSessionInvalidated() = 0;
};

class FacebookDialogDelegate {
public:
    virtual ~FacebookDialogDelegate() = default;
    // The address the dialog finished on: it names the post when one was made.
    virtual void dialogCompleteWithUrl(const QUrl& url) = 0;
};

// Stand-in for the social network's older client, used for sharing on systems before 6.0: the application
// id, the login's token, and the network's web dialogs. A dialog is the network's own web page; the
// application tells the client how to show one (its in-app web page), and without that the page goes to
// the desktop's browser, from where no completion comes back.
class FacebookClient : public QObject {
    Q_OBJECT
public:
    // Shows the dialog's address and calls finished with the address the page is sent back to.
    using DialogPresenter = std::function<void(const QUrl& address, const QUrl& redirect,
                                               const std::function<void(const QUrl&)>& finished)>;

    FacebookClient(const QString& applicationId, FacebookClientDelegate* delegate, QObject* parent = nullptr)
        : QObject(parent)
        , m_applicationId(applicationId)
        , m_delegate(delegate) {}

    QString applicationId() const { return m_applicationId; }
    FacebookClientDelegate* delegate() const { return m_delegate; }
    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString& token) { m_accessToken = token; }
    QDateTime expirationDate() const { return m_expirationDate; }
    void setExpirationDate(const QDateTime& date) { m_expirationDate = date; }

    // The address the network sends a finished dialog back to.
    static QUrl redirectUrl();
    // The dialog's page: the configured dialog address, the action, and the parameters with the
    // application id and the token.
    QUrl dialogUrl(const QString& action, const QVariantMap& parameters) const;
    void dialog(const QString& action, const QVariantMap& parameters, FacebookDialogDelegate* delegate);
    static void setDialogPresenter(DialogPresenter presenter);

private:
    QString m_applicationId;
    FacebookClientDelegate* m_delegate;
    QString m_accessToken;
    QDateTime m_expirationDate;
};
