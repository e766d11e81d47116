/*
 * Puts a chat's page together from its model, actions, composer and message list, and carries
 * signals between them. The parts do not call each other for this: a sent message scrolls the list
 * down, and a press in the list closes the composer's panels. The bottom of the page shows one of
 * three bars, chosen again when the selection or the header changes. Side pages go through
 * openBeside, which reloads the session's data after them.
 */
#include "features/message/chat/chat_page.h"

#include "core/common/session_id_util.h"
#include "features/message/chat/chat_bars.h"
#include "features/message/chat/chat_composer.h"
#include "features/message/chat/chat_message_list_host.h"
#include "features/message/chat/chat_model.h"
#include "features/message/chat/message_actions.h"
#include "features/message/input/chat_multi_select_bar.h"
#include "shared/navigation/desktop_nested_navigator.h"
#include "shared/navigation/responsive_util.h"

namespace ondrel {

namespace {

constexpr ThemeColor chatBackground = colors::plainPage;

} // namespace

ChatPage::ChatPage(const QString& sessionId)
    : AppScaffold({.backgroundColor = chatBackground, .showTopBackground = true, .constrainOnDesktop = false}),
      m_chat(new ChatModel(sessionId)),
      m_actions(new MessageActions(m_chat, this)),
      m_composer(new ChatComposer(m_chat, this)),
      m_messageHost(new ChatMessageListHost(m_chat, m_actions))
{
    // This names the model's own member, so the callbacks below may go on using it after the
    // constructor has returned.
    const ChatHeaderData& header = m_chat->header;
    setAppBar(buildAppBar());
    setBody(Column{
        chatGroupNoticeBar(header, [&, this] { openBeside(groupRoute("/group_notice_list"), header->groupNotice); }),
        chatTopMessageBar(header, [&, this] { openBeside(groupRoute("/group_top_message"), header->topMessage); }),
        Expanded{m_messageHost}, buildBottomBar()});

    m_composer->sent.listen(this, [this] { m_messageHost->list().scrollToBottom(); });
    desktopLayoutProvider().listen(this, [this] { m_composer->closePanels(); });
    m_messageHost->list().pressed.listen(this, [this] { m_composer->closePanels(); });
    m_messageHost->avatarLongPressed.listen(this, [this](const QString& id) { m_composer->onAvatarLongPress(id); });
    // A call record tells only whether it was video; startCall takes the mode as text, as it does
    // from the app bar.
    m_messageHost->callBackAsked.listen(this, [this](bool video) { m_composer->startCall(video ? "video" : "voice"); });

    // Children end in the order in which they came, and these must outlast the widgets that call them.
    for (QObject* part : std::initializer_list<QObject*>{m_composer, m_actions, m_chat})
        part->setParent(this);
}

// The exchange is false only on the first show, so showing the page again leaves the focus where
// it is.
void ChatPage::showEvent(QShowEvent* event)
{
    AppScaffold::showEvent(event);
    // A chat is there to be typed in, also where it opens in a pane that hands out no focus of its own.
    if (!std::exchange(m_wasShown, true))
        m_composer->bar()->setFocus();
}

QWidget* ChatPage::buildAppBar()
{
    const QString peerId = SessionIdUtil::peerIdOf(m_chat->sessionId, currentUserId());
    const Path settings =
        m_chat->header->isGroup ? groupRoute("/group_settings") : Path("/chat_settings").with("friendId", peerId);
    return chatPageAppBar(m_chat->header, peerId,
                          {.onCall = [this](const QString& mode) { m_composer->startCall(mode); },
                           .onMore = peerId == u"1" ? Action() : [=, this] { openBeside(settings); }});
}

QWidget* ChatPage::buildBottomBar()
{
    auto* selectBar = new ChatMultiSelectBar({.onCancel = [this] { m_chat->selectedMessages.set({}); },
                                              .onForward = [this] { m_actions->showForwardOptionsBottomSheet(); },
                                              .onFavorite = [this] { m_actions->collectSelected(); },
                                              .onDelete = [this] { m_actions->deleteSelected(); }});
    QWidget* mutedBar = chatMutedBar(m_chat->header);
    QWidget* bars = Column{selectBar, mutedBar, m_composer->bar()}.toWidget();
    // A selection comes before a mute, and a mute before the composer. With 2 messages selected in
    // a muted chat the select bar shows a count of 2; clearing the selection brings back the muted
    // bar, and an empty muted reason the composer. Cancel therefore only has to empty the
    // selection.
    const auto choose = [=, this] {
        const int selected = int(m_chat->selectedMessages->size());
        QWidget* shown = selected > 0                              ? selectBar
                         : m_chat->header->mutedReason().isEmpty() ? m_composer->bar()
                                                                   : mutedBar;
        selectBar->setSelectedCount(selected);
        for (QWidget* bar : std::initializer_list<QWidget*>{selectBar, mutedBar, m_composer->bar()})
            bar->setVisible(bar == shown);
        // The panels belong to the composer, so they must not stay open once its bar is hidden.
        if (shown != m_composer->bar())
            m_composer->closePanels();
    };
    m_chat->selectedMessages.listen(this, choose);
    m_chat->header.watch(this, choose);
    return bars;
}

Path ChatPage::groupRoute(const char* path) const
{
    return Path(path).with("groupId", SessionIdUtil::groupIdOf(m_chat->sessionId));
}

// Route and payload are taken by value because the coroutine goes on after the caller's own have
// gone. The drawer takes three tenths of the window within its bounds: a width of 1000 gives 300,
// raised to 360; 1400 gives 420; 2000 gives 600, cut to 480.
Task<> ChatPage::openBeside(Path route, Payload extra)
{
    // The pages beside a chat are laid out for a phone's width; narrower, a group's name and its badges do not fit.
    if (ResponsiveUtil::isDesktop())
        co_await openEndDrawer(new DesktopNestedNavigator(route), std::clamp(window()->width() * 3 / 10, 360, 480));
    else
        co_await routerProvider().push(route, extra);
    // Both branches are awaited first, so a change made on the page, such as to the notice or the
    // members, is picked up here.
    m_chat->loadSessionData();
}

RouteTable chatRoutes()
{
    return {{"/chat", [](const RouteRequest& request) {
                 return new ChatPage(
                     resolveSessionId(request.query.first("id", "sessionId").text("1"), currentUserId()));
             }}};
}

} // namespace ondrel
