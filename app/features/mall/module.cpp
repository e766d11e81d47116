#include "features/mall/routes.h"

ONDREL_FEATURE_MODULE(mall, ondrel::mallRoutes)
