#pragma once

#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/server.h"

namespace ondrel::test {

enum class Seed { Nothing, Accounts, Everything };

/// Starts this test's devserver on free ports and points the client's settings at it. It ends with the test. It keeps
/// its data in memory only, unless the test asks for a state file (`Server::keepIn`).
devserver::Server& startDevserver(Seed seed = Seed::Accounts);

/// Stops a devserver that keeps a state file, as a kill would, and starts it again at the same addresses: seeded as it
/// was, it carries on from that file. It stays the same object, but references into its states are gone.
void restartDevserver(devserver::Server& server);

/// Puts a fresh session of the user into the secure store, as if an earlier run had signed in.
devserver::Tokens storeSession(devserver::Server& server, devserver::UserId user = devserver::demo::me);

} // namespace ondrel::test
