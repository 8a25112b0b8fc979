/*
 * Starts the simulated service only when the configuration asks for the built-in one, then points
 * the current configuration's SOAP endpoint and rating address at it.
 */
#include "app/BuiltInService.h"

#include "platform/core/Configuration.h"
#include "sim/EmbeddedRedireService.h"

std::unique_ptr<EmbeddedRedireService> startBuiltInServiceIfNeeded(QString* error) {
    Configuration configuration = Configuration::current();
    if (!configuration.usesBuiltInService())
        return nullptr;
    auto service = std::make_unique<EmbeddedRedireService>(
        SimulatorData::builtIn(), configuration.serviceNamespace, configuration.signingSecret);
    // Port 0 takes a free port; on failure the configuration stays as it was.
    if (!service->start(0, error))
        return nullptr;
    configuration.soapEndpoint = service->soapEndpoint();
    configuration.ratingBaseUrl = service->ratingBaseUrl();
    Configuration::setCurrent(configuration);
    return service;
}
