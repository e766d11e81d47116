#pragma once

class QObject;

namespace ondrel {

/// Gives the router every feature's routes.
void registerRoutes();

/// Starts what must listen from the beginning, before any account is restored. Subscriptions end with `owner`.
void startFeatures(QObject* owner);

} // namespace ondrel
