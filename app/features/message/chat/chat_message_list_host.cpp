/*
 * Feeds one chat's message stream to the list that draws it, with an error or empty notice when
 * there is nothing to draw. A batch goes through showStream, which may first ask the stream for a
 * longer window, and showMessages, which notes its keys before the list gets it. The list calls
 * back for the inputs and actions of its rows; a change of header, members, quotes, selection or
 * profile makes it ask again. Taps on quotes and images search the list's own messages, newest
 * first.
 */
#include "features/message/chat/chat_message_list_host.h"

#include "features/message/chat/chat_model.h"
#include "features/message/chat/message_actions.h"
#include "features/message/emoji/festive_effects.h"
#include "features/message/pages/photo_viewer_page.h"
#include "services/images/image_url.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/message/message_content.h"
#include "services/message/message_order.h"
#include "services/message/message_rules.h"
#include "services/message/session_memory_manager.h"
#include "services/sync/sync_service.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/toast_util.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

namespace {

// The text search spares parsing JSON that cannot match; the parsed field then decides, as a
// search for 12 also hits 123. An empty id is found in any text, so callers must rule it out.
std::optional<int> indexOfQuoted(const QList<MessageEntity>& messages, const QString& id)
{
    const auto found = std::ranges::find_if(messages, [&](const MessageEntity& message) {
        return message.messageId == id || (message.extraJson && message.extraJson->contains(id) &&
                                           Json::parse(*message.extraJson).first("id", "messageId").text() == id);
    });
    return found == messages.end() ? std::nullopt : std::optional(int(found - messages.begin()));
}

} // namespace

ChatMessageListHost::ChatMessageListHost(ChatModel* chat, MessageActions* actions)
    : m_chat(chat),
      m_actions(actions),
      m_list(new ChatMessageList({[this](const MessageEntity& message) { return inputsOf(message); },
                                  [this](const ChatMessageList::LiveMessage& message) { return callbacksOf(message); },
                                  [this](QPainter& painter, QWidget* viewport) { paintUnder(painter, viewport); }})),
      m_status(new StatusView(m_list))
{
    Column{Expanded{m_status}}.attachTo(this);

    const auto refresh = [this] { m_list->refresh(); };
    chat->header.listen(this, refresh);
    chat->members.changed.listen(this, refresh);
    chat->items.quoteResolved.listen(this, refresh);
    chat->selectedMessages.listen(this, refresh);
    currentUserProvider().listen(this, refresh);
    UserAvatarFrameHelper::addListener(this, refresh);
    const auto readBackground = [this] {
        m_background = rawUserProfileProvider()->first("chatBackground", "chatBg").text();
    };
    readBackground();
    rawUserProfileProvider().listen(this, [this, readBackground] {
        readBackground();
        // Both are repainted because the background is drawn twice: by this widget and, under the
        // rows, in the list's viewport.
        m_list->refresh();
        update();
    });
    m_list->nearOldest.listen(this, [chat] { chat->history.loadMoreHistory(); });
    m_list->rowBuilt.listen(this, [this](const MessageEntity& message) {
        // A message's row may be built more than once; the key holds its effect to one play.
        if (const QString key = MessageOrder::stableListKey(message); !m_firstShownMessages.contains(key)) {
            m_firstShownMessages.insert(key);
            GiftEffectManager::checkAndTrigger(this, message.content);
        }
    });

    // Messages still in memory show before the stream is watched. They also fill the set of known
    // keys, so one that only the stream brings counts as new.
    if (const auto seeded = SessionMemoryManager::instance().getMessagesSync(chat->sessionId))
        showMessages(*seeded);
    isSyncingProvider().listen(this, [this] { showStream(); });
    chat->history.stream().watch(this, [this] { showStream(); });
}

