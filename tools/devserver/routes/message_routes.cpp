/*
 * Sends, lists, forwards and recalls messages, and keeps the read, top and do-not-disturb state of
 * conversations. The world state holds the messages and conversations; the handlers first settle
 * which chat is meant and whether the caller may use it, then act on it. Reading goes through one
 * check and writing through a stricter one, which also looks at blacklists and mutes. Both kinds
 * of refusal are thrown, so the code after a check can rely on it.
 */
#include "core/common/session_id_util.h"
#include "core/database/message_preview.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

/// The conversation that a request names, which must be the caller's.
QString chatIn(World& world, const Request& request)
{
    const QString sessionId =
        SessionIdUtil::resolve(request.required("sessionId").text(), QString::number(request.userId));
    // One of three grounds is enough: the session is a notice, the caller has it among his
    // conversations, or he is a party to it.
    if (!SessionIdUtil::isNotice(sessionId) && !world.home(request.userId).conversations.contains(sessionId) &&
        !world.partiesOf(sessionId).contains(request.userId))
        throw Refusal("无权访问该会话");
    return sessionId;
}

// Gives the session id of the chat after checking that the sender may write there; `target` is a
// group id or a user id, depending on `isGroup`.
QString writableChat(Server& server, UserId sender, bool isGroup, qint64 target)
{
    World& world = server.state<World>();
    if (!isGroup) {
        const auto& blocked = world.home(server.accounts().at(target).id).blacklist;
        // An entry marked as ended stays in the blacklist but no longer blocks.
        if (blocked.contains(sender) && !blocked.at(sender).ended)
            throw Refusal("消息已发出，但被对方拒收了");
        return World::chatOf(sender, target);
    }
    const Group& group = world.groupOf(sender, target);
    // A personal mute binds leaders too, while a mute of the whole group spares them.
    if (group.members.at(sender).isMuted || (group.fields["isAllMuted"].toBool() && !group.isLedBy(sender)))
        throw Refusal("你已被禁言");
    return World::chatOf(group);
}

// The ids must be in ascending order, since the binary search and the reversal at the end both
// rest on it.
QJsonArray history(World& world, const Request& request)
{
    QList<qint64> ids = world.messageIds(chatIn(world, request));
    if (const auto afterSeqNo = request.query["afterSeqNo"].optInteger()) {
        // The number serves as a position in the list, not as a message id: 40 skips the first 40
        // messages and takes up to 100 of those that follow.
        ids = ids.mid(*afterSeqNo, 100);
    } else {
        // Keeps only what is older than `minId`, without that message itself: of 5, 8, 12 with
        // `minId` 8 only 5 stays, so the next older page repeats nothing.
        if (const auto minId = request.query["minId"].optInteger())
            ids.resize(std::ranges::lower_bound(ids, *minId) - ids.begin());
        // last() needs a count within the list, so a limit of 20 on 7 messages becomes 7 and a
        // negative one becomes 0.
        ids = ids.last(std::clamp<qsizetype>(request.query["limit"].integer(20), 0, ids.size()));
    }
    QJsonArray page;
    // Prepending turns the ascending ids into a page with the newest message first.
    for (const qint64 id : ids)
        page.prepend(world.toJson(world.message(id), request.userId));
    return page;
}

// A message from a chat the caller is no party to is refused as not existing, rather than as
// forbidden.
Message& ownChatsMessage(World& world, const Request& request, qint64 id)
{
    Message& message = world.message(id);
    if (!world.partiesOf(message.sessionId).contains(request.userId))
        throw Refusal("消息不存在");
    return message;
}

