#include "features/discover/pages/orbiel_routes.h"

ONDREL_FEATURE_MODULE(discover, ondrel::orbielRoutes)
