#pragma once

#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/server.h"

namespace ondrel::test {

enum class Seed { Nothing, Accounts, Everything };

/// Starts this test's devserver on free ports and points the client's settings at it. It ends with the test.
devserver::Server& startDevserver(Seed seed = Seed::Accounts);

/// Puts a fresh session of the user into the secure store, as if an earlier run had signed in.
devserver::Tokens storeSession(devserver::Server& server, devserver::UserId user = devserver::demo::me);

} // namespace ondrel::test
