/*
 * Registers settingsRoutes as the settings module through the macro below.
 */
#include "features/settings/routes.h"

ONDREL_FEATURE_MODULE(settings, ondrel::settingsRoutes)
