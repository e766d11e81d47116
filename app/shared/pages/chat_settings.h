#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "core/people/profile.h"
#include "services/contacts/friend_settings_service.h"

#include <array>

namespace ondrel {

/// How a page tells of a refused remark: with the server's reason, or alone.
enum class RemarkFailure { withError, alone };

/// The settings of the chat with one peer, and of the peer: what is stored, what the server says and what the user has
/// just changed. A change shows at once and is taken back when it fails; it runs to its end even when the page closes.
/// The peer may be a stranger, of whom the server's profile is all there is.
class ChatSettings : public QObject {
public:
    ChatSettings(const QString& friendId, RemarkFailure remarkFailure);

    const QString& friendId() const { return m_friendId; }
    /// Something is known of the peer: a stored row, or the server has answered (or failed).
    bool isLoaded() const { return m_isLoaded; }
    bool isFriend() const;
    bool isBlacklisted() const;
    /// The peer as shown: the friend row, else what the server or the store know of the user.
    Profile person() const;
    QString sessionId() const;
    QString name() const;
    QString nickname() const;
    QString avatar() const;
    /// Empty when it only repeats the nickname.
    QString shownRemark() const;
    QString premiumNumber() const;
    bool isLiang() const;
    int vipLevel() const;
    bool isOfficial() const;
    QString friendGroupName() const;
    bool isOn(FriendSwitch which) const;

    Task<> setSwitch(FriendSwitch which, bool on);
    /// An empty remark stands for the nickname.
    Task<> setRemark(QString remark);
    /// On this device only. Never fails.
    Task<> clearHistory() const;
    /// The mark moves only once the server has agreed, and follows the store again once its row changes.
    Task<> setBlacklisted(bool on);
    /// True when the friend is gone, here and on the server.
    Task<bool> deleteFriend(bool clearChat);

    Stream<> changed;

private:
    struct SwitchValue {
        /// In place of the stored value.
        std::optional<bool> shown;
        bool isTouched = false;
    };

    void watchStore();
    Task<> loadData();
    Task<> lookUpPremiumNumber();
    QString storedPremiumNumber() const;
    QString rawRemark() const;

    QString m_owner;
    QString m_friendId;
    RemarkFailure m_remarkFailure;
    std::optional<FriendEntity> m_friend;
    /// A stranger's shared row.
    std::optional<UserEntity> m_user;
    /// None before the store's first answer.
    std::optional<bool> m_isBlacklistedHere;
    /// The server's mark in the page's own load; false once something newer is known, none before the answer.
    std::optional<bool> m_isBlacklistedThere;
    /// What the user changed here, until the store's row changes.
    std::optional<bool> m_blacklistOverride;
    /// What the server's last answer said.
    std::optional<bool> m_isFriendThere;
    /// How often the stored friendship has ended while this page was open; a reply asked before the last end is stale.
    int m_friendshipEnds = 0;
    bool m_isLoaded = false;
    SessionEntity m_session;
    Json m_friendInfo;
    std::optional<QString> m_remarkOverride;
    std::array<SwitchValue, friendSwitchCount> m_switches;
};

} // namespace ondrel
