/*
 * Builds the bubble's data for one message: the plain fields first, then the sender, then the
 * quote. The header and the members are read anew on each build and not watched, so a change in
 * either shows only when the caller builds again. Quotes outside the loaded messages are read from
 * the store in the background and cached by id; `quoteResolved` then tells the caller to rebuild,
 * and that build finds the quote in the cache.
 */
#include "features/message/chat/chat_message_item_builder.h"

#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "features/message/chat/chat_header.h"
#include "features/message/chat/quote_preview.h"
#include "services/account/account_providers.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/message/chat_members.h"
#include "services/message/message_content.h"
#include "services/message/message_rules.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

void showQuote(ChatMessage& item, const MessageEntity& quoted, const QString& author)
{
    item.quoteText = QuotePreview::getQuoteText(quoted);
    item.quoteSenderName = author;
    // The quoted content is its author's, whoever sent the quoting message.
    item.quoteMediaUrl = remoteAddress(QuotePreview::getQuoteMediaUrl(quoted).value_or(QString()));
    item.quoteType = quoted.type;
}

} // namespace

// Both pointers are borrowed and used without a check, so they must be valid for as long as
// messages are built.
ChatMessageItemBuilder::ChatMessageItemBuilder(const ChatHeaderData* header, const ChatMembers* members,
                                               QObject* parent)
    : QObject(parent), m_header(header), m_members(members)
{}

ChatMessage ChatMessageItemBuilder::buildSingle(const MessageEntity& message, const QList<MessageEntity>& loaded)
{
    ChatMessage item = MessageRules::plainChatMessage(message);
    const Json extra = Json::parse(item.extraJson);
    item.bubbleUrl = MessageRules::bubbleSkinOf(extra);
    if (item.isSelf) {
        const Json& profile = rawUserProfileProvider().get();
        item.senderName = "我";
        item.senderAvatar = currentUserProvider()->value_or(UserEntity()).avatar;
        item.avatarAccessory = Profile::fromJson(profile).avatarFrame;
        // The skin carried by the message wins over the one in the user's current profile.
        item.bubbleUrl = firstFilled({item.bubbleUrl, MessageRules::bubbleSkinOf(profile)});
    } else {
        fillSender(item, extra);
    }
    fillQuote(item, extra, loaded);
    return item;
}

void ChatMessageItemBuilder::fillSender(ChatMessage& item, const Json& extra) const
{
    const ChatHeader& header = m_header->get();
    const Profile known = people().peek(item.senderId);
    // The address sent along with the message is preferred to the directory's avatar.
    const QString lastSeenAvatar = firstFilled({remoteAddress(extra["senderAvatarUrl"].text()), known.avatar});
    item.avatarAccessory = firstFilled({header.avatarAccessory, UserAvatarFrameHelper::getAccessory(item.senderId)});
    // In a chat of two the header already describes the peer, so the member list is not consulted.
    if (!header.isGroup) {
        item.senderName = header.chatTitle;
        item.senderAvatar = firstFilled({header.avatar, lastSeenAvatar});
        item.isLiang = header.isLiang;
        item.vipBadge = header.vipBadge;
    } else if (const GroupMemberEntity* member = m_members->find(item.senderId)) {
        item.senderName = profileOf(*member).shownName();
        item.senderAvatar = member->headImage;
        // The owner is tested first, so an owner who is also marked as manager is labelled as
        // owner.
        item.roleLabel = item.senderId == header.groupOwnerId ? "群主" : member->isManager ? "管理员" : "";
        item.isLiang = member->isBfType == 1;
        item.vipBadge = vipBadgeOf(member->vipStatus);
    } else {
        // The sender has no entry in the member map, for example before the members are loaded, so
        // the name comes from the message itself, then from the directory, then from a general
        // word.
        item.senderName = firstFilled({Profile::senderOf(extra).nickname, known.shownName(), "群成员"});
        item.senderAvatar = lastSeenAvatar;
    }
}

void ChatMessageItemBuilder::fillQuote(ChatMessage& item, const Json& extra, const QList<MessageEntity>& loaded)
{
    const Json described = extra["quoteMessage"].decoded();
    // The id beside the quote wins over the one inside it. It is kept even when the quote is
    // described in full.
    const QString id =
        extra.first("quoteMessageId", "quoteId").orElse(described.first("id", "messageId", "msgId")).text();
    item.quotedMessageId = id;
    // A quote that travels with the message needs no lookup, and so shows even if the quoted
    // message was never stored here.
    if (described.isObject())
        return showQuote(
            item, {.type = described.first("type", "messageType").text("text"), .content = described["content"].text()},
            firstFilled({Profile::senderOf(described).nickname, described["sendId"].text()}));
    if (id.isEmpty())
        return;
    // The loaded list comes before the cache, because its rows are current while a cached one
    // stays as it was read. An id new to both starts a read, and the bubble has no quote text
    // until the rebuild. A cached empty entry shows nothing and starts no second read.
    if (const auto found = std::ranges::find(loaded, id, &MessageEntity::messageId); found != loaded.end())
        showQuote(item, *found, authorOf(*found));
    else if (!m_quoted.contains(id))
        fetchQuoteFromDbAsync(id);
    else if (const auto& stored = m_quoted[id])
        showQuote(item, *stored, authorOf(*stored));
}

QString ChatMessageItemBuilder::authorOf(const MessageEntity& quoted) const
{
    if (quoted.isSelf || quoted.sendId == currentUserId())
        return "我";
    const GroupMemberEntity* member = m_members->find(quoted.sendId);
    const QString name = firstFilled({member ? member->showNickName : QString(), m_header->get().chatTitle});
    // A title that still holds the loading text is no name, so a general word replaces it.
    return name == u"加载中..." ? "好友" : name;
}

Task<> ChatMessageItemBuilder::fetchQuoteFromDbAsync(QString quotedMessageId)
{
    // The empty entry goes in before the read, so that other builds quoting the same message
    // meanwhile do not start another. It stays when no row is found, which means the id is not
    // asked for again by this builder.
    m_quoted.insert(quotedMessageId, std::nullopt);
    if (const auto row = co_await orElse(db().read(store::getMessageByMessageId, currentUserId(), quotedMessageId))) {
        m_quoted.insert(quotedMessageId, row);
        quoteResolved.publish();
    }
}

} // namespace ondrel
