#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// The service's notices as cards, newest first. Opening it marks them read, here and on the server.
class ChatSystemPage : public AppScaffold {
public:
    ChatSystemPage();
};

} // namespace ondrel
