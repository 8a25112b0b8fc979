#pragma once

#include "push/Outbox.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

// Hands analytics events to the analytics endpoint: an events interface of parse-server's kind
// (POST <endpoint>/events/<name>), by default the push backend's own, reached with the push credentials.
namespace AnalyticsSender {

inline const QString ErrorDomain = QStringLiteral("Analytics");

// The configured analyticsUrl, else the push backend's address; empty when there is neither.
QUrl endpoint();

// An event's content: its name and what the endpoint stores of it.
QJsonObject event(const QString& name, const QJsonObject& fields);

// Sends one event of an outbox; the id goes with it, so that the endpoint stores a retry once.
void send(const QString& id, const QJsonObject& event, const Outbox::Result& result);

// How log lines name an event.
QString describe(const QJsonObject& event);

} // namespace AnalyticsSender
