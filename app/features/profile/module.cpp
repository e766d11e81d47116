/*
 * Registers the feature's route list under the module name profile.
 */
#include "features/profile/routes.h"

ONDREL_FEATURE_MODULE(profile, ondrel::profileRoutes)
