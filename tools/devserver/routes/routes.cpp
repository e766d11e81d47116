/*
 * Expands the list of families twice, first to declare each function, then to call it.
 */
#include "devserver/routes/routes.h"

namespace ondrel::devserver {

#define FAMILY(add) void add(Server&);
#include "devserver/routes/families.inc"
#undef FAMILY

void addAllRoutes(Server& server)
{
#define FAMILY(add) add(server);
#include "devserver/routes/families.inc"
#undef FAMILY
}

} // namespace ondrel::devserver
