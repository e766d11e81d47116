#include "core/common/json.h"
#include "core/common/session_id_util.h"
#include "core/database/message_preview.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

QJsonObject merged(QJsonObject base, const QJsonObject& over)
{
    for (auto field = over.begin(); field != over.end(); ++field)
        base[field.key()] = field.value();
    return base;
}

UserId otherOf(const QString& sessionId, UserId user)
{
    return SessionIdUtil::peerIdOf(sessionId, QString::number(user)).toLongLong();
}

} // namespace

QJsonObject World::toJson(const Message& message, UserId reader)
{
    const Account& sender = m_server.accounts().at(message.sender);
    QJsonObject object = merged(message.extra, {{"id", message.id},
                                                {"seqNo", message.seqNo},
                                                {"sessionId", message.sessionId},
                                                {"sendId", message.sender},
                                                {"sendNickName", sender.nickName()},
                                                {"headImage", sender.headImage()},
                                                {"type", message.type},
                                                {"content", message.content},
                                                {"sendTime", message.time},
                                                {"status", 1}});
    if (reader != message.sender)
        object.remove("clientMsgId");
    if (SessionIdUtil::isGroup(message.sessionId)) {
        object["groupId"] = SessionIdUtil::groupIdOf(message.sessionId).toLongLong();
    } else {
        const UserId receiver = otherOf(message.sessionId, message.sender);
        object["recvId"] = receiver;
        if (home(receiver).conversations[message.sessionId].readSeqNo >= message.seqNo)
            object["status"] = 3;
    }
    return object;
}

QJsonObject World::toJson(const Group& group, UserId reader)
{
    const auto count = std::ranges::count_if(group.members, [](const auto& entry) { return !entry.second.quit; });
    QJsonObject object = merged(group.fields, {{"id", group.id},
                                               {"ownerId", group.owner},
                                               {"showGroupName", group.fields["name"]},
                                               {"memberCount", qint64(count)},
                                               {"memberVersion", group.version},
                                               {"quit", !group.has(reader)}});
    if (!group.has(reader))
        return object;
    const Conversation& conversation = home(reader).conversations[chatOf(group)];
    object["isTop"] = conversation.isTop;
    object["isDnd"] = conversation.isDnd;
    object["remarkNickName"] = group.members.at(reader).fields.value("remarkNickName");
    return merged(object, home(reader).groupFields[group.id]);
}

QJsonObject World::memberJson(UserId user, const Member& member)
{
    const Account& account = m_server.accounts().at(user);
    return merged(member.fields, {{"userId", user},
                                  {"showNickName", account.nickName()},
                                  {"headImage", account.headImage()},
                                  {"memberLevel", account.profile.value("memberLevel")},
                                  {"isManager", member.isManager},
                                  {"isMuted", member.isMuted},
                                  {"quit", member.quit},
                                  {"version", member.version}});
}

QJsonObject World::relationJson(UserId other, const Relation& relation)
{
    const Account& account = m_server.accounts().at(other);
    const QString shown = Json(relation.fields).firstFilled("remarkNickName").text(account.nickName());
    const bool online = m_server.sockets().isOnline(other) || account.profile.value("online").toBool();
    return merged(
        merged(account.profile, relation.fields),
        {{"targetUserId", other}, {"nickname", account.nickName()}, {"showNickName", shown}, {"online", online}});
}

QJsonObject World::conversationJson(UserId user, const QString& sessionId)
{
    const Conversation conversation = home(user).conversations[sessionId];
    const QList<qint64> ids = messageIds(sessionId);
    QJsonObject object{{"sessionId", sessionId},
                       {"isTop", conversation.isTop},
                       {"isDnd", conversation.isDnd},
                       {"unreadCount", ids.size() - conversation.readSeqNo},
                       {"lastSeqNo", ids.size()}};
    if (SessionIdUtil::isGroup(sessionId)) {
        const Group& chat = group(SessionIdUtil::groupIdOf(sessionId).toLongLong());
        // A session carries its marks, since a client takes an absent one for none.
        object = merged(object, {{"sessionType", 2},
                                 {"targetId", chat.id},
                                 {"name", chat.fields["name"]},
                                 {"headImage", chat.fields["headImage"]},
                                 {"isBfType", Json(chat.fields)["isBfType"].integer()},
                                 {"memberLevel", Json(chat.fields)["groupLevel"].integer()}});
    } else {
        const Account& peer = m_server.accounts().at(otherOf(sessionId, user));
        object = merged(object, {{"sessionType", 1},
                                 {"targetId", peer.id},
                                 {"name", peer.nickName()},
                                 {"headImage", peer.headImage()},
                                 {"isBfType", Json(peer.profile)["isBfType"].integer()},
                                 {"memberLevel", Json(peer.profile)["memberLevel"].integer()}});
    }
    if (ids.isEmpty())
        return object;

    const Message& last = message(ids.last());
    const bool mentions =
        conversation.readSeqNo < last.seqNo && Json(last.extra)["atUserIds"].decoded().array().contains(user);
    const QString preview = MessageType(last.type) == MessageType::Recall
                                ? "[消息已撤回]"
                                : (mentions ? store::mentionMark : "") +
                                      store::formatMessagePreview(QString::number(last.type), last.content);
    return merged(object,
                  {{"lastMessageId", last.id}, {"lastMessageTime", last.time}, {"lastMessageContent", preview}});
}

} // namespace ondrel::devserver
