#pragma once

#include <QStringList>

class QObject;

namespace ondrel {

/// A feature in a module of its own, with the paths of its routes.
struct FeatureModule {
    const char* name;
    QStringList paths;
};

/// Those of the features, in the order of `ONDREL_FEATURE_MODULES`. The build writes it from the modules' route tables.
const QList<FeatureModule>& featureModules();

/// Gives the router every feature's routes.
void registerRoutes();

/// Starts what must listen from the beginning, before any account is restored. Subscriptions end with `owner`.
void startFeatures(QObject* owner);

} // namespace ondrel
