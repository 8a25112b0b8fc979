#include "app/AnalyticsSender.h"

#include "platform/core/Configuration.h"
#include "push/PushBackend.h"

namespace {

const QString kName = QStringLiteral("event");
const QString kAt = QStringLiteral("at");

} // namespace

namespace AnalyticsSender {

QUrl endpoint() {
    const Configuration& configuration = Configuration::current();
    return configuration.analyticsUrl.isEmpty() ? configuration.pushServerUrl : configuration.analyticsUrl;
}

QJsonObject event(const QString& name, const QJsonObject& fields) {
    QJsonObject event = fields;
    event.insert(kName, name);
    return event;
}

// parse-server answers for its analytics adapter, which cannot choose the HTTP status: a stored event is
// told by {"stored": true}, a refusal for good by an error code and text; any other answer means the
// event was not stored and may be sent again.
void send(const QString& id, const QJsonObject& event, const Outbox::Result& result) {
    QUrl url = endpoint();
    if (url.isEmpty())
        return result(Outbox::Outcome::Retry, {ErrorDomain, 0, QStringLiteral("No analytics endpoint")});
    url.setPath(url.path() + QStringLiteral("/events/") + event.value(kName).toString());
    QJsonObject body = event;
    body.remove(kName);
    body.insert(QStringLiteral("eventId"), id);
    PushBackend::shared().sendTo(url, "POST", body, [result](const PushReply& reply) {
        if (!reply.succeeded())
            return result(reply.isTransient() ? Outbox::Outcome::Retry : Outbox::Outcome::Refused,
                          reply.error);
        if (reply.body.value(QStringLiteral("stored")).toBool())
            return result(Outbox::Outcome::Delivered, {});
        const QString refusal = reply.body.value(QStringLiteral("error")).toString();
        if (!refusal.isEmpty())
            return result(Outbox::Outcome::Refused,
                          {ErrorDomain, reply.body.value(QStringLiteral("code")).toInt(), refusal});
        result(Outbox::Outcome::Retry,
               {ErrorDomain, reply.httpStatus, QStringLiteral("The event was not stored")});
    });
}

QString describe(const QJsonObject& event) {
    return QStringLiteral("%1 of %2")
        .arg(event.value(kName).toString(),
             event.value(kAt).toObject().value(QStringLiteral("iso")).toString());
}

} // namespace AnalyticsSender
