/*
 * Turns what the input bar asks for into sends through ChatSender, and keeps the bar in step with
 * the chat's quote, mentions and open panels. barActions leads from the bar to the methods here,
 * while the listeners set up in the constructor lead from the state back to the bar. Text, voice,
 * files, stickers and contact cards go out through send, which announces the message and reports a
 * failure. Choices that need another page or dialog await openChooser, which closes the panels
 * first.
 */
#include "features/message/chat/chat_composer.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "features/message/chat/chat_draft.h"
#include "features/message/chat/chat_model.h"
#include "features/message/chat/quote_preview.h"
#include "features/message/input/chat_at_selector_dialog.h"
#include "services/message/chat_sender.h"
#include "services/message/message_content.h"
#include "services/message/message_rules.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/calls/call_entry.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

// The toast in pickImages spells this number out, so the two must change together.
constexpr int mostPictures = 9;

} // namespace

// barActions runs here before m_bar has a value. That works because its callbacks read m_bar when
// they are called, not when they are made; using m_bar directly in barActions would read an unset
// pointer.
ChatComposer::ChatComposer(ChatModel* chat, QWidget* page)
    : m_chat(chat), m_page(page), m_bar(new ChatInputBar(chat->header->isGroup, barActions()))
{
    // The draft is a child of this object, and its destructor stores text that is still waiting
    // for the typing pause.
    new ChatDraft(chat->sessionId, &m_bar->field(), this);
    m_panels.listen(this, [this](InputPanels panels) { m_bar->setPanels(panels); });
    chat->quotedMessage.listen(this, [this](const std::optional<MessageEntity>& quoted) { showQuote(quoted); });
    chat->mentionedUserIds.listen(this, [this](const QStringList& ids) { m_bar->setHasMentions(!ids.isEmpty()); });
    // The sender is shared between chats, so this hears of other sessions' texts as well;
    // keepUnstored sorts them out.
    ChatSender::instance().notStored.listen(
        this, [this](const QString& sessionId, const QString& text) { keepUnstored(sessionId, text); });
    chat->header.watch(this, [this](const ChatHeader& header) {
        m_bar->setHintText(header.isGroupAllMuted && header.leadsGroup() ? "全员禁言中，您可发言..." : "");
    });
}

InputBarActions ChatComposer::barActions()
{
    // Opening one of the three closes the others, except that a panel leaves the voice mode as it is.
    const auto opener = [this](bool InputPanels::* which) {
        // `which` is a pointer to a member, copied into the callback, so the same code serves the
        // three flags.
        return [=, this](bool open) {
            m_panels.update([&](InputPanels& panels) {
                // The fresh value resets the flags it does not name. With attachments open,
                // opening the emoji panel first drops the attachment flag and then sets the emoji
                // one. Closing skips this and clears just its own flag.
                if (open)
                    panels = {.isVoiceMode = panels.isVoiceMode};
                panels.*which = open;
            });
        };
    };
    return {.onSend = [this] { sendMessage(); },
            .onSendImage = [this](const QString& path) { sendFile(path, false); },
            .onSendVoice =
                [this](const QString& path, int seconds) {
                    send(ChatSender::instance().sendVoiceMessage(m_chat->sessionId, path, seconds));
                },
            .onAttachmentAction = [this](const QString& action) { handleAttachmentAction(action); },
            .onAttachmentOpenChanged = opener(&InputPanels::isAttachmentOpen),
            .onEmojiOpenChanged = opener(&InputPanels::isEmojiOpen),
            .onVoiceModeChanged = opener(&InputPanels::isVoiceMode),
            .onCancelQuote = [this] { m_chat->quotedMessage.set({}); },
            .onEmoji = [this](const QString& emoji) { m_bar->field().insert(emoji); },
            .onSticker = [this](const Json& sticker) { onSelectSticker(sticker); },
            .onAtTriggered =
                [this] {
                    // The running task marks an open selector, so a further "@" typed meanwhile
                    // does not open a second dialog.
                    if (m_chat->header->isGroup && !m_atSelector.isRunning())
                        m_atSelector = openAtSelector();
                }};
}

void ChatComposer::closePanels()
{
    m_panels.set({.isVoiceMode = m_panels->isVoiceMode});
}

