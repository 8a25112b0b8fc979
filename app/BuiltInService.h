#pragma once

#include <QString>

#include <memory>

class EmbeddedRedireService;

// With no service configured the app brings its own: the simulated service on a free loopback port, on a
// thread of its own so that its delays never hold up the screens. The current configuration then points at
// it. Null when a service is configured, or when it did not start (with the reason in *error).
std::unique_ptr<EmbeddedRedireService> startBuiltInServiceIfNeeded(QString* error);
