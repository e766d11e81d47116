#pragma once

#include <QtGlobal>

namespace ondrel {

/// The "type" or "eventType" of a pushed frame that is no chat message. Those marked * are provisional, as are the
/// shapes: see docs/protocol.md.
enum class EventType : qint64 {
    Recall = 10,
    ReadElsewhere = 11, ///< * This account has read a chat on another device.
    ReadReceipt = 12,   ///< * The peer has read this account's messages.
    Money = 26,         ///< *
    TopMessage = 28,

    AccountBanned = 50,       ///< *
    AccountUnregistered = 55, ///< *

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

    CallHangUp = 104,
};

/// Somebody asks for the user's decision.
constexpr bool isRequest(EventType type)
{
    return type == EventType::FriendRequest || type == EventType::GroupRequest || type == EventType::GroupInvitation;
}

constexpr bool isCallSignal(qint64 type)
{
    return (type >= 100 && type <= 109) || type == 111 || (type >= 200 && type <= 211);
}

constexpr bool isCallRecord(qint64 type)
{
    return type >= 40 && type <= 49;
}

} // namespace ondrel