// Runs on changes of the stream and of the sync state. Notices are only for an empty list, so a
// failed load leaves messages on screen alone. During a sync an empty result is not yet reported,
// as messages may still arrive; the end of the sync runs this again.
void ChatMessageListHost::showStream()
{
    const AsyncValue<QList<MessageEntity>>& stream = m_chat->history.stream().get();
    if (stream.value && !stream.isLoading && !widenToReader(*stream.value))
        showMessages(*stream.value);

    if (m_list->messages().isEmpty() && !stream.error.isEmpty())
        m_status->showError("加载消息出错: " + stream.error, [this] { m_chat->history.stream().invalidate(); });
    else if (m_list->messages().isEmpty() && stream.value && !isSyncingProvider().get())
        m_status->showEmpty("暂无消息，说点什么吧", "assets/images/default/chat_empty.png");
    else
        m_status->showContent();
}

/// New messages push old ones out of the window; those that are being read must stay.
bool ChatMessageListHost::widenToReader(const QList<MessageEntity>& messages)
{
    MessagesStreamProvider& stream = m_chat->history.stream();
    const auto reading = m_list->readingTime();
    // Say the limit is 40 and the topmost message on screen is from time 900. A batch of 40 whose
    // oldest is from 1000 lacks it, so the limit grows by a page and the batch is not shown; with
    // an oldest from 900 it is shown. A batch below the limit has pushed nothing out.
    if (!reading || messages.size() < stream.messageLimit() || messages.last().timestamp <= *reading)
        return false;
    stream.setMessageLimit(stream.messageLimit() + ChatHistory::pageSize);
    return true;
}

void ChatMessageListHost::showMessages(const QList<MessageEntity>& messages)
{
    // Must come before setMessages, as a row built there looks its key up. An empty batch leaves
    // the set empty, so the next one with messages counts as the opening.
    if (m_firstShownMessages.isEmpty())
        for (const MessageEntity& message : messages)
            m_firstShownMessages.insert(MessageOrder::stableListKey(message));
    // The next opening needs one screen, however far back this one has scrolled.
    SessionMemoryManager::instance().updateMessages(m_chat->sessionId, messages.mid(0, ChatHistory::pageSize));
    m_list->setMessages(messages);
}

BubbleInputs ChatMessageListHost::inputsOf(const MessageEntity& message) const
{
    const ChatHeader& header = m_chat->header.get();
    // The selection holds copies, so rows are matched to it by id. A single selected message puts
    // all rows in multi-select mode.
    const QList<MessageEntity>& selected = m_chat->selectedMessages.get();
    return {.message = m_chat->items.buildSingle(message, m_list->messages()),
            .chatType = header.isGroup ? ChatType::Group : ChatType::Single,
            .sessionId = m_chat->sessionId,
            .isGroupOwner = header.isGroupOwner,
            .isGroupManager = header.isGroupManager,
            .forbidForward = header.isForbidForward,
            .forbidSave = header.isForbidSave,
            .forbidCollect = header.isForbidCollect,
            .isMultiSelectMode = !selected.isEmpty(),
            .isSelected = std::ranges::count(selected, message.id, &MessageEntity::id) > 0};
}

BubbleCallbacks ChatMessageListHost::callbacksOf(const ChatMessageList::LiveMessage& message)
{
    // The inner lambdas copy the shared pointer, not the message, and read through it when they
    // run. A bubble built for an echo thus acts on the message as it stands at the tap; a copy
    // made here would go stale.
    const auto withMessage = [&](auto action) { return [=, this] { (m_actions->*action)(*message); }; };
    const auto withCard = [&](auto action) { return [=, this](const Json& card) { (m_actions->*action)(card); }; };
    return {.recall = withMessage(&MessageActions::onRecall),
            .quote = [=, this](const QString&, const QString&) { m_chat->quotedMessage.set(*message); },
            .quoteTap = [=, this] { locateMessage(m_chat->items.buildSingle(*message, {}).quotedMessageId); },
            .remove = withMessage(&MessageActions::onDelete),
            .collect = withMessage(&MessageActions::onCollect),
            .pinTop = withMessage(&MessageActions::onPinTop),
            .forward = withMessage(&MessageActions::onForward),
            .toggleSelect = withMessage(&MessageActions::onToggleSelect),
            .enterMultiSelect = withMessage(&MessageActions::onToggleSelect),
            .avatarRefresh = [=, this] { return m_actions->onAvatarRefresh(message->sendId); },
            .acceptInvite = withCard(&MessageActions::onAcceptInvite),
            .rejectInvite = withCard(&MessageActions::onRejectInvite),
            .recallInvite = withCard(&MessageActions::onRecallInvite),
            .imageTap = [=, this](const QString&) { openImageGallery(*message); },
            .avatarLongPress = [=, this] { avatarLongPressed.publish(message->sendId); },
            .resend = withMessage(&MessageActions::onResend),
            .callBack = [this](const QString&, bool video) { callBackAsked.publish(video); }};
}

