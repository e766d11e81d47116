#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/contacts/friend_settings_service.h"

#include <array>

namespace ondrel {

/// The settings of the chat with one peer: what is stored, what the server says and what the user has just changed.
/// A change shows at once and is taken back when it fails; it runs to its end even when the page closes.
class ChatSettings : public QObject {
public:
    explicit ChatSettings(const QString& friendId);

    const QString& friendId() const { return m_friendId; }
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
    std::optional<FriendEntity> m_friend;
    SessionEntity m_session;
    Json m_friendInfo;
    std::optional<QString> m_remarkOverride;
    std::array<SwitchValue, 3> m_switches;
};

} // namespace ondrel
