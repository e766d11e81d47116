/*
 * Works out who a pushed frame concerns and which chat it belongs to. The constructor fixes the
 * data, payload and two type numbers once. The id methods then look their fields up on each call,
 * sessionId() building on groupId() and peerId().
 */
#include "services/dispatch/frame.h"

#include "core/common/session_id_util.h"

namespace ondrel {

// With no eventType, a data type of 5 and a payload type of 7 give type 5 but requestType 7.
Frame::Frame(const Json& raw, QString owner)
    : owner(std::move(owner)),
      command(commandOf(raw)),
      data(raw["data"]),
      payload(data["payload"].isObject() ? data["payload"] : data),
      type(data.first("eventType", "type")
               .orElse(payload.first("type", "messageType"))
               .orElse(data["messageType"])
               .integer()),
      requestType(
          data["eventType"].orElse(payload["type"]).orElse(data["type"]).orElse(payload["messageType"]).integer())
{}

bool Frame::isUserChat() const
{
    // The service sends as nobody, or as user 0.
    const QString sender = senderId();
    const bool isChat = command == SocketCommand::PrivateMessage || command == SocketCommand::GroupMessage;
    return isChat && !sender.isEmpty() && sender != u"0";
}

QString Frame::peerId() const
{
    return isOwn() ? field("recvId", "toId").text() : senderId();
}

QString Frame::groupId() const
{
    const QString session = field("sessionId", "chatId").text();
    const bool namesGroup = command == SocketCommand::GroupMessage || SessionIdUtil::isGroup(session);
    return SessionIdUtil::groupIdOf(field("groupId").text(namesGroup ? session : QString()));
}

QString Frame::sessionId() const
{
    if (command != SocketCommand::PrivateMessage && !groupId().isEmpty())
        return SessionIdUtil::ofGroup(groupId());
    const QString named = field("sessionId", "chatId").text();
    // A private message with a positive numeric peer is filed by that peer, even when the frame
    // names a session.
    const bool byParties = command == SocketCommand::PrivateMessage && parseInteger(peerId()) > 0;
    return SessionIdUtil::resolve(byParties || named.isEmpty() ? peerId() : named, owner);
}

} // namespace ondrel
