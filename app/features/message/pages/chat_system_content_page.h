#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// One system notice in full: its text and pictures, or the web page that it links to.
class ChatSystemContentPage : public AppScaffold {
public:
    ChatSystemContentPage(const QString& id, const QString& title);

private:
    Task<> fetchContent(QString id);
};

} // namespace ondrel
