#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

struct OrbielBadgeState {
    bool operator==(const OrbielBadgeState&) const = default;

    /// Unread moments notices.
    int count = 0;
    /// The discover tab, and the feed, were visited since the count last changed.
    bool hasVisitedTab = false;
    bool hasVisitedPage = false;
};

/// The unread notices on the user's moments: loaded from the server for each signed-in user, one more for each
/// pushed moments notice, and emptied on sign-out.
class OrbielBadgeNotifier : public AccountBound, public State<OrbielBadgeState> {
public:
    static OrbielBadgeNotifier& instance();
    OrbielBadgeNotifier();

    /// Whether a pushed frame is a moments notice: cmd 6, and event type 59 read from the data, its payload or the
    /// payload's content, as numbers or as texts.
    static bool isMomentsNotice(const Json& frame);

    /// Takes the server's count. When it finishes it replaces whatever was counted meanwhile.
    Task<> refresh();
    void increment();
    void markDiscoverTabVisited();
    void markOrbielPageVisited();
    void clear() { set({}); }
    /// Marks every notice read on the server, also when the page that asked has closed meanwhile; a failure is
    /// ignored. `noticesCleared` tells of its success.
    Task<> clearNotices();
    Stream<> noticesCleared;

    /// Derived from the state, each telling only its own changes.
    const State<bool>& showsTabBadge() const { return m_showsTabBadge; }
    const State<int>& unreadCount() const { return m_unreadCount; }
    const State<bool>& showsItemBadge() const { return m_showsItemBadge; }

private:
    void resetForAccount() override { clear(); }

    QString m_userId;
    State<bool> m_showsTabBadge;
    State<int> m_unreadCount;
    State<bool> m_showsItemBadge;
};

inline OrbielBadgeNotifier& orbielBadgeProvider()
{
    return OrbielBadgeNotifier::instance();
}

/// The count is 1 or more and the discover tab has not been visited since it changed.
inline const State<bool>& showDiscoverTabBadgeProvider()
{
    return orbielBadgeProvider().showsTabBadge();
}

inline const State<int>& orbielUnreadCountProvider()
{
    return orbielBadgeProvider().unreadCount();
}

/// The count is 1 or more and the feed has not been visited since it changed.
inline const State<bool>& showOrbielItemBadgeProvider()
{
    return orbielBadgeProvider().showsItemBadge();
}

} // namespace ondrel
