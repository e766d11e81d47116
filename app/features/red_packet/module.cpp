#include "features/red_packet/routes.h"

ONDREL_FEATURE_MODULE(red_packet, ondrel::redPacketRoutes)
