#pragma once

#include <QStringList>

class QObject;

namespace ondrel {

/// A feature in a module of its own, with the paths of its routes.
struct FeatureModule {
    const char* name;
    QStringList paths;
};

/// Those of the features.
const QList<FeatureModule>& featureModules();

/// Gives the router every feature's routes.
void registerRoutes();

/// Starts what must listen from the beginning, before any account is restored. Subscriptions end with `owner`.
void startFeatures(QObject* owner);

} // namespace ondrel
