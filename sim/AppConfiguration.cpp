/*
 * Writes the simulator's SOAP endpoint, rating base URL, service namespace and signing secret as
 * one indented JSON object, with each URL written as its text form.
 */
#include "sim/AppConfiguration.h"

#include "sim/RedireSimulator.h"

#include <QJsonDocument>
#include <QJsonObject>

QByteArray appConfigurationFor(const RedireSimulator& simulator) {
    const QJsonObject configuration{{QStringLiteral("soapEndpoint"), simulator.soapEndpoint().toString()},
                                    {QStringLiteral("ratingBaseUrl"), simulator.ratingBaseUrl().toString()},
                                    {QStringLiteral("serviceNamespace"), simulator.serviceNamespace()},
                                    {QStringLiteral("signingSecret"), simulator.signingSecret()}};
    return QJsonDocument(configuration).toJson(QJsonDocument::Indented);
}
