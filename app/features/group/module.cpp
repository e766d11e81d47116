#include "features/group/routes.h"

ONDREL_FEATURE_MODULE(group, ondrel::groupRoutes)
