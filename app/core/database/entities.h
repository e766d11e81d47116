#pragma once

#include "core/people/group_permissions.h"

#include <QString>

#include <optional>

// The rows of the local store. `userId` is the account that owns the row. Times are epoch milliseconds, except
// `updatedAt`: epoch seconds, and a row written with 0 there takes the current time. An `id` of 0 asks for a new one.

namespace ondrel {

namespace MessageStatus {
inline constexpr int stickerFailed = -2;
inline constexpr int sending = -1;
inline constexpr int uploading = 0;
inline constexpr int sent = 1;
inline constexpr int failed = 2;
/// Final: no later write changes such a row.
inline constexpr int recalled = 3;
} // namespace MessageStatus

struct MessageEntity {
    qint64 id = 0;
    QString userId;
    QString messageId;
    QString sessionId;
    QString sendId;
    QString recvId;
    QString type; ///< A kind's name, or its code as text.
    QString content;
    qint64 timestamp = 0;
    bool isRead = false;
    bool isSelf = false;
    int status = 0; ///< One of `MessageStatus`.
    int messageType = 1;
    qint64 sendTime = 0;
    std::optional<QString> extraJson;
    std::optional<qint64> seqNo;

    bool operator==(const MessageEntity&) const = default;
};

struct SessionEntity {
    qint64 id = 0;
    QString userId;
    QString sessionId;
    QString name;
    QString avatar;
    int type = 0; ///< 1 one-to-one, 2 group, 3 system notices.
    std::optional<QString> lastMessage;
    qint64 updateTime = 0;
    int unreadCount = 0;
    bool isTop = false;
    bool isMute = false;
    std::optional<QString> targetId;
    std::optional<QString> title;
    std::optional<QString> headImage;
    std::optional<QString> lastMessageId;
    std::optional<QString> lastMessageContent;
    qint64 lastMessageTime = 0;
    bool isDnd = false;
    std::optional<QString> draft;
    qint64 updatedAt = 0;
    qint64 clearTimestamp = 0; ///< Messages at or before it were cleared.
    int memberLevel = 0;
    int isBfType = 0;
    bool online = false;
    bool isBusy = false;
    std::optional<QString> avatarAccessory;
    std::optional<qint64> lastSeqNo;
    std::optional<QString> lastOfflineTime;

    bool operator==(const SessionEntity&) const = default;
};

/// Shared by all accounts: `userId` is the user described, not an owner.
struct UserEntity {
    qint64 id = 0;
    QString userId;
    QString nickname;
    QString avatar;
    std::optional<QString> remark;
    std::optional<int> gender;
    std::optional<QString> signature;
    std::optional<QString> avatarThumb;
    int vipStatus = 0;
    std::optional<QString> beautifulMark;
    int isBfType = 0;
    std::optional<QString> companyName;
    qint64 updatedAt = 0;

    bool operator==(const UserEntity&) const = default;
};

struct FriendEntity {
    QString userId;
    QString friendId;
    std::optional<qint64> groupId; ///< The friend group; absent or 0 for none.
    QString nickname;
    QString showNickName;
    std::optional<QString> remarkNickName;
    QString headImage;
    std::optional<QString> companyName;
    bool isDnd = false;
    bool isTop = false;
    bool deleted = false;
    bool isSpecialCare = false;
    bool online = false;
    bool isBusy = false;
    bool onlineWeb = false;
    bool onlineApp = false;
    int vipStatus = 0;
    std::optional<QString> beautifulMark;
    int isBfType = 0;
    std::optional<QString> sortKeyInitial;
    bool noAllowHimLook = false;
    bool noLookHim = false;
    std::optional<QString> lastOfflineTime;
    qint64 updatedAt = 0;

    bool operator==(const FriendEntity&) const = default;
};

struct FriendGroupEntity {
    QString userId;
    qint64 groupId = 0;
    QString groupName;
    int sortNo = 0;
    bool deleted = false;
    qint64 updatedAt = 0;

    bool operator==(const FriendGroupEntity&) const = default;
};

struct BlacklistEntity {
    QString userId;
    QString targetUserId;
    QString nickname;
    QString headImageThumb;
    std::optional<QString> companyName;
    int vipStatus = 0;
    std::optional<QString> beautifulMark;
    int isBfType = 0;
    qint64 createTime = 0;
    qint64 updatedAt = 0;

    bool operator==(const BlacklistEntity&) const = default;
};

/// A group as the store keeps it for one account, with its rules.
struct GroupSummaryEntity : GroupPermissions {
    QString userId;
    QString groupId;
    QString ownerId;
    QString name;
    QString showGroupName;
    QString headImage;
    QString headImageThumb;
    std::optional<QString> remarkGroupName;
    std::optional<QString> remarkNickName;
    bool isTop = false;
    bool isDnd = false;
    bool isMuted = false;
    bool quit = false;
    qint64 memberVersion = 0;
    std::optional<QString> beautifulMark;
    int isBfType = 0;
    int groupLevel = 0;
    bool isCloseMemberChangeNotice = false;
    bool isAllowSearchGroup = true;
    bool isApply = true;
    qint64 updatedAt = 0;

    bool operator==(const GroupSummaryEntity&) const = default;
};

struct GroupMemberEntity {
    QString userId;
    QString groupId;
    QString memberUserId;
    QString showNickName;
    std::optional<QString> remarkNickName;
    std::optional<QString> remarkGroupName;
    QString showGroupName;
    QString headImage;
    std::optional<QString> companyName;
    bool isManager = false;
    bool isMuted = false;
    bool quit = false;
    bool online = false;
    int vipStatus = 0;
    int isBfType = 0;
    qint64 version = 0;
    std::optional<QString> avatarAccessory;
    qint64 updatedAt = 0;

    bool operator==(const GroupMemberEntity&) const = default;
};

/// A tombstone: it keeps a message deleted here from coming back with the history.
struct DeletedMessageEntity {
    QString userId;
    QString messageId;
    qint64 deletedTime = 0;

    bool operator==(const DeletedMessageEntity&) const = default;
};

struct GeneralCacheEntity {
    QString userId;
    QString cacheKey;
    QString cacheData;
    qint64 updatedAt = 0;

    bool operator==(const GeneralCacheEntity&) const = default;
};

struct GroupNoticeCacheEntity {
    QString userId;
    QString groupId;
    QString noticeListJson;
    qint64 updatedAt = 0;

    bool operator==(const GroupNoticeCacheEntity&) const = default;
};

struct SyncCursorEntity {
    QString userId;
    qint64 sessionSinceTime = 0;
    qint64 friendSinceTime = 0;
    qint64 blacklistSinceTime = 0;
    qint64 groupSinceVersion = 0;
    qint64 eventSinceTime = 0;
    qint64 updatedAt = 0;

    bool operator==(const SyncCursorEntity&) const = default;
};

struct UserEventEntity {
    QString userId;
    QString eventId;
    int eventType = 0;
    std::optional<QString> sessionId;
    std::optional<int> sessionType;
    std::optional<QString> bizId;
    QString payloadJson;
    qint64 createTime = 0;

    bool operator==(const UserEventEntity&) const = default;
};

/// A line of the conversation list.
struct SessionWithDetail {
    SessionEntity session;
    /// The peer of a one-to-one session, when a friend.
    std::optional<FriendEntity> friendRow;

    bool operator==(const SessionWithDetail&) const = default;
};

} // namespace ondrel
