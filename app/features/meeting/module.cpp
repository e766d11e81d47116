#include "features/meeting/routes.h"

ONDREL_FEATURE_MODULE(meeting, ondrel::meetingRoutes)
