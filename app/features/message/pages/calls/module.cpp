/*
 * Registers `callRoutes` as the routes of the feature module `calls`.
 */
#include "features/message/pages/calls/routes.h"

ONDREL_FEATURE_MODULE(calls, ondrel::callRoutes)
