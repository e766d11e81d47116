#pragma once

#include "shared/navigation/router.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class ChatComposer;
class ChatMessageListHost;
class ChatModel;
class MessageActions;

/// One conversation: the header, a group's strips, the messages, and the bar below them.
class ChatPage : public AppScaffold {
public:
    explicit ChatPage(const QString& sessionId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildBottomBar();
    Path groupRoute(const char* path) const;
    /// In the side pane on the desktop, else as a page.
    Task<> openBeside(Path route, Payload extra = {});

    ChatModel* m_chat;
    MessageActions* m_actions;
    ChatComposer* m_composer;
    ChatMessageListHost* m_messageHost;
    bool m_wasShown = false;
};

RouteTable chatRoutes();

} // namespace ondrel