QJsonObject forwardMerged(Server& server, const Request& request)
{
    World& world = server.state<World>();
    QJsonArray items;
    for (const Json& id : request.required("messageIds").items()) {
        const Message& message = ownChatsMessage(world, request, id.integer());
        items.append(
            QJsonObject{{"sendNickName", server.accounts().at(message.sender).nickName()},
                        {"type", message.type},
                        {"content", message.content},
                        {"summary", store::formatMessagePreview(QString::number(message.type), message.content)}});
    }
    // The record is encoded once, before the loop, so the targets receive the same text.
    const QString record = Json(QJsonObject{{"title", "聊天记录"}, {"count", items.size()}, {"list", items}}).encode();
    QJsonArray results;
    for (const Json& target : request.required("targets").items()) {
        const QString chat =
            writableChat(server, request.userId, target["chatType"].text() == u"GROUP", target["targetId"].integer());
        // The result starts as a copy of the target, which lets the client match it to what it
        // asked for.
        QJsonObject result = target.object();
        result["ok"] = true;
        result["message"] = world.toJson(world.send(request.userId, chat, {record, 23}), request.userId);
        results.append(result);
    }
    return {{"successCount", results.size()}, {"failCount", 0}, {"results", results}};
}

} // namespace

void addMessageRoutes(Server& server)
{
    World& world = server.state<World>();
    server.post("/message/send", [&server, &world](const Request& request) {
        // The presence of "groupId" alone decides; if "recvId" is sent as well, it is ignored.
        const bool isGroup = request.body["groupId"].isPresent();
        const QString chat =
            writableChat(server, request.userId, isGroup, request.required(isGroup ? "groupId" : "recvId").integer());
        // A send repeated with its client id, after an answer that never arrived, gets the message it already made.
        if (const QString clientId = request.body["clientMsgId"].text(); !clientId.isEmpty())
            if (const Message* earlier = world.findSent(request.userId, chat, clientId))
                return world.toJson(*earlier, request.userId);
        Draft draft{request.required("content").text(), int(request.required("type").integer())};
        // The client id travels with the draft; it is the id by which the lookup above searches
        // for an earlier send.
        for (const char* key : {"quoteMessageId", "atUserIds", "clientMsgId"})
            if (request.body[key].isPresent())
                draft.extra[key] = request.body[key].value();
        return world.toJson(world.send(request.userId, chat, draft), request.userId);
    });
    server.get("/message/history", [&world](const Request& request) { return history(world, request); });
    server.get("/message/history-with-sender", [&world](const Request& request) {
        const QJsonArray messages = history(world, request);
        QJsonObject senders;
        // Keyed by sender, so twenty messages by two people give two entries.
        for (const Json& message : Json(messages).items())
            senders[message["sendId"].text()] =
                QJsonObject{{"nickName", message["sendNickName"].value()}, {"headImage", message["headImage"].value()}};
        return QJsonObject{{"messages", messages}, {"senderMap", senders}};
    });
    server.remove("/message/recall/{id}", [&world](const Request& request) {
        const Message& message = ownChatsMessage(world, request, request.idArg());
        // The group test must come first, as only a group session has a group id to look up.
        const bool leads =
            SessionIdUtil::isGroup(message.sessionId) &&
            world.group(SessionIdUtil::groupIdOf(message.sessionId).toLongLong()).isLedBy(request.userId);
        if (message.sender != request.userId && !leads)
            throw Refusal("只能撤回自己的消息");
        world.recall(request.userId, message.id);
    });
    server.post("/message/forward/merge", [&server](const Request& request) { return forwardMerged(server, request); });

    server.put("/session/read",
               [&world](const Request& request) { world.markRead(request.userId, chatIn(world, request)); });
    // Key and member pointer are captured by value because the handlers outlive this loop.
    for (const auto& [path, key, flag] :
         {std::tuple("/session/top", "isTop", &Conversation::isTop), {"/session/dnd", "isDnd", &Conversation::isDnd}}) {
        server.put(path, [&world, key, flag](const Request& request) {
            // For a notice the request succeeds without changing anything.
            if (const QString chat = chatIn(world, request); !SessionIdUtil::isNotice(chat))
                world.touch(request.userId, chat).*flag = request.required(key).flag();
        });
    }
}

} // namespace ondrel::devserver
