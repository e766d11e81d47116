#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "core/people/profile.h"
#include "services/account/account_bound.h"

namespace ondrel {

class Db;

/// The moments switches hold for the friend alone: they have no conversation's value.
enum class FriendSwitch { Top, Dnd, SpecialCare, NoAllowHimLook, NoLookHim };
inline constexpr size_t friendSwitchCount = 5;

/// Where a switch is kept.
struct FriendSwitchPlace {
    /// In the server's friend object.
    const char* key;
    /// Null when a conversation has no such switch; else the conversation's value is the one that counts.
    bool SessionEntity::* inSession;
    bool FriendEntity::* inFriend;
};

const FriendSwitchPlace& placeOf(FriendSwitch which);

/// The conversation with a friend, whose id here is `sessionId` or else the friend's. A group may have the friend's
/// number, and is never the answer. A job of the store.
std::optional<SessionEntity> friendSessionOf(Db& db, const QString& owner, const QString& friendId,
                                             const QString& sessionId);

/// A friend's remark and switches, and the chat with them. Each change runs to its end when its page has closed, and
/// fails with the error to show.
class FriendSettingsService : public AccountBound {
public:
    static FriendSettingsService& instance();

    /// On the server, then in the friend's row and in the conversation `sessionId`.
    Task<> setSwitch(QString friendId, QString sessionId, FriendSwitch which, bool on);
    /// Stored at once, so that every screen shows it while the server is asked; `before` is put back when that fails.
    Task<> setRemark(QString friendId, QString remark, QString before);
    /// On this device only: what is stored and remembered of the chat `sessionId` with the friend.
    Task<> clearChat(QString friendId, QString sessionId);
    /// What the server says of somebody: the stored friend row brought up to date, or dropped when the server says the
    /// friendship has ended (the chat stays). A `remark` set since the server answered stands over the answer's. It
    /// never fails.
    Task<> remember(QString userId, Json user, bool isFriend, std::optional<QString> remark = std::nullopt);

    /// On the server, then in the blacklist of this device, which also takes the conversation off the list; the row
    /// shows `person`. A server that already knows counts as success.
    Task<> block(QString userId, Profile person);
    Task<> unblock(QString userId);
    /// On the server, then on this device with the moments feed and the remembered profile; with `clearChat` the
    /// one-to-one conversation and its messages too, which the server is told to drop as well.
    Task<> deleteFriend(QString friendId, bool clearChat);
};

} // namespace ondrel
