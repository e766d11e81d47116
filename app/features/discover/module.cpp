/*
 * Registers the discover feature together with its table of routes.
 */
#include "features/discover/routes.h"

ONDREL_FEATURE_MODULE(discover, ondrel::discoverRoutes)
