#include "devserver/world/world.h"

#include "core/common/clock.h"
#include "core/common/session_id_util.h"
#include "devserver/files.h"
#include "devserver/pictures.h"

namespace ondrel::devserver {

QString World::chatOf(UserId a, UserId b)
{
    return resolveSessionId(QString::number(a), QString::number(b));
}

Group& World::group(qint64 id)
{
    if (!m_groups.contains(id))
        throw Refusal("群聊不存在");
    return m_groups[id];
}

Group& World::groupOf(UserId member, qint64 id)
{
    if (!group(id).has(member))
        throw Refusal("你不在该群聊中");
    return group(id);
}

Message& World::message(qint64 id)
{
    if (!m_messages.contains(id))
        throw Refusal("消息不存在");
    return m_messages[id];
}

QList<UserId> World::partiesOf(const QString& sessionId)
{
    if (!SessionIdUtil::isGroup(sessionId))
        return {sessionId.section('_', 1, 1).toLongLong(), sessionId.section('_', 2, 2).toLongLong()};
    QList<UserId> users;
    for (const auto& [user, member] : group(SessionIdUtil::groupIdOf(sessionId).toLongLong()).members)
        if (!member.quit)
            users.append(user);
    return users;
}

qint64 World::stamp()
{
    return m_lastStamp = std::max(m_lastStamp + 1, nowMs());
}

void World::befriend(UserId a, UserId b)
{
    home(a).friends[b] = home(b).friends[a] = {.changedAt = stamp()};
}

void World::unfriend(UserId a, UserId b)
{
    home(a).friends[b] = home(b).friends[a] = {.ended = true, .changedAt = stamp()};
    raise(a, MessageType::FriendDeleted, {{"friendId", b}});
    raise(b, MessageType::FriendDeleted, {{"friendId", a}});
}

Group& World::createGroup(const QString& name, UserId owner, const QList<UserId>& members, qint64 id)
{
    id = id != 0 ? id : m_server.nextId();
    const QString picture =
        publishPicture(m_server, "group.png", [variant = int(m_groups.size())] { return paintEmblem(variant); });
    Group& group = m_groups[id] = {id, owner, {{"name", name}, {"headImage", picture}}};
    group.version = stamp();
    for (const UserId user : members + QList{owner}) {
        group.members[user] = {.version = group.version};
        home(user).conversations[chatOf(group)].changedAt = group.version;
        if (m_server.sockets().isOnline(user))
            raise(user, MessageType::GroupCreated, {{"groupId", id}, {"groupName", name}, {"groupHeadImage", picture}});
    }
    return group;
}

void World::changeGroup(Group& group, const QJsonObject& fields, MessageType event)
{
    for (auto field = fields.begin(); field != fields.end(); ++field)
        group.fields[field.key()] = field.value();
    group.version = stamp();
    for (const UserId user : partiesOf(chatOf(group)))
        raise(user, event, {{"groupId", group.id}, {"isMuted", group.fields.value("isAllMuted")}});
}

void World::changeMember(Group& group, UserId user, Member member)
{
    const bool joins = !group.has(user) && !member.quit;
    member.version = group.version = stamp();
    group.members[user] = member;
    touch(user, chatOf(group));
    if (member.quit)
        raise(user, MessageType::GroupLeft, {{"groupId", group.id}, {"sessionId", chatOf(group)}});
    for (const UserId each : partiesOf(chatOf(group)))
        raise(each, MessageType::GroupMembersChanged, {{"groupId", group.id}});
    // The members read who has come in the chat itself, unless the group has turned these notices off.
    if (joins && !group.fields.value("isCloseMemberChangeNotice").toBool())
        send(user, chatOf(group),
             {.content = m_server.accounts().at(user).nickName() + "加入了群聊", .type = int(MessageType::TextTip)});
}

void World::postNotice(Group& group, UserId publisher, const QString& content)
{
    group.notices.prepend(QJsonObject{{"id", m_server.nextId()},
                                      {"content", content},
                                      {"createTime", nowMs()},
                                      {"publisherId", publisher},
                                      {"publisherNickName", m_server.accounts().at(publisher).nickName()},
                                      {"publisherHeadImage", m_server.accounts().at(publisher).headImage()}});
}

QJsonObject& World::invite(const Group& group, UserId inviter, UserId invitee)
{
    const qint64 id = m_server.nextId();
    invitations[id] = {{"id", id},
                       {"groupId", group.id},
                       {"groupName", group.fields["name"]},
                       {"groupHeadImage", group.fields["headImage"]},
                       {"inviterId", inviter},
                       {"inviterNickName", m_server.accounts().at(inviter).nickName()},
                       {"inviteeId", invitee},
                       {"status", 1},
                       {"inviteeStatus", 1},
                       {"adminStatus", 1},
                       {"createTime", nowMs()}};
    for (const UserId user : {inviter, invitee})
        raise(user, MessageType::GroupInvitation, {{"sendId", inviter}, {"recvId", invitee}});
    return invitations[id];
}

Conversation& World::touch(UserId user, const QString& sessionId)
{
    Conversation& conversation = home(user).conversations[sessionId];
    conversation.changedAt = stamp();
    return conversation;
}

const Message& World::send(UserId sender, const QString& sessionId, Draft draft)
{
    QList<qint64>& chat = m_chats[sessionId];
    // No two messages of a chat share a time, however fast a script sends them.
    if (draft.time == 0)
        draft.time = std::max(nowMs(), chat.isEmpty() ? 0 : m_messages[chat.last()].time + 1);
    const qint64 id = m_server.nextId();
    const Message& message = m_messages[id] = {std::move(draft), id, chat.size() + 1, sender, sessionId};
    chat.append(id);

    const qint64 changedAt = stamp();
    home(sender).conversations[sessionId].readSeqNo = message.seqNo;
    for (const UserId user : partiesOf(sessionId)) {
        home(user).conversations[sessionId].changedAt = changedAt;
        if (m_server.sockets().isOnline(user))
            push(sessionId, user, toJson(message, user));
    }
    return message;
}

const Message* World::findSent(UserId sender, const QString& sessionId, const QString& clientMsgId) const
{
    for (const qint64 id : m_chats.value(sessionId)) {
        const Message& message = m_messages.at(id);
        if (message.sender == sender && message.extra["clientMsgId"].toString() == clientMsgId)
            return &message;
    }
    return nullptr;
}

void World::recall(UserId recaller, qint64 messageId)
{
    Message& recalled = message(messageId);
    recalled.type = int(MessageType::Recall);
    recalled.content = QString::number(messageId);
    recalled.extra = {};
    Message event = recalled;
    event.id = m_server.nextId();
    event.sender = recaller;
    for (const UserId user : partiesOf(recalled.sessionId)) {
        touch(user, recalled.sessionId);
        push(recalled.sessionId, user, toJson(event, user));
    }
}

void World::markRead(UserId reader, const QString& sessionId)
{
    const auto conversation = home(reader).conversations.find(sessionId);
    if (conversation == home(reader).conversations.end() ||
        conversation->second.readSeqNo == m_chats.value(sessionId).size())
        return;
    touch(reader, sessionId).readSeqNo = m_chats.value(sessionId).size();
    for (const UserId user : SessionIdUtil::isGroup(sessionId) ? QList{reader} : partiesOf(sessionId)) {
        const MessageType type = user == reader ? MessageType::ReadElsewhere : MessageType::ReadReceipt;
        push(sessionId, user, {{"type", qint64(type)}, {"sendId", reader}, {"sessionId", sessionId}});
    }
}

void World::notify(UserId user, QJsonObject notice)
{
    notice["id"] = m_server.nextId();
    notice["seqNo"] = home(user).systemNotices.size() + 1;
    notice["type"] = 53;
    if (!notice.contains("sendTime"))
        notice["sendTime"] = nowMs();
    home(user).systemNotices.append(notice);
    notice.remove("content");
    m_server.sockets().push(user, SocketCommand::SystemNotice, notice);
}

void World::raise(UserId user, MessageType type, const QJsonObject& payload)
{
    const QJsonObject event{{"eventId", m_server.nextId()},
                            {"eventType", qint64(type)},
                            {"sessionId", payload["sessionId"]},
                            {"payload", payload},
                            {"createTime", stamp()}};
    home(user).events.append(event);
    m_server.sockets().push(user, SocketCommand::Event, event);
}

void World::push(const QString& sessionId, UserId user, const QJsonObject& data)
{
    m_server.sockets().push(
        user, SessionIdUtil::isGroup(sessionId) ? SocketCommand::GroupMessage : SocketCommand::PrivateMessage, data);
}

} // namespace ondrel::devserver