// Runs on each change of the quoted message. Clearing the quote leaves the focus alone; setting
// one moves it to the bar, ready for the reply.
void ChatComposer::showQuote(const std::optional<MessageEntity>& quoted)
{
    if (!quoted)
        return m_bar->setQuote({});
    const QString media = QuotePreview::getQuoteMediaUrl(*quoted).value_or(QString());
    m_bar->setQuote({m_chat->items.authorOf(*quoted), QuotePreview::getQuoteText(*quoted),
                     mediaAddress(MessageRules::plainChatMessage(*quoted), media)});
    m_bar->setFocus();
}

Task<> ChatComposer::sendMessage()
{
    // Each Enter is a message of its own at once; the sender keeps their order while earlier ones await replies.
    ChatSender::TextDraft draft{.text = m_bar->field().text().trimmed(), .quotedMessage = m_chat->quotedMessage.get()};
    // Returning before anything is cleared keeps the quote and the mentions when Enter is pressed
    // on blank text.
    if (draft.text.isEmpty())
        co_return;
    // A member who was chosen and then deleted from the text is not mentioned.
    for (const QString& id : m_chat->mentionedUserIds.get())
        if (draft.text.contains("@" + m_chat->members.mentionName(id)) || draft.text.contains("@用户 " + id))
            draft.mentionedUserIds.append(id);
    // The author's name is looked up now, as the quote is dropped from the chat a few lines below.
    if (draft.quotedMessage)
        draft.quotedSenderName = m_chat->items.authorOf(*draft.quotedMessage);
    // The draft holds its own copies, so the bar can be emptied before the await. Clearing after
    // it would wipe what the user typed while the send was under way.
    m_bar->field().clear();
    m_chat->quotedMessage.set({});
    m_chat->mentionedUserIds.set({});
    co_await send(ChatSender::instance().sendMessage(m_chat->sessionId, draft));
}

void ChatComposer::keepUnstored(const QString& sessionId, const QString& text)
{
    // Nothing was stored or sent, so the text goes back to the field rather than be lost; after what is there, as
    // several lost texts come back in the order in which they were written.
    if (sessionId != m_chat->sessionId)
        return;
    // With "b" in the field and "a" lost, the field becomes "a" under "b", on a new line. A field
    // of blanks is simply replaced.
    MessageField& field = m_bar->field();
    const QString present = field.text();
    field.setText(present.trimmed().isEmpty() ? text : present + "\n" + text);
}

// Takes a send whose result is an error text, where empty means success.
Task<> ChatComposer::send(Task<QString> sending)
{
    // Published before the outcome is known, so listeners hear of a send that may still fail.
    sent.publish();
    if (const QString failure = co_await sending; !failure.isEmpty())
        ToastUtil::show(failure);
}

Task<> ChatComposer::sendFile(const QString& path, bool isVideo)
{
    ChatSender& sender = ChatSender::instance();
    return send(isVideo ? sender.sendVideoMessage(m_chat->sessionId, path)
                        : sender.sendImageMessage(m_chat->sessionId, path));
}

void ChatComposer::onSelectSticker(const Json& sticker)
{
    if (ResponsiveUtil::isDesktop())
        closePanels();
    send(ChatSender::instance().sendSticker(m_chat->sessionId, sticker));
}

void ChatComposer::onAvatarLongPress(const QString& userId)
{
    if (!m_chat->header->isGroup || userId == currentUserId())
        return;
    // A second long press on the same person inserts the name again but does not list the id
    // twice.
    if (!m_chat->mentionedUserIds->contains(userId))
        m_chat->mentionedUserIds.update([&](QStringList& ids) { ids.append(userId); });
    // The text must use mentionName, because sendMessage looks for that very form to decide
    // whether the mention still stands.
    m_bar->field().insert("@" + m_chat->members.mentionName(userId) + " ");
    m_bar->setFocus();
}

Task<> ChatComposer::openAtSelector()
{
    const auto members = co_await orElse(
        db().read(store::getGroupMembers, currentUserId(), SessionIdUtil::groupIdOf(m_chat->sessionId)));
    const auto chosen = co_await ChatAtSelectorDialog::show(m_page, members, m_chat->mentionedUserIds.get(),
                                                            m_chat->header->leadsGroup());
    // No value means the dialog was left without a choice, and the earlier mentions stay. An empty
    // list is a choice and clears them.
    if (!chosen)
        co_return;
    // Replaces the list rather than adding to it; the dialog was given the ids mentioned so far.
    m_chat->mentionedUserIds.set(*chosen);
    QString mentions;
    for (const QString& id : *chosen)
        mentions += "@" + m_chat->members.mentionName(id) + " ";
    m_bar->field().insertMention(mentions);
}

