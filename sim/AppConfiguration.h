#pragma once

#include <QByteArray>

class RedireSimulator;

// A configuration file for the app (korvo --config) that points it at the running simulated service.
QByteArray appConfigurationFor(const RedireSimulator& simulator);
