/*
 * Hands transferRoutes to the feature module macro under the name transfer.
 */
#include "features/transfer/routes.h"

ONDREL_FEATURE_MODULE(transfer, ondrel::transferRoutes)
