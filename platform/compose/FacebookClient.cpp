/*
 * Builds the addresses of the social network's web dialogs and shows them through one presenter
 * shared by the whole process. When no presenter is installed, the address is handed to the
 * desktop's browser instead, and the delegate never hears back.
 */
#include "platform/compose/FacebookClient.h"

#include "platform/compose/HandOver.h"
#include "platform/core/Configuration.h"
#include "platform/core/WeakDelegate.h"

#include <QUrlQuery>

namespace {
// This function-local static is the one presenter for every client. It stays empty until
// setDialogPresenter is called.
FacebookClient::DialogPresenter& presenter() {
    static FacebookClient::DialogPresenter installed;
    return installed;
}
} // namespace

// The network's own landing page for desktop applications: a real page, so that a web view arrives there.
QUrl FacebookClient::redirectUrl() {
    return QUrl(QStringLiteral("https://www.facebook.com/connect/login_success.html"));
}

QUrl FacebookClient::dialogUrl(const QString& action, const QVariantMap& parameters) const {
    // The action is resolved against the configured base. A base ending in '/' gets the action
    // appended, and any other base has its last path segment replaced.
    QUrl address = Configuration::current().facebookDialogUrl.resolved(QUrl(action));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app_id"), m_applicationId);
    query.addQueryItem(QStringLiteral("display"), QStringLiteral("popup"));
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUrl().toString());
    if (!m_accessToken.isEmpty())
        query.addQueryItem(QStringLiteral("access_token"), m_accessToken);
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        // A caller's "app_id" is skipped so that the client's own id always wins.
        if (it.key() != QLatin1String("app_id"))
            query.addQueryItem(it.key(), QString::fromUtf8(QUrl::toPercentEncoding(it.value().toString())));
    }
    address.setQuery(query);
    return address;
}

void FacebookClient::dialog(const QString& action, const QVariantMap& parameters,
                            FacebookDialogDelegate* delegate) {
    const QUrl address = dialogUrl(action, parameters);
    if (!presenter()) {
        handOver(address, this, webPageCopy(address));
        return;
    }
    // The delegate is fetched through told only when the page finishes, and nothing is called if
    // none is returned.
    const WeakDelegate<FacebookDialogDelegate> told(delegate);
    presenter()(address, redirectUrl(), [told](const QUrl& finishedOn) {
        if (FacebookDialogDelegate* current = told.get())
            current->dialogCompleteWithUrl(finishedOn);
    });
}

void FacebookClient::setDialogPresenter(DialogPresenter installed) {
    presenter() = std::move(installed);
}
