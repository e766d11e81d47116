/*
 * Hands contactRoutes to the feature-module macro under the name contacts.
 */
#include "features/contacts/routes.h"

ONDREL_FEATURE_MODULE(contacts, ondrel::contactRoutes)
