#pragma once

#include "core/common/message_type.h"
#include "devserver/server.h"

namespace ondrel::devserver {

struct Draft {
    QString content;
    int type = 0;
    /// Goes into the message as it stands: "quoteMessageId", "atUserIds", "clientMsgId", "chatBubble".
    QJsonObject extra;
    /// 0 is now.
    qint64 time = 0;
};

struct Message : Draft {
    qint64 id = 0;
    qint64 seqNo = 0;
    UserId sender = 0;
    QString sessionId;
};

/// One user's side of a conversation.
struct Conversation {
    qint64 readSeqNo = 0;
    bool isTop = false;
    bool isDnd = false;
    qint64 changedAt = 0;
};

/// A friend or a blocked user.
struct Relation {
    /// Over the other user's profile: "remarkNickName", "groupId", …
    QJsonObject fields;
    bool ended = false;
    qint64 changedAt = 0;
};

struct Member {
    bool isManager = false;
    bool isMuted = false;
    bool quit = false;
    qint64 version = 0;
    /// What the member says of himself in this group: "remarkNickName".
    QJsonObject fields;
};

struct Group {
    bool has(UserId user) const { return members.contains(user) && !members.at(user).quit; }
    bool isLedBy(UserId user) const { return has(user) && (user == owner || members.at(user).isManager); }

    qint64 id = 0;
    UserId owner = 0;
    /// "name", "headImage", "topMessage" and the switches.
    QJsonObject fields;
    std::map<UserId, Member> members;
    QJsonArray notices;
    qint64 version = 0;
};

/// What is one user's alone.
struct Home {
    std::map<QString, Conversation> conversations;
    std::map<UserId, Relation> friends;
    std::map<UserId, Relation> blacklist;
    QJsonArray friendGroups;
    QList<QJsonObject> events;
    QList<QJsonObject> systemNotices;
    /// What the user says of a group for himself alone: "remarkGroupName".
    std::map<qint64, QJsonObject> groupFields;
};

/// The people, groups and messages of the service: `server.state<World>()`. Whatever changes is stamped for the
/// synchronisation and pushed to whom it concerns.
class World {
public:
    static constexpr char keptAs[] = "world";

    explicit World(Server& server) : m_server(server) {}

    static QString chatOf(UserId a, UserId b);
    static QString chatOf(const Group& group) { return "group_" + QString::number(group.id); }

    Home& home(UserId user) { return m_homes[user]; }
    /// These refuse the request when there is no such thing.
    Group& group(qint64 id);
    Group& groupOf(UserId member, qint64 id);
    Message& message(qint64 id);
    const std::map<qint64, Group>& groups() const { return m_groups; }
    /// Oldest first.
    QList<qint64> messageIds(const QString& sessionId) const { return m_chats.value(sessionId); }
    QList<UserId> partiesOf(const QString& sessionId);

    /// A time later than every stamp before it; also the source of versions.
    qint64 stamp();

    void befriend(UserId a, UserId b);
    void unfriend(UserId a, UserId b);
    /// With `id` 0 it takes the next free one.
    Group& createGroup(const QString& name, UserId owner, const QList<UserId>& members, qint64 id = 0);
    void changeGroup(Group& group, const QJsonObject& fields, MessageType event = MessageType::GroupChanged);
    /// A member who comes in is told in the group's chat by a tip, "… 加入了群聊", as the service does.
    void changeMember(Group& group, UserId user, Member member);
    void postNotice(Group& group, UserId publisher, const QString& content);
    /// The invitation as "/group/invite/request/list" gives it.
    QJsonObject& invite(const Group& group, UserId inviter, UserId invitee);
    std::map<qint64, QJsonObject> invitations;
    /// Applications to join a group, as "/group/request/page" gives them.
    std::map<qint64, QJsonObject> groupRequests;

    const Message& send(UserId sender, const QString& sessionId, Draft draft);
    /// The sender's message of the chat that carries this "clientMsgId", if any.
    const Message* findSent(UserId sender, const QString& sessionId, const QString& clientMsgId) const;
    void recall(UserId recaller, qint64 messageId);
    void markRead(UserId reader, const QString& sessionId);
    /// Gives it for editing, already stamped.
    Conversation& touch(UserId user, const QString& sessionId);
    /// `notice` holds "title", "intro", "content" and perhaps "coverUrl" or "externLink".
    void notify(UserId user, QJsonObject notice);
    void raise(UserId user, MessageType type, const QJsonObject& payload);

    // The objects as the endpoints give them, in world_json.cpp.
    QJsonObject toJson(const Message& message, UserId reader);
    QJsonObject toJson(const Group& group, UserId reader);
    QJsonObject memberJson(UserId user, const Member& member);
    QJsonObject relationJson(UserId other, const Relation& relation);
    QJsonObject conversationJson(UserId user, const QString& sessionId);

    // All of it, for the state file, in world_state.cpp.
    QJsonObject save() const;
    void load(const Json& saved);

private:
    void push(const QString& sessionId, UserId user, const QJsonObject& data);

    Server& m_server;
    std::map<UserId, Home> m_homes;
    std::map<qint64, Group> m_groups;
    std::map<qint64, Message> m_messages;
    QHash<QString, QList<qint64>> m_chats;
    qint64 m_lastStamp = 0;
};

} // namespace ondrel::devserver