Task<> ChatMessageListHost::locateMessage(QString messageId)
{
    co_await m_locating.restart();
    if (messageId.isEmpty())
        co_return;
    if (!indexOfQuoted(m_list->messages(), messageId) && !co_await m_chat->history.reach(messageId)) {
        m_list->scrollToOldest();
        co_return ToastUtil::show(m_list->messages().isEmpty() ? "未找到该消息" : "正在加载历史消息，请稍后再试...");
    }
    // A message that the history has reached comes to the list through the stream, so it may not
    // be there yet. The list is searched up to 16 times, 100 ms apart, about 1.6 s in all, and
    // afresh each time because new batches shift the indexes.
    for (int check = 0; check <= 15; ++check) {
        if (const auto index = indexOfQuoted(m_list->messages(), messageId)) {
            m_list->scrollTo(*index);
            co_return ToastUtil::show("已定位到引用消息");
        }
        co_await delay(100ms);
    }
    ToastUtil::show("定位消息超时");
}

void ChatMessageListHost::openImageGallery(const MessageEntity& tapped)
{
    QStringList urls;
    int index = 0;
    // The list is newest first, so walking it from the end puts the gallery in order from old to
    // new.
    for (auto message = m_list->messages().crbegin(); message != m_list->messages().crend(); ++message) {
        if (MessageRules::kindOf(*message) != u"image")
            continue;
        const QString url = messageImage(MessageRules::plainChatMessage(*message));
        if (url.isEmpty())
            continue;
        // The count before the append is this image's place: with A, B and C from old to new and B
        // tapped, urls holds only A and index is 1. Images without a URL were skipped above and do
        // not shift it.
        if (message->id == tapped.id)
            index = int(urls.size());
        urls.append(url);
    }
    if (urls.isEmpty())
        return;
    const bool canSave = !m_chat->header->forbids(m_chat->header->isForbidSave);
    if (!ResponsiveUtil::isDesktop()) {
        routerProvider().push(
            Path("/photo_viewer"),
            QJsonObject{{"urls", QJsonArray::fromStringList(urls)}, {"index", index}, {"canSave", canSave}});
        return;
    }
    // Each side takes the smaller value: a window of 1000 by 700 gives 920 by 620.
    showModal(this, new PhotoViewerPage(urls, index, canSave),
              {.size = QSize(960, 720).boundedTo(window()->size() - QSize(80, 80)),
               .radius = 12,
               .background = colors::black,
               .barrier = colors::black.faded(0.85)});
}

void ChatMessageListHost::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintBackground(painter);
}

void ChatMessageListHost::paintUnder(QPainter& painter, QWidget* viewport)
{
    AppScaffold::paintBackdropUnder(painter, viewport);
    const PainterSaver saver(painter);
    // paintBackground fills this widget's rect(), so the origin has to move from the viewport's
    // corner to this widget's. With the viewport 12 pixels down, the painter shifts up by 12 and
    // the picture lines up with the one from paintEvent.
    painter.translate(-viewport->mapTo(this, QPoint()));
    paintBackground(painter);
}

void ChatMessageListHost::paintBackground(QPainter& painter)
{
    if (m_background.isEmpty())
        return;
    if (isWebUrl(m_background))
        paintImage(painter, rect(), {optimizeOssImageUrl(m_background, 1080)}, this);
    else
        paintAsset(painter, rect(), m_background, Qt::KeepAspectRatioByExpanding);
}

} // namespace ondrel