void ChatComposer::handleAttachmentAction(const QString& action)
{
    if (action == u"image") {
        pickImages();
    } else if (action == u"video") {
        pickVideo();
    } else if (action == u"camera") {
        capture();
    } else if (action == u"card") {
        sendUserCard();
    } else if (action == u"voice_call" || action == u"video_call") {
        // Both call actions lead to the same sheet, where the user picks the kind of call.
        offerCall();
    } else if (action == u"favorite") {
        openChooser(Path("/favorites").with("targetSessionId", m_chat->sessionId), {500, 650});
    } else if (action == u"ondrel_meeting") {
        closePanels();
        routerProvider().push(Path("/ondrel_meeting"));
    } else if (action == u"red_packet" || action == u"transfer") {
        closePanels();
        ToastUtil::show("暂未开放");
    } else {
        ToastUtil::show("功能处理中...");
    }
}

void ChatComposer::offerCall()
{
    if (refusesSecondCall())
        return;
    // A group has no private call, so it takes the meeting branch, which also closes the panels.
    if (m_chat->header->isGroup)
        return handleAttachmentAction("ondrel_meeting");
    closePanels();
    showActionSheet(
        m_page,
        {{.label = "视频通话", .icon = "videocam", .onTap = [this] { startCall("video"); }, .tint = colors::primary},
         {.label = "语音通话", .icon = "call", .onTap = [this] { startCall("voice"); }, .tint = colors::success}});
}

// The account's state is checked here, at the moment of the call, so that each way into a call
// meets the same test. A `userStatus` of 1 is a closed account, as ChatHeaderData::showPeer sets
// it.
void ChatComposer::startCall(const QString& mode)
{
    if (m_chat->header->isBanned)
        ToastUtil::show("该用户已被封禁，无法通话");
    else if (m_chat->header->userStatus == 1)
        ToastUtil::show("该用户已注销，无法通话");
    else
        startPrivateCall(mode, m_chat->sessionId, SessionIdUtil::peerIdOf(m_chat->sessionId, currentUserId()));
}

Task<> ChatComposer::pickImages()
{
    const QStringList paths = co_await FilePicker::open(FilePicker::Kind::Image, true);
    // Too many pictures do not cancel the choice: of 12, the first 9 are sent, each as a message
    // of its own, and the toast explains the rest.
    if (paths.size() > mostPictures)
        ToastUtil::show("最多只能选择9张图片");
    for (const QString& path : paths.mid(0, mostPictures))
        sendFile(path, false);
}

Task<> ChatComposer::pickVideo()
{
    for (const QString& path : co_await FilePicker::open(FilePicker::Kind::Video))
        sendFile(path, true);
}

Task<> ChatComposer::capture()
{
    if (callInProgressProvider().get())
        co_return ToastUtil::show("通话过程中不能使用拍摄功能");
    const Json taken = (co_await openChooser(Path("/camera_capture"), {720, 560})).json();
    // An empty path means nothing was taken. A type other than "video" goes out as an image.
    if (!taken["path"].text().isEmpty())
        sendFile(taken["path"].text(), taken["type"].text() == u"video");
}

Task<> ChatComposer::sendUserCard()
{
    // The header stores a permission while forbids takes a restriction, hence the negation.
    if (m_chat->header->forbids(!m_chat->header->isAllowShareCard))
        co_return ToastUtil::show("群主已禁止普通成员分享名片");
    if (const auto contact = (co_await openChooser(Path("/friend_selector"), {450, 600})).as<FriendEntity>())
        send(ChatSender::instance().sendUserCard(m_chat->sessionId, *contact));
}

// Off the desktop the route is pushed as a page and `dialogSize` is not used. Either way the
// caller awaits a Payload and reads its choice from it.
Task<Payload> ChatComposer::openChooser(const Path& route, QSize dialogSize)
{
    closePanels();
    if (!ResponsiveUtil::isDesktop())
        return routerProvider().push(route);
    // Width and height are limited separately to leave 80 pixels of the window: in one of 700 by
    // 800, a wish for 720 by 560 becomes 620 by 560.
    return showModal(m_page, getPageForRoute(route),
                     {.size = dialogSize.boundedTo(m_page->window()->size() - QSize(80, 80)),
                      .radius = 12,
                      .barrier = colors::black.faded(0.55)});
}

} // namespace ondrel
