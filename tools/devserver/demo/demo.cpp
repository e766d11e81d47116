#include "devserver/demo/demo.h"

namespace ondrel::devserver::demo {

void seedEverything(Server& server)
{
    seedAccounts(server);
}

} // namespace ondrel::devserver::demo
