#pragma once

#include <QString>

namespace ondrel {

/// The number in the "type" of a message or of a pushed frame, which the wire and the store keep. A message's type
/// text is that number as text or its kind's name (`normalizeMessageType`). Those marked * are provisional, as are
/// their shapes: see docs/protocol.md.
enum class MessageType : int {
    Text = 0,
    Image = 1,
    File = 2,
    Voice = 3,
    Video = 4,
    UserCard = 5,
    GroupCard = 6,
    Sticker = 7,
    VipCard = 8,
    NumberCard = 9,
    Recall = 10,
    ReadElsewhere = 11, ///< * This account has read a chat on another device.
    ReadReceipt = 12,   ///< * The peer has read this account's messages.

    TimeTip = 20,
    TextTip = 21,
    GroupInviteCard = 22,
    MergedRecord = 23,
    RechargeCard = 24,
    RedPacket = 25,
    Money = 26, ///< * A red packet or transfer was claimed or has expired.
    Transfer = 27,
    TopMessage = 28,

    VoiceCallRecord = 40,
    VideoCallRecord = 41,

    AccountBanned = 50,       ///< *
    AccountUnregistered = 55, ///< *
    MomentsNotice = 59,       ///< * A like, comment or reply on one of the user's moments.

    FriendRequest = 70,
    FriendRequestApproved = 71,
    FriendRequestRejected = 72,
    FriendRequestWithdrawn = 73,
    GroupRequest = 74,
    GroupRequestApproved = 75,
    GroupRequestRejected = 76,
    GroupInvitation = 77,
    GroupInvitationAnswered = 78,
    GroupInvitationUpdated = 79,

    FriendAdded = 80,
    FriendDeleted = 81,  ///< *
    FriendChanged = 82,  ///< *
    SessionChanged = 83, ///< * Pinned or muted on another device.
    SignInRevoked = 86,  ///< * The password was changed, or this device removed.
    NewDeviceRequest = 88,

    GroupCreated = 90,
    GroupLeft = 91,
    GroupAllMuted = 95,    ///< *
    GroupMemberMuted = 96, ///< *
    GroupChanged = 98,     ///< *
    GroupMembersChanged = 99,

    CallRejected = 103,
    CallHangUp = 104,
    CallFailed = 105,
    CallEnded = 106,
    /// Drawn as a voice call record.
    CallRecord = 110,
    CallAnsweredElsewhere = 111,
    GroupCallRejected = 202,
    GroupCallQuit = 205,
};

/// The canonical name ("text", "image", "audio", "tip_text", …) of a type text, or of `code` when the text is no number
/// and no name; the text itself for a kind that has no name.
QString normalizeMessageType(const QString& type, qint64 code = -1);

/// The number that a type text stands for: its own, or the first of the kind that it names; none for any other text.
std::optional<MessageType> parseMessageType(const QString& type);

/// The canonical name of the kind of message that `type` is, or its number as text when it has none.
QString nameOf(MessageType type);

/// Whether a type text stands for the kind of message that `type` is: its number, its name, or another number or name
/// of that kind ("72" for a group invitation card, "voice" for audio). Events are told by their numbers alone.
inline bool isType(const QString& typeText, MessageType type)
{
    return normalizeMessageType(typeText) == nameOf(type);
}

/// As the store reads a type text: exactly the number or the kind's own name.
inline bool isExactType(const QString& typeText, MessageType type)
{
    return typeText == QString::number(int(type)) || typeText == nameOf(type);
}

/// Whether the code, or else the type text, stands for `type`.
inline bool isType(const QString& typeText, qint64 code, MessageType type)
{
    return code == qint64(type) || isType(typeText, type);
}

/// Somebody asks for the user's decision.
constexpr bool isRequest(MessageType type)
{
    using enum MessageType;
    return type == FriendRequest || type == GroupRequest || type == GroupInvitation;
}

constexpr bool isCallSignal(qint64 type)
{
    return (type >= 100 && type <= 109) || type == qint64(MessageType::CallAnsweredElsewhere) ||
           (type >= 200 && type <= 211);
}

/// A call signal that ends a call, which counts however late it comes.
constexpr bool isClosingCallSignal(qint64 type)
{
    using enum MessageType;
    return (type >= qint64(CallRejected) && type <= qint64(CallEnded)) || type == qint64(CallAnsweredElsewhere) ||
           type == qint64(GroupCallRejected) || type == qint64(GroupCallQuit);
}

constexpr bool isCallRecord(qint64 type)
{
    return type >= 40 && type <= 49;
}

} // namespace ondrel
